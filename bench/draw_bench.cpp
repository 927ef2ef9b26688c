// Drawing and collision costs of the 2D layer on the heaviest room frame.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/gfx.h"

using namespace plat;

namespace {

template <class Fn>
ImageRef Make(int w, int h, int frames, Fn fn) {
    ImageRef img = CreateImage(w, h, frames);
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img->pixels[f][y * w + x] = fn(f, x, y);
    ImageChanged(img);
    return img;
}

struct Room {
    ImageRef back, bricks, sprites, glyphs;
    Room() {
        std::mt19937 rng(1);
        back = Make(192, 96, 2, [&](int, int, int) { return 0xFF000000u | (rng() & 0xFFFFFF); });
        // Bricks: opaque left cell, transparent right half; ladders use both.
        bricks = Make(48, 24, 21, [&](int f, int x, int y) {
            bool ladder = f % 3 == 2;
            bool on = ladder ? (x % 20 < 4 || y % 8 == 0) : x < 24;
            return on ? 0xFF000000u | (rng() & 0xFFFFFF) : 0u;
        });
        // Sprites: a round body with a few holes.
        sprites = Make(48, 48, 30, [&](int f, int x, int y) {
            int dx = x - 24, dy = y - 26;
            bool on = dx * dx + dy * dy < 400 && (x + y + f) % 11 != 0;
            return on ? 0xFF000000u | (rng() & 0xFFFFFF) : 0u;
        });
        // 16 x 16 bitmap-font glyphs: strokes about 2 px wide.
        glyphs = Make(16, 16, 59, [&](int f, int x, int y) {
            bool on = x > 0 && x < 15 && ((x + f) % 6 < 2 || (y + f) % 7 < 2);
            return on ? 0xFFFFFFFFu : 0u;
        });
    }
};

void DrawRoomFrame(const Room& r) {
    SetViewport(16, 0, 768, 600);
    SetOrigin(16, 0);
    SetColor(255, 255, 255);
    TileImage(r.back, 0, 0, 1);
    int k = 0;
    for (int j = 0; j < 24; ++j)
        for (int i = 0; i < 32; ++i) DrawImage(r.bricks, 24 * i, 24 * j, (k++) % 21);
    for (int s = 0; s < 40; ++s) DrawImage(r.sprites, (s * 97) % 720, (s * 53) % 528, s % 30);
    for (int g = 0; g < 60; ++g) DrawImage(r.glyphs, 16 + (g % 45) * 16, 580 - (g / 45) * 20, g % 59);
}

// Arg: blend mode (1 mask, the default; 3 alpha, what play sets).
void BM_HeaviestRoomFrame(benchmark::State& state) {
    Room room;
    ResetDrawState();
    SetBlend(int(state.range(0)));
    for (auto _ : state) {
        DrawRoomFrame(room);
        benchmark::DoNotOptimize(Framebuffer()[300 * kScreenW + 400]);
    }
    ResetDrawState();
}
BENCHMARK(BM_HeaviestRoomFrame)->Arg(kMaskBlend)->Arg(kAlphaBlend)->Unit(benchmark::kMillisecond);

// Colour-tinted, translucent sprites: the slow path, for reference.
void BM_TintedTranslucentSprites(benchmark::State& state) {
    Room room;
    ResetDrawState();
    SetBlend(kAlphaBlend);
    SetAlpha(0.7f);
    SetColor(255, 128, 64);
    for (auto _ : state)
        for (int s = 0; s < 40; ++s) DrawImage(room.sprites, (s * 97) % 720, (s * 53) % 528, s % 30);
    ResetDrawState();
}
BENCHMARK(BM_TintedTranslucentSprites)->Unit(benchmark::kMicrosecond);

// Two player-sized 48 x 72 frames that overlap without sharing a solid
// pixel (the whole overlap is scanned), and two that collide late.
void BM_ImagesCollide(benchmark::State& state) {
    bool hit = state.range(0) != 0;
    ImageRef a = Make(48, 72, 1, [](int, int x, int y) { return (x < 20 && y >= 4) ? 0xFFFFFFFFu : 0u; });
    ImageRef b =
        Make(48, 72, 1, [&](int, int x, int y) { return (x >= 20 || (hit && y == 70)) ? 0xFFFFFFFFu : 0u; });
    SetImageHandle(a, 0, 24);
    SetImageHandle(b, 0, 24);
    int result = 0;
    for (auto _ : state) {
        result += ImagesCollide(a, 100, 200, 0, b, 103, 201, 0);
        benchmark::DoNotOptimize(result);
    }
    if ((result != 0) != hit) state.SkipWithError("wrong collision result");
}
BENCHMARK(BM_ImagesCollide)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_TextLine(benchmark::State& state) {
    ResetDrawState();
    SetBlend(kAlphaBlend);
    FontRef font = LoadImageFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14, 4);
    SetImageFont(font);
    for (auto _ : state)
        DrawText("Press FIRE to throw: kills mummies and ponies, stops rolling rocks.", 10, 10);
    ResetDrawState();
}
BENCHMARK(BM_TextLine)->Unit(benchmark::kMicrosecond);

}  // namespace
