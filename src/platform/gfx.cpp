// Drawing state, clearing, rectangles and lines over the framebuffer.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/files.h"
#include "platform/gfx_internal.h"

namespace plat {
namespace gfx {

// Turns flat drawing calls into pixels of one shared framebuffer. A clear, rectangle or line first
// checks the drawing switch, then either draws at once through its Now function or is recorded
// with the bounds it may change. Both routes read the same drawing state, limit themselves with
// CurrentClip and, except for the clear, build a FlatPen that fixes colour and blend for the whole
// call. Setters only store values, so clamping and clipping happen when a call is made and must
// not be assumed of the stored state.
DrawState& State() {
    static DrawState state;
    return state;
}

Band& CurrentBand() {
    // Covers the whole screen by default. Narrowing it limits the Now functions without any test
    // of their own, because CurrentClip reads it.
    static Band band;
    return band;
}

// A negative width or height counts as 0. With vx = -50 and vw = 200 the columns are [0, 150). The
// top edge is compared with band.y0 but not with 0, so band.y0 must not be negative.
Clip CurrentClip() {
    const DrawState& s = State();
    const Band& band = CurrentBand();
    Clip c;
    // 64-bit sums: the viewport is stored as given and may be far off screen.
    int64_t x1 = int64_t(s.vx) + std::max(s.vw, 0), y1 = int64_t(s.vy) + std::max(s.vh, 0);
    c.x0 = std::max(std::max(s.vx, 0), band.x0);
    c.y0 = std::max(s.vy, band.y0);
    c.x1 = int(std::min<int64_t>(std::min<int64_t>(x1, kScreenW), band.x1));
    c.y1 = int(std::min<int64_t>(std::min<int64_t>(y1, kScreenH), band.y1));
    // ClsNow takes x1 - x0 as a run length without testing Empty, so an inverted clip must not
    // leave here.
    if (c.Empty()) c = {0, 0, 0, 0};
    return c;
}

// The result is 64-bit and a packed colour is never negative, so -1 cannot be mistaken for one.
int64_t MaskRgb() {
    const DrawState& s = State();
    auto in = [](int v) { return v >= 0 && v <= 255; };
    if (!in(s.maskR) || !in(s.maskG) || !in(s.maskB)) return -1;
    return (s.maskR << 16) | (s.maskG << 8) | s.maskB;
}

// One pixel of flat colour through the current blend mode.
struct FlatPen {
    // The mode actually applied, which the constructor may change from the one in the state.
    int mode;
    uint32_t r, g, b, a;  // colour 0..255, alpha 0..255
    uint32_t rgb;
    // Callers test this before drawing; Put and Fill do not.
    bool skip;
    FlatPen() {
        const DrawState& s = State();
        r = Clamp255(s.r);
        g = Clamp255(s.g);
        b = Clamp255(s.b);
        float al = std::clamp(s.alpha, 0.0f, 1.0f);
        // NaN gets through the clamp because its comparisons are false, so it is turned into 0
        // before rounding.
        if (!(al == al)) al = 0;
        a = uint32_t(std::lround(al * 255));
        rgb = (r << 16) | (g << 8) | b;
        mode = s.blend;
        // Decided before mode is rewritten below, while mask and solid can still be told apart.
        // Solid draws even at alpha 0.
        skip = (mode == kMaskBlend && al < 0.5f) || (mode != kSolidBlend && mode != kMaskBlend && a == 0);
        if (mode == kMaskBlend) mode = kSolidBlend;  // passed the alpha test: opaque
        // Full alpha gives the same pixels as solid, takes the faster fill and lets DrawRect mark
        // the call as covering.
        if (mode == kAlphaBlend && a == 255) mode = kSolidBlend;
    }
    void Put(uint32_t& d) const {
        uint32_t dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
        switch (mode) {
            case kSolidBlend: d = rgb; return;
            // The two weights add up to 255, so the sum stays in the range Div255 accepts. 200
            // over 100 at alpha 128 gives 38300, which becomes 150.
            case kAlphaBlend:
                dr = Div255(r * a + dr * (255 - a));
                dg = Div255(g * a + dg * (255 - a));
                db = Div255(b * a + db * (255 - a));
                break;
            case kLightBlend:
                // Without the limit a channel above 255 would spill into its neighbour when
                // packed.
                dr = std::min<uint32_t>(255, dr + Div255(r * a));
                dg = std::min<uint32_t>(255, dg + Div255(g * a));
                db = std::min<uint32_t>(255, db + Div255(b * a));
                break;
            case kShadeBlend:  // screen times the colour, weighted by alpha
                // The inner term slides from 255 (no change) at alpha 0 to the colour itself at
                // 255. Black at alpha 128 gives a factor of 127, so a screen value of 200 becomes
                // 100.
                dr = Div255(dr * Div255(r * a + 255 * (255 - a)));
                dg = Div255(dg * Div255(g * a + 255 * (255 - a)));
                db = Div255(db * Div255(b * a + 255 * (255 - a)));
                break;
        }
        d = (dr << 16) | (dg << 8) | db;
    }
    // A run of n pixels; the same results as Put on each, with the mode
    // chosen once for the run (a room's backdrop is a full-screen fill).
    void Fill(uint32_t* p, int n) const {
        switch (mode) {
            case kSolidBlend: FillSolid(p, n, rgb); return;
            case kAlphaBlend: {
                // Red and blue share one word in 16-bit lanes, rounded / 255
                // as Div255 does.
                const uint32_t na = 255 - a;
                // 0x800080 is the rounding 128 of Div255, once per lane. A lane reaches at most
                // 255 * 255 + 128 = 65153, so blue never carries into red.
                const uint32_t srb = ((rgb & 0xFF00FF) * a) + 0x800080, sg = g * a + 0x80;
                for (int i = 0; i < n; ++i) {
                    const uint32_t d = p[i];
                    uint32_t rb = srb + (d & 0xFF00FF) * na;
                    uint32_t gg = sg + ((d >> 8) & 255) * na;
                    // The inner mask removes red's low byte, which the shift has moved into blue's
                    // lane.
                    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
                    gg = ((gg + (gg >> 8)) >> 8) & 255;
                    p[i] = rb | (gg << 8);
                }
                return;
            }
            default:
                // Light and shade come here; the constructor has already turned mask into solid.
                for (int i = 0; i < n; ++i) Put(p[i]);
        }
    }
    // n must not be negative, since memset would take it as a huge size. Static, so that ClsNow
    // can fill without a pen.
    static void FillSolid(uint32_t* p, int n, uint32_t v) {
        if (v == 0) {
            std::memset(p, 0, sizeof(uint32_t) * size_t(n));
            return;
        }
        int i = 0;
#if defined(__SSE2__)
        const __m128i q = _mm_set1_epi32(int(v));
        // The index carries on through the three loops: 23 pixels go as 16, then 4, then 3 single
        // ones. Stores are unaligned because a run may start at any column.
        for (; i + 16 <= n; i += 16) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), q);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 4), q);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 8), q);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 12), q);
        }
        for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), q);
