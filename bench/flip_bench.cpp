// Flip on both backends. Headless: the end of a frame (clock, audio pump,
// frame hook). Sdl: a present without pacing (the changed rows found, sent
// to the window surface or the texture, and flipped). Without a display
// SDL's dummy video driver stands in.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/system.h"

namespace {

void FillFramebuffer() {
    uint32_t* fb = plat::Framebuffer();
    for (int i = 0; i < plat::kScreenW * plat::kScreenH; i++) fb[i] = uint32_t(i * 2654435761u) & 0xFFFFFFu;
}

void BM_HeadlessFlip(benchmark::State& state) {
    plat::SelectBackend(plat::Backend::Headless);
    plat::Graphics(800, 600, false);
    FillFramebuffer();
    for (auto _ : state) plat::Flip(-1);
}
BENCHMARK(BM_HeadlessFlip);

// The sdl backend in a window on whatever display there is (a virtual X
// server for the figures), on the path the game would choose there
// (KELMORIA_PRESENT forces one).
void OpenSdlWindow() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    plat::SelectBackend(plat::Backend::Sdl);
    plat::Graphics(800, 600, false);
    FillFramebuffer();
    plat::Flip(0);
}

void CloseSdlWindow(benchmark::State& state) {
    state.SetLabel(plat::internal::SdlPresentPath() == plat::internal::PresentPath::Surface ? "surface"
                                                                                            : "renderer");
    plat::EndGraphics();
    plat::SelectBackend(plat::Backend::Headless);
}

// A present of a whole new picture, written through the framebuffer: every
// row compared, uploaded and flipped.
void BM_SdlPresentNewPicture(benchmark::State& state) {
    OpenSdlWindow();
    uint32_t n = 0;
    for (auto _ : state) {
        ++n;
        uint32_t* fb = plat::Framebuffer();
        for (int y = 0; y < plat::kScreenH; y++)
            fb[y * plat::kScreenW + (y * 7 + int(n)) % plat::kScreenW] ^= n;
        plat::Flip(0);
    }
    CloseSdlWindow(state);
}
BENCHMARK(BM_SdlPresentNewPicture)->Unit(benchmark::kMicrosecond);

// An opaque backdrop over the whole screen and a 32 x 48 sprite, as a frame
// of play draws them.
struct Scene {
    plat::ImageRef back = plat::CreateImage(plat::kScreenW, plat::kScreenH, 1);
    plat::ImageRef sprite = plat::CreateImage(32, 48, 1);
    Scene() {
        for (size_t i = 0; i < back->pixels[0].size(); i++)
            back->pixels[0][i] = 0xFF000000u | uint32_t(i * 40503u);
        for (size_t i = 0; i < sprite->pixels[0].size(); i++)
            sprite->pixels[0][i] = i % 3 ? 0xFFFFCC00u : 0;  // with see-through pixels
        plat::ImageChanged(back);
        plat::ImageChanged(sprite);
    }
    void Draw(int x) const {
        plat::DrawImage(back, 0, 0, 0);
        plat::DrawImage(sprite, float(x), 300, 0);
    }
};

// A present where the sprite moved: its band of rows is drawn again and
// goes out.
void BM_SdlPresentMovedSprite(benchmark::State& state) {
    OpenSdlWindow();
    const Scene scene;
    int x = 0;
    for (auto _ : state) {
        x = (x + 3) % 700;
        scene.Draw(x);
        plat::Flip(0);
    }
    CloseSdlWindow(state);
}
BENCHMARK(BM_SdlPresentMovedSprite)->Unit(benchmark::kMicrosecond);

// A present of the picture that is on screen already (a still menu drawn
// again each frame): found the same, not sent.
void BM_SdlPresentSamePicture(benchmark::State& state) {
    OpenSdlWindow();
    const Scene scene;
    for (auto _ : state) {
        scene.Draw(100);
        plat::Flip(0);
    }
    CloseSdlWindow(state);
}
BENCHMARK(BM_SdlPresentSamePicture)->Unit(benchmark::kMicrosecond);

}  // namespace
