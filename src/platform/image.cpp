// Images: loading and cutting, drawing through the blend modes, tiling,
// grabbing the screen and pixel-exact collision.
#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/files.h"
#include "platform/gfx_internal.h"

namespace plat {

// What drawing and collision need of one frame, computed once.
struct ImageFrameCache {
    // The size the cache was built for. Cache compares it with the image and rebuilds on a
    // mismatch.
    int w = 0, h = 0;
    std::vector<uint32_t> rgb;  // the pixels with the alpha byte cleared
    // Row r's spans are [start[r], start[r + 1]) of the span list.
    std::vector<uint32_t> solidStart, visStart;
    std::vector<gfx::Span> solid;       // alpha >= 128 (what mask blend draws)
    std::vector<gfx::Span> vis;         // alpha > 0, split into opaque and partial runs
    int words = 0;                      // 64-bit words per bit row, one spare
    std::vector<uint64_t> bits;         // bit x of row y: alpha >= 128
    int solidTop = 0, solidBottom = 0;  // rows holding solid pixels: [top, bottom)
    bool opaque = false;                // every pixel has alpha 255
};

namespace gfx {
namespace {

// Scans each row twice: once for solid spans and collision bits, once for visible spans. A row
// with alphas 0, 200, 255, 100 gives the solid span [1, 3) and the visible spans [1, 2) partial,
// [2, 3) opaque and [3, 4) partial.
std::shared_ptr<const ImageFrameCache> BuildCache(const uint32_t* px, int w, int h) {
    auto c = std::make_shared<ImageFrameCache>();
    c->w = w;
    c->h = h;
    size_t n = size_t(w) * h;
    c->rgb.resize(n);
    // ANDing the pixels together leaves the top byte at 0xFF only if no pixel has an alpha below
    // 255. The n > 0 test below keeps an empty frame from passing as opaque on the start value
    // alone.
    uint32_t allAlpha = 0xFF000000;
    for (size_t i = 0; i < n; ++i) {
        c->rgb[i] = px[i] & 0xFFFFFF;
        allAlpha &= px[i];
    }
    c->opaque = n > 0 && (allAlpha & 0xFF000000) == 0xFF000000;
    // Rounds up to whole words and adds one that stays zero: width 24 gives 2, width 65 gives 3.
    // ImagesCollide reads the word after the current one, which for the last columns is this
    // spare.
    c->words = (w + 63) / 64 + 1;
    c->bits.assign(size_t(c->words) * h, 0);
    c->solidStart.reserve(h + 1);
    c->visStart.reserve(h + 1);
    // Starts as an empty range, so the first row with solid pixels sets both ends and later ones
    // only move the bottom.
    c->solidTop = h;
    c->solidBottom = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px + size_t(y) * w;
        c->solidStart.push_back(uint32_t(c->solid.size()));
        c->visStart.push_back(uint32_t(c->vis.size()));
        uint64_t* bits = &c->bits[size_t(y) * c->words];
        int x = 0;
        while (x < w) {
            if ((row[x] >> 24) < 128) {
                ++x;
                continue;
            }
            int x0 = x;
            while (x < w && (row[x] >> 24) >= 128) {
                bits[x >> 6] |= uint64_t(1) << (x & 63);
                ++x;
            }
            c->solid.push_back({x0, x, false});
        }
        // solidStart.back() is the span count from before this row, so a difference means that the
        // row added solid spans.
        if (c->solidStart.back() != c->solid.size()) {
            c->solidTop = std::min(c->solidTop, y);
            c->solidBottom = y + 1;
        }
        x = 0;
        while (x < w) {
            uint32_t a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            int x0 = x;
            bool opaque = a == 255;
            while (x < w) {
                uint32_t b = row[x] >> 24;
                // A run ends at a clear pixel or where it changes between alpha 255 and partial
                // alpha, so a visible span is never a mixture of the two.
                if (b == 0 || (b == 255) != opaque) break;
                ++x;
            }
            c->vis.push_back({x0, x, opaque});
        }
    }
    // One closing entry after the last row, so that start[r + 1] exists for row h - 1 as well.
    c->solidStart.push_back(uint32_t(c->solid.size()));
    c->visStart.push_back(uint32_t(c->vis.size()));
    // A frame without solid pixels still holds (h, 0) here and gets the plain empty range [0, 0).
    if (c->solidTop >= c->solidBottom) c->solidTop = c->solidBottom = 0;
    return c;
}

// The precondition for reading a frame's pixels directly. The product is taken in size_t, and a
// buffer shorter than width times height is refused.
bool FrameOk(const Image& img, int f) {
    return f >= 0 && f < img.frames && size_t(f) < img.pixels.size() && img.width > 0 && img.height > 0 &&
           img.pixels[f].size() >= size_t(img.width) * img.height;
}

// Builds a frame's cache on first use and returns null for a bad frame. The image owns the result,
// so the pointer holds only until that entry is dropped or rebuilt. Only the size is compared:
// after pixels are written in place, the entry must be dropped, as GrabImage and ImageChanged do.
const ImageFrameCache* Cache(const Image& img, int f) {
    if (!FrameOk(img, f)) return nullptr;
    auto& caches = const_cast<Image&>(img).caches;
    // Also the way back after ImageChanged has emptied the list: one null entry per frame, filled
    // as frames are used.
    if (caches.size() != img.pixels.size()) caches.assign(img.pixels.size(), nullptr);
    auto& c = caches[f];
    if (!c || c->w != img.width || c->h != img.height)
        c = BuildCache(img.pixels[f].data(), img.width, img.height);
    return c.get();
}

// The current colour as lookup tables, rebuilt when the colour changes.
struct Tint {
    // -1 matches no colour clamped to 0..255, so the first Set with such a colour fills the
    // tables.
    int r = -1, g = -1, b = -1;
    uint8_t tr[256], tg[256], tb[256];
    // Expects components in 0..255; BlitFrame clamps them first. Drawing many images in one colour
    // then costs three comparisons per blit instead of 768 table entries.
    void Set(int nr, int ng, int nb) {
        if (nr == r && ng == g && nb == b) return;
        r = nr;
        g = ng;
        b = nb;
        for (uint32_t v = 0; v < 256; ++v) {
            tr[v] = uint8_t(Div255(v * r));
            tg[v] = uint8_t(Div255(v * g));
            tb[v] = uint8_t(Div255(v * b));
        }
    }
    // Ignores the alpha byte of p and returns a colour whose top byte is 0. Callers that need the
    // alpha must read it from the source pixel.
    uint32_t operator()(uint32_t p) const {
        return (uint32_t(tr[(p >> 16) & 255]) << 16) | (uint32_t(tg[(p >> 8) & 255]) << 8) | tb[p & 255];
    }
};
// Shared by all blits and left at the last colour that was not white. BlitFrame skips Set for
// white, so the table may be used only where `white` is false.
Tint g_tint;

// s * a + d * (255 - a), each channel rounded / 255; red and blue share one
// word in 16-bit lanes.
inline uint32_t Mix(uint32_t s, uint32_t d, uint32_t a) {
    uint32_t na = 255 - a;
    // The added 0x80 per lane makes the division round to nearest. A lane reaches at most 255 *
    // 255 + 128 = 65153, so blue never carries into red.
    uint32_t rb = (s & 0xFF00FF) * a + (d & 0xFF00FF) * na + 0x800080;
    uint32_t g = ((s >> 8) & 255) * a + ((d >> 8) & 255) * na + 0x80;
    // (v + (v >> 8)) >> 8 divides by 255 without a division. For s = 200, d = 100, a = 128, v is
    // 25600 + 12700 + 128 = 38428, and (38428 + 150) >> 8 gives 150.
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    g = ((g + (g >> 8)) >> 8) & 255;
    return rb | (g << 8);
}
// Only the source is weighted by the alpha; the screen keeps its full value. Sums are cut at 255,
// so 200 on the screen plus 100 at alpha 255 gives 255 and does not spill into the next channel.
inline uint32_t Add(uint32_t s, uint32_t d, uint32_t a) {
    uint32_t r = std::min<uint32_t>(255, ((d >> 16) & 255) + Div255(((s >> 16) & 255) * a));
    uint32_t g = std::min<uint32_t>(255, ((d >> 8) & 255) + Div255(((s >> 8) & 255) * a));
    uint32_t b = std::min<uint32_t>(255, (d & 255) + Div255((s & 255) * a));
    return (r << 16) | (g << 8) | b;
}
// Multiplies channel by channel, taking 255 as one: a white factor keeps the other colour, a black
// one gives black.
inline uint32_t Mul(uint32_t s, uint32_t d) {
    uint32_t r = Div255(((s >> 16) & 255) * ((d >> 16) & 255));
    uint32_t g = Div255(((s >> 8) & 255) * ((d >> 8) & 255));
    uint32_t b = Div255((s & 255) * (d & 255));
    return (r << 16) | (g << 8) | b;
}

// Copies n pixels. Spans are short (a brick row is 24 pixels), where a call
// to memcpy costs more than the copy itself.
inline void CopyPixels(uint32_t* d, const uint32_t* s, int n) {
#if defined(__SSE2__)
    // Shorter runs go through the loops below: 15 pixels are one round of 8, one of 4 and 3 single
    // ones. The loads and stores are the unaligned kind because a span may start at any pixel.
    // Source and destination must not overlap.
    if (n >= 64) {
        std::memcpy(d, s, size_t(n) * 4);
        return;
    }
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 4), b);
    }
    if (i + 4 <= n) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
        i += 4;
    }
    for (; i < n; ++i) d[i] = s[i];