#endif
        for (; i < n; ++i) p[i] = v;
    }
};

}  // namespace gfx

using namespace gfx;

uint32_t* gfx::Pixels() {
    alignas(64) static uint32_t fb[kScreenW * kScreenH];
    return fb;
}

uint32_t* Framebuffer() {
    // Recorded calls are drawn before the pointer is handed out, so the caller's writes land on
    // top of them. Those writes are not commands, so the last frame must be forgotten too.
    FlushRecorded();
    ForgetLastFrame();
    return Pixels();
}

void ResetDrawState() {
    DrawState& s = State();
    int mr = s.maskR, mg = s.maskG, mb = s.maskB;
    s = DrawState();
    s.maskR = mr;
    s.maskG = mg;
    s.maskB = mb;
}

void SetColor(int r, int g, int b) {
    DrawState& s = State();
    s.r = r;
    s.g = g;
    s.b = b;
}
void GetColor(int& r, int& g, int& b) {
    const DrawState& s = State();
    r = s.r;
    g = s.g;
    b = s.b;
}
void SetAlpha(float a) {
    State().alpha = a;
}
float GetAlpha() {
    return State().alpha;
}
void SetBlend(int mode) {
    // Other values are ignored and the old mode stays. The range test relies on the modes being
    // numbered without gaps.
    if (mode >= kMaskBlend && mode <= kShadeBlend) State().blend = mode;
}
int GetBlend() {
    return State().blend;
}
void SetViewport(int x, int y, int w, int h) {
    DrawState& s = State();
    s.vx = x;
    s.vy = y;
    s.vw = w;
    s.vh = h;
}
void GetViewport(int& x, int& y, int& w, int& h) {
    const DrawState& s = State();
    x = s.vx;
    y = s.vy;
    w = s.vw;
    h = s.vh;
}
// Moves drawing positions only; the viewport stays in screen coordinates.
void SetOrigin(float x, float y) {
    State().ox = x;
    State().oy = y;
}
void GetOrigin(float& x, float& y) {
    x = State().ox;
    y = State().oy;
}
void SetClsColor(int r, int g, int b) {
    DrawState& s = State();
    s.clsR = r;
    s.clsG = g;
    s.clsB = b;
}
namespace {
// Kept outside DrawState, so ResetDrawState does not switch drawing back on.
bool gDrawingOff = false;
}
void SetDrawingOff(bool off) {
    gDrawingOff = off;
}
bool DrawingOff() {
    return gDrawingOff;
}

