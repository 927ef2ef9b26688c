// Shared state and helpers of the 2D layer's own files.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/present.h"

namespace plat::gfx {

struct Span {
    int x0, x1;   // columns [x0, x1) of one row
    bool opaque;  // every pixel of the span has alpha 255
};

struct DrawState {
    int r = 255, g = 255, b = 255;  // as given
    float alpha = 1;
    int blend = kMaskBlend;
    int vx = 0, vy = 0, vw = kScreenW, vh = kScreenH;
    float ox = 0, oy = 0;
    int clsR = 0, clsG = 0, clsB = 0;
    FontRef font;
    int maskR = 255, maskG = 0, maskB = 255;
};
DrawState& State();

// The framebuffer for the drawing code itself. Framebuffer() is for the rest:
// it first draws what the frame has recorded so far.
uint32_t* Pixels();

// Rows [y0, y1) and columns [x0, x1) that drawing is limited to besides the
// viewport, while the end of a frame redraws only what changed.
struct Band {
    int y0 = 0, y1 = kScreenH, x0 = 0, x1 = kScreenW;
};
Band& CurrentBand();

// The viewport intersected with the screen: columns [x0, x1), rows [y0, y1).
struct Clip {
    int x0, y0, x1, y1;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};
Clip CurrentClip();

// A float position to the pixel whose centre it covers (halves go down),
// kept far inside the int range.
inline int ToPixel(double v) {
    if (!(v == v)) return 0;
    if (v > 1e9) v = 1e9;
    if (v < -1e9) v = -1e9;
    return static_cast<int>(std::ceil(v - 0.5));
}

// The same for lines, whose far ends must keep their slope.
inline int64_t ToPixel64(double v) {
    if (!(v == v)) return 0;
    constexpr double kFar = 1e15;
    if (v > kFar) v = kFar;
    if (v < -kFar) v = -kFar;
    return static_cast<int64_t>(std::ceil(v - 0.5));
}

inline int Clamp255(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}
// Rounded v / 255 for v in 0 .. 255 * 255.
inline uint32_t Div255(uint32_t v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// Mask colour as 0xRRGGBB, or -1 when masking is off.
int64_t MaskRgb();

// Draws frame f of img with its top-left at pixel (px, py) with the current
// colour, alpha, blend and clip. Does nothing for a bad frame.
void BlitFrame(const Image& img, int f, int px, int py);

// The drawing calls as they draw at once, in the current state.
void ClsNow();
void RectNow(float x, float y, float w, float h);
void LineNow(float x1, float y1, float x2, float y2, bool lastPixel);
// Images are placed by the handle (hx, hy) they had when the call was made.
void ImageNow(const Image& img, float x, float y, int frame, float hx, float hy);
void TileNow(const Image& img, float x, float y, int frame, float hx, float hy);
void TextNow(const std::string& text, float x, float y);

// Whether every pixel of frame f has alpha 255 (false for a bad frame).
bool FrameOpaque(const Image& img, int f);
// Pixels a text may change when drawn at (x, y) with the current font,
// origin and clip; nothing in Empty() when it draws nothing.
Clip TextBounds(const std::string& text, float x, float y);

// Each frame's drawing is recorded and carried out when the frame ends
// (Flip), against the frame before: only the rows where the two differ are
// drawn again, and a frame the same as the one before draws nothing. A
// frame in which some pixel is not set outright by an opaque call (only
// blended over) is drawn whole, as it comes.
enum class Op : uint8_t { Cls, Rect, Line, Image, Tile, Text };
struct Command {
    Op op = Op::Cls;
    bool lastPixel = true;
    int frame = 0;
    float a = 0, b = 0, c = 0, d = 0;  // the call's positions and sizes
    DrawState state;                   // the drawing state of the call
    ImageRef image;
    uint64_t serial = 0;   // the image's content when drawn
    float hx = 0, hy = 0;  // its handle when drawn
    std::string text;
    Clip bounds{0, 0, 0, 0};  // the pixels it may change
    bool cover = false;       // it sets every pixel of its bounds, whatever was there
};
// True when a draw call is to be recorded rather than drawn now.
bool Recording();
// Records a call made in the current drawing state; draws it at once when
// the frame is already being drawn as it comes.
void Record(Command&& c);
// Draws one recorded command in its own state, limited to the current band.
void Execute(Command& c);
// Draws what the frame has recorded so far, now (a read of the screen).
void FlushRecorded();
// The frame's end: draws it, and marks the rows that changed for the present.
void EndRecordedFrame();
// The screen's content was set outside the drawing calls: the next frame is
// drawn whole.
void ForgetLastFrame();
// Turns recording on or off (on at start; off draws every call at once).
void SetRecording(bool on);
// What changed since the last present, a span of columns per row; the
// present clears them when it has sent them.
internal::RowSpan* PresentDamage();
void ClearPresentDamage();
// Statistics of the last frame's end, for tests and benchmarks: commands
// recorded, commands drawn (once per band they touch), rows redrawn.
struct FrameStats {
    int recorded = 0, drawn = 0, rows = 0;
    bool diffed = false;
};
FrameStats LastFrameStats();

// Decodes a PNG held in memory to 0xAARRGGBB pixels; false for anything
// that is not a whole, valid PNG.
bool DecodePng(const uint8_t* data, size_t size, int& w, int& h, std::vector<uint32_t>& out);

}  // namespace plat::gfx
