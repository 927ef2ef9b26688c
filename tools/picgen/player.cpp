// The player: an explorer in a sun helmet, drawn as a jointed puppet so that
// every pose of the sheet shares one body.
#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace picgen {

namespace {

constexpr double kPi = 3.14159265358979;
double Rad(double deg) {
    return deg * kPi / 180.0;
}

const Color kOutline = Rgb(28, 20, 16);
const Color kSkin = Rgb(232, 172, 120), kSkinLo = Rgb(190, 128, 86);
const Color kShirt = Rgb(64, 120, 190), kShirtLo = Rgb(40, 80, 140);
const Color kTrousers = Rgb(128, 92, 56), kTrousersLo = Rgb(90, 62, 38);
const Color kBoot = Rgb(70, 44, 28), kBootLo = Rgb(48, 30, 20);
const Color kHelmet = Rgb(232, 214, 160), kHelmetLo = Rgb(180, 160, 108);
const Color kScarf = Rgb(210, 52, 40);
const Color kBelt = Rgb(60, 40, 24), kBuckle = Rgb(240, 200, 80);
const Color kSteel = Rgb(200, 206, 214), kSteelLo = Rgb(120, 126, 136);
const Color kWood = Rgb(150, 98, 52), kWoodLo = Rgb(100, 62, 30);

enum Tool { kNone, kKnife, kStick, kDrill, kHammer, kPick, kShovel };

// A side-view pose, facing left (forward is toward x = 0). Angles are in
// degrees from straight down, positive meaning forward.
struct Pose {
    double hipX = 24, hipY = 50;
    double lean = 0;                     // torso lean forward
    double nearThigh = 0, nearKnee = 0;  // knee bend is added to the thigh angle (negative bends back)
    double farThigh = 0, farKnee = 0;
    double nearArm = 0, nearElbow = 0;
    double farArm = 0, farElbow = 0;
    Tool tool = kNone;
    double toolAngle = 0;  // direction the tool points, degrees from straight up, positive forward
    int toolPhase = 0;
    bool grounded = true;  // the lower boot stands on row 71
};

struct Vec {
    double x, y;
};
Vec Dir(double deg) {
    return {-std::sin(Rad(deg)), std::cos(Rad(deg))};
}
Vec Add(Vec a, Vec d, double len) {
    return {a.x + d.x * len, a.y + d.y * len};
}

void Limb(Img& img, Vec a, Vec b, double r, Color c) {
    img.Capsule(a.x, a.y, b.x, b.y, r, c);
}

// Draws the tool with its grip at the hand, pointing along `angle` (from up, positive forward).
void DrawTool(Img& img, Tool tool, Vec hand, double angle, int phase) {
    Vec up = {-std::sin(Rad(angle)), -std::cos(Rad(angle))};  // along the handle, away from the grip
    Vec side = {-up.y, up.x};
    auto at = [&](double along, double across) {
        return Vec{hand.x + up.x * along + side.x * across, hand.y + up.y * along + side.y * across};
    };
    switch (tool) {
        case kNone: break;
        case kKnife: {
            Vec g0 = at(-2, 0), g1 = at(2, 0), b0 = at(3, 0), b1 = at(11, 0);
            Limb(img, g0, g1, 1.4, kWoodLo);
            img.Capsule(at(2.5, -2.5).x, at(2.5, -2.5).y, at(2.5, 2.5).x, at(2.5, 2.5).y, 0.9, kBuckle);
            img.Poly({{at(3, -1.8).x, at(3, -1.8).y}, {at(3, 1.8).x, at(3, 1.8).y}, {b1.x, b1.y}}, kSteel);
            Limb(img, b0, at(9, 0.6), 0.5, Rgb(250, 250, 255));
            break;
        }
        case kStick: {
            // The curved throwing stick.
            for (int i = 0; i <= 10; ++i) {
                double t = i / 10.0;
                Vec p = at(-3 + 14 * t, 4 * std::sin(t * kPi) - 1);
                img.Disc(p.x, p.y, 1.7, i % 5 == 2 ? Rgb(230, 190, 70) : Rgb(176, 110, 50));
            }
            break;
        }
        case kDrill: {
            // A brace drill: crank handle at the grip, a long spiral bit ahead.
            Limb(img, at(-3, 0), at(3, 0), 1.8, kWood);
            Limb(img, at(3, 0), at(7, 0), 1.5, kSteelLo);
            for (int i = 0; i < 4; ++i) {
                Vec p = at(7 + i * 2, ((i + phase) % 2) ? 1.2 : -1.2);
                img.Disc(p.x, p.y, 1.3, kSteel);
            }
            Vec tip = at(15, 0);
            img.Disc(tip.x, tip.y, 1.0, Rgb(250, 250, 255));
            Limb(img, at(5, 0), at(5, -5), 1.0, kSteelLo);  // the crank
            break;
        }
        case kHammer: {
            Limb(img, at(-3, 0), at(9, 0), 1.3, kWood);
            Limb(img, at(9, -4), at(9, 4), 2.8, kSteelLo);
            Limb(img, at(9, -3.5), at(9, 3.5), 2.0, kSteel);
            break;
        }
        case kPick: {
            Limb(img, at(-3, 0), at(12, 0), 1.3, kWood);
            // Curved head, pointed both ways.
            Vec c0 = at(12, 0);
            img.Poly({{at(13.5, -1).x, at(13.5, -1).y},
                      {at(10.5, -9).x, at(10.5, -9).y},
                      {at(13, -2).x, at(13, -2).y},
                      {at(13, 2).x, at(13, 2).y},
                      {at(10.5, 9).x, at(10.5, 9).y},
                      {at(13.5, 1).x, at(13.5, 1).y}},
                     kSteel);
            img.Disc(c0.x, c0.y, 1.8, kSteelLo);
            break;
        }
        case kShovel: {
            Limb(img, at(-4, 0), at(9, 0), 1.2, kWood);
            Limb(img, at(-5, -2), at(-5, 2), 1.0, kWoodLo);  // grip bar
            img.Poly({{at(9, -3.8).x, at(9, -3.8).y},
                      {at(9, 3.8).x, at(9, 3.8).y},
                      {at(15, 3.2).x, at(15, 3.2).y},
                      {at(17, 0).x, at(17, 0).y},
                      {at(15, -3.2).x, at(15, -3.2).y}},
                     kSteel);
            Limb(img, at(10, -2), at(14, -2), 0.5, kSteelLo);
            break;
        }
    }
}

// Renders a side pose facing left into a 48 x 72 cell.
Img DrawSide(const Pose& p) {
    Img img(48, 72);
    Vec hip = {p.hipX, p.hipY};
    if (p.grounded) {
        // Lift or lower the whole body so that the lower ankle sits just above the floor.
        auto ankleY = [&](double thigh, double knee) {
            return Add(Add(hip, Dir(thigh), 9.5), Dir(thigh + knee), 9.0).y;
        };
        double low = std::max(ankleY(p.nearThigh, p.nearKnee), ankleY(p.farThigh, p.farKnee));
        hip.y += 68.2 - low;
    }
    Vec torsoDir = {-std::sin(Rad(p.lean)), -std::cos(Rad(p.lean))};
    Vec shoulder = Add(hip, torsoDir, 16);
    Vec neck = Add(shoulder, torsoDir, 3);
    Vec head = {neck.x - 1.5, neck.y - 4.5};

    auto leg = [&](double thigh, double knee, Color trousers, Color boot) {
        Vec k = Add(hip, Dir(thigh), 9.5);
        Vec a = Add(k, Dir(thigh + knee), 9.0);
        Limb(img, hip, k, 3.0, trousers);
        Limb(img, k, a, 2.6, trousers);
        // Boot: a heel at the ankle and the toe ahead, kept level.
        Limb(img, {a.x + 1, a.y}, {a.x - 4, a.y + 0.3}, 2.4, boot);
        img.FillRect(int(a.x - 5), int(a.y + 2), int(a.x + 2), int(a.y + 2), kBootLo);
    };
    auto arm = [&](double upper, double elbow, Color sleeve, Color skin, Vec* handOut) {
        Vec e = Add(shoulder, Dir(upper), 7.5);
        Vec h = Add(e, Dir(upper + elbow), 6.5);
        Limb(img, shoulder, e, 2.4, sleeve);
        Limb(img, e, h, 2.0, sleeve);
        img.Disc(h.x, h.y, 2.2, skin);
        if (handOut) *handOut = h;
    };

    arm(p.farArm, p.farElbow, kShirtLo, kSkinLo, nullptr);
    leg(p.farThigh, p.farKnee, kTrousersLo, kBootLo);
    // Torso: shirt with a belt and a backpack strap.
    Limb(img, hip, shoulder, 5.5, kShirt);
    Vec beltL = Add(hip, torsoDir, 1.0);
    img.Capsule(beltL.x - 5, beltL.y, beltL.x + 5, beltL.y, 1.2, kBelt);
    img.Set(int(beltL.x - 4), int(beltL.y), kBuckle);
    Vec pack = Add(Add(hip, torsoDir, 10), {1, 0}, 6);
    img.Ellipse(pack.x + 1, pack.y, 3.5, 6, Rgb(120, 100, 60));
    img.Ellipse(pack.x + 1.5, pack.y + 1, 2.0, 4, Rgb(96, 78, 44));
    leg(p.nearThigh, p.nearKnee, kTrousers, kBoot);
    // Head: face, scarf and sun helmet.
    img.Disc(head.x, head.y, 5.0, kSkin);
    img.Disc(head.x + 2.5, head.y + 1, 3.0, kSkinLo);  // the ear side in shadow
    img.Disc(head.x + 2, head.y + 0.5, 2.2, kSkin);
    img.Set(int(head.x - 3), int(head.y), kOutline);   // eye
    img.Set(int(head.x - 5), int(head.y + 1), kSkin);  // nose
    img.Set(int(head.x - 5), int(head.y + 2), kSkinLo);
    img.Capsule(neck.x - 3, neck.y + 1, neck.x + 3, neck.y + 1, 1.5, kScarf);
    img.Capsule(neck.x + 3, neck.y + 1, neck.x + 5, neck.y + 4, 1.0, kScarf);
    img.Ellipse(head.x + 0.5, head.y - 3.5, 6.0, 4.2, kHelmet);
    img.Capsule(head.x - 7, head.y - 1.5, head.x + 7.5, head.y - 1.5, 0.9, kHelmetLo);
    img.ClearRect(0, int(head.y - 1), 47, int(head.y - 1));  // keep the face under the brim
    img.Disc(head.x, head.y + 0.5, 4.6, kSkin);
    img.Set(int(head.x - 3), int(head.y), kOutline);
    img.Set(int(head.x - 5), int(head.y + 1), kSkin);
    img.Capsule(head.x - 7, head.y - 1.5, head.x + 7.5, head.y - 1.5, 0.9, kHelmetLo);
    img.Ellipse(head.x + 0.5, head.y - 4, 5.5, 3.6, kHelmet);
    img.Set(int(head.x - 1), int(head.y - 6), Rgb(255, 246, 210));
    img.FillRect(int(head.x - 4), int(head.y - 3), int(head.x + 5), int(head.y - 3),
                 Rgb(150, 110, 70));  // band
    Vec hand;
    arm(p.nearArm, p.nearElbow, kShirt, kSkin, &hand);
    if (p.tool != kNone) {
        DrawTool(img, p.tool, hand, p.toolAngle, p.toolPhase);
        img.Disc(hand.x, hand.y, 2.0, kSkin);
    }
    img.Outline(kOutline);
    return img;
}

// The back view on a ladder: arms up on the rails, legs on the rungs.
Img DrawClimb(int phase, Tool tool) {
    Img img(48, 72);
    bool alt = phase % 2 == 1;
    int lift = (phase == 1 || phase == 3) ? 2 : 0;
    double hipY = 50 - lift, shY = 33 - lift;
    // Legs, one higher than the other.
    auto leg = [&](double x, double footY) {
        img.Capsule(x, hipY, x + (x < 24 ? -1 : 1), footY - 4, 3.0, kTrousers);
        img.Capsule(x + (x < 24 ? -3 : 3), footY - 1, x + (x < 24 ? 1 : -1), footY - 1, 2.4, kBoot);
    };
    leg(20, alt ? 64 : 70);
    leg(28, alt ? 70 : 64);
    img.Capsule(24, hipY, 24, shY, 6.0, kShirt);
    img.Capsule(18, hipY - 1, 30, hipY - 1, 1.2, kBelt);
    // Backpack seen from behind.
    img.FillRect(19, int(shY + 2), 29, int(shY + 13), Rgb(120, 100, 60));
    img.Frame(19, int(shY + 2), 29, int(shY + 13), Rgb(90, 72, 40));
    img.FillRect(21, int(shY + 6), 27, int(shY + 6), Rgb(90, 72, 40));
    // Arms reaching up to the rails.
    double lh = alt ? 20 : 26, rh = alt ? 26 : 20;
    img.Capsule(19, shY, 9, lh + 4, 2.4, kShirt);
    img.Capsule(29, shY, 39, rh + 4, 2.4, kShirt);
    img.Disc(8, lh + 2, 2.3, kSkin);
    img.Disc(40, rh + 2, 2.3, kSkin);
    // Head from behind: helmet and neck.
    img.Disc(24, shY - 6, 5.0, kSkin);
    img.Capsule(20, shY - 1, 28, shY - 1, 1.5, kScarf);
    img.Ellipse(24, shY - 9, 6.5, 4.5, kHelmet);
    img.FillRect(16, int(shY - 7), 32, int(shY - 7), kHelmetLo);
    img.FillRect(18, int(shY - 9), 30, int(shY - 9), Rgb(150, 110, 70));
    // The carried tool hangs at the belt.
    if (tool != kNone) DrawTool(img, tool, {33, hipY + 1}, 160, 0);
    img.Outline(kOutline);
    return img;
}

}  // namespace