#else
    std::memcpy(d, s, size_t(n) * 4);
#endif
}

// Walks the spans of the visible rows, clipped to [x0, x1) in frame columns,
// calling fn(frameRow, frameX0, frameX1, span) for each piece.
template <class Fn>
inline void ForSpans(const std::vector<uint32_t>& start, const std::vector<Span>& spans, int fy0, int fy1,
                     int fx0, int fx1, Fn&& fn) {
    // The row range must lie within the frame, since start is indexed up to fy1 without a check.
    for (int fy = fy0; fy < fy1; ++fy) {
        for (uint32_t i = start[fy], e = start[fy + 1]; i < e; ++i) {
            const Span& s = spans[i];
            // Clipping the span [10, 30) to the columns [0, 24) gives [10, 24). A span wholly
            // outside gives a >= b and is skipped, so fn never gets an empty piece.
            int a = std::max(s.x0, fx0), b = std::min(s.x1, fx1);
            if (a < b) fn(fy, a, b, s);
        }
    }
}

}  // namespace

// Draws one frame with its top-left corner at screen pixel (px, py); the callers have already
// applied origin and handle. Clip, colour, alpha and blend come from the current state. In every
// mode the written pixels have a top byte of 0. A bad frame or one outside the clip draws nothing.
void BlitFrame(const Image& img, int f, int px, int py) {
    const ImageFrameCache* c = Cache(img, f);
    if (!c) return;
    Clip clip = CurrentClip();
    // Visible part of the frame in frame coordinates.
    int fx0 = std::max(0, clip.x0 - px), fx1 = std::min(c->w, clip.x1 - px);
    // With py = -10, a clip that starts at 0 and a frame of 24 rows, fy0 is 10 and fy1 at most 24.
    // From here on the loops need no further bounds checks.
    int fy0 = std::max(0, clip.y0 - py), fy1 = std::min(c->h, clip.y1 - py);
    if (fx0 >= fx1 || fy0 >= fy1) return;

    const DrawState& s = State();
    int cr = Clamp255(s.r), cg = Clamp255(s.g), cb = Clamp255(s.b);
    bool white = cr == 255 && cg == 255 && cb == 255;
    float al = s.alpha;
    // Only NaN differs from itself. It would pass through clamp and give lround no valid input, so
    // it counts as alpha 0.
    if (!(al == al)) al = 0;
    al = std::clamp(al, 0.0f, 1.0f);
    uint32_t ai = uint32_t(std::lround(al * 255));
    if (!white) g_tint.Set(cr, cg, cb);
    const uint32_t* src = img.pixels[f].data();
    const uint32_t* rgb = c->rgb.data();
    uint32_t* fb = Pixels();
    const int w = c->w;
    // Valid only for positions inside the clipped ranges above, because it does no checking of its
    // own.
    auto dstAt = [&](int fy, int fx) { return fb + size_t(py + fy) * kScreenW + (px + fx); };

    switch (s.blend) {
        // A blend value without a case of its own is drawn as mask blend.
        case kMaskBlend:
        default: {
            // At full alpha the solid spans already are the result of the alpha test, so no pixel
            // needs testing again.
            if (al >= 1.0f) {
                if (white) {
                    ForSpans(c->solidStart, c->solid, fy0, fy1, fx0, fx1,
                             [&](int fy, int a, int b, const Span&) {
                                 CopyPixels(dstAt(fy, a), rgb + size_t(fy) * w + a, b - a);
                             });
                } else {
                    ForSpans(c->solidStart, c->solid, fy0, fy1, fx0, fx1,
                             [&](int fy, int a, int b, const Span&) {
                                 uint32_t* d = dstAt(fy, a);
                                 const uint32_t* p = rgb + size_t(fy) * w + a;
                                 for (int i = 0; i < b - a; ++i) d[i] = g_tint(p[i]);
                             });
                }
            } else {
                // The alpha test sees the pixel's alpha times the current alpha.
                ForSpans(c->solidStart, c->solid, fy0, fy1, fx0, fx1, [&](int fy, int a, int b, const Span&) {
                    uint32_t* d = dstAt(fy, a);
                    const uint32_t* p = src + size_t(fy) * w + a;
                    // Walking the solid spans is enough, since a current alpha below 1 can only
                    // lower a pixel's alpha. At 0.5 a pixel of alpha 255 gives 127.5 and is drawn,
                    // while one of 200 gives 100 and is skipped.
                    for (int i = 0; i < b - a; ++i)
                        if (float(p[i] >> 24) * al >= 127.5f) d[i] = white ? p[i] & 0xFFFFFF : g_tint(p[i]);
                });
            }
            break;
        }
        // Copies the whole visible rectangle and ignores both the pixels' alpha and the current
        // one. Clear pixels are drawn in their stored colour, which is black for those cleared by
        // ApplyMask.
        case kSolidBlend:
            for (int fy = fy0; fy < fy1; ++fy) {
                uint32_t* d = dstAt(fy, fx0);
                const uint32_t* p = rgb + size_t(fy) * w + fx0;
                if (white)
                    CopyPixels(d, p, fx1 - fx0);
                else
                    for (int i = 0; i < fx1 - fx0; ++i) d[i] = g_tint(p[i]);
            }
            break;
        case kAlphaBlend:
            // At alpha 0 Mix would return the screen unchanged, so the walk is skipped.
            if (ai == 0) break;
            ForSpans(c->visStart, c->vis, fy0, fy1, fx0, fx1, [&](int fy, int a, int b, const Span& sp) {
                uint32_t* d = dstAt(fy, a);
                const uint32_t* p = src + size_t(fy) * w + a;
                int n = b - a;
                // An opaque run at full alpha replaces the screen without reading it. This is why
                // the visible spans are split into opaque and partial runs.
                if (sp.opaque && ai == 255) {
                    if (white)
                        CopyPixels(d, rgb + size_t(fy) * w + a, n);
                    else
                        for (int i = 0; i < n; ++i) d[i] = g_tint(p[i]);
                    return;
                }
                for (int i = 0; i < n; ++i) {
                    uint32_t sa = ai == 255 ? p[i] >> 24 : Div255((p[i] >> 24) * ai);
                    uint32_t sc = white ? p[i] & 0xFFFFFF : g_tint(p[i]);
                    d[i] = sa == 255 ? sc : Mix(sc, d[i], sa);
                }
            });
            break;
        case kLightBlend:
            if (ai == 0) break;
            ForSpans(c->visStart, c->vis, fy0, fy1, fx0, fx1, [&](int fy, int a, int b, const Span&) {
                uint32_t* d = dstAt(fy, a);
                const uint32_t* p = src + size_t(fy) * w + a;
                for (int i = 0; i < b - a; ++i) {
                    // Opaque runs get no shortcut here, as adding needs the screen's value even at
                    // full alpha.
                    uint32_t sa = Div255((p[i] >> 24) * ai);
                    uint32_t sc = white ? p[i] & 0xFFFFFF : g_tint(p[i]);
                    d[i] = Add(sc, d[i], sa);
                }
            });
            break;
        case kShadeBlend:
            // Multiplies the screen by the pixel's colour, weighted by its alpha
            // (a clear pixel leaves the screen as it is).
            if (ai == 0) break;
            ForSpans(c->visStart, c->vis, fy0, fy1, fx0, fx1, [&](int fy, int a, int b, const Span&) {
                uint32_t* d = dstAt(fy, a);
                const uint32_t* p = src + size_t(fy) * w + a;
                for (int i = 0; i < b - a; ++i) {
                    uint32_t sa = ai == 255 ? p[i] >> 24 : Div255((p[i] >> 24) * ai);
                    uint32_t sc = white ? p[i] & 0xFFFFFF : g_tint(p[i]);
                    // The colour is first faded towards white, the neutral factor, and then
                    // multiplied in. A black pixel with alpha 128 becomes the factor 127, which
                    // darkens the screen to about half.
                    d[i] = Mul(Mix(sc, 0xFFFFFF, sa), d[i]);
                }
            });
            break;
    }
}

}  // namespace gfx

