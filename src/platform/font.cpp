// Image fonts: a TrueType font rasterised once with FreeType into one glyph
// image per Latin-1 character, drawn through the normal image path.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstring>

#include "platform/files.h"
#include "platform/gfx_internal.h"

namespace plat {
namespace {

// Bytes below 32 never get a glyph, so a tab or line feed in a text draws nothing and takes no
// width.
constexpr int kFirstChar = 32;
constexpr int kDefaultFontSize = 14;
constexpr int kStyleBold = 1, kStyleItalic = 2, kStyleSmooth = 4;
// A glyph more than this many ems wide or high is damage (a garbage scale or
// outline): it is left out, or one broken font costs seconds and gigabytes.
constexpr int kMaxGlyphEms = 4;

// `left` runs from the pen to the image's left edge and `top` from the baseline up to its first
// row, so the image goes to (pen + left, baseline - top). A glyph that is not present is skipped
// and its advance stays 0.
struct Glyph {
    bool present = false;
    int left = 0, top = 0, advance = 0;
    ImageRef image;  // null for glyphs without ink, such as the space
};

struct FontImpl : ImageFont {
    Glyph glyphs[256];
    int ascent = 0, height = 0;
};

// The first byte is widened before the shift, since a set top bit would not fit a signed int.
uint32_t Be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// FreeType reads tables lazily, so a cut-off font file could open and then
// lack glyphs: refuse a TrueType/OpenType file whose tables run past its end.
bool TablesInside(const uint8_t* data, size_t size) {
    if (size < 12) return false;
    uint32_t tag = Be32(data);
    // Other formats have no such table directory and are left for FreeType to judge.
    if (tag != 0x00010000 && tag != 0x74727565 /*true*/ && tag != 0x4F54544F /*OTTO*/) return true;
    uint32_t n = (uint32_t(data[4]) << 8) | data[5];
    // A 12-byte header, then 16 bytes for each table: 10 tables need 172 bytes.
    if (n == 0 || 12 + uint64_t(n) * 16 > size) return false;
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* rec = data + 12 + i * 16;
        // 64 bits keep the sum from wrapping: offset 0xFFFFFFF0 plus length 0x20 would give 0x10
        // in 32 bits and pass.
        uint64_t off = Be32(rec + 8), len = Be32(rec + 12);
        if (off + len > size) return false;
    }
    return true;
}

ImageRef GlyphImage(const FT_Bitmap& bm) {
    if (bm.width == 0 || bm.rows == 0) return nullptr;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.pixel_mode != FT_PIXEL_MODE_MONO) return nullptr;
    ImageRef img = CreateImage(int(bm.width), int(bm.rows), 1);
    if (!img) return nullptr;
    auto& px = img->pixels[0];
    // The divisor that stretches grey values to 0..255: with 256 greys it is 255 and values stay
    // as they are, with 5 it is 4 and a value of 2 becomes 127.
    int levels = bm.pixel_mode == FT_PIXEL_MODE_GRAY ? std::max<int>(bm.num_grays - 1, 1) : 1;
    for (unsigned y = 0; y < bm.rows; ++y) {
        // The pitch is negative when rows are stored bottom up; the signed 64-bit product keeps
        // that sign, which unsigned `y` times `pitch` would lose.
        const uint8_t* row = bm.buffer + int64_t(y) * bm.pitch;
        for (unsigned x = 0; x < bm.width; ++x) {
            uint32_t a;
            // Mono rows hold 8 pixels to a byte, leftmost in the high bit: x = 10 tests 0x20 in
            // byte 1.
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                a = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else
                a = std::min<uint32_t>(255, row[x] * 255u / levels);
            px[size_t(y) * bm.width + x] = a ? (a << 24) | 0xFFFFFF : 0;
        }
    }
    return img;
}

// FreeType reads `data` in place, so it must stay valid during this call, but not after: the
// finished font holds only its own images and metrics. Gives null when no character could be
// built.
FontRef BuildFont(const uint8_t* data, size_t size, int pixels, int style) {
    if (!data || size == 0 || pixels <= 0 || pixels > 512 || !TablesInside(data, size)) return nullptr;
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return nullptr;
    FT_Face face = nullptr;
    std::shared_ptr<FontImpl> font;
    if (FT_New_Memory_Face(lib, data, FT_Long(size), 0, &face) == 0) {
        if (FT_IS_SCALABLE(face) || face->num_fixed_sizes > 0) {
            if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) == 0) {
                font = std::make_shared<FontImpl>();
                const FT_Size_Metrics& m = face->size->metrics;
                // FreeType metrics count 1/64 pixels; adding 63 rounds up, so 705 (just over 11)
                // becomes 12.
                font->ascent = int((m.ascender + 63) >> 6);
                font->height = int((m.height + 63) >> 6);
                // The descender is negative below the baseline, so subtracting it adds the depth.
                if (font->height <= 0) font->height = int((m.ascender - m.descender + 63) >> 6);
                bool smooth = style & kStyleSmooth;
                int found = 0;
                for (int c = kFirstChar; c < 256; ++c) {
                    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(c));
                    // Index 0 is the font's "missing character" box, which should not be drawn.
                    if (index == 0) continue;
                    if (FT_Load_Glyph(face, index, smooth ? FT_LOAD_DEFAULT : FT_LOAD_TARGET_MONO) != 0)
                        continue;
                    FT_GlyphSlot slot = face->glyph;
                    if (style & kStyleBold) FT_GlyphSlot_Embolden(slot);
                    if (style & kStyleItalic) FT_GlyphSlot_Oblique(slot);
                    // Measured before rendering (so no giant bitmap is made) and after.
                    const long maxSide = long(kMaxGlyphEms) * pixels + 8;
                    // Outline coordinates are 1/64 pixels too. At size 14 the limit is 4 * 14 + 8
                    // = 64 pixels a side.
                    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
                        FT_BBox box;
                        FT_Outline_Get_CBox(&slot->outline, &box);
                        if ((box.xMax - box.xMin) / 64 > maxSide || (box.yMax - box.yMin) / 64 > maxSide)
                            continue;
                    }
                    if (FT_Render_Glyph(slot, smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
                        continue;
                    // Glyphs that come as bitmaps have no outline to measure, so this is their
                    // only size check.
                    if (long(slot->bitmap.width) > maxSide || long(slot->bitmap.rows) > maxSide) continue;
                    Glyph& g = font->glyphs[c];
                    g.present = true;
                    g.left = slot->bitmap_left;
                    g.top = slot->bitmap_top;
                    // Rounded to the nearest pixel: 480 (7.5 pixels) becomes 8.
                    g.advance = int((slot->advance.x + 32) >> 6);
                    // Copied now, because the next load reuses the slot.
                    g.image = GlyphImage(slot->bitmap);
                    ++found;
                }
                if (found == 0) font.reset();
            }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    return font;
}

