/*
 * Paints pixels, stone textures, bevels and FreeType text onto an in-memory canvas, and loads and
 * saves it as PNG. Drawing ends in Canvas::Set, which clips to the canvas and marks the pixel
 * solid; Blend goes through it too but skips transparent pixels, so a surface has to be painted
 * before text is drawn on it. For text, Write picks colours and shadow passes, Font::Draw walks
 * the string, and Font::Load renders one glyph at a time into the face's single glyph slot.
 */
#include "canvas.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "pngread.h"
#include "pngwrite.h"

namespace wordpics {

Rgb Mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // Halves round away from zero: 10 to 20 at t = 0.25 gives 12.5, stored as 13.
    auto m = [t](int p, int q) { return int(std::lround(p + (q - p) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

Rgb Shade(Rgb c, double f) {
    auto s = [f](int v) { return std::clamp(int(std::lround(v * f)), 0, 255); };
    return {s(c.r), s(c.g), s(c.b)};
}

void Canvas::Set(int x, int y, Rgb c) {
    // Clipping here lets the drawing routines pass coordinates beyond the edges.
    if (!In(x, y)) return;
    // Exact magenta is the mask colour: keep visible pixels off it.
    if (c.r == 255 && c.g == 0 && c.b == 255) c.r = 254;
    px_[size_t(y) * w_ + x] = c;
    solid_[size_t(y) * w_ + x] = 1;
}

void Canvas::Blend(int x, int y, Rgb c, double a) {
    // In comes first because Solid indexes its array without a bounds check.
    if (!In(x, y) || !Solid(x, y) || a <= 0) return;
    Set(x, y, Mix(Get(x, y), c, a));
}

void Canvas::Clear(int x, int y) {
    if (!In(x, y)) return;
    solid_[size_t(y) * w_ + x] = 0;
    px_[size_t(y) * w_ + x] = {};
}

void Canvas::Rect(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) Set(x, y, c);
}

void Canvas::Box(int x0, int y0, int x1, int y1, Rgb c) {
    Rect(x0, y0, x1, y0, c);
    Rect(x0, y1, x1, y1, c);
    Rect(x0, y0, x0, y1, c);
    Rect(x1, y0, x1, y1, c);
}

void Canvas::Paste(const Canvas& src, int x, int y) {
    for (int j = 0; j < src.H(); ++j)
        for (int i = 0; i < src.W(); ++i)
            if (src.Solid(i, j)) Set(x + i, y + j, src.Get(i, j));
}

bool Canvas::SavePng(const std::string& path) const {
    return toolkit::WriteRgbPng(path, w_, h_, [this](int y, uint8_t* row) {
        for (int x = 0; x < w_; ++x) {
            Rgb c = Solid(x, y) ? Get(x, y) : Rgb{255, 0, 255};
            row[3 * x] = uint8_t(c.r);
            row[3 * x + 1] = uint8_t(c.g);
            row[3 * x + 2] = uint8_t(c.b);
        }
    });
}

bool Canvas::LoadPng(const std::string& path) {
    toolkit::RgbaPixels in;
    // A failed read returns before the canvas is replaced, so the present picture survives.
    if (!toolkit::ReadRgbaPng(path, in)) return false;
    *this = Canvas(in.width, in.height);
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            const uint8_t* p = in.At(x, y);
            bool magenta = p[0] == 255 && p[1] == 0 && p[2] == 255;
            // Skipped pixels need no write, since the new canvas starts out transparent.
            if (!magenta && p[3] >= 128) Set(x, y, {p[0], p[1], p[2]});
        }
    return true;
}

void DarkStone(Canvas& c, int x0, int y0, int x1, int y1, int seed, double light) {
    const Rgb base{38, 30, 24};
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // The weights add up to 1, so n stays within 0..1 and the brightness within 0.82..1.14
            // times light, plus 0.12 on a speck. Sampling by canvas coordinates lets neighbouring
            // areas with the same seed and light join without a seam.
            double n = Noise(x, y, 7, seed) * 0.6 + Noise(x, y, 2.5, seed + 1) * 0.4;
            double speck = Hash(x, y, seed + 2) > 0.985 ? 0.12 : 0;
            c.Set(x, y, Shade(base, light * (0.82 + 0.32 * n + speck)));
        }
}

void Sandstone(Canvas& c, int x0, int y0, int x1, int y1, int seed, double light) {
    const Rgb base{188, 154, 104};
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Scaling y by 2.2 makes the coarse noise change faster downwards than across, giving
            // flat, layered grain.
            double n = Noise(x, y * 2.2, 9, seed) * 0.55 + Noise(x, y, 3, seed + 1) * 0.45;
            double pit = Hash(x, y, seed + 2) > 0.97 ? -0.12 : 0;
            c.Set(x, y, Shade(base, light * (0.84 + 0.26 * n + pit)));
        }
}