using namespace gfx;

namespace {

// Pixels of the mask colour become fully transparent.
void ApplyMask(std::vector<uint32_t>& px) {
    // A negative value means that no mask colour is set. The comparison ignores the pixel's alpha,
    // and a match loses its colour along with its alpha.
    int64_t mask = MaskRgb();
    if (mask < 0) return;
    for (uint32_t& p : px)
        if ((p & 0xFFFFFF) == uint32_t(mask)) p = 0;
}

// Pictures larger than this are refused rather than risking the memory.
constexpr int64_t kMaxPixels = int64_t(1) << 26;

// Cuts `count` cells out of a picture, numbered row by row from `first`, or takes the whole
// picture as one frame. A 100 by 50 picture with 32 by 16 cells has 3 columns and 3 rows; cell 4
// starts at (32, 16), and the strips left over at the right and bottom are not used. Failures
// return null, never a partly filled image.
ImageRef LoadCells(const std::string& path, int cellW, int cellH, int first, int count, bool whole) {
    std::vector<uint8_t> bytes;
    if (!LoadBytes(path, bytes)) return nullptr;
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    if (!DecodePng(bytes.data(), bytes.size(), w, h, px)) return nullptr;
    ApplyMask(px);
    if (whole) {
        cellW = w;
        cellH = h;
        first = 0;
        count = 1;
    }
    if (cellW <= 0 || cellH <= 0 || first < 0 || count <= 0) return nullptr;
    int64_t cols = w / cellW, rows = h / cellH;
    // Added in 64 bits, since first + count could overflow an int and slip past the test.
    if (int64_t(first) + count > cols * rows) return nullptr;
    auto img = std::make_shared<Image>();
    img->width = cellW;
    img->height = cellH;
    img->frames = count;
    img->pixels.resize(count);
    for (int k = 0; k < count; ++k) {
        int cell = first + k;
        int cx = int(cell % cols) * cellW, cy = int(cell / cols) * cellH;
        auto& dst = img->pixels[k];
        dst.resize(size_t(cellW) * cellH);
        for (int y = 0; y < cellH; ++y)
            std::memcpy(&dst[size_t(y) * cellW], &px[size_t(cy + y) * w + cx], size_t(cellW) * 4);
    }
    return img;
}

}  // namespace

