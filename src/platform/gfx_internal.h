// Shared state and helpers of the 2D layer's own files.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx.h"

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

// Decodes a PNG held in memory to 0xAARRGGBB pixels; false for anything
// that is not a whole, valid PNG.
bool DecodePng(const uint8_t* data, size_t size, int& w, int& h, std::vector<uint32_t>& out);

}  // namespace plat::gfx