// Seen from behind, walking into the dark; phase 0 or 1 steps.
Img PlayerFromBehind(int phase) {
    Img img(48, 72);
    double hipY = 50, shY = 33;
    img.Capsule(20, hipY, 19, phase ? 66 : 68, 3.0, kTrousers);
    img.Capsule(28, hipY, 29, phase ? 68 : 66, 3.0, kTrousers);
    img.Capsule(16, phase ? 68 : 70, 21, phase ? 68 : 70, 2.4, kBoot);
    img.Capsule(27, phase ? 70 : 68, 32, phase ? 70 : 68, 2.4, kBoot);
    img.Capsule(24, hipY, 24, shY, 6.0, kShirt);
    img.Capsule(18, hipY - 1, 30, hipY - 1, 1.2, kBelt);
    img.Capsule(18, shY, 15, shY + 14, 2.4, kShirt);
    img.Capsule(30, shY, 33, shY + 14, 2.4, kShirt);
    img.Disc(15, shY + 16, 2.2, kSkin);
    img.Disc(33, shY + 16, 2.2, kSkin);
    img.FillRect(19, int(shY + 2), 29, int(shY + 13), Rgb(120, 100, 60));
    img.Frame(19, int(shY + 2), 29, int(shY + 13), Rgb(90, 72, 40));
    img.Disc(24, shY - 6, 5.0, kSkin);
    img.Capsule(20, shY - 1, 28, shY - 1, 1.5, kScarf);
    img.Ellipse(24, shY - 9, 6.5, 4.5, kHelmet);
    img.FillRect(16, int(shY - 7), 32, int(shY - 7), kHelmetLo);
    img.FillRect(18, int(shY - 9), 30, int(shY - 9), Rgb(150, 110, 70));
    img.Outline(kOutline);
    return img;
}