namespace gfx {

// Colour, alpha, blend and origin play no part in a clear.
void ClsNow() {
    const DrawState& s = State();
    Clip c = CurrentClip();
    uint32_t rgb = (uint32_t(Clamp255(s.clsR)) << 16) | (uint32_t(Clamp255(s.clsG)) << 8) | Clamp255(s.clsB);
    uint32_t* fb = Pixels();
    for (int y = c.y0; y < c.y1; ++y) FlatPen::FillSolid(fb + y * kScreenW + c.x0, c.x1 - c.x0, rgb);
}

// The pixels a rectangle call fills: those whose centres lie inside it.
Clip RectPixels(float x, float y, float w, float h) {
    const DrawState& s = State();
    double left = double(x) + s.ox, top = double(y) + s.oy;
    double right = left + w, bottom = top + h;
    // A negative size extends the other way: x = 10 with w = -4 covers columns 6 to 9.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    Clip c = CurrentClip();
    // Both edges round alike, so rectangles meeting at the same edge value neither overlap nor
    // leave a gap. From 10.6 to 12.6 the columns are 11 and 12.
    Clip r{std::max(ToPixel(left), c.x0), std::max(ToPixel(top), c.y0), std::min(ToPixel(right), c.x1),
           std::min(ToPixel(bottom), c.y1)};
    return r.Empty() ? Clip{0, 0, 0, 0} : r;
}

void RectNow(float x, float y, float w, float h) {
    Clip r = RectPixels(x, y, w, h);
    if (r.Empty()) return;
    FlatPen pen;
    if (pen.skip) return;
    uint32_t* fb = Pixels();
    for (int yy = r.y0; yy < r.y1; ++yy) pen.Fill(fb + yy * kScreenW + r.x0, r.x1 - r.x0);
}

// A recorded call of four positions: a rectangle's corner and size, or a
// line's two ends.
Command FourPointCommand(Op op, float a, float b, float c, float d) {
    Command cmd;
    cmd.op = op;
    cmd.a = a;
    cmd.b = b;
    cmd.c = c;
    cmd.d = d;
    return cmd;
}

}  // namespace gfx

void Cls() {
    if (gDrawingOff) return;
    if (!Recording()) return ClsNow();
    Command c;
    c.op = Op::Cls;
    c.bounds = CurrentClip();
    // A clear overwrites its whole clip whatever the blend mode.
    c.cover = true;
    Record(std::move(c));
}
int GraphicsWidth() {
    return kScreenW;
}
int GraphicsHeight() {
    return kScreenH;
}

void DrawRect(float x, float y, float w, float h) {
    if (gDrawingOff) return;
    if (!Recording()) return RectNow(x, y, w, h);
    Command c = FourPointCommand(Op::Rect, x, y, w, h);
    c.bounds = RectPixels(x, y, w, h);
    FlatPen pen;
    // A skipped pen can still have solid mode, so the bounds are emptied to keep the cover flag
    // below from claiming pixels.
    if (pen.skip) c.bounds = Clip{0, 0, 0, 0};
    c.cover = pen.mode == kSolidBlend;
    Record(std::move(c));
}

