// Bricks, ladders, backgrounds, crumbling bricks and the map tiles.
#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace picgen {

namespace {

const Theme kThemes[7] = {
    // hard, diggable, mortar, ladder rails, rungs, seed
    {Rgb(150, 118, 70), Rgb(214, 176, 110), Rgb(120, 86, 48), Rgb(128, 80, 38), Rgb(170, 116, 60),
     11},  // sandstone
    {Rgb(104, 98, 112), Rgb(176, 140, 134), Rgb(96, 74, 76), Rgb(168, 112, 46), Rgb(214, 160, 80),
     23},  // granite
    {Rgb(34, 60, 128), Rgb(74, 126, 186), Rgb(30, 50, 90), Rgb(196, 156, 52), Rgb(236, 200, 90),
     37},  // lapis
    {Rgb(30, 92, 72), Rgb(104, 158, 96), Rgb(34, 70, 48), Rgb(150, 138, 80), Rgb(196, 184, 120),
     41},  // malachite
    {Rgb(128, 50, 34), Rgb(200, 110, 66), Rgb(100, 44, 28), Rgb(84, 56, 38), Rgb(128, 90, 60),
     53},  // terracotta
    {Rgb(46, 42, 54), Rgb(110, 100, 110), Rgb(30, 28, 34), Rgb(210, 170, 60), Rgb(250, 214, 110),
     67},  // basalt
    {Rgb(100, 100, 100), Rgb(150, 150, 150), Rgb(70, 70, 70), Rgb(150, 150, 156), Rgb(190, 190, 196), 71},
};

}  // namespace

const Theme& ThemeOf(int t) {
    return kThemes[t < 0 || t > 6 ? 6 : t];
}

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
    if (theme == 5)
        hi = Rgb(196, 156, 64);  // basalt blocks are edged in gold, to stand out from their dark walls
    c.Bevel(0, 0, 23, 23, 2, hi, lo);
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
        for (int y : {4, 16})
            c.FillRect(x0, y - 1, x0 + 4, y + 3, Scale(th.rung, 0.8)),
                c.FillRect(x0, y + 1, x0 + 4, y + 1, lo);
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
// every pattern on the 24-px grid, so tiles meet without seams.
namespace {

// Carves a sign: a dark cut with a lit lower lip, wrapping around the tile.
void Carve(Img& tile, const std::vector<std::string>& sign, int x, int y, int s, double depth) {
    Img g(9 * s + 1, 11 * s + 1);
    DrawSign(g, sign, 0, 0, s, Rgb(0, 0, 1), Rgb(255, 255, 254));
    for (int yy = 0; yy < g.h(); ++yy)
        for (int xx = 0; xx < g.w(); ++xx) {
            Color m = g.Get(xx, yy);
            if (m == kClear) continue;
            int tx = ((x + xx) % tile.w() + tile.w()) % tile.w(),
                ty = ((y + yy) % tile.h() + tile.h()) % tile.h();
            tile.Set(tx, ty, Scale(tile.Get(tx, ty), m == Rgb(0, 0, 1) ? 1.0 - depth : 1.0 + depth * 0.8));
        }
}

// Fills the tile with a stone colour and two octaves of wrapping noise.
void Stone(Img& c, Color base, int seed, double amount = 1.0) {
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x) {
            double n = Noise(x, y, 16, seed, 192, 96) * 0.2 + Noise(x, y, 4, seed + 1, 192, 96) * 0.1;
            c.Set(x, y, Scale(base, 0.86 + n * amount));
        }
}

// Mortar joints of a block wall: blocks bw x bh, every other course offset.
void Joints(Img& c, int bw, int bh, int offset, Color base) {
    Color joint = Scale(base, 0.55), lit = Scale(base, 1.22);
    for (int y = 0; y < 96; y += bh) {
        int off = ((y / bh) % 2) ? offset : 0;
        for (int x = 0; x < 192; ++x) c.Set(x, y, joint), c.Set(x, (y + 1) % 96, lit);
        for (int x = off; x < 192 + off; x += bw)
            for (int yy = y; yy < y + bh; ++yy) c.Set(x % 192, yy, joint), c.Set((x + 1) % 192, yy, lit);
    }
}

void Star(Img& c, int x, int y, Color col) {
    for (int i = -2; i <= 2; ++i) c.Set((x + i + 192) % 192, y, col), c.Set(x, (y + i + 96) % 96, col);
    c.Set((x + 1) % 192, (y + 1) % 96, col), c.Set((x + 191) % 192, (y + 1) % 96, col);
}

}  // namespace