namespace {

// Walking phases, facing left; phase 0 is the still pose.
Pose Walk(int phase, Tool tool) {
    Pose p;
    p.tool = tool;
    static const double nearThigh[4] = {18, 28, 4, -18};
    static const double nearKnee[4] = {-2, -4, -24, -8};
    static const double farThigh[4] = {-16, -20, 6, 26};
    static const double farKnee[4] = {-6, -14, -22, -4};
    static const double bob[4] = {0, 1, 0, 1};
    p.nearThigh = nearThigh[phase];
    p.nearKnee = nearKnee[phase];
    p.farThigh = farThigh[phase];
    p.farKnee = farKnee[phase];
    p.hipY = 50 + bob[phase] - (phase == 2 ? 0.5 : 0);
    p.lean = 4;
    // Arms swing against the legs; the near hand is always held ahead.
    static const double nearArm[4] = {30, 10, 30, 46};
    static const double farArm[4] = {-14, 30, -4, -30};
    p.nearArm = nearArm[phase];
    p.nearElbow = 50;
    p.farArm = farArm[phase];
    p.farElbow = 30;
    switch (tool) {
        case kNone:
            p.nearArm = nearArm[phase] + 4;
            p.nearElbow = 56;
            break;
        case kKnife:
            p.nearElbow = 60;
            p.toolAngle = 80;
            break;
        case kStick:
            p.nearElbow = 55;
            p.toolAngle = 40;
            break;
        case kDrill:
            p.nearArm = 24;
            p.nearElbow = 66;
            p.toolAngle = 90;
            break;
        case kHammer:
            p.nearElbow = 45;
            p.toolAngle = 30;
            break;
        case kPick:
            p.nearArm = 20;
            p.nearElbow = 90;
            p.toolAngle = 15;
            break;
        case kShovel:
            p.nearArm = 34;
            p.nearElbow = 40;
            p.toolAngle = 130;
            break;
    }
    p.toolPhase = phase;
    return p;
}

// Work poses, facing left, phases 0..3.
Pose Work(Tool tool, int phase) {
    Pose p = Walk(0, tool);
    p.hipX = 26;
    p.nearThigh = 22;
    p.nearKnee = -6;
    p.farThigh = -18;
    p.farKnee = -4;
    p.toolPhase = phase;
    switch (tool) {
        case kDrill:  // pushed level against the wall, the bit turning
            p.lean = 10;
            p.nearArm = 60 + (phase % 2);
            p.nearElbow = 30;
            p.farArm = 55;
            p.farElbow = 30;
            p.toolAngle = 90;
            p.hipX = 26 - (phase % 2);
            break;
        case kHammer: {  // raised and struck against the wall ahead
            // Phase 0, the collision shape, is the blow itself.
            static const double arm[4] = {70, 110, 150, 110};
            static const double ang[4] = {80, 40, -10, 30};
            p.nearArm = arm[phase];
            p.nearElbow = 10;
            p.toolAngle = ang[phase];
            p.lean = phase == 0 ? 12 : 2;
            break;
        }
        case kPick: {  // swung down into the floor ahead
            static const double arm[4] = {60, 100, 160, 120};
            static const double ang[4] = {150, 90, -20, 40};
            p.nearArm = arm[phase];
            p.nearElbow = 10;
            p.farArm = arm[phase] - 10;
            p.farElbow = 10;
            p.toolAngle = ang[phase];
            p.lean = phase == 0 ? 22 : 6;
            break;
        }
        case kShovel: {  // blade into the floor, lifted, tipped
            static const double arm[4] = {40, 30, 60, 45};
            static const double ang[4] = {160, 150, 110, 140};
            p.nearArm = arm[phase];
            p.nearElbow = 30;
            p.farArm = arm[phase] - 20;
            p.farElbow = 40;
            p.toolAngle = ang[phase];
            p.lean = phase == 0 ? 20 : 12;
            break;
        }
        default: break;
    }
    return p;
}

// Dust thrown up by digging at (x, y).
void Dust(Img& img, double x, double y, int phase, Color c) {
    for (int i = 0; i < 4; ++i) {
        double a = (i * 90 + phase * 37) * kPi / 180;
        double r = 2 + ((i + phase) % 3);
        img.Disc(x + std::cos(a) * r, y + std::sin(a) * r * 0.6, 0.8, c);
    }
}

Img JumpFrame() {
    Pose p;
    p.grounded = false;
    p.hipY = 46;
    p.nearThigh = 70;
    p.nearKnee = -90;
    p.farThigh = 20;
    p.farKnee = -60;
    p.nearArm = 120;  // the leading arm reaches up and ahead
    p.nearElbow = 20;
    p.farArm = -40;  // the other swings back
    p.farElbow = 20;
    p.lean = 10;
    Img img = DrawSide(p);
    return img;
}

// Dying: he clutches his head and sinks, swaying.
Img DyingFrame(int phase) {
    Pose p;
    static const double sway[4] = {-4, 0, 4, 0};
    p.lean = sway[phase];
    p.hipY = 51 + (phase % 2);
    p.nearThigh = 24;
    p.nearKnee = -30;
    p.farThigh = -10;
    p.farKnee = -30;
    p.nearArm = 170;
    p.nearElbow = 30 + phase * 5;
    p.farArm = 160;
    p.farElbow = 40;
    Img img = DrawSide(p);
    // Stars circling the helmet.
    for (int i = 0; i < 3; ++i) {
        double a = (i * 120 + phase * 30) * kPi / 180;
        int x = int(24 + std::cos(a) * 10), y = int(15 + std::sin(a) * 2);
        Color c = Rgb(255, 230, 90);
        img.Set(x, y, c), img.Set(x - 1, y, c), img.Set(x + 1, y, c), img.Set(x, y - 1, c),
            img.Set(x, y + 1, c);
    }
    return img;
}

Img DeadFrame() {
    Img img(48, 72);
    // Lying flat on the floor, head to the left.
    img.Capsule(15, 66, 30, 66, 4.5, kShirt);
    img.Capsule(30, 66, 40, 68, 3.0, kTrousers);
    img.Capsule(30, 68, 40, 66, 2.6, kTrousersLo);
    img.Capsule(41, 62, 42, 69, 2.3, kBoot);
    img.Capsule(19, 62, 27, 59, 2.0, kShirt);
    img.Disc(10, 65, 4.8, kSkin);
    img.Set(8, 63, kOutline);
    img.Set(11, 63, kOutline);
    img.Ellipse(6, 62, 3.5, 5.5, kHelmet);  // helmet knocked back
    img.Capsule(12, 70, 27, 70, 1.0, Rgb(120, 40, 30));
    img.Outline(kOutline);
    return img;
}

Tool ToolOf(int t) {
    return Tool(t);
}

// Long tools held ahead may reach the picture's edge: the whole group of
// four pictures then steps back by the same amount so that column 0 stays free.
int LeftMost(const Img& img) {
    int minX = img.w();
    for (int y = 0; y < img.h(); ++y)
        for (int x = 0; x < img.w(); ++x)
            if (img.Opaque(x, y)) minX = std::min(minX, x);
    return minX;
}

Img Shifted(const Img& img, int dx) {
    if (dx <= 0) return img;
    Img moved(img.w(), img.h());
    moved.Blit(img, dx, 0);
    return moved;
}

template <typename PoseFn>
Img SideGroup(PoseFn poseOf, int phase) {
    int minX = 48;
    for (int k = 0; k < 4; ++k) minX = std::min(minX, LeftMost(DrawSide(poseOf(k))));
    return Shifted(DrawSide(poseOf(phase)), 1 - minX);
}

}  // namespace

