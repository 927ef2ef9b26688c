// Flip on both backends. Headless: the end of a frame (clock, audio pump,
// frame hook). Sdl: converting and uploading the framebuffer to the
// streaming texture and drawing it letterboxed into the back buffer, without
// pacing. Without a display SDL's dummy video driver stands in, with SDL's
// software renderer (the offscreen driver would emulate OpenGL in software,
// which measures the emulation rather than our upload).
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

void BM_SdlUpload(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    plat::SelectBackend(plat::Backend::Sdl);
    plat::Graphics(800, 600, false);
    FillFramebuffer();
    for (auto _ : state) plat::internal::SdlUpload();
    plat::EndGraphics();
    plat::SelectBackend(plat::Backend::Headless);
}
BENCHMARK(BM_SdlUpload)->Unit(benchmark::kMicrosecond);

void BM_SdlFlipUnpaced(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    plat::SelectBackend(plat::Backend::Sdl);
    plat::Graphics(800, 600, false);
    FillFramebuffer();
    for (auto _ : state) plat::Flip(0);
    plat::EndGraphics();
    plat::SelectBackend(plat::Backend::Headless);
}
BENCHMARK(BM_SdlFlipUnpaced)->Unit(benchmark::kMicrosecond);

}  // namespace
