// The bitmap fonts, flags, logo, title picture, status bar, chooser buttons
// and the menu arrow.
#include <cmath>

#include "pictures.h"

namespace picgen {

namespace {

constexpr double kPi = 3.14159265358979;
const Color kOutline = Rgb(26, 18, 12);
const Color kGold = Rgb(244, 196, 64), kGoldLo = Rgb(176, 118, 28), kGoldHi = Rgb(255, 242, 170);

// Colours a glyph mask from top to bottom between two colours.
Color Ramp(Color top, Color bottom, int y, int h) {
    return Mix(top, bottom, double(y) / std::max(1, h - 1));
}

// The special cells shared by both fonts: a minus ($), a plus (#) and the
// ornament tile (&) that joins seamlessly when repeated.
bool SpecialGlyph(char c, Img& cell) {
    if (c == '$' || c == '#') {
        cell.FillRect(3, 7, 12, 8, kGold);
        if (c == '#') cell.FillRect(7, 3, 8, 12, kGold);
        cell.Outline(kOutline);
        cell.Set(3, 7, kGoldHi);
        return true;
    }
    if (c == '&') {
        // A gold rule across the whole cell with a lotus-bud lozenge on it.
        for (int x = 0; x < 16; ++x) {
            cell.Set(x, 6, kOutline);
            cell.Set(x, 7, kGoldHi);
            cell.Set(x, 8, kGoldLo);
            cell.Set(x, 9, kOutline);
        }
        for (int y = 2; y <= 13; ++y) {
            int half = 5 - std::abs(y * 2 - 15) / 2;
            if (half < 0) continue;
            for (int x = 8 - half; x <= 7 + half; ++x) cell.Set(x, y, Ramp(kGoldHi, kGoldLo, y - 2, 12));
            cell.Set(8 - half - 1, y, kOutline);
            cell.Set(7 + half + 1, y, kOutline);
        }
        cell.Set(7, 1, kOutline), cell.Set(8, 1, kOutline), cell.Set(7, 14, kOutline),
            cell.Set(8, 14, kOutline);
        cell.Set(7, 7, Rgb(200, 60, 40)), cell.Set(8, 7, Rgb(200, 60, 40));
        cell.Set(7, 8, Rgb(150, 40, 30)), cell.Set(8, 8, Rgb(150, 40, 30));
        return true;
    }
    return false;
}

}  // namespace

Img MakeFont(const Library& lib, int which) {
    Sheet s(16, 16, 16, 59);
    Color top = which == 1 ? Rgb(255, 255, 248) : Rgb(255, 236, 120);
    Color bottom = which == 1 ? Rgb(214, 196, 160) : Rgb(232, 140, 30);
    for (int n = 0; n < 59; ++n) {
        char c = char(32 + n);
        Img cell(16, 16);
        if (!SpecialGlyph(c, cell) && c != ' ') {
            const auto& g = lib.font.Get(c);
            int w = 1;
            for (auto& row : g)
                for (int q = 0; q < 6; ++q)
                    if (row[q] == '#') w = std::max(w, q + 1);
            int x0 = (16 - 2 * w) / 2, y0 = 1;
            for (int r = 0; r < 7; ++r)
                for (int q = 0; q < 6; ++q)
                    if (g[r][q] == '#')
                        for (int dy = 0; dy < 2; ++dy)
                            for (int dx = 0; dx < 2; ++dx)
                                cell.Set(x0 + 2 * q + dx, y0 + 2 * r + dy, Ramp(top, bottom, 2 * r + dy, 14));
            cell.Outline(kOutline);
        }
        s.Put(n, cell);
    }
    return s.image();
}

Img MakeFlags(const Library&) {
    Img img(192, 48);
    // English: the union flag.
    {
        Color blue = Rgb(20, 40, 120), red = Rgb(200, 20, 40), white = Rgb(250, 250, 250);
        img.FillRect(0, 0, 47, 47, blue);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                double d1 = std::abs((x + 0.5) - (y + 0.5)), d2 = std::abs((x + 0.5) - (47.5 - y));
                if (d1 < 5 || d2 < 5) img.Set(x, y, white);
                if (d1 < 2 || d2 < 2) img.Set(x, y, red);
            }
        img.FillRect(18, 0, 29, 47, white);
        img.FillRect(0, 18, 47, 29, white);
        img.FillRect(20, 0, 27, 47, red);
        img.FillRect(0, 20, 47, 27, red);
    }
    // French, German, Italian.
    img.FillRect(48, 0, 63, 47, Rgb(20, 50, 150));
    img.FillRect(64, 0, 79, 47, Rgb(250, 250, 250));
    img.FillRect(80, 0, 95, 47, Rgb(220, 30, 40));
    img.FillRect(96, 0, 143, 15, Rgb(16, 16, 16));
    img.FillRect(96, 16, 143, 31, Rgb(220, 20, 20));
    img.FillRect(96, 32, 143, 47, Rgb(255, 204, 0));
    img.FillRect(144, 0, 159, 47, Rgb(0, 140, 70));
    img.FillRect(160, 0, 175, 47, Rgb(250, 250, 250));
    img.FillRect(176, 0, 191, 47, Rgb(206, 40, 50));
    // A slight cloth shading so the flags are not flat.
    img.Map(
        [](int x, int y, Color c) { return Scale(c, 0.92 + 0.08 * std::sin((x % 48) * 0.2 + y * 0.05)); });
    return img;
}

