// Mummies, the hunter mummy, the rolling rock and the pony (48 x 48 cells,
// feet on row 47).
#include <cmath>

#include "pictures.h"

namespace picgen {

namespace {

// Paints the 30 enemy frames in code and packs them into one sheet. MakeEnemies walks the frame
// numbers, and EnemyFrame turns each into a call to a painter with a look, a pose or a toggle,
// mirroring the left-facing art for the other direction. A painter starts with an empty 48 x 48
// image and lays shapes from back to front, so the order of calls decides what covers what. The
// outline comes last, around the finished figure; the crumbling dust has none. Nothing is kept
// between frames, and the irregular detail comes from hashes and noise with fixed seeds.
constexpr double kPi = 3.14159265358979;
const Color kOutline = Rgb(26, 20, 16);

// Both looks below give head the same colour as wrap. Bandage picks pixels by exact colour, so a
// different head colour would leave the head without stripes.
struct MummyLook {
    Color wrap, stripe, eye, head;
    bool hunter;
};
const MummyLook kMummy = {Rgb(226, 216, 186), Rgb(168, 156, 124), Rgb(120, 255, 110), Rgb(226, 216, 186),
                          false};
const MummyLook kHunter = {Rgb(150, 120, 88), Rgb(100, 76, 52), Rgb(255, 60, 40), Rgb(150, 120, 88), true};

// Wraps every pixel of colour `base` in diagonal bandage stripes.
void Bandage(Img& img, Color base, Color stripe, int seed) {
    img.Map([&](int x, int y, Color c) {
        if (c != base) return c;
        // Stepping one row down shifts the stripes two pixels left, and the hash adds an offset
        // shared by three rows so the windings look uneven. With no offset, x 10, y 4 gives 18 % 6
        // = 0, a stripe; x 11 gives 1, its soft edge; the next four pixels stay cloth.
        int k = (x + 2 * y + int(Hash(y / 3, 0, seed) * 3)) % 6;
        if (k == 0) return stripe;
        if (k == 1) return Mix(base, stripe, 0.4);
        return Scale(base, 0.96 + Hash(x, y, seed) * 0.08);
    });
}

// (hx, hy) is the centre of the head. Call this after Bandage, so the cloth covers the wrapped
// head, and before painting eyes, which the face opening would hide.
void Headdress(Img& img, double hx, double hy, bool back) {
    // The hunter's striped gold and blue head cloth.
    Color gold = Rgb(230, 186, 60), blue = Rgb(40, 60, 150);
    img.Ellipse(hx, hy - 1, 6.5, 6, gold);
    img.Poly({{hx - 5, hy}, {hx + 7, hy}, {hx + 8, hy + 10}, {hx - 1, hy + 10}}, gold);
    // Stepping by two rows leaves a gold row between the blue ones.
    for (int y = int(hy - 6); y < int(hy + 11); y += 2) img.FillRect(int(hx - 6), y, int(hx + 8), y, blue);
    if (!back) img.Ellipse(hx - 1.5, hy + 1.5, 3.6, 3.5, Rgb(60, 44, 30));  // the face opening
}

// A mummy walking, facing left; toggle 0 or 1.
Img MummyWalk(const MummyLook& m, int toggle) {
    Img img(48, 48);
    double lean = m.hunter ? 3 : 0;
    double hipX = 25, hipY = 32, shX = 24 - lean, shY = 17 + (m.hunter ? 1 : 0);
    // The legs swing by opposite angles. On toggle 1 the near leg has 14 degrees, so its foot
    // lands at 25 - sin(14) * 13, about x 21.9, ahead of the hip; on toggle 0 it has -10 and
    // trails at about 27.3.
    double legA = toggle ? 14 : -10, legB = -legA;
    // The darker cloth sets the far limbs back and is also a separate key colour, so Bandage can
    // stripe them in their own pass.
    Color far = Scale(m.wrap, 0.78);
    auto leg = [&](double a, Color c) {
        // The foot height is fixed at 45 whatever the angle, so the leg stretches slightly instead
        // of lifting off the ground.
        double fx = hipX - std::sin(a * kPi / 180) * 13, fy = 45;
        img.Capsule(hipX, hipY, fx, fy, 3.2, c);
        img.Capsule(fx + 1, 45.5, fx - 3, 45.5, 2.0, c);
    };
    // Far arm, far leg.
    img.Capsule(shX, shY + 1, 7, shY - 1 + toggle, 2.4, far);
    leg(legB, far);
    img.Capsule(hipX, hipY, shX, shY, 6.2, m.wrap);
    leg(legA, m.wrap);
    double hx = shX - 2, hy = shY - 7;
    img.Disc(hx, hy, 5.5, m.head);
    // Near arm reaching forward, with a loose trailing strip.
    img.Capsule(shX + 1, shY + 2, 6, shY + 2 - toggle, 2.6, m.wrap);
    // Needs the flat wrap colour, so it runs once the body, limbs and head are down. Shading a
    // part beforehand would stop it from matching.
    Bandage(img, m.wrap, m.stripe, m.hunter ? 5 : 3);
    Bandage(img, far, Scale(m.stripe, 0.8), 4);
    img.Capsule(14, shY + 5, 16 + toggle * 2, shY + 10 + toggle, 0.8, m.stripe);
    if (m.hunter) Headdress(img, hx, hy, false);
    // Comes after the headdress. For the plain mummy the head centre is (22, 10), so the eye
    // covers x 18 to 20 on row 10, with its glint at (19, 9).
    img.FillRect(int(hx - 4), int(hy), int(hx - 2), int(hy), m.eye);
    img.Set(int(hx - 3), int(hy - 1), Mix(m.eye, Rgb(255, 255, 255), 0.5));
    img.Outline(kOutline);
    return img;
}

// Seen from behind, so no eyes are drawn. The hand and foot of one side rise together: toggle 1
// puts the left hand at row 6 and the left foot at 41, while the right ones stay at 10 and 45;
// toggle 0 swaps the sides.
Img MummyClimb(const MummyLook& m, int toggle) {
    Img img(48, 48);
    double up = toggle ? 2 : 0;
    img.Capsule(20, 33 - up, 19, 45 - (toggle ? 4 : 0), 3.2, m.wrap);
    img.Capsule(28, 33 - up, 29, 45 - (toggle ? 0 : 4), 3.2, m.wrap);
    img.Capsule(24, 33 - up, 24, 18 - up, 6.5, m.wrap);
    img.Capsule(19, 19 - up, 9, toggle ? 6 : 10, 2.5, m.wrap);
    img.Capsule(29, 19 - up, 39, toggle ? 10 : 6, 2.5, m.wrap);
    img.Disc(24, 10 - up, 5.5, m.head);
    Bandage(img, m.wrap, m.stripe, 6);
    if (m.hunter) Headdress(img, 24, 10 - up, true);
    img.Outline(kOutline);
    return img;
}

// Standing upright with the arms crossed, eyes burning brighter on toggle 1.
Img MummyStand(const MummyLook& m, int toggle) {
    Img img(48, 48);
    img.Capsule(21, 33, 20, 45, 3.2, m.wrap);
    img.Capsule(27, 33, 28, 45, 3.2, m.wrap);
    img.Capsule(17, 45.5, 21, 45.5, 2.0, m.wrap);
    img.Capsule(27, 45.5, 31, 45.5, 2.0, m.wrap);
    img.Capsule(24, 33, 24, 18, 6.8, m.wrap);
    img.Capsule(18, 19, 29, 27, 2.4, m.wrap);
    img.Capsule(30, 19, 19, 27, 2.4, m.wrap);
    img.Disc(24, 11 - toggle * 0.5, 5.5, m.head);
    Bandage(img, m.wrap, m.stripe, 8);
    // Both arms have the body's colour, so this thin line over the finished bandages marks the arm
    // that the second one crossed.
    img.Capsule(18, 19, 29, 27, 0.6, m.stripe);
    if (m.hunter) Headdress(img, 24, 11, false), img.FillRect(22, 8, 26, 9, Rgb(240, 200, 70));
    Color eye = toggle ? Mix(m.eye, Rgb(255, 255, 255), 0.4) : m.eye;
    img.FillRect(21, 11, 22, 11, eye);
    img.FillRect(26, 11, 27, 11, eye);
    if (toggle) img.Set(21, 10, eye), img.Set(27, 10, eye);
    img.Outline(kOutline);
    return img;
}

// The rolling rock: a round boulder filling the box; `turn` rotates its marks.
Img Rock(double turn, bool angry) {
    Img img(48, 48);
    // The centre plus the radius gives 47, so the lowest rock pixels are on row 46 and the outline
    // has row 47.
    double cx = 24, cy = 25.5, r = 21.5;
    Color base = Rgb(142, 128, 110);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            double d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            // Light from the top-left, and a texture that turns with the rock.
            double light = 1.1 - (dx + dy) / (2.6 * r) * 0.6 - (d / r) * (d / r) * 0.25;
            double ang = std::atan2(dy, dx) + turn;
            // u and v run from -21.5 to 21.5; adding 40 below keeps the noise coordinates
            // positive.
            double u = std::cos(ang) * d, v = std::sin(ang) * d;
            double n = Noise(u + 40, v + 40, 5, 77) * 0.3 + Noise(u + 40, v + 40, 2, 78) * 0.1;
            img.Set(x, y, Scale(base, light * (0.78 + n)));
        }
    // Cracks that turn with the rock.
    for (int k = 0; k < 3; ++k) {
        // 2.1 radians is about 120 degrees, which spreads the three cracks almost evenly.
        double a = turn + k * 2.1;
        for (double s = 4; s < 17; s += 0.7) {
            // Sideways offset, applied at right angles to the crack. With s below 17 the cracks
            // end well inside the radius of 21.5.
            double wob = std::sin(s * 0.9 + k) * 1.6;
            int x = int(cx + std::cos(a) * s - std::sin(a) * wob),
                y = int(cy + std::sin(a) * s + std::cos(a) * wob);
            img.Set(x, y, Rgb(70, 60, 50));
        }
    }
    // The face has fixed coordinates and ignores turn, so it stays level while the marks shift
    // between the two halting frames.
    if (angry) {
        // Halting: it glares.
        img.FillRect(14, 20, 19, 22, Rgb(30, 20, 16));
        img.FillRect(28, 20, 33, 22, Rgb(30, 20, 16));
        img.FillRect(15, 21, 18, 21, Rgb(255, 120, 40));
        img.FillRect(29, 21, 32, 21, Rgb(255, 120, 40));
        img.Line(13, 17, 19, 19, Rgb(40, 30, 24));
        img.Line(34, 17, 28, 19, Rgb(40, 30, 24));
    }
    img.Outline(kOutline);
    return img;
}

// The pony, facing left. pose 0 hopping (legs stretched), 1 landing (legs gathered).
Img Pony(int pose) {
    Img img(48, 48);
    Color coat = Rgb(200, 150, 90), coatLo = Rgb(150, 104, 60), mane = Rgb(70, 40, 30),
          hoof = Rgb(50, 36, 30);
    // Height of the body centre, from which the head, mane and tail are placed. Hopping lifts it
    // four rows, and the near hooves end at 24 + 16 = 40, clear of the ground; landing fixes all
    // four at 45.
    double by = pose == 0 ? 24 : 28;
    auto leg = [&](double x0, double y0, double x1, double y1, Color c) {
        img.Capsule(x0, y0, x1, y1, 2.2, c);
        img.Disc(x1, y1 + 0.5, 2.3, hoof);
    };
    if (pose == 0) {
        // The far legs go first in the darker coat, so the near legs and then the body overlap
        // them.
        leg(15, by + 4, 6, by + 14, coatLo);
        leg(33, by + 4, 43, by + 13, coatLo);
        leg(18, by + 4, 10, by + 16, coat);
        leg(30, by + 4, 38, by + 16, coat);
    } else {
        leg(15, by + 4, 13, 45, coatLo);
        leg(33, by + 4, 35, 45, coatLo);
        leg(18, by + 4, 17, 45, coat);
        leg(30, by + 4, 31, 45, coat);
    }
    img.Ellipse(24, by, 13, 7.5, coat);                            // body
    img.Capsule(13, by - 2, 9, by - 12, 4.0, coat);                // neck
    img.Capsule(9, by - 13, 3, by - 9, 3.6, coat);                 // head
    img.Disc(3, by - 8.5, 2.6, coatLo);                            // muzzle
    img.Poly({{8, by - 18}, {10, by - 22}, {11, by - 16}}, coat);  // ear
    img.Capsule(12, by - 16, 17, by - 4, 2.0, mane);
    img.Capsule(36, by - 3, 44, by + 6 + (pose ? 4 : 0), 2.0, mane);  // tail
    img.Ellipse(24, by + 3, 9, 3, Mix(coat, Rgb(255, 230, 190), 0.3));
    img.Set(6, by - 13, Rgb(255, 40, 30));
    img.Set(7, by - 13, Rgb(255, 40, 30));
    img.Set(6, by - 14, Rgb(255, 160, 120));
    img.Outline(kOutline);
    return img;
}

Img PonyClimb(int toggle) {
    Img img(48, 48);
    Color coat = Rgb(200, 150, 90), coatLo = Rgb(150, 104, 60), mane = Rgb(70, 40, 30),
          hoof = Rgb(50, 36, 30);
    // Works like MummyClimb: toggle 1 lifts the body two rows and raises the left fore and hind
    // legs, toggle 0 raises the right ones. The hind legs precede the body, which hides their
    // tops; the forelegs lie over it.
    double up = toggle ? 2 : 0;
    img.Capsule(19, 34 - up, 18, 45 - (toggle ? 3 : 0), 2.4, coatLo),
        img.Disc(18, 45.5 - (toggle ? 3 : 0), 2.3, hoof);
    img.Capsule(29, 34 - up, 30, 45 - (toggle ? 0 : 3), 2.4, coatLo),
        img.Disc(30, 45.5 - (toggle ? 0 : 3), 2.3, hoof);
    img.Ellipse(24, 28 - up, 8, 10, coat);
    img.Capsule(19, 22 - up, 10, toggle ? 10 : 14, 2.3, coat), img.Disc(10, toggle ? 9 : 13, 2.3, hoof);
    img.Capsule(29, 22 - up, 38, toggle ? 14 : 10, 2.3, coat), img.Disc(38, toggle ? 13 : 9, 2.3, hoof);
    img.Disc(24, 13 - up, 5.5, coat);
    img.Poly({{19, 10 - up}, {18, 3 - up}, {22, 8 - up}}, coat);
    img.Poly({{29, 10 - up}, {30, 3 - up}, {26, 8 - up}}, coat);
    img.Capsule(24, 8 - up, 24, 20 - up, 1.8, mane);
    img.Capsule(24, 36 - up, 24, 42 - up, 1.6, mane);
    img.Outline(kOutline);
    return img;
}

// Killed: the body breaks into falling dust. stage 0 or 1.
Img Crumbling(int stage) {
    Img img(48, 48);
    for (int i = 0; i < 70; ++i) {
        // The hashes depend on the grain number and not on stage, so each grain keeps its column
        // and starting height, and stage 1 shows the same grains lower and smaller.
        double x = 8 + Hash(i, 1, 91) * 32, y0 = 6 + Hash(i, 2, 91) * 36;
        double y = y0 + stage * (4 + Hash(i, 3, 91) * 6);
        double r = 1.0 + Hash(i, 4, 91) * (stage ? 1.6 : 2.6);
        // Grains that would fall through the floor are scattered just above row 46, so they settle
        // as a heap and not as a flat line.
        if (y > 46) y = 46 - Hash(i, 5, 91) * 2;
        Color c = Mix(Rgb(220, 200, 160), Rgb(140, 120, 96), Hash(i, 6, 91));
        img.Disc(x, y, r, c);
    }
    img.Ellipse(24, 45, 16, 2.5, Rgb(170, 150, 116));
    return img;
}

// Appearing: a whirl of sand gathering into a glowing shape.
Img Appearing(int toggle) {
    Img img(48, 48);
    // A pale ghostly figure in the middle of the whirl.
    img.Ellipse(24, 26, 9, 15, Rgb(120, 104, 150));
    img.Ellipse(24, 26, 6, 12, Rgb(170, 150, 200));
    img.Ellipse(24, 24, 3, 8, Rgb(230, 220, 255));
    // Sand bands sweeping round it: the back ones behind, the front ones over.
    for (int band = 0; band < 5; ++band) {
        double y = 10 + band * 8, w = 10 + band * 2.2;
        for (int i = 0; i < 26; ++i) {
            // 26 steps of 0.24 make almost a full turn. The toggle adds 1.2, exactly five steps,
            // so a grain moves to where the fifth one after it was.
            double a = i * 0.24 + toggle * 1.2 + band * 0.9;
            double x = 24 + std::cos(a) * w, yy = y + std::sin(a) * 2.5;
            // y grows downward, so a positive sine is the lower, nearer half of the ring and gets
            // the lighter sand.
            bool front = std::sin(a) > 0;
            double r = 1.1 + 0.5 * std::sin(i * 0.24 * 3.14159 / 3);
            img.Disc(x, yy, r, front ? Rgb(236, 212, 150) : Rgb(150, 122, 84));
        }
    }
    for (int i = 0; i < 6; ++i) {
        // The toggle is part of the hash input, so the sparkles jump to new places between the two
        // frames.
        int x = int(8 + Hash(i, toggle, 5) * 32), y = int(4 + Hash(toggle, i, 6) * 36);
        Color c = Rgb(255, 250, 210);
        img.Set(x, y, c), img.Set(x - 1, y, c), img.Set(x + 1, y, c), img.Set(x, y - 1, c),
            img.Set(x, y + 1, c);
    }
    img.Ellipse(24, 45.5, 14, 2.2, Rgb(196, 170, 120));
    img.Outline(kOutline);
    return img;
}

}  // namespace