Img PlayerFrame(int f) {
    if (f < 0) f = 0;
    if (f < 84) {
        int tool = f / 12, facing = (f % 12) / 4, phase = f % 4;
        if (facing == 2) return DrawClimb(phase, ToolOf(tool));
        auto walk = [&](int k) { return Walk(k, ToolOf(tool)); };
        if (facing == 0) return SideGroup(walk, phase);
        // Facing right: the mirror of facing left, with the still pose at phase 1.
        return SideGroup(walk, (phase + 3) % 4).Mirrored();
    }
    if (f < 116) {
        int k = (f - 84) / 8, right = ((f - 84) / 4) % 2, phase = f % 4;
        static const Tool tools[4] = {kDrill, kHammer, kPick, kShovel};
        Tool tool = tools[k];
        Img img = SideGroup([&](int k) { return Work(tool, k); }, phase);
        if (phase >= 1) {
            Color dust = Rgb(214, 190, 140);
            if (tool == kDrill || tool == kHammer)
                Dust(img, 3, 42, phase, dust);
            else
                Dust(img, 4, 66, phase, dust);
        }
        return right ? img.Mirrored() : img;
    }
    if (f < 123) return PlayerFrame((f - 116) % 2 == 0 ? 0 : 5);  // spare cells: standing poses
    if (f == 123) return DeadFrame();
    if (f == 124) return JumpFrame();
    if (f == 125) return JumpFrame().Mirrored();
    return DyingFrame((f - 126) % 4);
}

Img MakePlayer(const Library&) {
    Sheet s(48, 72, 12, 130);
    for (int f = 0; f < 130; ++f) s.Put(f, PlayerFrame(f));
    return s.image();
}

}  // namespace picgen
