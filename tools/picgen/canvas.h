// A small RGB drawing surface for the picture generator. Pixels are 0xRRGGBB;
// the mask colour kClear (255, 0, 255) marks transparency and is never used
// for a visible pixel.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "noise.h"

namespace picgen {

using Color = uint32_t;
constexpr Color kClear = 0xFF00FF;

constexpr Color Rgb(int r, int g, int b) {
    return (Color(r & 255) << 16) | (Color(g & 255) << 8) | Color(b & 255);
}
inline int R(Color c) {
    return (c >> 16) & 255;
}
inline int G(Color c) {
    return (c >> 8) & 255;
}
inline int B(Color c) {
    return c & 255;
}

// Linear mix of two colours, t in 0..1.
Color Mix(Color a, Color b, double t);
// Multiplies the brightness by f (clamped).
Color Scale(Color c, double f);
// Keeps a visible colour off the mask colour.
inline Color Visible(Color c) {
    return c == kClear ? 0xFE00FE : c;
}

// Deterministic hash noise and smooth value noise, in 0..1.
using toolkit::Hash;
using toolkit::Noise;

struct Pt {
    double x, y;
};

class Img {
  public:
    Img() = default;
    Img(int w, int h, Color fill = kClear) : w_(w), h_(h), px_(size_t(w) * h, fill) {}
    int w() const { return w_; }
    int h() const { return h_; }
    bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Color Get(int x, int y) const { return In(x, y) ? px_[size_t(y) * w_ + x] : kClear; }
    bool Opaque(int x, int y) const { return Get(x, y) != kClear; }
    void Set(int x, int y, Color c) {
        if (In(x, y)) px_[size_t(y) * w_ + x] = c == kClear ? kClear : Visible(c);
    }
    void Clear(int x, int y) {
        if (In(x, y)) px_[size_t(y) * w_ + x] = kClear;
    }
    const std::vector<Color>& Pixels() const { return px_; }

    // Filled shapes; rectangles take inclusive corners.
    void Fill(Color c);
    void FillRect(int x0, int y0, int x1, int y1, Color c);
    void ClearRect(int x0, int y0, int x1, int y1);
    void Frame(int x0, int y0, int x1, int y1, Color c);  // outline
    // A raised rim `width` pixels wide: lit along the top and left, shaded
    // along the bottom and right.
    void Bevel(int x0, int y0, int x1, int y1, int width, Color hi, Color lo);
    void Disc(double cx, double cy, double r, Color c);
    void Ellipse(double cx, double cy, double rx, double ry, Color c);
    // A thick segment with round ends (radius r).
    void Capsule(double x0, double y0, double x1, double y1, double r, Color c);
    void Line(int x0, int y0, int x1, int y1, Color c);  // 1 px
    void Poly(const std::vector<Pt>& pts, Color c);      // even-odd scanline fill
    // Copies opaque pixels of src with its top-left at (dx, dy), optionally mirrored.
    void Blit(const Img& src, int dx, int dy, bool mirror = false);
    // Copies every pixel of a rectangle of src, transparent ones included.
    void CopyRect(const Img& src, int sx, int sy, int w, int h, int dx, int dy);
    Img Mirrored() const;
    Img Sub(int x, int y, int w, int h) const;
    // Transparent pixels touching an opaque one (4-neighbours) take colour c.
    void Outline(Color c);
    // Opaque pixels on the edge toward (dx, dy) are lit or shaded by factor f.
    void EdgeShade(int dx, int dy, double f);
    // Replaces opaque pixels by fn(x, y, old).
    template <typename F>
    void Map(F fn) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                Color& p = px_[size_t(y) * w_ + x];
                if (p != kClear) p = Visible(fn(x, y, p));
            }
    }

  private:
    int w_ = 0, h_ = 0;
    std::vector<Color> px_;
};

// A sheet of equal cells taken row by row.
class Sheet {
  public:
    Sheet(int cellW, int cellH, int cols, int cells);
    void Put(int k, const Img& cell);
    const Img& image() const { return img_; }
    int cellW() const { return cw_; }
    int cellH() const { return ch_; }
    int cells() const { return n_; }
    Img Cell(int k) const;

  private:
    int cw_, ch_, cols_, n_;
    Img img_;
};

// The 6 x 7 pixel font of content/pictures/font.txt, for in-picture lettering.
struct PixelFont {
    std::vector<std::vector<std::string>> glyph;  // by code 32..90, 7 rows of 6
    bool Has(char c) const;
    const std::vector<std::string>& Get(char c) const;
};

// Draws text in the pixel font at scale s with its top-left at (x, y); returns the width.
int DrawPixelText(Img& img, const PixelFont& f, const std::string& text, int x, int y, int s, Color c,
                  int spacing = 1);
int PixelTextWidth(const PixelFont& f, const std::string& text, int s, int spacing = 1);

}  // namespace picgen