void Bevel(Canvas& c, int x0, int y0, int x1, int y1, Rgb hi, Rgb lo) {
    c.Rect(x0, y0, x1, y0, hi);
    c.Rect(x0, y0, x0, y1, hi);
    // The lo sides come last and so own the top right and bottom left corners.
    c.Rect(x0, y1, x1, y1, lo);
    c.Rect(x1, y0, x1, y1, lo);
}

void GoldFrame(Canvas& c, int x0, int y0, int x1, int y1) {
    c.Box(x0, y0, x1, y1, {18, 13, 10});
    Bevel(c, x0 + 1, y0 + 1, x1 - 1, y1 - 1, {246, 208, 104}, {150, 108, 40});
    Bevel(c, x0 + 2, y0 + 2, x1 - 2, y1 - 2, {206, 160, 62}, {120, 86, 32});
    c.Box(x0 + 3, y0 + 3, x1 - 3, y1 - 3, {18, 13, 10});
}

void Recess(Canvas& c, int x0, int y0, int x1, int y1) {
    c.Rect(x0, y0, x1, y1, {14, 11, 9});
    // Dark above and left, light below and right: the reverse of a raised edge.
    Bevel(c, x0, y0, x1, y1, {8, 6, 5}, {92, 74, 50});
}

Font::Font(const std::string& path) {
    // The || skips opening a face when the library failed to start. Either failure leaves face_
    // null, so check Ok before calling the other methods, which use face_ directly.
    if (FT_Init_FreeType(&lib_) || FT_New_Face(lib_, path.c_str(), 0, &face_)) face_ = nullptr;
}

Font::~Font() {
    // The face goes first, since closing the library would free it as well.
    if (face_) FT_Done_Face(face_);
    if (lib_) FT_Done_FreeType(lib_);
}

bool Font::Load(char32_t ch, int px, bool bold) const {
    FT_Set_Pixel_Sizes(face_, 0, px);
    FT_UInt g = FT_Get_Char_Index(face_, ch);
    if (!g) return false;
    if (FT_Load_Glyph(face_, g, FT_LOAD_NO_BITMAP)) return false;
    if (bold && face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The em height in 1/64 pixels divided by 22: at 22 pixels that is 64, one whole pixel.
        // The outline must be thickened before rendering, and the advance grows by the same amount
        // so bold letters do not crowd.
        FT_Pos strength = FT_MulFix(face_->units_per_EM, face_->size->metrics.y_scale) / 22;
        FT_Outline_Embolden(&face_->glyph->outline, strength);
        face_->glyph->advance.x += strength;
    }
    return FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) == 0;
}

int Font::Width(const std::u32string& s, int px, bool bold) const {
    long w = 0;
    for (char32_t ch : s)
        if (Load(ch, px, bold)) w += face_->glyph->advance.x;
    // Advances are in 1/64 pixels and the sum rounds up, so 65 gives 2.
    return int((w + 63) / 64);
}

int Font::Ascent(int px) const {
    FT_Set_Pixel_Sizes(face_, 0, px);
    return int(face_->size->metrics.ascender / 64);
}

void Font::Draw(Canvas& c, int x, int y, const std::u32string& s, int px, bool bold,
                const std::function<Rgb(int, int)>& paint, double alpha) const {
    // The pen keeps its 1/64 pixel fractions so that rounding does not pile up along the line.
    long pen = long(x) * 64;
    for (char32_t ch : s) {
        if (!Load(ch, px, bold)) continue;
        FT_GlyphSlot g = face_->glyph;
        const FT_Bitmap& bm = g->bitmap;
        // bitmap_top counts upwards from the baseline while canvas rows count downwards, hence the
        // minus.
        int gx = int(pen / 64) + g->bitmap_left, gy = y - g->bitmap_top;
        for (unsigned j = 0; j < bm.rows; ++j)
            for (unsigned i = 0; i < bm.width; ++i) {
                int cov = bm.buffer[j * bm.pitch + i];
                if (cov)
                    c.Blend(gx + int(i), gy + int(j), paint(gx + int(i), gy + int(j)), alpha * cov / 255.0);
            }
        pen += g->advance.x;
    }
}

