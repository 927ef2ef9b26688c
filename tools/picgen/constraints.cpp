// The pixel rules that gameplay relies on, checked on the finished pictures so
// that a drawing change can never quietly alter collisions.
#include "constraints.h"

#include <sstream>

namespace picgen {

namespace {

// Numbers cells row by row, as Sheet does. The sheet must be at least cw wide, since cols is a
// divisor. A cell below the end of the sheet comes back transparent, so a sheet that is too short
// shows up as missing art.
Img CellOf(const Img& sheet, int cw, int ch, int k) {
    int cols = sheet.w() / cw;
    return sheet.Sub((k % cols) * cw, (k / cols) * ch, cw, ch);
}

// Corners are inclusive, and coordinates outside the picture count as transparent.
bool AnyOpaque(const Img& c, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (c.Opaque(x, y)) return true;
    return false;
}
// An area reaching outside the picture fails, because the pixels there read as transparent.
bool AllOpaque(const Img& c, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (!c.Opaque(x, y)) return false;
    return true;
}
bool AllClear(const Img& c, int x0, int y0, int x1, int y1) {
    return !AnyOpaque(c, x0, y0, x1, y1);
}

}  // namespace

// Each block checks one picture on its own, and a frame can add several lines. An empty result
// means that no rule was broken.
std::vector<std::string> CheckPictures(const std::map<std::string, Img>& pics) {
    std::vector<std::string> bad;
    auto fail = [&](const std::string& file, int frame, const std::string& what) {
        std::ostringstream s;
        s << file << " frame " << frame << ": " << what;
        bad.push_back(s.str());
    };
    // Records a missing picture and returns null, so its block is skipped while the others still
    // run. The pointer refers into pics and no pixels are copied.
    auto get = [&](const char* name) -> const Img* {
        auto it = pics.find(name);
        if (it == pics.end()) {
            bad.push_back(std::string(name) + ": missing");
            return nullptr;
        }
        return &it->second;
    };

    if (const Img* p = get("Player.png")) {
        // The frames that collisions use: each group's first picture.
        std::vector<bool> base(130, false);
        // Below 84, frames come in runs of four, and the first of each run is a base frame.
        for (int f = 0; f < 84; f += 4) base[f] = true;
        for (int f : {5, 6, 84, 88, 92, 96, 100, 104, 108, 112, 116, 120, 123, 124, 125, 126, 128})
            base[f] = true;
        for (int f = 0; f < 130; ++f) {
            Img c = CellOf(*p, 48, 72, f);
            // Every 12 frames hold two walking runs and one climbing run: frame 17 gives 5 / 4 = 1
            // and walks, frame 21 gives 9 / 4 = 2 and climbs.
            bool walking = f < 84 && (f % 12) / 4 < 2;
            bool climbing = f < 84 && !walking;
            if (f != 123 && !AnyOpaque(c, 0, 48, 47, 71)) fail("Player.png", f, "no legs in rows 48..71");
            // Frame 123 lies down, so it needs something in the lowest 12 rows and nothing in the
            // top 48. It is exempt from the legs and trunk rules.
            if (f == 123 && (!AnyOpaque(c, 0, 60, 47, 71) || AnyOpaque(c, 0, 0, 47, 47)))
                fail("Player.png", f, "not lying on the floor");
            // Climbing frames must touch the bottom row only in the first of their run; the frames
            // from 123 on are exempt.
            if ((walking || (climbing && f % 4 == 0) || (f >= 84 && f < 123)) && !AnyOpaque(c, 0, 71, 47, 71))
                fail("Player.png", f, "feet do not reach row 71");
            // Tools in hand may reach a little further than the body.
            if ((base[f] || walking) &&
                (AnyOpaque(c, 0, 0, 47, 11) || AnyOpaque(c, 0, 0, 0, 71) || AnyOpaque(c, 47, 0, 47, 71)))
                fail("Player.png", f, "picture outside columns 1..46, rows 12..71");
            // Doors are felt 12 px ahead: the leading side must reach the front columns.
            int facing = -1;
            // 0 is left and 1 is right; -1 skips both facing tests. Among the base frames from 84
            // to 112 the direction alternates, so 84 faces left and 88 faces right.
            if (walking)
                facing = (f % 12) / 4;
            else if (f >= 84 && f < 116 && base[f])
                facing = ((f - 84) / 4) % 2;
            if (facing == 0 && !AnyOpaque(c, 0, 24, 10, 71))
                fail("Player.png", f, "facing left but nothing in columns 0..10");
            if (facing == 1 && !AnyOpaque(c, 37, 24, 47, 71))
                fail("Player.png", f, "facing right but nothing in columns 37..47");
            // A solid trunk, so contact cells beside him are met wherever he stands.
            for (int y = 32; y <= 48 && f != 123; ++y)
                if (!AllOpaque(c, 23, y, 24, y) && !AllOpaque(c, 16, y, 19, y) &&
                    !AllOpaque(c, 28, y, 31, y)) {
                    // Each row from 32 to 48 needs one of the column spans 23..24, 16..19 or
                    // 28..31 filled, and different rows may use different spans.
                    fail("Player.png", f, "no solid trunk in rows 32..48");
                    // Stops at the first bad row, so a frame reports its trunk once.
                    break;
                }
        }
    }
    if (const Img* p = get("Items.png")) {
        Img c0 = CellOf(*p, 48, 48, 0);
        // Only a core is required: x 12..35 in rows 24..47 and the narrower x 14..33 in rows
        // 18..23. The outline can therefore be rounded within the larger box that the message
        // names.
        if (!AllOpaque(c0, 12, 24, 35, 47) || !AllOpaque(c0, 14, 18, 33, 23))
            fail("Items.png", 0, "the pickup shape is not a solid blob over x 10..37, y 14..47");
        // Tests the top, left and right margins only, since items may stand on the bottom row.
        for (int f = 0; f < 56; ++f)
            if (AnyOpaque(CellOf(*p, 48, 48, f), 0, 0, 47, 13) ||
                AnyOpaque(CellOf(*p, 48, 48, f), 0, 0, 9, 47) ||
                AnyOpaque(CellOf(*p, 48, 48, f), 38, 0, 47, 47))
                fail("Items.png", f, "item outside x 10..37, y 14..47");
        for (int f : {56, 57, 58, 59, 60, 61}) {
            Img c = CellOf(*p, 48, 48, f);
            // Limits the height but not the width, so flying art may span all 48 columns.
            if (AnyOpaque(c, 0, 0, 47, 11) || AnyOpaque(c, 0, 37, 47, 47))
                fail("Items.png", f, "flying art outside rows 12..36");
            if (!AnyOpaque(c, 0, 20, 47, 28)) fail("Items.png", f, "flying art misses the middle rows");
        }
        Img ptr = CellOf(*p, 48, 48, 62);
        // The tip pixel itself must be opaque, and opaque pixels are accepted up to column 20 and
        // row 28.
        if (!ptr.Opaque(0, 0) || AnyOpaque(ptr, 21, 0, 47, 47) || AnyOpaque(ptr, 0, 29, 47, 47))
            fail("Items.png", 62, "pointer not within 20 x 28 with its tip at (0, 0)");
        if (!AllOpaque(CellOf(*p, 48, 48, 63), 0, 0, 47, 47))
            fail("Items.png", 63, "push stone not fully opaque");
    }
    if (const Img* p = get("Bricks.png")) {
        for (int f = 0; f < 21; ++f) {
            Img c = CellOf(*p, 48, 24, f);
            // Up to frame 17 the groups are two bricks and then a ladder, so 7 is a brick and 8 a
            // ladder. After that, 19 is a brick, while 18 and 20 are ladders.
            bool brick = (f < 18 && f % 3 != 2) || f == 19;
            if (brick && (!AllOpaque(c, 0, 0, 23, 23) || !AllClear(c, 24, 0, 47, 23)))
                fail("Bricks.png", f, "brick not opaque in x 0..23 and clear in x 24..47");
            // A ladder must reach into the right half and have at least one hole within x 8..39.
            if (!brick && (!AnyOpaque(c, 24, 0, 47, 23) || AllOpaque(c, 8, 0, 39, 23)))
                fail("Bricks.png", f, "ladder not two cells wide or not see-through");
        }
    }
    if (const Img* p = get("XDoor.png")) {
        if (!AllOpaque(CellOf(*p, 96, 96, 0), 22, 24, 73, 95))
            fail("XDoor.png", 0, "doorway not opaque over x 22..73, y 24..95");
        for (int f = 1; f <= 16; ++f)
            if (!AllOpaque(CellOf(*p, 96, 96, f), 0, 0, 95, 23)) fail("XDoor.png", f, "top band not opaque");
        // Rows 24..40 must be solid, but 41..47 may have gaps, which leaves room for the crumbled
        // bottom edge of the strip.
        Img strip = CellOf(*p, 96, 96, 31);
        if (AnyOpaque(strip, 0, 0, 95, 23) || AnyOpaque(strip, 0, 48, 95, 95) ||
            !AllOpaque(strip, 0, 24, 95, 40))
            fail("XDoor.png", 31, "strip not only on rows 24..47");
    }
    if (const Img* p = get("Doors.png")) {
        for (int f = 0; f < 24; ++f) {
            Img c = CellOf(*p, 48, 96, f);
            // ph is the panel height in pixels. Frame 4 has h = 4 and ph = 72; frame 9 has h = 5
            // and ph = 96, which fills the cell and leaves no rows below to test.
            int h = 3 + (f / 4) % 3, ph = (h - 1) * 24;
            if (ph < 96 && AnyOpaque(c, 0, ph, 47, 95)) fail("Doors.png", f, "opaque below the panel");
            // Positions 0 and 3 of each group of four are the closed ones, right and left.
            // Positions 1 and 2 show the door turning and get only the test below the panel.
            if (f % 4 == 0 && (!AllOpaque(c, 24, 0, 47, ph - 1) || !AllClear(c, 0, 0, 23, 95)))
                fail("Doors.png", f, "closed panel not in the right column alone");
            if (f % 4 == 3 && (!AllOpaque(c, 0, 0, 23, ph - 1) || !AllClear(c, 24, 0, 47, 95)))
                fail("Doors.png", f, "closed panel not in the left column alone");
        }
        for (int f = 24; f < 30; ++f)
            if (AnyOpaque(CellOf(*p, 48, 96, f), 0, 72, 47, 95))
                fail("Doors.png", f, "coffin reaches the floor row");
    }
    if (const Img* p = get("Enemies.png")) {
        for (int f = 0; f < 28; ++f) {
            if (f == 20 || f == 21) continue;
            Img c = CellOf(*p, 48, 48, f);
            if (!AnyOpaque(c, 0, 18, 47, 30)) fail("Enemies.png", f, "no solid middle rows");
        }
        // The solid core alone isn't enough: some pixels must also come near the left, right and
        // top edges of the cell.
        for (int f : {12, 13, 26, 27})
            if (!AllOpaque(CellOf(*p, 48, 48, f), 14, 12, 33, 40) ||
                !AnyOpaque(CellOf(*p, 48, 48, f), 0, 6, 4, 44) ||
                !AnyOpaque(CellOf(*p, 48, 48, f), 43, 6, 47, 44) ||
                !AnyOpaque(CellOf(*p, 48, 48, f), 8, 0, 40, 4))
                fail("Enemies.png", f, "rock does not fill its box");
    }
    if (const Img* p = get("status.png")) {
        for (int f = 0; f < 24; ++f) {
            Img c = CellOf(*p, 96, 96, f);
            int holes = 0;
            // Counts the transparent pixels in the glow rectangle, which is 60 columns by 58 rows.
            for (int y = 15; y <= 72; ++y)
                for (int x = 21; x <= 80; ++x) holes += !c.Opaque(x, y);
            // A deliberate window: some glowing pixels, far from a whole box.
            if (holes == 0 || holes > 60 * 58 / 4) fail("status.png", f, "glow window missing or too large");
            // The window lies inside: no glow leaks along the rectangle's edges.
            if (!AllOpaque(c, 21, 15, 80, 17) || !AllOpaque(c, 21, 70, 80, 72) ||
                !AllOpaque(c, 21, 15, 23, 72) || !AllOpaque(c, 78, 15, 80, 72))
                fail("status.png", f, "glow shows at the edge of the glow rectangle");
        }
    }
    if (const Img* p = get("status.png")) {
        // The editor removes statues by the shapes of frames 0 and 1, whatever the background.
        for (int f = 2; f < 24; ++f) {
            // Compares with the first frame of the same variant: frame 7 with frame 1, frame 8
            // with frame 0. Only the opaque shape counts, not the colours.
            Img a = CellOf(*p, 96, 96, f), b = CellOf(*p, 96, 96, f % 2);
            for (int y = 0; y < 96; ++y)
                for (int x = 0; x < 96; ++x)
                    if (a.Opaque(x, y) != b.Opaque(x, y)) {
                        fail("status.png", f,
                             "silhouette differs from its variant in frame " + std::to_string(f % 2));
                        // Ends both loops, so a frame is reported once and not for each differing
                        // pixel.
                        y = x = 96;
                    }
        }
    }
    auto coverage = [](const Img& c) {
        int n = 0;
        for (int y = 0; y < c.h(); ++y)
            for (int x = 0; x < c.w(); ++x) n += c.Opaque(x, y);
        // The share of opaque pixels, from 0 to 1; the cell must not be empty.
        return double(n) / (c.w() * c.h());
    };
    if (const Img* p = get("HDigBlok.png"))
        for (int f = 0; f < 36; ++f) {
            double k = coverage(CellOf(*p, 24, 48, f));
            int stage = f % 3;
            // Stage 0 must stay at least three quarters full and stage 2 at most 40 percent. For
            // these 1152 pixels that is 864 or more, and 460 or fewer. Stage 1 only has to show
            // something.
            if ((stage == 0 && k < 0.75) || (stage == 2 && k > 0.4) || k == 0)
                fail("HDigBlok.png", f, "crumbling stage looks wrong");
        }
    if (const Img* p = get("VDigBlok.png"))
        for (int f = 0; f < 18; ++f) {
            double k = coverage(CellOf(*p, 48, 24, f));
            // The same limits as for HDigBlok.png, on cells turned to 48 x 24.
            int stage = f % 3;
            if ((stage == 0 && k < 0.75) || (stage == 2 && k > 0.4) || k == 0)
                fail("VDigBlok.png", f, "crumbling stage looks wrong");
        }
    if (const Img* p = get("map.png")) {
        for (int f = 0; f < 23; ++f) {
            Img c = CellOf(*p, 32, 32, f);
            bool brick = f < 18 && f % 3 != 2;
            if (brick &&
                (!AllOpaque(c, 0, 0, 15, 15) || AnyOpaque(c, 16, 0, 31, 31) || AnyOpaque(c, 0, 16, 31, 31)))
                fail("map.png", f, "brick tile not in the top-left 16 x 16 alone");
            // Frames other than bricks may use the full width, but only rows 0..15.
            if (!brick && AnyOpaque(c, 0, 16, 31, 31))
                fail("map.png", f, "tile reaches below its top 16 rows");
            if (f >= 19 && f <= 22) {
                // Frames 19 and 21 must fill the right half and leave the left empty; 20 and 22 do
                // the opposite.
                bool right = f == 19 || f == 21;
                if (!AllOpaque(c, right ? 16 : 0, 0, right ? 31 : 15, 15) ||
                    AnyOpaque(c, right ? 0 : 16, 0, right ? 15 : 31, 15))
                    fail("map.png", f, "door segment on the wrong half");
            }
        }
    }
    if (const Img* p = get("map2.png")) {
        Img strip = CellOf(*p, 64, 64, 1);
        // One opaque pixel in rows 16..31 is enough here, while the XDoor.png strip must be solid.
        if (AnyOpaque(strip, 0, 0, 63, 15) || AnyOpaque(strip, 0, 32, 63, 63) ||
            !AnyOpaque(strip, 0, 16, 63, 31))
            fail("map2.png", 1, "strip not only on rows 16..31");
    }
    if (const Img* p = get("Title.png")) {
        // Pixels outside the picture read as transparent, so a title smaller than 800 x 600 fails
        // as well.
        if (!AllOpaque(*p, 0, 0, 799, 599)) fail("Title.png", 0, "not fully opaque");
    }
    if (const Img* p = get("Flags.png")) {
        if (!AllOpaque(*p, 0, 0, 191, 47)) fail("Flags.png", 0, "flags not opaque");
    }
    if (const Img* p = get("buttons.png")) {
        if (!AllOpaque(CellOf(*p, 75, 75, 0), 0, 0, 74, 74))
            fail("buttons.png", 0, "highlighted face not opaque");
        // Keeps x 15..58, y 25..48 free in frame 2.
        if (AnyOpaque(CellOf(*p, 75, 75, 2), 15, 25, 58, 48))
            fail("buttons.png", 2, "badge covers the number band");
    }
    for (const char* font : {"optAlpha.png", "optAlpha2.png"})
        if (const Img* p = get(font)) {
            if (AnyOpaque(CellOf(*p, 16, 16, 0), 0, 0, 15, 15)) fail(font, 0, "space not transparent");
            Img orn = CellOf(*p, 16, 16, 6);
            // The first and last columns must match row by row, so that repeated ornaments meet
            // without a break. Each mismatched row adds its own line.
            for (int y = 0; y < 16; ++y)
                if (orn.Opaque(0, y) != orn.Opaque(15, y))
                    fail(font, 6, "ornament does not join its neighbour");
        }
    return bad;
}

}  // namespace picgen