namespace {

// Big lettering: gold face, dark outline and a deep shadow below-right.
void BigText(Img& img, const Library& lib, const std::string& text, int cx, int y, int s) {
    int w = PixelTextWidth(lib.font, text, s, 1);
    int x = cx - w / 2;
    Img layer(img.w(), img.h());
    DrawPixelText(layer, lib.font, text, x, y, s, kGold, 1);
    // Shade the face from light to deep gold, with a bright top edge on each stroke.
    layer.Map([&](int px, int py, Color) {
        Color c = Ramp(kGoldHi, kGoldLo, py - y, 7 * s);
        if (!layer.Opaque(px, py - 1)) c = Rgb(255, 252, 220);
        return c;
    });
    Img shadow(img.w(), img.h());
    for (int d = 1; d <= s / 2 + 1; ++d) shadow.Blit(layer, d, d);
    shadow.Map([](int, int, Color) { return Rgb(70, 40, 16); });
    shadow.Blit(layer, 0, 0);
    shadow.Outline(kOutline);
    img.Blit(shadow, 0, 0);
}

void WingedSun(Img& img, int cx, int cy, int scale) {
    for (int side : {-1, 1})
        for (int k = 0; k < 5; ++k) {
            int y = cy - 2 * scale + k * scale;
            int len = (40 - k * 6) * scale / 2;
            Color c = k % 2 ? Rgb(40, 90, 170) : kGold;
            int x0 = cx + side * 5 * scale, x1 = cx + side * (5 * scale + len);
            img.FillRect(std::min(x0, x1), y, std::max(x0, x1), y + scale - 1, c);
        }
    img.Disc(cx, cy, 5 * scale, Rgb(220, 60, 36));
    img.Disc(cx - scale, cy - scale, 2 * scale, Rgb(255, 160, 110));
    img.Outline(kOutline);
}

}  // namespace

Img MakeLogo(const Library& lib) {
    Img img(300, 170);
    // A cartouche of dark stone with a gold rope edge.
    Img plate(300, 170);
    plate.Ellipse(150, 100, 146, 60, Rgb(46, 34, 26));
    plate.FillRect(20, 40, 279, 160, Rgb(46, 34, 26));
    for (int y = 0; y < 170; ++y)
        for (int x = 0; x < 300; ++x)
            if (plate.Opaque(x, y) && !(x >= 20 && x <= 279 && y >= 50 && y <= 150) &&
                !((x - 150.0) * (x - 150.0) / (146.0 * 146) + (y - 100.0) * (y - 100.0) / (60.0 * 60) <= 1))
                plate.Clear(x, y);
    Img rounded(300, 170);
    // Rounded plate: a stadium from x 12 to 287, y 46 to 160.
    for (int y = 46; y <= 160; ++y)
        for (int x = 4; x <= 295; ++x) {
            double r = 57, cy = 103;
            double dx = x < 61 ? 61 - x : (x > 238 ? x - 238 : 0), dy = y - cy;
            if (dx * dx + dy * dy <= r * r)
                rounded.Set(x, y, Scale(Rgb(52, 38, 28), 0.9 + Noise(x, y, 6, 5) * 0.2));
        }
    Img rim = rounded;
    rim.Outline(kGold);
    rim.Outline(kGoldLo);
    rim.Outline(kOutline);
    img.Blit(rim, 0, 0);
    WingedSun(img, 150, 26, 2);
    BigText(img, lib, "KELMORIA", 150, 80, 5);
    // Signs under the name.
    static const char* names[] = {"ankh", "eye", "scarab", "reed", "bird", "djed", "sun"};
    for (int k = 0; k < 7; ++k) DrawSign(img, lib.Sign(names[k]), 100 + k * 15, 128, 1, kGold, kOutline);
    return img;
}

