// Bricks, ladders, backgrounds, crumbling bricks and the map tiles.
#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace picgen {

namespace {

const Theme kThemes[7] = {
    // hard, diggable, mortar, ladder rails, rungs, seed
    {Rgb(150, 118, 70), Rgb(214, 176, 110), Rgb(120, 86, 48), Rgb(128, 80, 38), Rgb(170, 116, 60), 11},   // sandstone
    {Rgb(104, 98, 112), Rgb(176, 140, 134), Rgb(96, 74, 76), Rgb(168, 112, 46), Rgb(214, 160, 80), 23},   // granite
    {Rgb(34, 60, 128), Rgb(74, 126, 186), Rgb(30, 50, 90), Rgb(196, 156, 52), Rgb(236, 200, 90), 37},    // lapis
    {Rgb(30, 92, 72), Rgb(104, 158, 96), Rgb(34, 70, 48), Rgb(150, 138, 80), Rgb(196, 184, 120), 41},    // malachite
    {Rgb(128, 50, 34), Rgb(200, 110, 66), Rgb(100, 44, 28), Rgb(84, 56, 38), Rgb(128, 90, 60), 53},      // terracotta
    {Rgb(46, 42, 54), Rgb(110, 100, 110), Rgb(30, 28, 34), Rgb(210, 170, 60), Rgb(250, 214, 110), 67},  // basalt
    {Rgb(100, 100, 100), Rgb(150, 150, 150), Rgb(70, 70, 70), Rgb(150, 150, 156), Rgb(190, 190, 196), 71},
};

}  // namespace

const Theme& ThemeOf(int t) { return kThemes[t < 0 || t > 6 ? 6 : t]; }

// A dressed block: one big stone with a thick bevel and an inlaid stud, so it
// never reads as the small diggable bricks.
Img HardBrick(int theme) {
    const Theme& th = ThemeOf(theme);
    Img c(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            double n = Noise(x, y, 4, th.seed) * 0.16 + Hash(x, y, th.seed) * 0.08;
            c.Set(x, y, Scale(th.hard, 0.9 + n));
        }
    Color hi = Mix(th.hard, Rgb(255, 245, 220), 0.45), lo = Scale(th.hard, 0.45), dark = Scale(th.hard, 0.28);
    for (int i = 0; i < 2; ++i) {
        c.FillRect(i, i, 23 - i, i, hi);
        c.FillRect(i, i, i, 23 - i, hi);
        c.FillRect(i, 23 - i, 23 - i, 23 - i, lo);
        c.FillRect(23 - i, i, 23 - i, 23 - i, lo);
    }
    c.Frame(0, 0, 23, 23, dark);
    // The inlaid plate: a sunken square with a bright stud.
    c.Frame(7, 7, 16, 16, lo);
    c.FillRect(8, 8, 15, 8, Scale(th.hard, 0.7));
    c.FillRect(8, 8, 8, 15, Scale(th.hard, 0.7));
    c.FillRect(9, 16, 16, 16, hi);
    c.FillRect(16, 9, 16, 16, hi);
    c.FillRect(10, 10, 13, 13, Mix(th.hard, Rgb(255, 230, 160), 0.35));
    c.FillRect(12, 12, 13, 13, lo);
    return c;
}

// Small bricks in two courses with cracks and crumbs: the stone that tools dig.
Img DigBrick(int theme, int var) {
    const Theme& th = ThemeOf(theme);
    Img c(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            double n = Noise(x, y, 3, th.seed + 5) * 0.22 + Hash(x, y, th.seed + var) * 0.14;
            c.Set(x, y, Scale(th.dig, 0.86 + n));
        }
    Color m = th.mortar, hi = Mix(th.dig, Rgb(255, 250, 230), 0.4);
    c.FillRect(0, 11, 23, 11, m);
    c.FillRect(0, 23, 23, 23, m);
    c.FillRect(11, 0, 11, 10, m);
    c.FillRect(0, 12, 0, 22, m);
    c.FillRect(23, 12, 23, 22, m);
    // Top highlight of each brick.
    c.FillRect(0, 0, 10, 0, hi);
    c.FillRect(12, 0, 23, 0, hi);
    c.FillRect(1, 12, 22, 12, hi);
    // Cracks: short dark random walks.
    for (int k = 0; k < 3; ++k) {
        int x = 2 + int(Hash(k, var, th.seed + 9) * 19), y = 2 + int(Hash(var, k, th.seed + 3) * 19);
        for (int s = 0; s < 6; ++s) {
            c.Set(x, y, Scale(m, 0.8));
            x += Hash(s, k + var, th.seed) < 0.5 ? 1 : -1;
            y += Hash(k, s + var, th.seed) < 0.6 ? 1 : 0;
            x = x < 1 ? 1 : x > 22 ? 22 : x;
            y = y > 22 ? 22 : y;
        }
    }
    return c;
}