// Built on first use and kept until the program ends. A failure is kept as well, so it is not
// tried again.
const FontImpl* DefaultFont() {
    static FontRef font = [] {
        const uint8_t* data = nullptr;
        size_t size = 0;
        if (!EmbeddedFontData(data, size)) return FontRef();
        return BuildFont(data, size, kDefaultFontSize, kStyleSmooth);
    }();
    return static_cast<const FontImpl*>(font.get());
}

const FontImpl* CurrentFont() {
    if (auto* f = dynamic_cast<const FontImpl*>(gfx::State().font.get())) return f;
    return DefaultFont();
}

}  // namespace

FontRef LoadImageFont(const std::string& name, int size, int style) {
    // A file, or an embedded font ("Incbin::" in any case), read whole.
    std::vector<uint8_t> file;
    if (!LoadBytes(name, file)) return nullptr;
    return BuildFont(file.data(), file.size(), size, style);
}

// Null or a font of another kind selects the default font, and GetImageFont then gives null.
void SetImageFont(const FontRef& font) {
    gfx::State().font = dynamic_cast<FontImpl*>(font.get()) ? font : nullptr;
}

FontRef GetImageFont() {
    return gfx::State().font;
}

// `y` is the top of the line; adding the ascent gives the baseline. TextBounds repeats this pen
// arithmetic, so change both together.
void gfx::TextNow(const std::string& text, float x, float y) {
    const FontImpl* font = CurrentFont();
    if (!font) return;
    const gfx::DrawState& s = gfx::State();
    int64_t pen = gfx::ToPixel(double(x) + s.ox);
    int top = gfx::ToPixel(double(y) + s.oy) + font->ascent;
    for (unsigned char c : text) {
        const Glyph& g = font->glyphs[c];
        if (!g.present) continue;
        // The limits keep the int sums from overflowing; the pen still advances past a glyph left
        // out here.
        if (g.image && pen > -1000000000 && pen < 1000000000)
            gfx::BlitFrame(*g.image, 0, int(pen) + g.left, top - g.top);
        pen += g.advance;
    }
}

gfx::Clip gfx::TextBounds(const std::string& text, float x, float y) {
    // Starts inside out, so the first inked glyph sets every side and a text without ink ends up
    // empty.
    Clip box{kScreenW, kScreenH, 0, 0};
    const FontImpl* font = CurrentFont();
    if (!font) return Clip{0, 0, 0, 0};
    const gfx::DrawState& s = gfx::State();
    int64_t pen = gfx::ToPixel(double(x) + s.ox);
    int top = gfx::ToPixel(double(y) + s.oy) + font->ascent;
    const Clip clip = CurrentClip();
    for (unsigned char c : text) {
        const Glyph& g = font->glyphs[c];
        if (!g.present) continue;
        if (g.image && pen > -1000000000 && pen < 1000000000) {
            const int64_t gx = pen + g.left, gy = int64_t(top) - g.top;
            box.x0 = int(std::min<int64_t>(box.x0, std::max<int64_t>(gx, clip.x0)));
            box.y0 = int(std::min<int64_t>(box.y0, std::max<int64_t>(gy, clip.y0)));
            box.x1 = int(std::max<int64_t>(box.x1, std::min<int64_t>(gx + g.image->width, clip.x1)));
            box.y1 = int(std::max<int64_t>(box.y1, std::min<int64_t>(gy + g.image->height, clip.y1)));
        }
        pen += g.advance;
    }
    return box.Empty() ? Clip{0, 0, 0, 0} : box;
}

void DrawText(const std::string& text, float x, float y) {
    if (!CurrentFont() || DrawingOff()) return;
    if (!gfx::Recording()) return gfx::TextNow(text, x, y);
    gfx::Command c;
    c.op = gfx::Op::Text;
    c.a = x;
    c.b = y;
    c.text = text;
    // Taken now, under the origin, clip and font of this call. The frame's end redraws a command
    // only where its bounds reach, so they must take in every pixel the text can touch.
    c.bounds = gfx::TextBounds(text, x, y);
    gfx::Record(std::move(c));
}

// Sums advances, not ink, so trailing spaces count and a slanted last glyph may reach beyond the
// result.
int TextWidth(const std::string& text) {
    const FontImpl* font = CurrentFont();
    if (!font) return 0;
    int64_t w = 0;
    for (unsigned char c : text) w += font->glyphs[c].advance;
    return int(std::clamp<int64_t>(w, INT32_MIN, INT32_MAX));
}

// The line height of the font, the same for any text, even an empty one.
int TextHeight(const std::string&) {
    const FontImpl* font = CurrentFont();
    return font ? font->height : 0;
}

}  // namespace plat