Img MakeTitle(const Library& lib) {
    Img img(800, 600, Rgb(0, 0, 0));
    // The hall: the first background, lifted a little, over the whole screen.
    Img tile = BackTile(lib, 0);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) img.Set(x, y, Scale(tile.Get(x % 192, y % 96), 1.25 - y / 1600.0));
    // Light falling from an opening above the name, widening toward the floor.
    for (int y = 0; y < 520; ++y)
        for (int x = 0; x < 800; ++x) {
            double half = 60 + y * 0.45, d = std::abs(x - 400.0) / half;
            if (d < 1.0)
                img.Set(x, y, Scale(img.Get(x, y), 1.0 + 0.35 * (1 - d) * (1 - d) * (1.0 - y / 900.0)));
        }
    // Floor slabs running toward the viewer.
    for (int y = 520; y < 600; ++y) {
        double depth = (y - 520) / 80.0;
        for (int x = 0; x < 800; ++x) {
            double u = (x - 400.0) / (1.0 + depth * 1.5);
            bool joint = std::fmod(std::abs(u) + 24, 64) < 1.6 || (y - 520) % 26 == 0;
            Color c = Scale(Rgb(120, 92, 58), 0.75 + Noise(x, y, 8, 3) * 0.25 + depth * 0.2);
            img.Set(x, y, joint ? Scale(c, 0.6) : c);
        }
    }
    img.FillRect(0, 518, 799, 519, Rgb(90, 66, 40));
    img.FillRect(0, 520, 799, 521, Rgb(200, 164, 100));
    // Two columns with carved signs.
    static const char* names[] = {"ankh", "eye", "bird", "reed", "scarab", "djed", "sun", "feather", "snake"};
    for (int x0 : {20, 730}) {
        for (int y = 0; y < 520; ++y)
            for (int x = x0; x < x0 + 50; ++x)
                img.Set(x, y, Scale(Rgb(176, 140, 90), 0.8 + Noise(x, y, 5, 7) * 0.25));
        img.FillRect(x0, 0, x0 + 2, 519, Rgb(220, 190, 140));
        img.FillRect(x0 + 47, 0, x0 + 49, 519, Rgb(110, 84, 50));
        for (int k = 0; k < 16; ++k)
            DrawSign(img, lib.Sign(names[(k + x0) % 9]), x0 + 16, 20 + k * 31, 2, Rgb(100, 64, 40));
    }
    // Two great statues guarding the menu.
    for (int side : {0, 1}) {
        Img st = StatueFrame(lib, side ? 3 : 0);
        // Glowing eyes: what the game shows as the pulsing red.
        Img big(192, 192);
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 192; ++x) {
                int sx = x / 2, sy = y / 2;
                if (st.Opaque(sx, sy))
                    big.Set(x, y, st.Get(sx, sy));
                else if (sx >= 21 && sx <= 80 && sy >= 15 && sy <= 72)
                    big.Set(x, y, Rgb(255, 70, 30));
            }
        img.Blit(big, side ? 566 : 42, 328);
    }
    // Torches on the columns.
    for (int cx : {45, 755}) {
        img.FillRect(cx - 3, 250, cx + 2, 290, Rgb(90, 60, 30));
        img.Ellipse(cx, 240, 9, 16, Rgb(240, 120, 30));
        img.Ellipse(cx, 244, 6, 11, Rgb(255, 200, 60));
        img.Ellipse(cx, 248, 3, 6, Rgb(255, 250, 200));
    }
    // The name with the winged sun above it.
    WingedSun(img, 400, 60, 4);
    BigText(img, lib, "KELMORIA", 400, 120, 10);
    // A calm, recessed panel behind the menu (x 258..552, y 327..590).
    for (int y = 312; y < 600; ++y)
        for (int x = 236; x < 566; ++x)
            img.Set(x, y, Scale(Rgb(30, 22, 18), 0.95 + Noise(x, y, 12, 9) * 0.1));
    img.Frame(236, 312, 565, 599, kGoldLo);
    img.Frame(237, 313, 564, 598, Rgb(60, 44, 28));
    for (int x = 246; x < 556; x += 16)
        DrawSign(img, {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."}, x, 316,
                 1, kGoldLo);
    // Vignette toward the corners.
    img.Map([](int x, int y, Color c) {
        double dx = (x - 400) / 520.0, dy = (y - 300) / 420.0;
        return Scale(c, 1.0 - std::min(0.5, (dx * dx + dy * dy) * 0.5));
    });
    return img;
}