Img BackTile(const Library& lib, int b) {
    int t = b / 2;
    const Theme& th = ThemeOf(t);
    Color base = Scale(Mix(th.hard, Rgb(60, 50, 40), 0.35), 0.45);
    Img c(192, 96);
    Stone(c, base, th.seed + 31 * (b % 2));
    static const char* names[] = {"ankh", "eye",   "bird",   "reed", "feather",
                                  "sun",  "snake", "scarab", "djed", "water"};
    switch (b) {
        case 0:  // sandstone ashlar with a few carved signs
            Joints(c, 48, 24, 24, base);
            for (int k = 0; k < 4; ++k) {
                int by = k, bx = int(Hash(k, b, 3) * 4);
                Carve(c, lib.Sign(names[int(Hash(b, k, 9) * 9)]), (by % 2 ? 24 : 0) + bx * 48 + 19,
                      by * 24 + 6, 1, 0.35);
            }
            break;
        case 1: {  // painted frieze: lotus arches above, pilasters below
            Joints(c, 96, 24, 48, base);
            for (int x = 0; x < 192; ++x) c.Set(x, 23, Scale(base, 0.5)), c.Set(x, 24, Scale(base, 1.3));
            for (int x0 = 0; x0 < 192; x0 += 24)
                for (int y = 3; y < 22; ++y)
                    for (int x = 0; x < 24; ++x) {
                        double dx = (x - 11.5) / 9.0, dy = (y - 21.0) / 16.0, r = dx * dx + dy * dy;
                        if (r < 1.0 && r > 0.55) c.Set(x0 + x, y, Mix(base, th.dig, 0.35));
                        if (x == 11 || x == 12)
                            if (y > 12) c.Set(x0 + x, y, Mix(base, Rgb(60, 110, 150), 0.4));
                    }
            for (int x0 = 36; x0 < 192; x0 += 96) {
                c.FillRect(x0, 25, x0 + 23, 95, Scale(base, 1.1));
                c.FillRect(x0, 25, x0, 95, Scale(base, 1.3));
                c.FillRect(x0 + 23, 25, x0 + 23, 95, Scale(base, 0.6));
                for (int y = 30; y < 96; y += 12) c.FillRect(x0 + 4, y, x0 + 19, y, Scale(base, 0.75));
            }
            break;
        }
        case 2:  // granite slabs with pale veins
            Joints(c, 96, 48, 48, base);
            for (int k = 0; k < 5; ++k) {
                double x = Hash(k, 1, 40) * 192, y = Hash(k, 2, 40) * 96, a = Hash(k, 3, 40) * 6.28;
                for (int s2 = 0; s2 < 40; ++s2) {
                    x += std::cos(a), y += std::sin(a) * 0.6, a += (Hash(k, s2, 41) - 0.5) * 0.8;
                    int xi = ((int(x) % 192) + 192) % 192, yi = ((int(y) % 96) + 96) % 96;
                    c.Set(xi, yi, Scale(c.Get(xi, yi), 1.35));
                }
            }
            break;
        case 3: {  // an inscription: columns of signs between ruled lines
            for (int x0 = 0; x0 < 192; x0 += 24) {
                for (int y = 0; y < 96; ++y)
                    c.Set(x0, y, Scale(base, 0.6)), c.Set(x0 + 1, y, Scale(base, 1.2));
                for (int k = 0; k < 4; ++k)
                    Carve(c, lib.Sign(names[int(Hash(x0, k, 17) * 10)]), x0 + 8, k * 24 + 6, 1, 0.3);
            }
            break;
        }
        case 4:  // a starry tomb ceiling: gold stars on deep blue
            for (int y = 0; y < 96; y += 24)
                for (int x = 0; x < 192; x += 24)
                    Star(c, x + ((y / 24) % 2) * 12 + 6, y + 12, Mix(base, Rgb(230, 190, 80), 0.55));
            break;
        case 5:  // glazed tiles with a water ripple
            Joints(c, 24, 24, 0, base);
            for (int y = 0; y < 96; ++y)
                for (int x = 0; x < 192; ++x)
                    if (((x / 2 + (y % 24 < 12 ? 0 : 3)) % 6 == 0) && (y % 12 == 5 || y % 12 == 6))
                        c.Set(x, y, Mix(base, Rgb(120, 170, 220), 0.25));
            break;
        case 6:  // papyrus reeds painted in a row
            for (int x0 = 0; x0 < 192; x0 += 24) {
                int h = 30 + int(Hash(x0, 0, 61) * 30);
                for (int y = 95; y > 95 - h; --y) c.Set(x0 + 11, y, Mix(base, Rgb(100, 170, 90), 0.3));
                int ty = 95 - h;
                for (int k = -5; k <= 5; ++k)
                    c.Line(x0 + 11, ty, x0 + 11 + k, ty - 7 + std::abs(k) / 2,
                           Mix(base, Rgb(130, 190, 100), 0.35));
            }
            for (int x = 0; x < 192; ++x) c.Set(x, 0, Scale(base, 0.55)), c.Set(x, 1, Scale(base, 1.2));
            break;
        case 7:  // faience checker tiles
            for (int y = 0; y < 96; ++y)
                for (int x = 0; x < 192; ++x)
                    if (((x / 24) + (y / 24)) % 2) c.Set(x, y, Scale(c.Get(x, y), 1.18));
            Joints(c, 24, 24, 0, base);
            break;
        case 8: {  // a procession frieze of birds over a band of blocks
            Joints(c, 48, 24, 24, base);
            for (int x = 0; x < 192; ++x) {
                c.Set(x, 48, Scale(base, 0.5));
                for (int y = 49; y < 72; ++y) c.Set(x, y, Scale(c.Get(x, y), 1.1));
                c.Set(x, 72, Scale(base, 0.5));
            }
            for (int x0 = 0; x0 < 192; x0 += 24)
                Carve(c, lib.Sign(x0 % 48 ? "bird" : "feather"), x0 + 7, 55, 1, 0.35);
            break;
        }
        case 9:  // small mud bricks
            Joints(c, 24, 12, 12, base);
            break;
        case 10:  // basalt lattice with gold scarabs
            for (int y = 0; y < 96; ++y)
                for (int x = 0; x < 192; ++x)
                    if ((x + y) % 48 == 0 || (x - y + 96) % 48 == 0) c.Set(x, y, Scale(base, 1.6));
            for (int y = 0; y < 96; y += 48)
                for (int x = 0; x < 192; x += 48) {
                    Img g(10, 12);
                    DrawSign(g, lib.Sign("scarab"), 0, 0, 1, Mix(base, Rgb(200, 160, 60), 0.45));
                    c.Blit(g, x + 20, y + 18);
                }
            break;
        default:  // rough cave rock
            for (int y = 0; y < 96; ++y)
                for (int x = 0; x < 192; ++x) {
                    double n = Noise(x, y, 12, 91, 192, 96);
                    if (std::abs(n - 0.5) < 0.03)
                        c.Set(x, y, Scale(base, 0.55));
                    else if (n > 0.5)
                        c.Set(x, y, Scale(c.Get(x, y), 1.12));
                }
            break;
    }
    return c;
}

