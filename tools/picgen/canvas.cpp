/*
 * Draws hard-edged shapes, copies and lettering into an in-memory picture, without blending at the
 * edges. The shapes work out which pixels they cover and write them through Img::Set, which drops
 * coordinates outside the image, so a drawing may run past the border. Passing kClear as the
 * colour erases. Effects that look at neighbours work from a snapshot of the pixels, and Sheet and
 * the text functions build on the same copy and rectangle calls.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace picgen {

Color Mix(Color a, Color b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // Rounds to the nearest level instead of truncating: from 10 to 20 at t = 0.25 gives 12.5,
    // stored as 13.
    auto m = [t](int p, int q) { return int(std::lround(p + (q - p) * t)); };
    return Rgb(m(R(a), R(b)), m(G(a), G(b)), m(B(a), B(b)));
}

Color Scale(Color c, double f) {
    auto s = [f](int v) { return std::clamp(int(std::lround(v * f)), 0, 255); };
    return Rgb(s(R(c)), s(G(c)), s(B(c)));
}

void Img::Fill(Color c) {
    // The kClear test must come first, because Visible would turn it into 0xFE00FE and the fill
    // would paint instead of clearing.
    std::fill(px_.begin(), px_.end(), c == kClear ? kClear : Visible(c));
}

void Img::FillRect(int x0, int y0, int x1, int y1, Color c) {
    // Clipping the loop bounds keeps far-off rectangles cheap, which PixelTextWidth relies on.
    // Reversed corners draw nothing.
    for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) Set(x, y, c);
}

void Img::ClearRect(int x0, int y0, int x1, int y1) {
    FillRect(x0, y0, x1, y1, kClear);
}

void Img::Frame(int x0, int y0, int x1, int y1, Color c) {
    FillRect(x0, y0, x1, y0, c);
    FillRect(x0, y1, x1, y1, c);
    FillRect(x0, y0, x0, y1, c);
    FillRect(x1, y0, x1, y1, c);
}

void Img::Bevel(int x0, int y0, int x1, int y1, int width, Color hi, Color lo) {
    // Each pass draws a ring one pixel further in. The lo edges come last, so they own the
    // top-right and bottom-left corners.
    for (int i = 0; i < width; ++i) {
        FillRect(x0 + i, y0 + i, x1 - i, y0 + i, hi);
        FillRect(x0 + i, y0 + i, x0 + i, y1 - i, hi);
        FillRect(x0 + i, y1 - i, x1 - i, y1 - i, lo);
        FillRect(x1 - i, y0 + i, x1 - i, y1 - i, lo);
    }
}

void Img::Disc(double cx, double cy, double r, Color c) {
    Ellipse(cx, cy, r, r, c);
}

void Img::Ellipse(double cx, double cy, double rx, double ry, Color c) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            // Tests the pixel's centre, hence the 0.5: a disc with cx = 48 and r = 5 spans columns
            // 43 to 52, evenly about 48.
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) Set(x, y, c);
        }
}

void Img::Capsule(double x0, double y0, double x1, double y1, double r, Color c) {
    double minx = std::min(x0, x1) - r, maxx = std::max(x0, x1) + r;
    double miny = std::min(y0, y1) - r, maxy = std::max(y0, y1) + r;
    double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
    for (int y = int(std::floor(miny)); y <= int(std::ceil(maxy)); ++y)
        for (int x = int(std::floor(minx)); x <= int(std::ceil(maxx)); ++x) {
            double px = x + 0.5 - x0, py = y + 0.5 - y0;
            // t is the nearest point along the segment, and clamping it to the ends makes the
            // round caps. A zero-length segment keeps t = 0 and becomes a disc.
            double t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0, 1.0) : 0.0;
            double dx = px - t * vx, dy = py - t * vy;
            if (dx * dx + dy * dy <= r * r) Set(x, y, c);
        }
}

void Img::Line(int x0, int y0, int x1, int y1, Color c) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
    for (;;) {
        Set(x0, y0, c);
        // Tested after Set, so both end points are drawn and a line of one point still gives one
        // pixel.
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        // Both tests use the e2 taken before either step, so one pass can move diagonally. From
        // (0, 0) to (3, 1) it sets (0, 0), (1, 0), (2, 1), (3, 1).
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void Img::Poly(const std::vector<Pt>& pts, Color c) {
    if (pts.size() < 3) return;
    double miny = pts[0].y, maxy = pts[0].y;
    for (auto& p : pts) miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
    for (int y = int(std::floor(miny)); y <= int(std::ceil(maxy)); ++y) {
        double sy = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            Pt a = pts[i], b = pts[(i + 1) % pts.size()];
            // Half-open test: a vertex lying on the scanline isn't counted twice where the outline
            // passes through it, and horizontal edges are skipped, which also avoids dividing by
            // zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        // Fills between pairs of crossings where the pixel centre lies inside: crossings 2.3 and
        // 5.6 fill x = 2 to 5.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(std::ceil(xs[i] - 0.5)); x + 0.5 <= xs[i + 1]; ++x) Set(x, y, c);
    }
}

void Img::Blit(const Img& src, int dx, int dy, bool mirror) {
    for (int y = 0; y < src.h(); ++y)
        for (int x = 0; x < src.w(); ++x) {
            Color c = src.Get(mirror ? src.w() - 1 - x : x, y);
            if (c != kClear) Set(dx + x, dy + y, c);
        }
}

void Img::CopyRect(const Img& src, int sx, int sy, int w, int h, int dx, int dy) {
    // Reads outside src yield kClear, so that part of the target is cleared, not left alone.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (In(dx + x, dy + y)) px_[size_t(dy + y) * w_ + dx + x] = src.Get(sx + x, sy + y);
}

Img Img::Mirrored() const {
    Img m(w_, h_);
    m.Blit(*this, 0, 0, true);
    return m;
}

Img Img::Sub(int x, int y, int w, int h) const {
    Img s(w, h);
    s.CopyRect(*this, x, y, w, h, 0, 0);
    return s;
}

void Img::Outline(Color c) {
    // Tests run on the old pixels; otherwise fresh outline pixels would count as opaque and the
    // outline would spread right and down.
    std::vector<Color> old = px_;
    auto op = [&](int x, int y) { return In(x, y) && old[size_t(y) * w_ + x] != kClear; };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (!op(x, y) && (op(x - 1, y) || op(x + 1, y) || op(x, y - 1) || op(x, y + 1))) Set(x, y, c);
}

void Img::EdgeShade(int dx, int dy, double f) {
    std::vector<Color> old = px_;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (old[size_t(y) * w_ + x] == kClear) continue;
            int nx = x + dx, ny = y + dy;
            // Beyond the image counts as transparent, so a shape cut off by the border is shaded
            // there too.
            bool edge = !In(nx, ny) || old[size_t(ny) * w_ + nx] == kClear;
            if (edge) Set(x, y, Scale(old[size_t(y) * w_ + x], f));
        }
}

// The row count is rounded up: 30 cells in 4 columns need 8 rows.
Sheet::Sheet(int cellW, int cellH, int cols, int cells)
    : cw_(cellW),
      ch_(cellH),
      cols_(cols),
      n_(cells),
      img_(cellW * cols, cellH * ((cells + cols - 1) / cols)) {}

void Sheet::Put(int k, const Img& cell) {
    if (k < 0 || k >= n_ || cell.w() != cw_ || cell.h() != ch_) throw std::runtime_error("bad sheet cell");
    img_.CopyRect(cell, 0, 0, cw_, ch_, (k % cols_) * cw_, (k / cols_) * ch_);
}

Img Sheet::Cell(int k) const {
    return img_.Sub((k % cols_) * cw_, (k / cols_) * ch_, cw_, ch_);
}

bool PixelFont::Has(char c) const {
    // The cast keeps bytes above 127 from going negative where char is signed.
    int i = (unsigned char)c - 32;
    return i >= 0 && i < int(glyph.size()) && !glyph[i].empty();
}

const std::vector<std::string>& PixelFont::Get(char c) const {
    // Static, because callers receive a reference that must outlive this call.
    static const std::vector<std::string> empty(7, std::string(6, '.'));
    return Has(c) ? glyph[(unsigned char)c - 32] : empty;
}

int DrawPixelText(Img& img, const PixelFont& f, const std::string& text, int x, int y, int s, Color c,
                  int spacing) {
    int x0 = x;
    for (char ch : text) {
        const auto& g = f.Get(ch);
        int gw = 1;  // proportional: up to the rightmost lit column
        for (auto& row : g)
            for (int q = 0; q < int(row.size()); ++q)
                if (row[q] == '#') gw = std::max(gw, q + 1);
        for (int r = 0; r < int(g.size()); ++r)
            for (int q = 0; q < int(g[r].size()); ++q)
                if (g[r][q] == '#')
                    img.FillRect(x + q * s, y + r * s, x + q * s + s - 1, y + r * s + s - 1, c);
        // A space advances 4 * s without spacing. A glyph 5 columns wide at s = 3 and spacing 1
        // advances 18, so the returned width includes the gap after the last letter.
        x += (ch == ' ' ? 4 : gw + spacing) * s;
    }
    return x - x0;
}

int PixelTextWidth(const PixelFont& f, const std::string& text, int s, int spacing) {
    // Starting at x = 100000 puts the text far outside this 1 x 1 image, so FillRect clips it all
    // and only the width is computed.
    Img scratch(1, 1);
    return DrawPixelText(scratch, f, text, 100000, 0, s, 0, spacing);
}

}  // namespace picgen