// Frame numbers are positions in the sheet, so reordering cases changes which picture sits in
// which cell. In paired cases, subtracting the first number gives the toggle: frame 9 is the
// hunter's toggle 1, mirrored.
Img EnemyFrame(int f) {
    switch (f) {
        case 0:
        case 1: return MummyWalk(kMummy, f);
        case 2:
        case 3: return MummyWalk(kMummy, f - 2).Mirrored();
        case 4:
        case 5: return MummyClimb(kMummy, f - 4);
        case 6:
        case 7: return MummyWalk(kHunter, f - 6);
        case 8:
        case 9: return MummyWalk(kHunter, f - 8).Mirrored();
        case 10:
        case 11: return MummyClimb(kHunter, f - 10);
        case 12: return Rock(0, false);
        case 13: return Rock(-0.8, false);
        // The pony's pairs run in opposite orders: landing then hopping when facing left, hopping
        // then landing when mirrored.
        case 14: return Pony(1);
        case 15: return Pony(0);
        case 16: return Pony(0).Mirrored();
        case 17: return Pony(1).Mirrored();
        case 18:
        case 19: return PonyClimb(f - 18);
        case 20:
        case 21: return Crumbling(f - 20);
        case 22:
        case 23: return MummyStand(kMummy, f - 22);
        case 24:
        case 25: return MummyStand(kHunter, f - 24);
        case 26: return Rock(0, true);
        case 27: return Rock(0.08, true);
        // Meant for 28 and 29, but any other unlisted number lands here too. A new frame needs its
        // own case above.
        default: return Appearing(f - 28);
    }
}

Img MakeEnemies(const Library&) {
    // The count of 30 must agree with the loop below and with the cases in EnemyFrame.
    Sheet s(48, 48, 6, 30);
    for (int f = 0; f < 30; ++f) s.Put(f, EnemyFrame(f));
    return s.image();
}

}  // namespace picgen