// A ladder two cells wide: two rails and two rungs per cell, see-through between.
Img Ladder(int theme) {
    const Theme& th = ThemeOf(theme);
    Img c(48, 24);
    Color lo = Scale(th.ladder, 0.55), hi = Mix(th.ladder, Rgb(255, 240, 200), 0.35);
    Color rlo = Scale(th.rung, 0.6);
    for (int y : {4, 16}) {
        c.FillRect(6, y, 41, y + 2, th.rung);
        c.FillRect(6, y, 41, y, Mix(th.rung, Rgb(255, 255, 230), 0.3));
        c.FillRect(6, y + 3, 41, y + 3, rlo);
    }
    for (int x0 : {3, 40}) {
        c.FillRect(x0, 0, x0 + 4, 23, th.ladder);
        c.FillRect(x0, 0, x0, 23, hi);
        c.FillRect(x0 + 4, 0, x0 + 4, 23, lo);
        // Lashings where rungs meet rails.
        for (int y : {4, 16}) c.FillRect(x0, y - 1, x0 + 4, y + 3, Scale(th.rung, 0.8)), c.FillRect(x0, y + 1, x0 + 4, y + 1, lo);
    }
    if (theme == 2 || theme == 5)  // gilded ladders get studs
        for (int y : {10, 22}) c.Set(5, y, Rgb(255, 240, 170)), c.Set(42, y, Rgb(255, 240, 170));
    return c;
}

// The vanishing ladder: pale bone with gaps and cracks, clearly not a theme ladder.
Img TrapLadder() {
    Img c(48, 24);
    Color bone = Rgb(222, 214, 190), lo = Rgb(150, 140, 118), crack = Rgb(90, 80, 70);
    for (int y : {5, 17}) {
        c.FillRect(7, y, 40, y + 2, bone);
        c.FillRect(7, y + 2, 40, y + 2, lo);
        c.ClearRect(22, y, 24, y + 2);  // broken rungs
        c.Set(21, y + 1, crack);
        c.Set(25, y + 1, crack);
    }
    for (int x0 : {3, 40}) {
        for (int y = 0; y < 24; ++y) {
            bool gap = (y % 12) == 10 || (y % 12) == 11;
            if (gap) continue;
            c.FillRect(x0, y, x0 + 4, y, bone);
            c.Set(x0 + 4, y, lo);
        }
        for (int y : {3, 14, 20}) c.Set(x0 + 2, y, crack), c.Set(x0 + 1, y + 1, crack);
        // Knobbly joints like bones.
        for (int y : {1, 13}) c.FillRect(x0 - 1, y, x0 + 5, y + 1, bone);
    }
    return c;
}

namespace {

// The wall trap's trigger: a dim carved tile with a watching eye.
Img TriggerMark(const Library& lib) {
    Img c(24, 24);
    Color base = Rgb(70, 54, 40);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) c.Set(x, y, Scale(base, 0.85 + Hash(x, y, 5) * 0.2));
    c.Frame(0, 0, 23, 23, Rgb(40, 30, 22));
    c.Frame(1, 1, 22, 22, Rgb(100, 80, 60));
    DrawSign(c, lib.Sign("eye"), 3, 2, 2, Rgb(200, 60, 40), Rgb(30, 20, 14));
    return c;
}

// Cuts a crumbling stage out of a brick picture: stage 0 barely chipped,
// stage 2 mostly gone, gone pixels transparent and the edges darkened.
Img Crumble(const Img& whole, int stage, int seed, bool fromRight) {
    Img c = whole;
    double keep[3] = {0.88, 0.55, 0.2};
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x) {
            // Bricks crumble in lumps of 3 x 3, more from the worked side.
            double lump = Hash(x / 3, y / 3, seed + stage * 7);
            double side = fromRight ? double(x) / c.w() : 1.0 - double(x) / c.w();
            double v = lump * 0.8 + side * 0.3 + (double(y) / c.h()) * 0.1;
            if (v > keep[stage] + 0.15) c.Clear(x, y);
        }
    c.EdgeShade(0, -1, 0.6);
    c.EdgeShade(-1, 0, 0.7);
    return c;
}

}  // namespace