ImageRef LoadImage(const std::string& path) {
    return LoadCells(path, 0, 0, 0, 1, true);
}

ImageRef LoadAnimImage(const std::string& path, int cellW, int cellH, int first, int count) {
    return LoadCells(path, cellW, cellH, first, count, false);
}

ImageRef CreateImage(int w, int h, int frames) {
    // The limit counts the pixels of all frames together: one frame of 8192 by 8192 is exactly
    // 2^26 and still allowed. New frames start fully transparent.
    if (w <= 0 || h <= 0 || frames <= 0 || int64_t(w) * h * frames > kMaxPixels) return nullptr;
    auto img = std::make_shared<Image>();
    img->width = w;
    img->height = h;
    img->frames = frames;
    img->pixels.assign(frames, std::vector<uint32_t>(size_t(w) * h, 0));
    return img;
}

void GrabImage(const ImageRef& img, int x, int y, int frame) {
    if (!img || !FrameOk(*img, frame)) return;
    // Recorded drawing must reach the picture before it is read below. It also has to run before
    // this image's pixels are overwritten, as it may draw the image with its old content.
    FlushRecorded();
    img->serial = NewImageSerial();
    const DrawState& s = State();
    // The origin shifts the grabbed area, but the image's handle does not.
    int px = ToPixel(double(x) + s.ox), py = ToPixel(double(y) + s.oy);
    int64_t mask = MaskRgb();
    const uint32_t* fb = Pixels();
    auto& dst = img->pixels[frame];
    for (int yy = 0; yy < img->height; ++yy) {
        // Computed in 64 bits so that a position near the limits of int cannot overflow when the
        // row is added.
        int64_t sy = int64_t(py) + yy;
        for (int xx = 0; xx < img->width; ++xx) {
            int64_t sx = int64_t(px) + xx;
            uint32_t p = 0;  // off screen: transparent
            if (sx >= 0 && sx < kScreenW && sy >= 0 && sy < kScreenH) {
                uint32_t rgb = fb[sy * kScreenW + sx] & 0xFFFFFF;
                // Screen pixels carry no alpha, so it is set to 255 here. Those in the mask colour
                // become clear, as they do when a picture is loaded.
                p = (mask >= 0 && rgb == uint32_t(mask)) ? 0 : 0xFF000000 | rgb;
            }
            dst[size_t(yy) * img->width + xx] = p;
        }
    }
    // Only the grabbed frame has changed, so the other frames keep their caches. The list can be
    // empty if nothing has used a cache yet.
    if (size_t(frame) < img->caches.size()) img->caches[frame].reset();
}

