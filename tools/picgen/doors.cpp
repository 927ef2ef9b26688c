// Doors, coffins, the exit door with the collapsing floor, and the statues.
#include <algorithm>
#include <cmath>
#include <string>

#include "pictures.h"

namespace picgen {

namespace {

const Color kOutline = Rgb(26, 20, 16);
const Color kGold = Rgb(240, 196, 70), kGoldLo = Rgb(170, 120, 30), kGoldHi = Rgb(255, 240, 170);

// A stone slab of the revolving door, drawn over x0..x1, rows 0..h-1;
// `shade` darkens it as it turns away.
void Slab(Img& img, int x0, int x1, int h, double shade) {
    Color base = Scale(Rgb(150, 156, 170), shade), hi = Scale(Rgb(214, 220, 232), shade),
          lo = Scale(Rgb(84, 88, 104), shade);
    for (int y = 0; y < h; ++y)
        for (int x = x0; x <= x1; ++x) img.Set(x, y, Scale(base, 0.9 + Hash(x, y, 17) * 0.14));
    img.FillRect(x0, 0, x1, 1, hi);
    img.FillRect(x0, 0, x0 + 1, h - 1, hi);
    img.FillRect(x0, h - 2, x1, h - 1, lo);
    img.FillRect(x1 - 1, 0, x1, h - 1, lo);
    // Carved bands every 24 px, and a turning mark.
    for (int y = 11; y < h - 4; y += 24) {
        img.FillRect(x0 + 3, y, x1 - 3, y, lo);
        img.FillRect(x0 + 3, y + 1, x1 - 3, y + 1, hi);
    }
    int w = x1 - x0 + 1;
    if (w >= 10) {
        int cx = (x0 + x1) / 2;
        for (int y = 4; y < h - 4; y += 24) {
            img.FillRect(cx - 1, y + 2, cx + 1, y + 4, Scale(Rgb(60, 150, 200), shade));
            img.FillRect(cx - 3, y + 3, cx + 3, y + 3, Scale(Rgb(60, 150, 200), shade));
        }
    }
}

// A bronze-studded wooden leaf of the swing door.
void Leaf(Img& img, int x0, int x1, int h, double shade) {
    Color base = Scale(Rgb(150, 92, 44), shade), hi = Scale(Rgb(200, 136, 72), shade),
          lo = Scale(Rgb(90, 52, 24), shade);
    for (int y = 0; y < h; ++y)
        for (int x = x0; x <= x1; ++x) {
            bool plank = ((x - x0) % 6) == 5;
            img.Set(x, y, plank ? lo : Scale(base, 0.9 + Hash(x / 2, y / 7, 23) * 0.16));
        }
    img.FillRect(x0, 0, x1, 0, hi);
    img.FillRect(x0, h - 1, x1, h - 1, lo);
    img.FillRect(x0, 0, x0, h - 1, hi);
    img.FillRect(x1, 0, x1, h - 1, lo);
    Color bronze = Scale(Rgb(200, 150, 70), shade);
    for (int y = 5; y < h; y += 24) {
        img.FillRect(x0, y, x1, y + 2, bronze);
        img.FillRect(x0, y + 2, x1, y + 2, Scale(bronze, 0.6));
        for (int x = x0 + 3; x < x1 - 1; x += 6) img.Set(x, y + 1, Scale(Rgb(255, 230, 150), shade));
    }
}

Img DoorFrame(int f) {
    Img img(48, 96);
    int g = f / 4, k = f % 4;
    int h = 3 + g % 3;      // door height in cells
    int ph = (h - 1) * 24;  // the panel's rows
    bool swing = g >= 3;
    auto part = [&](int x0, int x1, double shade) {
        if (swing)
            Leaf(img, x0, x1, ph, shade);
        else
            Slab(img, x0, x1, ph, shade);
    };
    if (k == 0 || k == 3) {
        int x0 = k == 0 ? 24 : 0;
        part(x0, x0 + 23, 1.0);
        // The hinge on the middle line.
        int hx = k == 0 ? 24 : 21;
        img.FillRect(hx, 0, hx + 2, ph - 1, swing ? Rgb(70, 70, 76) : Rgb(214, 176, 90));
        for (int y = 2; y < ph; y += 12)
            img.FillRect(hx, y, hx + 2, y + 1, swing ? Rgb(150, 150, 160) : Rgb(255, 236, 160));
        return img;
    }
    if (!swing) {
        // Turning about the middle line: foreshortened right, then left.
        if (k == 1)
            part(24, 36, 0.8);
        else
            part(11, 23, 0.7);
        img.FillRect(23, 0, 24, ph - 1, Rgb(214, 176, 90));
    } else {
        // Swung open, seen nearly edge-on; the same both ways.
        int half = k == 1 ? 5 : 2;
        part(24 - half, 23 + half, k == 1 ? 0.75 : 0.6);
        Color blur = Rgb(120, 84, 50);
        for (int y = 6; y + 4 < ph; y += 9) {
            img.FillRect(24 - half - 6, y, 24 - half - 3, y, blur);
            img.FillRect(23 + half + 3, y + 4, 23 + half + 6, y + 4, blur);
        }
    }
    return img;
}

// An upright anthropoid coffin over rows 0..71; stage 0 closed, 1 ajar, 2 open.
Img Coffin(bool hunter, int stage) {
    Img img(48, 96);
    Color body = hunter ? Rgb(60, 30, 36) : Rgb(40, 70, 150);
    Color band = hunter ? Rgb(200, 50, 40) : kGold;
    Color face = hunter ? Rgb(40, 34, 30) : kGold;
    // The case: the same outline in all stages.
    auto caseShape = [&](Img& d, int dx, Color c) {
        d.Ellipse(24 + dx, 12, 13, 11, c);
        d.Poly({{8.0 + dx, 16},
                {40.0 + dx, 16},
                {42.0 + dx, 26},
                {37.0 + dx, 71},
                {11.0 + dx, 71},
                {6.0 + dx, 26}},
               c);
    };
    caseShape(img, 0, Scale(body, 0.55));
    if (stage == 2 || stage == 1) {
        // The dark inside, shown where the lid no longer covers.
        Img inner(48, 96);
        caseShape(inner, 0, Rgb(18, 12, 10));
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 48; ++x) {
                bool rim = !inner.Opaque(x - 2, y) || !inner.Opaque(x + 2, y) || !inner.Opaque(x, y - 2) ||
                           !inner.Opaque(x, y + 2);
                if (!inner.Opaque(x, y)) continue;
                if (rim) {
                    img.Set(x, y, Scale(body, 0.9));  // the case's edge, lit
                } else {
                    // The lining inside, dark red and deeper toward the middle.
                    double d = std::abs(x - 23.5) / 16.0;
                    img.Set(x, y, Scale(Rgb(96, 40, 30), 0.35 + 0.45 * d + 0.1 * Hash(x / 2, y / 3, 4)));
                }
            }
    }
    if (stage < 2) {
        Img lid(48, 96);
        caseShape(lid, 0, body);
        // Nemes stripes, face, crossed arms and bands.
        for (int y = 4; y < 30; y += 3) lid.FillRect(0, y, 47, y, Mix(body, band, 0.6));
        lid.Ellipse(24, 13, 7, 8, face);
        lid.FillRect(20, 12, 22, 12, kOutline), lid.FillRect(26, 12, 28, 12, kOutline);
        lid.Set(21, 11, Rgb(255, 255, 255)), lid.Set(27, 11, Rgb(255, 255, 255));
        lid.FillRect(23, 21, 25, 26, face);  // beard
        lid.Capsule(14, 32, 33, 38, 2.4, band);
        lid.Capsule(34, 32, 15, 38, 2.4, band);
        for (int y = 44; y < 70; y += 7) lid.FillRect(0, y, 47, y + 1, band);
        lid.FillRect(23, 44, 25, 70, band);
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 48; ++x)
                if (!img.Opaque(x, y)) lid.Clear(x, y);
        if (stage == 1) {
            // Ajar: the lid slides aside and shows a dark crack.
            Img moved(48, 96);
            moved.Blit(lid, 5, -2);
            for (int y = 0; y < 96; ++y)
                for (int x = 0; x < 48; ++x)
                    if (!img.Opaque(x, y)) moved.Clear(x, y);
            img.Blit(moved, 0, 0);
        } else {
            img.Blit(lid, 0, 0);
        }
    }
    img.Outline(kOutline);
    img.ClearRect(0, 72, 47, 95);
    return img;
}

}  // namespace