Img MakeBack(const Library& lib) {
    Sheet s(192, 96, 2, 12);
    for (int b = 0; b < 12; ++b) s.Put(b, BackTile(lib, b));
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
            int sx2 = std::min(src.w() - 1, (x + 1) * src.w() / w - 1),
                sy2 = std::min(src.h() - 1, (y + 1) * src.h() / h - 1);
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
        Color panel = swing ? Rgb(150, 96, 48) : Rgb(150, 150, 160),
              edge = swing ? Rgb(80, 48, 20) : Rgb(70, 70, 84);
        int x0 = right ? 16 : 0;
        d.FillRect(x0, 0, x0 + 15, 15, panel);
        d.Frame(x0, 0, x0 + 15, 15, edge);
        if (swing)
            d.FillRect(x0 + 3, 0, x0 + 12, 2, Rgb(90, 90, 96));  // hinge bar
        else
            d.FillRect(x0 + 7, 0, x0 + 8, 15, Rgb(220, 200, 120));  // pivot
        s.Put(19 + k, d);
    }
    for (int k = 0; k < 4; ++k)
        s.Put(23 + k, Shrink(EnemyFrame(k == 0 ? 22 : k == 1 ? 24 : k == 2 ? 26 : 14), 32, 32));
    for (int k = 0; k < 7; ++k) {
        // The item alone, enlarged a little: at this size the glow would only darken it.
        Img icon = ItemIcon(k).Sub(8, 12, 32, 36);
        Img t(32, 32);
        t.Blit(Shrink(icon, 28, 32), 2, 0);
        s.Put(27 + k, t);
    }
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
