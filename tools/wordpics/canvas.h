// A small RGBA canvas with the drawing the word pictures need: stone and
// sandstone surfaces, bevels, key caps and text set with FreeType.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "noise.h"

namespace wordpics {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb Mix(Rgb a, Rgb b, double t);
Rgb Shade(Rgb c, double f);
using toolkit::Hash;   // 0..1, deterministic
using toolkit::Noise;  // smooth value noise 0..1

class Canvas {
  public:
    Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * h), solid_(size_t(w) * h, 0) {}
    int W() const { return w_; }
    int H() const { return h_; }
    bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Rgb Get(int x, int y) const { return px_[size_t(y) * w_ + x]; }
    bool Solid(int x, int y) const { return solid_[size_t(y) * w_ + x] != 0; }
    void Set(int x, int y, Rgb c);
    // Blends over an opaque pixel; transparent pixels are never blended into,
    // so no soft edge ever meets the mask colour.
    void Blend(int x, int y, Rgb c, double a);
    void Clear(int x, int y);
    void Rect(int x0, int y0, int x1, int y1, Rgb c);  // inclusive corners
    void Box(int x0, int y0, int x1, int y1, Rgb c);   // outline
    void Paste(const Canvas& src, int x, int y);
    // Writes an RGB PNG; transparent pixels are the mask colour (255, 0, 255).
    bool SavePng(const std::string& path) const;
    bool LoadPng(const std::string& path);  // magenta and alpha < 128 read as transparent

  private:
    int w_, h_;
    std::vector<Rgb> px_;
    std::vector<uint8_t> solid_;
};

// Surfaces, all drawn into the inclusive rectangle given.
void DarkStone(Canvas& c, int x0, int y0, int x1, int y1, int seed, double light = 1.0);
void Sandstone(Canvas& c, int x0, int y0, int x1, int y1, int seed, double light = 1.0);
void Bevel(Canvas& c, int x0, int y0, int x1, int y1, Rgb hi, Rgb lo);
void GoldFrame(Canvas& c, int x0, int y0, int x1, int y1);
void Recess(Canvas& c, int x0, int y0, int x1, int y1);  // a plain dark field, sunk in

// Text set in the embedded font. Sizes are pixel heights of the em square.
class Font {
  public:
    explicit Font(const std::string& path);
    ~Font();
    bool Ok() const { return face_ != nullptr; }
    int Width(const std::u32string& s, int px, bool bold) const;
    int Ascent(int px) const;
    // Draws with the baseline at y; `paint` gives the colour at a pixel.
    void Draw(Canvas& c, int x, int y, const std::u32string& s, int px, bool bold,
              const std::function<Rgb(int, int)>& paint, double alpha = 1.0) const;

  private:
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
    bool Load(char32_t ch, int px, bool bold) const;
};

std::u32string Utf8(const std::string& s);   // throws on malformed input
std::u32string UpperCase(std::u32string s);  // Latin-1 letters included

// Text styles of the tomb: gold lettering with a dark drop, sandstone plain text.
enum class Ink { Gold, BrightGold, Sand, Dark, White };
void Write(Canvas& c, const Font& f, int x, int baseline, const std::u32string& s, int px, bool bold,
           Ink ink);
void KeyCap(Canvas& c, const Font& f, int x0, int y0, int x1, int y1, const std::u32string& label, int px);

}  // namespace wordpics