Img MakeDoors(const Library&) {
    Sheet s(48, 96, 4, 30);
    for (int f = 0; f < 24; ++f) s.Put(f, DoorFrame(f));
    for (int k = 0; k < 3; ++k) {
        s.Put(24 + k, Coffin(false, k));
        s.Put(27 + k, Coffin(true, k));
    }
    return s.image();
}

// The exit door: a temple gate with a winged sun on the lintel.
Img ExitDoorFrame(const Library& lib, int f) {
    Img img(96, 96);
    if (f == 31) {
        // The collapsing floor: cracked slabs on the picture's second row.
        Color base = Rgb(170, 140, 100);
        for (int y = 24; y < 48; ++y)
            for (int x = 0; x < 96; ++x) img.Set(x, y, Scale(base, 0.8 + Noise(x, y, 5, 12) * 0.3));
        for (int x = 0; x < 96; ++x) img.Set(x, 24, Rgb(214, 186, 140)), img.Set(x, 47, Rgb(90, 70, 50));
        for (int x = 0; x < 96; x += 24) img.FillRect(x, 24, x, 47, Rgb(90, 70, 50));
        // Jagged cracks through each slab.
        for (int k = 0; k < 4; ++k) {
            int x = k * 24 + 6 + int(Hash(k, 1, 8) * 10), y = 25;
            while (y < 47) {
                img.Set(x, y, Rgb(40, 28, 20));
                img.Set(x + 1, y, Rgb(70, 54, 40));
                y++;
                x += Hash(x, y, k) < 0.5 ? -1 : 1;
            }
        }
        // Crumbs missing along the bottom edge and a warning sign of loose stones.
        for (int x = 0; x < 96; ++x)
            if (Hash(x / 2, 3, 9) < 0.35) img.Clear(x, 47), img.Clear(x, 46);
        for (int k = 0; k < 4; ++k) {
            int x = k * 24 + 17;
            img.FillRect(x, 30, x + 2, 32, Rgb(120, 90, 60));
            img.FillRect(x - 5, 37, x - 3, 38, Rgb(120, 90, 60));
        }
        return img;
    }
    Color stone = Rgb(184, 150, 96), stoneLo = Rgb(120, 92, 56), stoneHi = Rgb(228, 200, 150);
    // Pillars.
    for (int x0 : {0, 74}) {
        for (int y = 24; y < 96; ++y)
            for (int x = x0; x < x0 + 22; ++x) img.Set(x, y, Scale(stone, 0.88 + Noise(x, y, 4, 21) * 0.2));
        img.FillRect(x0, 24, x0 + 1, 95, stoneHi);
        img.FillRect(x0 + 20, 24, x0 + 21, 95, stoneLo);
        static const char* col[] = {"ankh", "bird", "reed", "eye", "djed"};
        for (int k = 0; k < 5; ++k)
            DrawSign(img, lib.Sign(col[(k + (x0 ? 2 : 0)) % 5]), x0 + 6, 28 + k * 13, 1, Rgb(90, 60, 40));
    }
    // Lintel with a cornice and a winged sun.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 96; ++x) img.Set(x, y, Scale(stone, 0.9 + Noise(x, y, 4, 22) * 0.2));
    img.FillRect(0, 0, 95, 2, stoneHi);
    img.FillRect(0, 3, 95, 4, stoneLo);
    img.FillRect(0, 21, 95, 23, stoneLo);
    img.Disc(48, 13, 5, Rgb(230, 70, 40));
    img.Disc(47, 12, 2, Rgb(255, 170, 120));
    for (int side : {-1, 1})
        for (int k = 0; k < 4; ++k) {
            int y = 9 + k * 2;
            int x0 = 48 + side * 6, x1 = 48 + side * (34 - k * 6);
            img.FillRect(std::min(x0, x1), y, std::max(x0, x1), y, k % 2 ? Rgb(40, 90, 170) : kGold);
        }
    // Doorway.
    auto interior = [&](int y0) {
        for (int y = y0; y < 96; ++y)
            for (int x = 22; x < 74; ++x) {
                double d = std::abs(x - 47.5) / 26.0;
                img.Set(x, y, Mix(Rgb(30, 22, 30), Rgb(6, 4, 10), d + (95 - y) / 200.0));
            }
    };
    interior(24);
    if (f == 0) {
        // Open: steps lead down into the light of the way out.
        for (int k = 0; k < 4; ++k)
            img.FillRect(34 + k * 2, 86 - k * 6, 61 - k * 2, 87 - k * 6,
                         Rgb(70 - k * 10, 56 - k * 8, 60 - k * 8));
        img.Ellipse(48, 50, 8, 12, Rgb(90, 80, 60));
        img.Ellipse(48, 50, 5, 9, Rgb(170, 150, 100));
        img.Ellipse(48, 50, 2, 5, Rgb(250, 236, 180));
        return img;
    }
    // The slab: from fully raised (none) to fully down.
    int slabBottom = 95;
    if (f >= 17 && f <= 29) slabBottom = 24 + (f - 16) * 72 / 14;
    if (f >= 17 && f <= 29) {
        // The player inside, sinking into the dark as the slab comes down.
        Img p = PlayerFromBehind((f / 2) % 2);  // he walks on into the dark
        double dim = 1.0 - (f - 17) / 16.0;
        p.Map([&](int, int, Color c) { return Scale(c, 0.35 + 0.6 * dim); });
        img.Blit(p, 24, 24);
    }
    for (int y = 24; y <= slabBottom; ++y)
        for (int x = 22; x < 74; ++x)
            img.Set(x, y, Scale(Rgb(150, 120, 80), 0.86 + Noise(x, y, 3, 23) * 0.2));
    img.FillRect(22, slabBottom - 1, 73, slabBottom, stoneLo);
    img.FillRect(22, 24, 23, slabBottom, stoneHi);
    img.FillRect(72, 24, 73, slabBottom, stoneLo);
    if (f <= 16) {
        // The gold still to take, in gold on the slab.
        std::string n = std::to_string(f);
        int s = 3, w = PixelTextWidth(lib.font, n, s);
        int x = 48 - w / 2, y = 48;
        img.Ellipse(48, 58, 19, 17, Rgb(110, 84, 50));
        DrawPixelText(img, lib.font, n, x + 1, y + 1, s, Rgb(60, 40, 20));
        DrawPixelText(img, lib.font, n, x, y, s, kGold);
        // A coin above the number.
        img.Disc(48, 37, 5, kGold);
        img.Disc(48, 37, 3, kGoldLo);
        img.Set(47, 35, kGoldHi);
    } else if (f == 30) {
        // Sealed.
        img.Disc(48, 58, 8, Rgb(170, 40, 30));
        img.Disc(48, 58, 5, Rgb(210, 70, 50));
        DrawSign(img, lib.Sign("ankh"), 44, 53, 1, Rgb(250, 200, 90));
    }
    return img;
}