Img MakeBricks(const Library& lib) {
    Sheet s(48, 24, 3, 21);
    for (int t = 0; t < 6; ++t) {
        Img hard(48, 24), dig(48, 24);
        hard.Blit(HardBrick(t), 0, 0);
        dig.Blit(DigBrick(t, 0), 0, 0);
        s.Put(3 * t, hard);
        s.Put(3 * t + 1, dig);
        s.Put(3 * t + 2, Ladder(t));
    }
    s.Put(18, TrapLadder());
    Img trig(48, 24);
    trig.Blit(TriggerMark(lib), 0, 0);
    s.Put(19, trig);
    s.Put(20, Ladder(6));
    return s.image();
}

Img MakeHDig(const Library&) {
    Sheet s(24, 48, 6, 36);
    for (int t = 0; t < 6; ++t) {
        Img col(24, 48);
        col.Blit(DigBrick(t, 0), 0, 0);
        col.Blit(DigBrick(t, 1), 0, 24);
        for (int k = 0; k < 3; ++k) {
            // Facing left the column is on the player's left: it crumbles from its right side.
            Img left = Crumble(col, k, 100 + t, true);
            s.Put(6 * t + k, left);
            s.Put(6 * t + 3 + k, left.Mirrored());
        }
    }
    return s.image();
}

Img MakeVDig(const Library&) {
    Sheet s(48, 24, 3, 18);
    for (int t = 0; t < 6; ++t) {
        Img row(48, 24);
        row.Blit(DigBrick(t, 0), 0, 0);
        row.Blit(DigBrick(t, 2), 24, 0);
        for (int k = 0; k < 3; ++k) {
            Img c = row;
            double keep[3] = {0.88, 0.55, 0.2};
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 48; ++x) {
                    // Dug from above: the top goes first.
                    double v = Hash(x / 3, y / 3, 200 + t + k * 5) * 0.8 + (1.0 - y / 24.0) * 0.3;
                    if (v > keep[k] + 0.15) c.Clear(x, y);
                }
            c.EdgeShade(0, -1, 0.6);
            s.Put(3 * t + k, c);
        }
    }
    return s.image();
}

// Backgrounds: two per theme, dark and calm, repeating every 192 x 96 with
// every pattern on the 24-px grid.
Img BackTile(int b) {
    int t = b / 2, v = b % 2;
    const Theme& th = ThemeOf(t);
    Color base = Scale(Mix(th.hard, Rgb(60, 50, 40), 0.35), 0.42);
    Img c(192, 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 192; ++x) {
            double n = Noise(x, y, 16, th.seed + 31 * v, 192, 96) * 0.22 + Noise(x, y, 4, th.seed + 7, 192, 96) * 0.1;
            c.Set(x, y, Scale(base, 0.85 + n));
        }
    Color joint = Scale(base, 0.55), lit = Scale(base, 1.25);
    if (v == 0) {
        // Large ashlar blocks, 48 x 24, every other course offset by 24.
        for (int y = 0; y < 96; y += 24) {
            int off = (y / 24) % 2 ? 24 : 0;
            for (int x = 0; x < 192; ++x) c.Set(x, y, joint), c.Set(x, y + 1, lit);
            for (int x = off; x < 192 + off; x += 48)
                for (int yy = y; yy < y + 24; ++yy) c.Set(x % 192, yy, joint), c.Set((x + 1) % 192, yy, lit);
        }
    } else {
        // A frieze: pilasters every 96 px and a band of lotus arches.
        for (int x0 = 0; x0 < 192; x0 += 96) {
            c.FillRect(x0 + 36, 0, x0 + 59, 95, Scale(base, 1.12));
            c.FillRect(x0 + 36, 0, x0 + 36, 95, lit);
            c.FillRect(x0 + 59, 0, x0 + 59, 95, joint);
            for (int y = 0; y < 96; y += 12) c.FillRect(x0 + 40, y + 5, x0 + 55, y + 5, Scale(base, 0.8));
        }
        for (int x = 0; x < 192; ++x) {
            c.Set(x, 0, joint);
            c.Set(x, 23, joint);
            c.Set(x, 24, lit);
            c.Set(x, 71, joint);
            c.Set(x, 72, lit);
        }
        // Lotus arches in the band between rows 1 and 22.
        for (int x0 = 0; x0 < 192; x0 += 24)
            for (int y = 3; y < 21; ++y)
                for (int x = 0; x < 24; ++x) {
                    double dx = (x - 11.5) / 9.0, dy = (y - 20.0) / 16.0;
                    double r = dx * dx + dy * dy;
                    if (r < 1.0 && r > 0.6) c.Set(x0 + x, y, Mix(base, th.dig, 0.35));
                }
    }
    return c;
}