void DrawLine(float x1, float y1, float x2, float y2, bool lastPixel) {
    if (gDrawingOff) return;
    if (!Recording()) return LineNow(x1, y1, x2, y2, lastPixel);
    Command c = FourPointCommand(Op::Line, x1, y1, x2, y2);
    c.lastPixel = lastPixel;
    // The box of the two ends, within the clip.
    const DrawState& s = State();
    // Rounded exactly as in LineNow, so the box matches the pixels drawn. Cover stays false, as a
    // line need not fill its box.
    int64_t ax = ToPixel64(double(x1) + s.ox), ay = ToPixel64(double(y1) + s.oy);
    int64_t bx = ToPixel64(double(x2) + s.ox), by = ToPixel64(double(y2) + s.oy);
    Clip clip = CurrentClip();
    Clip box{int(std::max<int64_t>(std::min(ax, bx), clip.x0)),
             int(std::max<int64_t>(std::min(ay, by), clip.y0)),
             int(std::min<int64_t>(std::max(ax, bx) + 1, clip.x1)),
             int(std::min<int64_t>(std::max(ay, by) + 1, clip.y1))};
    c.bounds = box.Empty() ? Clip{0, 0, 0, 0} : box;
    Record(std::move(c));
}

void gfx::LineNow(float x1, float y1, float x2, float y2, bool lastPixel) {
    const DrawState& s = State();
    int64_t ax = ToPixel64(double(x1) + s.ox), ay = ToPixel64(double(y1) + s.oy);
    int64_t bx = ToPixel64(double(x2) + s.ox), by = ToPixel64(double(y2) + s.oy);
    FlatPen pen;
    if (pen.skip) return;
    Clip c = CurrentClip();
    if (c.Empty()) return;
    // A line wholly outside the clip on one side draws nothing.
    if ((ax < c.x0 && bx < c.x0) || (ax >= c.x1 && bx >= c.x1) || (ay < c.y0 && by < c.y0) ||
        (ay >= c.y1 && by >= c.y1))
        return;
    uint32_t* fb = Pixels();
    // Steps along the longer axis; the other coordinate is the rounded ideal
    // line, so a long line can be clipped to the steps that can be seen.
    int64_t dx = bx - ax, dy = by - ay;
    int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    // A line of one point without its last pixel has tEnd = -1 and draws nothing.
    int64_t tEnd = lastPixel ? n : n - 1;
    if (tEnd < 0) return;
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    int64_t a0 = xMajor ? ax : ay, dMajor = xMajor ? dx : dy, dMinor = xMajor ? dy : dx;
    int64_t b0 = xMajor ? ay : ax;
    int64_t lo = xMajor ? c.x0 : c.y0, hi = (xMajor ? c.x1 : c.y1) - 1;
    int64_t tLo = 0, tHi = tEnd;
    // With n = 0 both ends are the same pixel, which the test above has already placed inside the
    // clip.
    if (n > 0) {
        // Major coordinate is a0 + t * sign(dMajor).
        if (dMajor > 0) {
            // Starting at -100 with the clip at 0, the first step is 100.
            tLo = std::max(tLo, lo - a0);
            tHi = std::min(tHi, hi - a0);
        } else {
            // Going down, the coordinate is a0 - t, so the limits swap roles: from 900 with hi =
            // 799, the first step is 101.
            tLo = std::max(tLo, a0 - hi);
            tHi = std::min(tHi, a0 - lo);
        }
    }
    for (int64_t t = tLo; t <= tHi; ++t) {
        int64_t major = a0 + (dMajor >= 0 ? t : -t);
        int64_t minor = b0;
        if (n > 0) {
            // Computes t * dMinor / n rounded to nearest, halves upward, as floor((2 * t * dMinor
            // + n) / 2n). Ends may lie near 1e15, so the product needs 128 bits.
            __int128 num = __int128(2) * t * dMinor + n;
            __int128 den = __int128(2) * n;
            __int128 q = num / den;
            // Division truncates toward zero, so negative remainders step down: t = 1, dMinor =
            // -3, n = 4 gives -2 / 8, which must become -1 and not 0.
            if ((num % den != 0) && (num < 0)) --q;  // floor division
            minor += int64_t(q);
        }
        int64_t x = xMajor ? major : minor, y = xMajor ? minor : major;
        // Only the major axis was trimmed to the clip, so the minor one must be tested at each
        // step.
        if (x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1) pen.Put(fb[y * kScreenW + x]);
    }
}

// Stored unclamped, because MaskRgb reads an out-of-range component as masking switched off.
void SetMaskColor(int r, int g, int b) {
    DrawState& s = State();
    s.maskR = r;
    s.maskG = g;
    s.maskB = b;
}
void GetMaskColor(int& r, int& g, int& b) {
    const DrawState& s = State();
    r = s.maskR;
    g = s.maskG;
    b = s.maskB;
}

}  // namespace plat