int ImageWidth(const ImageRef& img) {
    return img ? img->width : 0;
}
int ImageHeight(const ImageRef& img) {
    return img ? img->height : 0;
}
int ImageFrames(const ImageRef& img) {
    return img ? img->frames : 0;
}

// Affects later calls only: a call already recorded carries its own copy of the handle.
void SetImageHandle(const ImageRef& img, float x, float y) {
    if (!img) return;
    img->handleX = x;
    img->handleY = y;
}
void GetImageHandle(const ImageRef& img, float& x, float& y) {
    x = img ? img->handleX : 0;
    y = img ? img->handleY : 0;
}

// Points at width * height pixels, row after row, in memory that the image owns. Null for no image
// or a bad frame.
const uint32_t* ImagePixels(const ImageRef& img, int frame) {
    if (!img || !FrameOk(*img, frame)) return nullptr;
    return img->pixels[frame].data();
}

void ImageChanged(const ImageRef& img) {
    if (!img) return;
    FlushRecorded();  // what was drawn of it before the change shows it as it was
    // An empty list makes Cache rebuild each frame at its next use.
    img->caches.clear();
    img->serial = NewImageSerial();
}

namespace gfx {

// False for a bad frame too. The first call for a frame may build its cache.
bool FrameOpaque(const Image& img, int f) {
    const ImageFrameCache* c = Cache(img, f);
    return c && c->opaque;
}

// The handle is a parameter rather than read from the image, so that a recorded call can be drawn
// with the handle it was recorded with.
void ImageNow(const Image& img, float x, float y, int frame, float hx, float hy) {
    const DrawState& s = State();
    BlitFrame(img, frame, ToPixel(double(x) + s.ox - hx), ToPixel(double(y) + s.oy - hy));
}

void TileNow(const Image& img, float x, float y, int frame, float hx, float hy) {
    if (!FrameOk(img, frame)) return;
    const DrawState& s = State();
    Clip clip = CurrentClip();
    if (clip.Empty()) return;
    int64_t w = img.width, h = img.height;
    // The grid of copies through the frame's placed top-left corner; the
    // first copy starts at or left of (above) the visible area.
    int64_t gx = ToPixel(double(x) + s.ox - hx), gy = ToPixel(double(y) + s.oy - hy);
    auto firstAt = [](int64_t g, int64_t edge, int64_t step) {
        // Division rounded down; plain C++ division rounds towards zero and would start too far
        // right for a negative d. With edge 0 and step 24, g = 10 gives k = -1 and a start at -14,
        // while g = -50 gives k = 2 and a start at -2.
        int64_t d = edge - g;
        int64_t k = d >= 0 ? d / step : -((-d + step - 1) / step);
        return g + k * step;
    };
    int64_t x0 = firstAt(gx, clip.x0, w), y0 = firstAt(gy, clip.y0, h);
    // The first and last copies may stick out of the clip; BlitFrame cuts them.
    for (int64_t ty = y0; ty < clip.y1; ty += h)
        for (int64_t tx = x0; tx < clip.x1; tx += w) BlitFrame(img, frame, int(tx), int(ty));
}

namespace {

// Whether the current blend and alpha draw every pixel of an opaque frame
// over what is there.
bool BlendCoversOpaque() {
    // Must agree with the tests in BlitFrame. Mask blend draws alpha 255 from a current alpha of
    // 0.5 on, since 255 * 0.5 = 127.5. Alpha blend replaces the screen only when the alpha rounds
    // to 255. Light and shade mix with what is there, so they never cover.
    const DrawState& s = State();
    float al = s.alpha;
    if (!(al == al)) al = 0;
    switch (s.blend) {
        case kSolidBlend: return true;
        case kMaskBlend: return al >= 0.5f;
        case kAlphaBlend: return std::lround(std::clamp(al, 0.0f, 1.0f) * 255) == 255;
        default: return false;
    }
}

// A recorded image call: the picture as it is now, with its handle.
Command ImageCommand(Op op, const ImageRef& img, float x, float y, int frame) {
    // Needs a non-null image. The command holds a reference to the image, and a later
    // SetImageHandle does not move the recorded call.
    Command c;
    c.op = op;
    c.a = x;
    c.b = y;
    c.frame = frame;
    c.image = img;
    c.serial = img->serial;
    c.hx = img->handleX;
    c.hy = img->handleY;
    return c;
}

}  // namespace

}  // namespace gfx