Img MakeBack(const Library& lib) {
    Sheet s(192, 96, 2, 12);
    for (int b = 0; b < 12; ++b) {
        Img tile = BackTile(b);
        if (b % 2 == 0) {
            // Carved signs on some blocks, placed inside blocks so the tile stays seamless.
            static const char* names[] = {"ankh", "eye", "bird", "reed", "feather", "sun", "snake", "scarab", "djed"};
            Color base = tile.Get(30, 12);
            for (int k = 0; k < 4; ++k) {
                int by = k % 4;
                int bx = int(Hash(k, b, 3) * 4);
                int x = ((by % 2) ? 24 : 0) + bx * 48 + 15, y = by * 24 + 6;
                const auto& sign = lib.Sign(names[int(Hash(b, k, 9) * 9)]);
                // Carve: dark cut with a lit lower lip.
                Img g(20, 14);
                DrawSign(g, sign, 0, 0, 1, Scale(base, 0.62), Scale(base, 1.3));
                tile.Blit(g, x % 192, y);
            }
        }
        s.Put(b, tile);
    }
    return s.image();
}

// Map tiles: the play pictures at two thirds of the size (16 px a block).
namespace {

Img Shrink(const Img& src, int w, int h) {
    Img d(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = x * src.w() / w, sy = y * src.h() / h;
            // Prefer an opaque sample in the source block so thin lines survive.
            int sx2 = std::min(src.w() - 1, (x + 1) * src.w() / w - 1), sy2 = std::min(src.h() - 1, (y + 1) * src.h() / h - 1);
            Color c = src.Get(sx, sy);
            if (c == kClear) c = src.Get(sx2, sy2);
            if (c == kClear) c = src.Get(sx2, sy);
            if (c == kClear) c = src.Get(sx, sy2);
            if (c != kClear) d.Set(x, y, c);
        }
    return d;
}

}  // namespace

Img MakeMap(const Library& lib) {
    Sheet s(32, 32, 6, 36);
    for (int t = 0; t < 6; ++t) {
        Img hard(32, 32), dig(32, 32), lad(32, 32);
        hard.Blit(Shrink(HardBrick(t), 16, 16), 0, 0);
        dig.Blit(Shrink(DigBrick(t, 0), 16, 16), 0, 0);
        lad.Blit(Shrink(Ladder(t), 32, 16), 0, 0);
        s.Put(3 * t, hard);
        s.Put(3 * t + 1, dig);
        s.Put(3 * t + 2, lad);
    }
    {
        Img tl(32, 32);
        tl.Blit(Shrink(TrapLadder(), 32, 16), 0, 0);
        s.Put(18, tl);
    }
    // Door segments: panel on the right half (19, 21) or the left half (20, 22).
    for (int k = 0; k < 4; ++k) {
        Img d(32, 32);
        bool right = k == 0 || k == 2;
        bool swing = k >= 2;
        Color panel = swing ? Rgb(150, 96, 48) : Rgb(150, 150, 160), edge = swing ? Rgb(80, 48, 20) : Rgb(70, 70, 84);
        int x0 = right ? 16 : 0;
        d.FillRect(x0, 0, x0 + 15, 15, panel);
        d.Frame(x0, 0, x0 + 15, 15, edge);
        if (swing) d.FillRect(x0 + 3, 0, x0 + 12, 2, Rgb(90, 90, 96));  // hinge bar
        else d.FillRect(x0 + 7, 0, x0 + 8, 15, Rgb(220, 200, 120));     // pivot
        s.Put(19 + k, d);
    }
    for (int k = 0; k < 4; ++k) s.Put(23 + k, Shrink(EnemyFrame(k == 0 ? 22 : k == 1 ? 24 : k == 2 ? 26 : 14), 32, 32));
    for (int k = 0; k < 7; ++k) s.Put(27 + k, Shrink(ItemFrame(lib, 8 * k + 1), 32, 32));
    s.Put(34, Shrink(ItemFrame(lib, 63), 32, 32));
    {
        // The player's start: his standing picture squeezed into 2 x 2 cells.
        Img p = PlayerFrame(5).Sub(0, 12, 48, 60);
        Img t(32, 32);
        t.Blit(Shrink(p, 26, 32), 3, 0);
        s.Put(35, t);
    }
    return s.image();
}

Img MakeMap2(const Library& lib) {
    Sheet s(64, 64, 2, 2);
    s.Put(0, Shrink(ExitDoorFrame(lib, 30), 64, 64));
    Img strip = ExitDoorFrame(lib, 31);
    s.Put(1, Shrink(strip, 64, 64));
    return s.image();
}

}  // namespace picgen
