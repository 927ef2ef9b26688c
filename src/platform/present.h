// How the framebuffer reaches the screen, as plain functions the sdl backend
// uses and the tests call without a display: which path presents, where the
// letterboxed picture lies, which rows changed since the last present, and
// the scaling of those rows onto a window surface.
#pragma once
#include <cstdint>

namespace plat::internal {

constexpr int kScreenWidth = 800;  // the framebuffer's rows, as gfx.h has them

// Renderer: SDL's accelerated renderer with a streaming texture, for a real
// GPU. Surface: the window's own pixels, written directly and handed to the
// window system, for a machine where "accelerated" means a GL rasteriser on
// the CPU (its threads and copies cost far more than one copy of the frame).
enum class PresentPath { Renderer, Surface };

// What the video driver reported when the game opened its window.
struct DriverReport {
    const char* forced = nullptr;        // KELMORIA_PRESENT: "renderer" or "surface"; else no force
    bool haveRenderer = false;           // an accelerated renderer could be created
    const char* rendererName = nullptr;  // its SDL name: "opengl", "opengles2", "software", ...
    const char* glRenderer = nullptr;    // GL_RENDERER of its context; null when not GL or unknown
    bool gpuDevice = true;               // the system has a GPU's device node (else GL runs on the CPU)
};

PresentPath ChoosePresentPath(const DriverReport& report);
// The environment setting's value as a path, or false when it forces none.
bool ForcedPresentPath(const char* forced, PresentPath& path);
// True for a GL_RENDERER string that names a rasteriser running on the CPU.
bool SoftwareRasteriser(const char* glRenderer);

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The 800 x 600 picture scaled as large as it fits into an output of w x h
// pixels, keeping its shape, centred; the full output for a size of 0.
PixelRect Letterbox(int w, int h);

// The columns [x0, x1) of one picture row that may have changed; none when
// x0 >= x1.
struct RowSpan {
    int16_t x0 = 0, x1 = 0;
};

// A run of picture rows, first..last.
struct RowRun {
    int first = 0, last = -1;
};
constexpr int kMaxRowRuns = 16;

// Finds the rows in which `now` differs from `shown` (both 800 x 600) and
// copies them into `shown`; gives the runs of changed rows, with gaps of a
// few unchanged rows taken in (one rectangle costs more than a few rows),
// at most kMaxRowRuns of them. 0 when the two pictures are the same.
// `shown` may lie in a larger picture: its rows are `pitch` pixels apart.
// With `rows` (a span per picture row), only those columns are looked at
// and copied: the rest is known to be the same.
int TakeChangedRows(const uint32_t* now, uint32_t* shown, RowRun* runs, int pitch = kScreenWidth,
                    const RowSpan* rows = nullptr);

// Writes picture rows first..last of `src` (800 x 600, 0x00RRGGBB) into
// `dst` (pitch in pixels, 32-bit 0x00RRGGBB), scaled to the rectangle `to`
// by taking for each output pixel the picture pixel under its centre. Gives
// the output rows written, to hand to the window system.
void ScaleRows(const uint32_t* src, int first, int last, uint32_t* dst, int dstPitch, const PixelRect& to,
               int& dstFirst, int& dstLast);

}  // namespace plat::internal
