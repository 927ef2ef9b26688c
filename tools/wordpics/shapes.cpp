/*
 * Draws antialiased polygons, ellipses, strokes and boxes on a Canvas, and builds the numbered
 * tool icons from them. DrawToolIcon chooses an icon by number and hands the top left corner of a
 * cell of roughly 40 by 40 pixels to the helpers, which place their shapes by offsets from it.
 * Each shape supplies an inside test to Cover, which turns sample counts into Canvas::Blend calls.
 * Blend ignores transparent pixels, so the background must be painted solid before an icon is
 * drawn. Later shapes cover earlier ones, so the order of calls within an icon matters: outlines
 * and shadows first, highlights and details last.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace wordpics {

namespace {

// Blends `col` into every pixel by the share of its 4 x 4 samples inside.
template <typename Inside>
void Cover(Canvas& c, double x0, double y0, double x1, double y1, Rgb col, double alpha, Inside inside) {
    // The bounds only limit the work, and the inside test decides what is painted. Rounding
    // outwards keeps pixels that a fractional edge merely touches.
    int ix0 = int(std::floor(x0)), iy0 = int(std::floor(y0));
    int ix1 = int(std::ceil(x1)), iy1 = int(std::ceil(y1));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)) ++n;
            if (n) c.Blend(x, y, col, alpha * n / 16.0);
        }
}

}  // namespace

void FillPoly(Canvas& c, const std::vector<Pt>& p, Rgb col, double alpha) {
    // The bounds start inside out, so an empty point list leaves Cover with no pixels to visit and
    // the inside test, which needs at least one point, is not run.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (auto [x, y] : p)
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    Cover(c, x0, y0, x1, y1, col, alpha, [&](double x, double y) {
        bool in = false;
        // Even-odd rule: each edge crossed to the right of the sample flips the result. j trails i
        // by one and starts at the last point, so the outline closes by itself and callers need
        // not repeat the first point.
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            auto [xi, yi] = p[i];
            auto [xj, yj] = p[j];
            // Comparing both ends with the same > counts a vertex shared by two edges correctly.
            // It also rejects horizontal edges before the division by yj - yi, which would be zero
            // for them.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    });
}

void FillEllipse(Canvas& c, double cx, double cy, double rx, double ry, Rgb col, double alpha) {
    Cover(c, cx - rx, cy - ry, cx + rx, cy + ry, col, alpha, [&](double x, double y) {
        // Dividing by the radii turns the ellipse into a unit circle. With rx = 6, a sample 3 to
        // the side and level with the centre gives 0.25 and is inside. Both radii must be above
        // zero.
        double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1;
    });
}

void FillDisc(Canvas& c, double cx, double cy, double r, Rgb col, double alpha) {
    FillEllipse(c, cx, cy, r, r, col, alpha);
}

// Paints the points within w / 2 of the segment, which gives round ends that reach half the width
// beyond both end points. The bounds are widened by the same amount so the ends are not cut off.
void Stroke(Canvas& c, double x0, double y0, double x1, double y1, double w, Rgb col, double alpha) {
    double r = w / 2, dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    Cover(c, std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r, col,
          alpha, [&](double x, double y) {
              // t is the nearest point along the segment, clamped to its ends. For a stroke from
              // (0, 0) to (10, 0) of width 4, a sample at (12, 0) has t = 1.2, clamped to 1, so
              // its distance is 2 and it just counts. Equal end points would divide by zero, so t
              // is 0 there and the result is a disc.
              double t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0, 1.0) : 0;
              double ex = x0 + t * dx - x, ey = y0 + t * dy - y;
              return ex * ex + ey * ey <= r * r;
          });
}

// The corners are edges in continuous space, unlike the inclusive pixels of Canvas::Rect: 3 to 36
// fills 33 columns here, and 34 there. Whole numbers give crisp sides, fractions give soft ones.
void FillBox(Canvas& c, double x0, double y0, double x1, double y1, Rgb col, double alpha) {
    Cover(c, x0, y0, x1, y1, col, alpha,
          [&](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; });
}

namespace {

// Shared palette of the icons. A Lo colour is the darker partner for shadows and undersides, a Hi
// colour the lighter one for highlights.
const Rgb kInk{22, 16, 12};
const Rgb kSteel{204, 210, 218}, kSteelLo{118, 124, 134};
const Rgb kWood{156, 102, 54}, kWoodLo{100, 62, 30};
const Rgb kGold{236, 190, 62}, kGoldHi{255, 238, 150}, kGoldLo{168, 118, 34};
const Rgb kSand{200, 166, 112}, kSandLo{140, 110, 70};
const Rgb kGrey{128, 128, 136}, kGreyHi{190, 190, 198}, kGreyLo{70, 70, 78};
const Rgb kRed{214, 52, 36};

void Bricks(Canvas& c, int x, int y, bool hard) {
    Rgb face = hard ? Rgb{112, 112, 124} : kSand, lo = hard ? Rgb{62, 62, 72} : kSandLo;
    // The ink box is one pixel larger on each side than the face painted next, and the rim left
    // showing is the outline.
    FillBox(c, x + 2, y + 4, x + 37, y + 35, kInk);
    FillBox(c, x + 3, y + 5, x + 36, y + 34, face);
    if (hard) {
        // One solid block with rivets: nothing to dig into.
        FillBox(c, x + 3, y + 5, x + 36, y + 6, Rgb{170, 170, 182});
        FillBox(c, x + 3, y + 33, x + 36, y + 34, lo);
        // The rivets sit at x + 9 and x + 30, and at y + 11 and y + 29, one near each corner.
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) FillDisc(c, x + 9 + 21 * i, y + 11 + 18 * j, 2.2, Rgb{60, 60, 70});
        Stroke(c, x + 12, y + 20, x + 27, y + 20, 2, lo);
    } else {
        // Small bricks with mortar joints: soft enough to dig.
        for (int row = 0; row < 3; ++row) {
            double ry = y + 5 + row * 10;
            FillBox(c, x + 3, ry + 9, x + 36, ry + 10, lo);
            for (int k = 0; k < 3; ++k) {
                // Joints shift by half a brick from row to row. Even rows get x + 15 and x + 27,
                // and their third, at x + 39, falls past the face and is dropped by the test
                // below. The odd row gets x + 9, x + 21 and x + 33.
                double jx = x + 3 + (row % 2 ? 6 : 12) + k * 12;
                if (jx < x + 36) FillBox(c, jx, ry, jx + 1, ry + 9, lo);
            }
        }
    }
}

void Ladder(Canvas& c, int x, int y, Rgb wood, Rgb woodLo, bool broken) {
    Stroke(c, x + 10, y + 2, x + 10, y + 38, 4, woodLo);
    Stroke(c, x + 30, y + 2, x + 30, y + 38, 4, woodLo);
    // The lighter core is narrower and half a pixel further left, so more of the dark rail shows
    // on its right as shadow.
    Stroke(c, x + 9.5, y + 2, x + 9.5, y + 38, 2, wood);
    Stroke(c, x + 29.5, y + 2, x + 29.5, y + 38, 2, wood);
    for (int i = 0; i < 5; ++i) {
        double ry = y + 6 + i * 7.5;
        // Rungs 1 and 3 of a broken ladder become two stubs that sag by 2 towards a gap in the
        // middle; rungs 0, 2 and 4 stay whole.
        if (broken && i % 2) {
            Stroke(c, x + 11, ry, x + 17, ry + 2, 3, wood);
            Stroke(c, x + 24, ry + 2, x + 29, ry, 3, wood);
        } else {
            Stroke(c, x + 11, ry, x + 29, ry, 3, wood);
        }
    }
}

void Arrow(Canvas& c, double x0, double y0, double x1, double y1, Rgb col) {
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    // The two end points must differ, since the direction is divided by the length.
    double ux = dx / len, uy = dy / len;
    // The shaft stops 5 short of the tip. Its round end reaches 1.5 further and stays hidden under
    // the head; drawn to the full length it would blunt the point.
    Stroke(c, x0, y0, x1 - ux * 5, y1 - uy * 5, 3, col);
    // The head's back corners lie 8 behind the tip and 5 to either side, using (-uy, ux) as the
    // perpendicular. For an arrow pointing right they are (x1 - 8, y1 + 5) and (x1 - 8, y1 - 5).
    FillPoly(c,
             {{x1, y1},
              {x1 - ux * 8 - uy * 5, y1 - uy * 8 + ux * 5},
              {x1 - ux * 8 + uy * 5, y1 - uy * 8 - ux * 5}},
             col);
}

void Door(Canvas& c, int x, int y, bool revolving, bool toLeft) {
    // A stone jamb and a wooden panel; the arrow shows the way through.
    FillBox(c, x + 4, y + 2, x + 36, y + 38, kInk);
    FillBox(c, x + 5, y + 3, x + 35, y + 37, Rgb{60, 46, 34});
    FillBox(c, x + 14, y + 4, x + 26, y + 36, kWoodLo);
    FillBox(c, x + 15, y + 5, x + 25, y + 35, kWood);
    for (int i = 0; i < 3; ++i) FillBox(c, x + 15, y + 10 + i * 10, x + 25, y + 11 + i * 10, kWoodLo);
    if (revolving) {
        // A turning arrow around the panel.
        for (int i = 0; i < 12; ++i) {
            // Twelve short strokes approximate an arc from 3.4 to 5.82 radians. The sine is
            // negative over that range and y grows downwards, so the arc bends over the upper
            // half. Each piece is 0.22 long but starts 0.2 after the last, and the overlap closes
            // the joints.
            double a0 = 3.4 + i * 0.2, a1 = a0 + 0.22;
            Stroke(c, x + 20 + 14 * std::cos(a0), y + 20 + 9 * std::sin(a0), x + 20 + 14 * std::cos(a1),
                   y + 20 + 9 * std::sin(a1), 2.5, kGold);
        }
    }
    // Drawn last so that it lies over the panel; toLeft just swaps the two ends.
    if (toLeft)
        Arrow(c, x + 33, y + 30, x + 7, y + 30, kGoldHi);
    else
        Arrow(c, x + 7, y + 30, x + 33, y + 30, kGoldHi);
}

void Mummy(Canvas& c, int x, int y, bool hunter) {
    // Both kinds share one body. The hunter has darker wrappings, red eyes and a gold headdress.
    Rgb wrap = hunter ? Rgb{160, 126, 90} : Rgb{226, 216, 188},
        lo = hunter ? Rgb{104, 78, 52} : Rgb{160, 148, 118};
    FillEllipse(c, x + 20, y + 10, 7, 8, kInk);
    FillEllipse(c, x + 20, y + 10, 6, 7, wrap);
    FillPoly(c, {{x + 11, y + 17}, {x + 29, y + 17}, {x + 31, y + 38}, {x + 9, y + 38}}, kInk);
    FillPoly(c, {{x + 12, y + 18}, {x + 28, y + 18}, {x + 30, y + 37}, {x + 10, y + 37}}, wrap);
    // Each band drops by 2 from left to right, so the wrappings look wound. They come before the
    // arms, which therefore stay free of stripes.
    for (int i = 0; i < 6; ++i) Stroke(c, x + 11, y + 20 + i * 3.2, x + 29, y + 22 + i * 3.2, 1, lo);
    Stroke(c, x + 13, y + 20, x + 5, y + 26, 4, wrap);  // arms stretched out
    Stroke(c, x + 27, y + 20, x + 35, y + 26, 4, wrap);
    Rgb eye = hunter ? Rgb{255, 60, 40} : Rgb{120, 255, 110};
    FillDisc(c, x + 17.5, y + 9.5, 1.4, eye);
    FillDisc(c, x + 22.5, y + 9.5, 1.4, eye);
    if (hunter) {
        // A band across the brow with a flap down each side. Its lower edge is at y + 8, while the
        // eyes start at y + 8.1, so it leaves them uncovered although it is painted after them.
        FillPoly(c,
                 {{x + 12, y + 6},
                  {x + 28, y + 6},
                  {x + 30, y + 14},
                  {x + 26, y + 8},
                  {x + 14, y + 8},
                  {x + 10, y + 14}},
                 kGold);
        FillBox(c, x + 13, y + 4, x + 27, y + 6, kGoldHi);
    }
}

void Person(Canvas& c, int x, int y) {
    FillEllipse(c, x + 20, y + 9, 6, 6, Rgb{232, 172, 120});
    FillPoly(c, {{x + 13, y + 7}, {x + 27, y + 7}, {x + 25, y + 2}, {x + 15, y + 2}}, Rgb{232, 214, 160});
    // The brim is wider than the crown and overlaps the top of the face.
    FillBox(c, x + 11, y + 6, x + 29, y + 8, Rgb{232, 214, 160});
    FillBox(c, x + 14, y + 15, x + 26, y + 27, Rgb{64, 120, 190});
    FillBox(c, x + 14, y + 24, x + 26, y + 26, Rgb{60, 40, 24});
    Stroke(c, x + 17, y + 27, x + 15, y + 37, 4, Rgb{128, 92, 56});
    Stroke(c, x + 23, y + 27, x + 25, y + 37, 4, Rgb{128, 92, 56});
    Stroke(c, x + 14, y + 17, x + 9, y + 25, 3.5, Rgb{64, 120, 190});
    Stroke(c, x + 26, y + 17, x + 31, y + 25, 3.5, Rgb{64, 120, 190});
    // The boots come after the legs to cover the round ends of those strokes.
    FillBox(c, x + 12, y + 36, x + 18, y + 38, Rgb{70, 44, 28});
    FillBox(c, x + 22, y + 36, x + 28, y + 38, Rgb{70, 44, 28});
}

void Statue(Canvas& c, int x, int y, bool jackal) {
    FillBox(c, x + 8, y + 32, x + 32, y + 38, kSandLo);
    FillBox(c, x + 12, y + 18, x + 28, y + 32, kSand);
    if (jackal) {
        // The head in profile, facing right: the muzzle ends at x + 33 and the two ears rise to
        // the top of the cell.
        FillPoly(c,
                 {{x + 14, y + 18},
                  {x + 26, y + 18},
                  {x + 26, y + 8},
                  {x + 33, y + 12},
                  {x + 26, y + 6},
                  {x + 24, y + 0},
                  {x + 21, y + 5},
                  {x + 17, y + 5},
                  {x + 15, y + 0},
                  {x + 14, y + 6}},
                 Rgb{60, 52, 48});
        FillDisc(c, x + 22, y + 9, 1.2, kGold);
    } else {
        FillPoly(c, {{x + 10, y + 18}, {x + 30, y + 18}, {x + 27, y + 6}, {x + 20, y + 2}, {x + 13, y + 6}},
                 kGold);
        // The face goes over the gold headdress, leaving it visible as a border. The beard
        // follows, and reaches down over the top of the body.
        FillEllipse(c, x + 20, y + 11, 5, 6, kSand);
        FillBox(c, x + 18, y + 16, x + 22, y + 21, kGoldLo);
        FillDisc(c, x + 18, y + 10, 1, kInk);
        FillDisc(c, x + 22, y + 10, 1, kInk);
    }
    for (int i = 0; i < 3; ++i) FillBox(c, x + 14, y + 22 + i * 3, x + 26, y + 22 + i * 3, kSandLo);
}

}  // namespace

// (x, y) is the top left corner of the icon. A number without a case leaves the canvas unchanged.
void DrawToolIcon(Canvas& c, int tool, int x, int y) {
    switch (tool) {
        case 1: Bricks(c, x, y, true); break;
        case 2: Bricks(c, x, y, false); break;
        case 3: Ladder(c, x, y, kWood, kWoodLo, false); break;
        case 4:  // knife
            Stroke(c, x + 8, y + 32, x + 16, y + 24, 5, kWoodLo);
            Stroke(c, x + 8, y + 32, x + 16, y + 24, 3, kWood);
            // The guard runs at right angles to the handle and is centred on its upper end at (16,
            // 24).
            Stroke(c, x + 13, y + 21, x + 19, y + 27, 3, kGold);
            FillPoly(c, {{x + 17, y + 21}, {x + 34, y + 5}, {x + 21, y + 25}}, kSteel);
            Stroke(c, x + 18, y + 22, x + 33, y + 6, 1, Rgb{250, 250, 255});
            break;
        case 5:  // boomerang
            FillPoly(c,
                     {{x + 5, y + 30},
                      {x + 20, y + 8},
                      {x + 35, y + 30},
                      {x + 30, y + 33},
                      {x + 20, y + 17},
                      {x + 10, y + 33}},
                     kWoodLo);
            // The same outline pulled in by a pixel or two, so the darker wood below remains as an
            // edge.
            FillPoly(c,
                     {{x + 7, y + 29},
                      {x + 20, y + 10},
                      {x + 33, y + 29},
                      {x + 30, y + 31},
                      {x + 20, y + 15},
                      {x + 10, y + 31}},
                     kWood);
            break;
        case 6:  // drill: a hand brace with its bit
            Stroke(c, x + 6, y + 20, x + 22, y + 20, 8, kSteelLo);
            Stroke(c, x + 6, y + 20, x + 22, y + 20, 5, kSteel);
            Stroke(c, x + 12, y + 20, x + 10, y + 34, 4, kWood);
            // Five slanted strokes, 3 apart, suggest the thread of the bit; the thin line after
            // them is its core.
            for (int i = 0; i < 5; ++i) Stroke(c, x + 23 + i * 3, y + 16, x + 25 + i * 3, y + 24, 2, kSteel);
            Stroke(c, x + 22, y + 20, x + 38, y + 20, 1.5, kSteelLo);
            break;
        case 7:  // hammer
            Stroke(c, x + 10, y + 36, x + 24, y + 12, 4, kWoodLo);
            Stroke(c, x + 10, y + 36, x + 24, y + 12, 2.5, kWood);
            FillPoly(c, {{x + 14, y + 4}, {x + 34, y + 14}, {x + 30, y + 21}, {x + 10, y + 11}}, kSteelLo);
            FillPoly(c, {{x + 15, y + 5}, {x + 33, y + 14}, {x + 31, y + 17}, {x + 13, y + 8}}, kSteel);
            break;
        case 8:  // pick
            Stroke(c, x + 12, y + 37, x + 22, y + 9, 4, kWoodLo);
            Stroke(c, x + 12, y + 37, x + 22, y + 9, 2.5, kWood);
            for (int i = 0; i < 14; ++i) {
                // The head is an arc around (22, 26) whose top, at y + 8, meets the upper end of
                // the handle. As with the door's arc, each piece overlaps the next by 0.02.
                double a0 = 3.5 + i * 0.17, a1 = a0 + 0.19;
                Stroke(c, x + 22 + 16 * std::cos(a0), y + 26 + 18 * std::sin(a0), x + 22 + 16 * std::cos(a1),
                       y + 26 + 18 * std::sin(a1), 4 - std::abs(i - 6.5) * 0.35, kSteel);
            }
            break;
        case 9:  // shovel
            Stroke(c, x + 28, y + 4, x + 18, y + 24, 3.5, kWoodLo);
            Stroke(c, x + 28, y + 4, x + 18, y + 24, 2, kWood);
            Stroke(c, x + 25, y + 4, x + 32, y + 7, 3, kWood);
            FillPoly(c, {{x + 12, y + 22}, {x + 24, y + 27}, {x + 17, y + 38}, {x + 8, y + 34}}, kSteelLo);
            FillPoly(c, {{x + 13, y + 23}, {x + 22, y + 27}, {x + 17, y + 36}, {x + 10, y + 33}}, kSteel);
            break;
        case 10:  // gold
            FillEllipse(c, x + 20, y + 30, 15, 7, kGoldLo);
            FillEllipse(c, x + 14, y + 27, 8, 6, kGold);
            FillEllipse(c, x + 26, y + 28, 8, 6, kGold);
            FillEllipse(c, x + 20, y + 21, 8, 6, kGold);
            // Small highlights sit to the upper left of their lumps, as if lit from there.
            FillEllipse(c, x + 18, y + 19, 3, 2, kGoldHi);
            FillEllipse(c, x + 12, y + 25, 2.5, 1.6, kGoldHi);
            break;
        case 11:  // wall trap: its mark, and the wall that will grow
            // At 0.8 the background still shows through the mark a little.
            FillBox(c, x + 13, y + 2, x + 27, y + 38, Rgb{0, 0, 150}, 0.8);
            // Blocks 6 high at a step of 9 leave gaps of 3 in which the blue mark stays visible.
            for (int i = 0; i < 4; ++i) FillBox(c, x + 14, y + 3 + i * 9, x + 26, y + 9 + i * 9, kSand);
            Arrow(c, x + 20, y + 4, x + 20, y + 24, kRed);
            break;
        case 12:  // collapsing floor: a strip of cracked slabs
            FillBox(c, x + 1, y + 16, x + 39, y + 27, kInk);
            // Slabs 8 wide at a step of 9.5 leave 1.5 of ink between them as joints.
            for (int i = 0; i < 4; ++i) FillBox(c, x + 2 + i * 9.5, y + 17, x + 10 + i * 9.5, y + 26, kSand);
            Stroke(c, x + 8, y + 17, x + 12, y + 26, 1.2, kInk);
            Stroke(c, x + 24, y + 17, x + 21, y + 26, 1.2, kInk);
            Stroke(c, x + 31, y + 20, x + 36, y + 24, 1.2, kInk);
            FillPoly(c, {{x + 14, y + 29}, {x + 19, y + 29}, {x + 17, y + 35}}, kSandLo);
            FillPoly(c, {{x + 26, y + 30}, {x + 30, y + 30}, {x + 27, y + 37}}, kSandLo);
            break;
        case 13:  // push stone
            FillBox(c, x + 7, y + 9, x + 33, y + 35, kInk);
            FillBox(c, x + 8, y + 10, x + 32, y + 34, kGrey);
            FillBox(c, x + 8, y + 10, x + 32, y + 12, kGreyHi);
            // Painted after the light top edge, so the top right corner ends up in shade.
            FillBox(c, x + 30, y + 10, x + 32, y + 34, kGreyLo);
            Arrow(c, x + 14, y + 4, x + 2, y + 4, kGoldHi);
            Arrow(c, x + 26, y + 4, x + 38, y + 4, kGoldHi);
            break;
        case 14: Ladder(c, x, y, Rgb{120, 180, 200}, Rgb{60, 100, 120}, true); break;
        case 15: Door(c, x, y, true, true); break;
        case 16: Door(c, x, y, true, false); break;
        case 17: Door(c, x, y, false, true); break;
        case 18: Door(c, x, y, false, false); break;
        case 19: Mummy(c, x, y, false); break;
        case 20: Mummy(c, x, y, true); break;
        case 21:  // rolling rock
            FillDisc(c, x + 20, y + 21, 17, kInk);
            FillDisc(c, x + 20, y + 21, 16, kGrey);
            // The light and dark patches are translucent and lie wholly inside the grey disc, so
            // the ink rim stays unbroken.
            FillDisc(c, x + 15, y + 15, 7, kGreyHi, 0.6);
            FillDisc(c, x + 26, y + 28, 5, kGreyLo, 0.7);
            Stroke(c, x + 12, y + 28, x + 20, y + 25, 1.2, kGreyLo);
            break;
        case 22:  // pony
            FillEllipse(c, x + 19, y + 22, 12, 7, Rgb{200, 150, 90});
            Stroke(c, x + 28, y + 18, x + 33, y + 8, 5, Rgb{200, 150, 90});
            FillEllipse(c, x + 34, y + 9, 5, 3.5, Rgb{200, 150, 90});
            Stroke(c, x + 27, y + 15, x + 31, y + 5, 2.5, Rgb{70, 40, 30});
            Stroke(c, x + 8, y + 20, x + 4, y + 28, 2.5, Rgb{70, 40, 30});
            // The legs start at y + 27, above the lowest point of the belly at y + 29, so no gap
            // opens between them.
            for (int lx : {11, 16, 23, 27}) Stroke(c, x + lx, y + 27, x + lx, y + 37, 3, Rgb{150, 104, 60});
            FillDisc(c, x + 35, y + 8, 1, kInk);
            break;
        case 23:  // player start
            Person(c, x, y);
            break;
        case 24:  // exit door
            FillBox(c, x + 6, y + 8, x + 34, y + 38, kGoldLo);
            FillEllipse(c, x + 20, y + 10, 14, 8, kGoldLo);
            // The opening repeats the box and ellipse of the frame 3 narrower on each side, which
            // leaves an arched border.
            FillBox(c, x + 9, y + 11, x + 31, y + 38, Rgb{12, 8, 6});
            FillEllipse(c, x + 20, y + 12, 11, 6, Rgb{12, 8, 6});
            // The sill comes last, to cover the foot of both the frame and the opening.
            FillBox(c, x + 4, y + 36, x + 36, y + 38, kGold);
            Stroke(c, x + 20, y + 1, x + 20, y + 5, 2, kGoldHi);
            break;
        case 25: Statue(c, x, y, false); break;
        case 26: Statue(c, x, y, true); break;
        default: break;
    }
}

}  // namespace wordpics