std::u32string Utf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (!n || i + n > s.size()) throw std::runtime_error("malformed UTF-8: " + s);
        // The mask keeps the lead byte's payload bits: for C3 A9, n = 2 gives mask 0x1F and value
        // 3, then 3 << 6 | 0x29 = 0xE9.
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) throw std::runtime_error("malformed UTF-8: " + s);
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

std::u32string UpperCase(std::u32string s) {
    // 0xF7 is the division sign, not a letter; 0xDF and 0xFF lie outside the range and stay
    // unchanged.
    for (char32_t& c : s)
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c -= 32;
    return s;
}

void Write(Canvas& c, const Font& f, int x, int baseline, const std::u32string& s, int px, bool bold,
           Ink ink) {
    int top = baseline - f.Ascent(px), h = std::max(1, f.Ascent(px));
    auto gold = [&](int, int y) {
        // t is 0 at the ascent line and 1 at the baseline; below that, Mix clamps to the last
        // colour.
        double t = double(y - top) / h;
        return t < 0.45 ? Mix(Rgb{255, 236, 150}, Rgb{240, 196, 80}, t / 0.45)
                        : Mix(Rgb{240, 196, 80}, Rgb{176, 120, 36}, (t - 0.45) / 0.55);
    };
    auto bright = [&](int, int y) {
        double t = double(y - top) / h;
        return t < 0.5 ? Mix(Rgb{255, 250, 210}, Rgb{255, 220, 100}, t / 0.5)
                       : Mix(Rgb{255, 220, 100}, Rgb{230, 160, 40}, (t - 0.5) / 0.5);
    };
    // k is captured by value because the returned painter outlives this call.
    auto flat = [](Rgb k) { return [k](int, int) { return k; }; };
    switch (ink) {
        case Ink::Gold:
            f.Draw(c, x + 1, baseline + 1, s, px, bold, flat({10, 7, 5}), 0.9);
            f.Draw(c, x, baseline, s, px, bold, gold);
            break;
        // Fifteen offset copies overlap and build up: two passes at 0.35 already cover 1 - 0.65 *
        // 0.65, about 0.58.
        case Ink::BrightGold:
            // A soft dark halo, then the lettering lit from above.
            for (int dy = -1; dy <= 2; ++dy)
                for (int dx = -1; dx <= 2; ++dx)
                    if (dx || dy) f.Draw(c, x + dx, baseline + dy, s, px, bold, flat({20, 10, 4}), 0.35);
            f.Draw(c, x, baseline, s, px, bold, bright);
            break;
        case Ink::Sand:
            f.Draw(c, x + 1, baseline + 1, s, px, bold, flat({10, 7, 5}), 0.8);
            f.Draw(c, x, baseline, s, px, bold, flat({226, 204, 160}));
            break;
        case Ink::Dark:
            f.Draw(c, x, baseline + 1, s, px, bold, flat({255, 236, 190}), 0.35);
            f.Draw(c, x, baseline, s, px, bold, flat({46, 30, 16}));
            break;
        case Ink::White:
            f.Draw(c, x + 1, baseline + 1, s, px, bold, flat({0, 0, 0}), 0.8);
            f.Draw(c, x, baseline, s, px, bold, flat({250, 246, 236}));
            break;
    }
}

void KeyCap(Canvas& c, const Font& f, int x0, int y0, int x1, int y1, const std::u32string& label, int px) {
    // A sandstone key with rounded corners, lit from the top left.
    c.Rect(x0 + 1, y0, x1 - 1, y1, {24, 17, 12});
    // Together the two rectangles leave the four corner pixels untouched, which rounds the key.
    c.Rect(x0, y0 + 1, x1, y1 - 1, {24, 17, 12});
    Sandstone(c, x0 + 1, y0 + 1, x1 - 1, y1 - 2, int(label.size()) * 7 + x0, 1.08);
    Bevel(c, x0 + 1, y0 + 1, x1 - 1, y1 - 2, {246, 222, 170}, {128, 98, 58});
    c.Rect(x0 + 2, y1 - 1, x1 - 2, y1 - 1, {74, 54, 32});
    int w = f.Width(label, px, true);
    int asc = f.Ascent(px);
    // The + 1 accounts for inclusive corners: for 10..49 and a width of 20, cx is 20, with 10
    // pixels free on each side.
    int cx = (x0 + x1 + 1 - w) / 2;
    int base = (y0 + y1) / 2 + asc * 2 / 5;
    Write(c, f, cx, base, label, px, true, Ink::Dark);
}

}  // namespace wordpics