void DrawImage(const ImageRef& img, float x, float y, int frame) {
    if (!img || DrawingOff()) return;
    if (!Recording()) return ImageNow(*img, x, y, frame, img->handleX, img->handleY);
    Command c = ImageCommand(Op::Image, img, x, y, frame);
    // A bad frame or a place outside the clip is still recorded, but without bounds or cover being
    // set here.
    if (FrameOk(*img, frame)) {
        const DrawState& s = State();
        // The same formula as in ImageNow. If the two differed, the bounds would not match the
        // pixels drawn.
        const int px = ToPixel(double(x) + s.ox - img->handleX),
                  py = ToPixel(double(y) + s.oy - img->handleY);
        const Clip clip = CurrentClip();
        Clip b{std::max(px, clip.x0), std::max(py, clip.y0),
               int(std::min<int64_t>(int64_t(px) + img->width, clip.x1)),
               int(std::min<int64_t>(int64_t(py) + img->height, clip.y1))};
        if (!b.Empty()) {
            c.bounds = b;
            c.cover = FrameOpaque(*img, frame) && BlendCoversOpaque();
        }
    }
    Record(std::move(c));
}

void TileImage(const ImageRef& img, float x, float y, int frame) {
    if (!img || DrawingOff() || !FrameOk(*img, frame)) return;
    if (!Recording()) return TileNow(*img, x, y, frame, img->handleX, img->handleY);
    Command c = ImageCommand(Op::Tile, img, x, y, frame);
    const Clip clip = CurrentClip();
    if (!clip.Empty()) {
        // The copies fill the clip without gaps, so the clip itself is the area touched, and an
        // opaque frame covers it completely.
        c.bounds = clip;
        c.cover = FrameOpaque(*img, frame) && BlendCoversOpaque();
    }
    Record(std::move(c));
}