Img MakeScoreBar(const Library& lib) {
    Img img(768, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 768; ++x) img.Set(x, y, Scale(Rgb(40, 30, 24), 0.9 + Noise(x, y, 8, 4) * 0.15));
    img.FillRect(0, 0, 767, 0, kGold);
    img.FillRect(0, 1, 767, 1, kGoldLo);
    img.FillRect(0, 22, 767, 22, kGoldLo);
    img.FillRect(0, 23, 767, 23, Rgb(16, 12, 8));
    // Dividers between the fields.
    for (int x : {170, 400, 460, 670}) img.FillRect(x, 3, x + 1, 20, Rgb(90, 66, 40));
    // The cartouche of signs between the clock and the lives.
    img.FillRect(474, 3, 656, 20, Rgb(66, 48, 32));
    img.Frame(474, 3, 656, 20, kGoldLo);
    static const char* names[] = {"ankh", "eye",     "bird",  "reed",  "scarab", "djed",
                                  "sun",  "feather", "snake", "water", "ankh",   "eye"};
    for (int k = 0; k < 12; ++k) {
        const auto& sign = lib.Sign(names[k]);
        Img g(10, 12);
        DrawSign(g, sign, 0, 0, 1, kGold, Rgb(30, 20, 12));
        img.Blit(g, 480 + k * 15, 6);
    }
    // End caps.
    for (int x0 : {0, 762}) {
        img.FillRect(x0, 2, x0 + 5, 21, Rgb(80, 60, 36));
        img.FillRect(x0 + 2, 6, x0 + 3, 17, kGold);
    }
    return img;
}

Img MakeButtons(const Library& lib) {
    Sheet s(75, 75, 3, 3);
    auto face = [&](Color base, Color rim, Color rimLo) {
        Img b(75, 75);
        for (int y = 0; y < 75; ++y)
            for (int x = 0; x < 75; ++x) b.Set(x, y, Scale(base, 0.9 + Noise(x, y, 6, 2) * 0.16));
        b.Bevel(0, 0, 74, 74, 3, rim, rimLo);
        b.Frame(0, 0, 74, 74, kOutline);
        b.Frame(8, 8, 66, 66, Scale(base, 0.7));
        // The number band x 21..52, y 29..44 stays plain: decorate above and below it.
        for (int x = 14; x <= 60; x += 8)
            b.FillRect(x, 14, x + 3, 17, Scale(base, 1.3)), b.FillRect(x, 57, x + 3, 60, Scale(base, 1.3));
        return b;
    };
    s.Put(1, face(Rgb(52, 64, 86), Rgb(120, 136, 160), Rgb(26, 32, 44)));
    s.Put(0, face(Rgb(110, 40, 28), kGoldHi, kGoldLo));
    // The completed badge: a gold ankh in the top-right corner, nothing else.
    Img badge(75, 75);
    Img ankh(20, 24);
    DrawSign(ankh, lib.Sign("ankh"), 1, 1, 2, kGold);
    ankh.Outline(kOutline);
    badge.Blit(ankh, 53, 2);
    s.Put(2, badge);
    return s.image();
}

Img MakeArrow(const Library&) {
    Sheet s(32, 32, 10, 10);
    for (int k = 0; k < 10; ++k) {
        Img a(32, 32);
        double t = k / 10.0;
        int dx = int(std::lround(3 * std::sin(2 * kPi * t)));
        std::vector<Pt> shape = {{3.0 + dx, 11},  {15.0 + dx, 11}, {15.0 + dx, 5}, {28.0 + dx, 16},
                                 {15.0 + dx, 27}, {15.0 + dx, 21}, {3.0 + dx, 21}};
        a.Poly(shape, kGold);
        a.Poly({{4.0 + dx, 12}, {16.0 + dx, 12}, {16.0 + dx, 7}, {26.0 + dx, 16}, {4.0 + dx, 16}}, kGoldHi);
        a.FillRect(4 + dx, 19, 15 + dx, 20, kGoldLo);
        // A glint sweeping along the shaft once per loop.
        int gx = 4 + dx + k * 2;
        a.FillRect(gx, 12, gx + 1, 20, Rgb(255, 255, 240));
        // Keep the glint inside the arrow.
        Img clip(32, 32);
        clip.Poly(shape, kGold);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (!clip.Opaque(x, y)) a.Clear(x, y);
        a.Outline(kOutline);
        s.Put(k, a);
    }
    return s.image();
}

}  // namespace picgen