Img MakeXDoor(const Library& lib) {
    Sheet s(96, 96, 8, 32);
    for (int f = 0; f < 32; ++f) s.Put(f, ExitDoorFrame(lib, f));
    return s.image();
}

// Statues: frame = background * 2 + variant. Variant 0 is a pharaoh's head
// with glowing eyes, variant 1 a shrine with the eye of Horus. The glow
// rectangle x 21..80, y 15..72 stays opaque except for those windows.
Img StatueFrame(const Library& lib, int f) {
    int b = f / 2, v = f % 2, t = b / 2;
    const Theme& th = ThemeOf(t);
    Color stone = Mix(th.dig, Rgb(200, 190, 170), 0.3);
    if (b % 2) stone = Mix(stone, kGold, 0.45);
    Color lo = Scale(stone, 0.6), hi = Mix(stone, Rgb(255, 250, 235), 0.4), dark = Scale(stone, 0.35);
    Img img(96, 96);
    auto texture = [&](Img& d) {
        d.Map([&](int x, int y, Color c) { return Scale(c, 0.9 + Noise(x, y, 4, 60 + f) * 0.18); });
    };
    if (v == 0) {
        // Pedestal.
        img.FillRect(14, 82, 81, 95, lo);
        img.FillRect(14, 82, 81, 83, hi);
        img.FillRect(18, 88, 77, 88, dark);
        // Nemes head cloth: wide lappets down to the shoulders.
        img.Poly({{48, 3}, {74, 8}, {83, 15}, {86, 50}, {88, 82}, {8, 82}, {10, 50}, {13, 15}, {22, 8}},
                 stone);
        for (int y = 10; y < 82; y += 5) {
            Img band(96, 96);
            band.FillRect(0, y, 95, y + 1, Mix(stone, th.ladder, 0.5));
            for (int yy = y; yy <= y + 1; ++yy)
                for (int x = 0; x < 96; ++x)
                    if (img.Opaque(x, yy) && (x < 30 || x > 65 || yy < 18)) img.Set(x, yy, band.Get(x, yy));
        }
        // Face.
        img.Poly({{32, 20}, {64, 20}, {66, 50}, {58, 66}, {38, 66}, {30, 50}}, hi);
        img.FillRect(32, 20, 63, 22, Mix(stone, th.ladder, 0.5));
        img.Poly({{44, 60}, {52, 60}, {51, 80}, {45, 80}}, lo);  // beard
        img.FillRect(45, 64, 51, 64, dark);
        img.FillRect(46, 70, 50, 70, dark);
        img.FillRect(47, 42, 49, 52, lo);    // nose
        img.FillRect(42, 56, 54, 57, dark);  // mouth
        img.FillRect(35, 31, 45, 32, dark);  // brows
        img.FillRect(51, 31, 61, 32, dark);
        texture(img);
        for (int side : {0, 1}) img.FillRect(side ? 50 : 34, 35, side ? 62 : 46, 39, dark);
        // Uraeus on the brow.
        img.FillRect(46, 10, 50, 18, kGold);
        img.FillRect(47, 8, 49, 9, kGold);
    } else {
        // A shrine with a cavetto cornice and a sunk panel.
        img.FillRect(12, 4, 83, 14, hi);
        img.FillRect(10, 2, 85, 4, stone);
        img.FillRect(12, 13, 83, 14, lo);
        for (int x = 14; x < 82; x += 6) img.FillRect(x, 6, x + 2, 11, Mix(stone, th.ladder, 0.5));
        img.FillRect(16, 15, 79, 95, stone);
        img.FillRect(16, 15, 17, 95, hi);
        img.FillRect(78, 15, 79, 95, lo);
        img.FillRect(16, 86, 79, 95, lo);
        img.FillRect(26, 20, 69, 80, lo);
        img.FillRect(28, 22, 67, 78, Scale(stone, 0.85));
        texture(img);
        // The side pillars of the frame (outside the glow box are free).
        img.FillRect(21, 15, 25, 81, stone);
        img.FillRect(70, 15, 80, 81, stone);
        img.FillRect(16, 15, 20, 95, stone);
        DrawSign(img, lib.Sign("ankh"), 43, 80, 1, dark);
    }
    img.Outline(kOutline);
    // The windows are cut last, so that nothing fills them: the glow shows through.
    if (v == 0) {
        for (int side : {0, 1}) {
            int cx = side ? 56 : 40;
            for (int y = 36; y <= 38; ++y)
                for (int x = cx - 5 + (y != 37); x <= cx + 5 - (y != 37); ++x) img.Clear(x, y);
        }
    } else {
        // The eye of Horus, cut from the carved sign.
        const auto& eye = lib.Sign("eye");
        for (int r = 0; r < int(eye.size()); ++r)
            for (int q = 0; q < int(eye[r].size()); ++q)
                if (eye[r][q] == '#') img.ClearRect(30 + q * 4, 28 + r * 4, 33 + q * 4, 31 + r * 4);
    }
    return img;
}

Img MakeStatues(const Library& lib) {
    Sheet s(96, 96, 4, 24);
    for (int f = 0; f < 24; ++f) s.Put(f, StatueFrame(lib, f));
    return s.image();
}

}  // namespace picgen