// Returns 1 at the first pixel that is solid (alpha 128 or more) in both frames, otherwise 0.
// Handles are subtracted, but origin, clip and current alpha play no part. A missing image or a
// bad frame never collides.
int ImagesCollide(const ImageRef& a, int x1, int y1, int f1, const ImageRef& b, int x2, int y2, int f2) {
    if (!a || !b) return 0;
    const ImageFrameCache* ca = Cache(*a, f1);
    const ImageFrameCache* cb = Cache(*b, f2);
    if (!ca || !cb) return 0;
    int64_t ax = ToPixel(double(x1) - a->handleX), ay = ToPixel(double(y1) - a->handleY);
    int64_t bx = ToPixel(double(x2) - b->handleX), by = ToPixel(double(y2) - b->handleY);
    // Overlap of the rows that hold solid pixels, and of the columns.
    int64_t top = std::max(ay + ca->solidTop, by + cb->solidTop);
    int64_t bottom = std::min(ay + ca->solidBottom, by + cb->solidBottom);
    int64_t left = std::max(ax, bx), right = std::min(ax + ca->w, bx + cb->w);
    if (top >= bottom || left >= right) return 0;
    // Safe to narrow, as the overlap is no wider than either frame. With a at 0, 100 wide, and b
    // at 70, 50 wide, the overlap is [70, 100): len is 30, offA 70 and offB 0.
    int len = int(right - left);
    int offA = int(left - ax), offB = int(left - bx);
    // 64 bits of a row starting at bit `at`; the spare word keeps this in range.
    auto take = [](const uint64_t* row, int at) {
        int i = at >> 6, sh = at & 63;
        // A shift of 0 is handled apart because shifting a 64-bit value by 64 is undefined. Bit 70
        // gives word 1 and shift 6: 58 bits come from word 1 and 6 from word 2.
        return sh == 0 ? row[i] : (row[i] >> sh) | (row[i + 1] << (64 - sh));
    };
    for (int64_t y = top; y < bottom; ++y) {
        const uint64_t* ra = &ca->bits[size_t(y - ay) * ca->words];
        const uint64_t* rb = &cb->bits[size_t(y - by) * cb->words];
        for (int k = 0; k < len; k += 64) {
            uint64_t m = take(ra, offA + k) & take(rb, offB + k);
            int rest = len - k;
            // Keeps only the bits inside the overlap; a rest of 30 keeps the low 30. With 64 or
            // more left the whole word counts, and the shift would be undefined.
            if (rest < 64) m &= (uint64_t(1) << rest) - 1;
            if (m) return 1;
        }
    }
    return 0;
}

}  // namespace plat
