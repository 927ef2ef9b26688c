// Items lying in rooms, thrown weapons in flight, the pointer and the push stone.
#include <cmath>

#include "pictures.h"

namespace picgen {

namespace {

constexpr double kPi = 3.14159265358979;
const Color kOutline = Rgb(26, 20, 16);
const Color kSteel = Rgb(206, 212, 220), kSteelLo = Rgb(120, 128, 140), kShine = Rgb(255, 255, 255);
const Color kWood = Rgb(160, 104, 54), kWoodLo = Rgb(104, 64, 30);
const Color kGold = Rgb(246, 200, 60), kGoldLo = Rgb(186, 132, 30), kGoldHi = Rgb(255, 244, 170);

// The aura every item lies in: the same outline in all eight pictures (it is
// the pickup shape in frame 0), with rings that pulse outward.
bool InAura(int x, int y) {
    // A rounded arch over x 10..37, y 14..47, flat on the floor.
    if (x < 10 || x > 37 || y < 14 || y > 47) return false;
    double cx = 23.5, r = 14.0;
    if (y < 28) {
        double dx = x + 0.5 - cx, dy = y + 0.5 - 28.0;
        return dx * dx + dy * dy <= r * r;
    }
    return true;
}

void DrawAura(Img& img, Color tint, int frame) {
    for (int y = 14; y < 48; ++y)
        for (int x = 10; x < 38; ++x) {
            if (!InAura(x, y)) continue;
            // Distance from the item's heart, low in the arch.
            double dx = (x + 0.5 - 23.5) / 14.0, dy = (y + 0.5 - 36.0) / 20.0;
            double d = std::sqrt(dx * dx + dy * dy);
            double ring = std::fmod(d * 4.0 - frame * 0.5 + 8.0, 1.0);
            double fall = std::max(0.0, 1.0 - d);
            double level = 0.06 + fall * fall * 0.6 + (ring < 0.2 ? 0.07 : 0.0);
            img.Set(x, y, Mix(Rgb(24, 20, 22), tint, level));
        }
}

// A four-point sparkle.
void Sparkle(Img& img, int x, int y, int size, Color c) {
    for (int i = -size; i <= size; ++i) img.Set(x + i, y, c), img.Set(x, y + i, c);
    img.Set(x, y, kShine);
}

Img Outlined(Img img) {
    img.Outline(kOutline);
    return img;
}

// Each kind drawn upright on the floor (row 47 of the cell), centred on x 24.
Img KindPicture(int kind) {
    Img img(48, 48);
    switch (kind) {
        case 0: {  // knife, point down in the floor
            img.Poly({{21, 30}, {27, 30}, {24, 46}}, kSteel);
            img.FillRect(24, 31, 24, 43, kShine);
            img.FillRect(25, 31, 26, 36, kSteelLo);
            img.FillRect(18, 27, 30, 29, kGold);
            img.FillRect(18, 29, 30, 29, kGoldLo);
            img.FillRect(22, 18, 26, 26, kWood);
            img.FillRect(22, 21, 26, 21, kWoodLo);
            img.FillRect(22, 24, 26, 24, kWoodLo);
            img.Disc(24, 17, 2.8, kGold);
            break;
        }
        case 1: {  // the throwing stick, leaning
            for (int i = 0; i <= 24; ++i) {
                double t = i / 24.0;
                double x = 16 + t * 16 + std::sin(t * kPi) * -5, y = 45 - t * 26 + std::sin(t * kPi) * -3;
                img.Disc(x, y, 2.6, (i / 4) % 2 ? kWood : Rgb(200, 140, 70));
            }
            img.Disc(16, 45, 2.4, kGold);
            img.Disc(32, 19, 2.4, kGold);
            break;
        }
        case 2: {  // drill, bit down
            img.Capsule(24, 22, 24, 46, 1.2, kSteelLo);
            for (int y = 30; y < 46; y += 3) img.Capsule(22, y, 26, y + 2, 1.0, kSteel);
            img.Capsule(24, 44, 24, 46.5, 0.8, kShine);
            img.Capsule(24, 22, 31, 22, 1.5, kSteelLo);  // crank arm
            img.Capsule(31, 22, 31, 28, 1.5, kSteelLo);
            img.Capsule(31, 25, 34, 25, 2.2, kWood);  // crank grip
            img.Capsule(19, 18, 29, 18, 2.6, kWood);  // head
            img.Capsule(19, 17, 29, 17, 0.8, Rgb(200, 140, 80));
            break;
        }
        case 3: {  // hammer, head down
            img.Capsule(24, 18, 24, 38, 1.8, kWood);
            img.Capsule(23, 18, 23, 36, 0.6, Rgb(200, 140, 80));
            img.FillRect(15, 38, 33, 46, kSteelLo);
            img.FillRect(15, 38, 33, 40, kSteel);
            img.FillRect(16, 39, 32, 39, kShine);
            img.Disc(24, 17, 2.2, kWoodLo);
            break;
        }
        case 4: {  // pick, head up
            img.Capsule(24, 22, 24, 46, 1.8, kWood);
            img.Capsule(23, 24, 23, 45, 0.6, Rgb(200, 140, 80));
            img.Poly({{24, 18}, {12, 26}, {11, 28}, {24, 22}, {37, 28}, {36, 26}}, kSteel);
            img.FillRect(21, 18, 27, 23, kSteelLo);
            img.Line(14, 26, 23, 20, kShine);
            break;
        }
        case 5: {  // shovel, blade down
            img.Capsule(24, 17, 24, 32, 1.6, kWood);
            img.Capsule(19, 16, 29, 16, 1.6, kWoodLo);
            img.Poly({{17, 32}, {31, 32}, {31, 40}, {24, 47}, {17, 40}}, kSteel);
            img.Poly({{19, 34}, {22, 34}, {22, 42}, {19, 40}}, kShine);
            img.FillRect(17, 32, 31, 33, kSteelLo);
            break;
        }
        default: {  // gold: a heap of coins and a bar
            img.Poly({{13, 47}, {35, 47}, {31, 39}, {17, 39}}, kGoldLo);
            img.FillRect(16, 38, 32, 41, kGold);
            img.FillRect(16, 38, 32, 38, kGoldHi);
            for (int i = 0; i < 6; ++i) {
                double x = 15 + i * 3.6, y = 44 - (i % 2) * 1.5;
                img.Ellipse(x, y, 3.2, 2.2, kGold);
                img.Ellipse(x, y - 0.5, 2.0, 1.0, kGoldHi);
            }
            img.Ellipse(24, 33, 5.5, 5.5, kGold);  // a big coin stood on edge
            img.Ellipse(24, 33, 3.8, 3.8, kGoldLo);
            img.Ellipse(24, 33, 2.6, 2.6, kGold);
            img.Set(24, 33, kGoldHi);
            break;
        }
    }
    return Outlined(img);
}

// Where the sparkle runs across each kind in the eight pictures.
void ItemGlint(Img& img, int kind, int frame) {
    static const int path[7][2][2] = {{{24, 18}, {24, 44}}, {{17, 44}, {31, 20}}, {{24, 20}, {24, 45}},
                                      {{24, 20}, {30, 40}}, {{13, 27}, {35, 27}}, {{24, 18}, {24, 44}},
                                      {{16, 40}, {32, 36}}};
    if (frame >= 5) return;  // a pause between glints
    double t = frame / 4.0;
    int x = int(path[kind][0][0] + (path[kind][1][0] - path[kind][0][0]) * t);
    int y = int(path[kind][0][1] + (path[kind][1][1] - path[kind][0][1]) * t);
    Sparkle(img, x, y, frame == 2 ? 3 : 2, Rgb(255, 255, 220));
}

Color AuraTint(int kind) {
    if (kind <= 1) return Rgb(120, 170, 240);  // weapons: a cool light
    if (kind == 6) return Rgb(255, 220, 110);  // gold
    return Rgb(240, 220, 170);                 // tools: lamplight
}

// A weapon spinning in flight: one of three turns, kept in rows 14..34.
Img Flying(int kind, int turn) {
    Img img(48, 48);
    double a = turn * 2 * kPi / 3 + 0.3;
    double cx = 24, cy = 24;
    auto P = [&](double u, double v) {
        return Pt{cx + std::cos(a) * u - std::sin(a) * v, cy + std::sin(a) * u + std::cos(a) * v};
    };
    if (kind == 0) {
        Pt t = P(10, 0), b0 = P(0, -2.3), b1 = P(0, 2.3);
        img.Poly({t, b0, b1}, kSteel);
        Pt h0 = P(-1, 0), h1 = P(-8, 0);
        img.Capsule(h0.x, h0.y, h1.x, h1.y, 1.8, kWood);
        Pt g0 = P(-1, -3.5), g1 = P(-1, 3.5);
        img.Capsule(g0.x, g0.y, g1.x, g1.y, 1.0, kGold);
        Pt s0 = P(1, 0), s1 = P(8, 0);
        img.Line(int(s0.x), int(s0.y), int(s1.x), int(s1.y), kShine);
    } else {
        for (int i = 0; i <= 16; ++i) {
            double u = -8 + i * 16.0 / 16, v = -std::cos(u / 8 * kPi / 2) * 4 + 2;
            Pt p = P(u, v);
            img.Disc(p.x, p.y, 2.2, (i / 3) % 2 ? kWood : Rgb(200, 140, 70));
        }
    }
    // Motion streaks.
    for (int i = 0; i < 3; ++i) {
        double b = a + kPi + i * 0.35;
        img.Set(int(cx + std::cos(b) * 12), int(cy + std::sin(b) * 9), Rgb(220, 220, 200));
    }
    return Outlined(img);
}

Img Pointer() {
    Img img(48, 48);
    // A small ankh-headed arrow, tip at (0, 0).
    std::vector<Pt> arrow = {{0, 0}, {0, 15}, {4, 11.5}, {7, 18}, {10, 16.5}, {7, 10.5}, {12, 10.5}};
    img.Poly(arrow, Rgb(255, 236, 160));
    img.Poly({{1.5, 3.5}, {1.5, 11}, {4.5, 8.5}}, Rgb(255, 255, 230));
    img.Outline(kOutline);
    img.Set(0, 0, Rgb(255, 236, 160));
    return img;
}

// The push stone: a pale carved block with a double arrow, opaque all over.
Img PushStone(const Library& lib) {
    Img img(48, 48);
    Color base = Rgb(190, 176, 150);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            img.Set(x, y, Scale(base, 0.86 + Noise(x, y, 6, 3) * 0.2 + Hash(x, y, 4) * 0.06));
    Color hi = Rgb(236, 226, 204), lo = Rgb(110, 98, 80), dark = Rgb(56, 48, 40);
    img.Bevel(0, 0, 47, 47, 3, hi, lo);
    img.Frame(0, 0, 47, 47, dark);
    img.Frame(6, 6, 41, 41, lo);
    img.Frame(7, 7, 42, 42, hi);
    // Double-headed arrow: it slides both ways.
    Color cut = Rgb(96, 80, 60);
    img.Poly(
        {{9, 24}, {17, 16}, {17, 21}, {31, 21}, {31, 16}, {39, 24}, {31, 32}, {31, 27}, {17, 27}, {17, 32}},
        cut);
    img.Poly({{11, 24}, {16, 19}, {16, 22}, {32, 22}, {32, 19}, {37, 24}}, Rgb(150, 128, 100));
    DrawSign(img, lib.Sign("scarab"), 20, 33, 1, cut);
    DrawSign(img, lib.Sign("sun"), 20, 8, 1, cut);
    return img;
}

}  // namespace

Img ItemFrame(const Library& lib, int f) {
    if (f < 56) {
        int kind = f / 8, frame = f % 8;
        Img img(48, 48);
        DrawAura(img, AuraTint(kind), frame);
        img.Blit(KindPicture(kind), 0, 0);
        ItemGlint(img, kind, frame);
        // Nothing may leave the aura's outline, so every frame keeps one silhouette.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                if (!InAura(x, y)) img.Clear(x, y);
        return img;
    }
    if (f < 59) return Flying(0, f - 56);
    if (f < 62) return Flying(1, f - 59);
    if (f == 62) return Pointer();
    return PushStone(lib);
}

Img ItemIcon(int kind) {
    return KindPicture(kind);
}

Img MakeItems(const Library& lib) {
    Sheet s(48, 48, 8, 64);
    for (int f = 0; f < 64; ++f) s.Put(f, ItemFrame(lib, f));
    return s.image();
}

}  // namespace picgen
