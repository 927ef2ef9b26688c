// The shared pictures of the assembled game folder: present under their exact
// names, cut into the cells the game loads, masked cleanly, and shaped so that
// the game's pixel collisions happen where play needs them.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx.h"
#include "pngread.h"

namespace {

const std::string kPics = std::string(GAME_DIR) + "/Pics";

struct Picture {
    const char* file;
    int cellW, cellH, cells;  // 0 x 0: one image of the whole picture
    int fixedW, fixedH;       // exact size when not 0
};

const Picture kCatalogue[] = {
    {"Flags.png", 0, 0, 1, 192, 48},    {"Back.png", 192, 96, 12, 0, 0},
    {"optAlpha.png", 16, 16, 59, 0, 0}, {"optAlpha2.png", 16, 16, 59, 0, 0},
    {"Items.png", 48, 48, 64, 0, 0},    {"BigLogo.png", 0, 0, 1, 0, 0},
    {"ScoreBar.png", 0, 0, 1, 768, 24}, {"buttons.png", 75, 75, 3, 0, 0},
    {"map.png", 32, 32, 36, 0, 0},      {"map2.png", 64, 64, 2, 0, 0},
    {"Player.png", 48, 72, 130, 0, 0},  {"Bricks.png", 48, 24, 21, 0, 0},
    {"Enemies.png", 48, 48, 30, 0, 0},  {"HDigBlok.png", 24, 48, 36, 0, 0},
    {"VDigBlok.png", 48, 24, 18, 0, 0}, {"XDoor.png", 96, 96, 32, 0, 0},
    {"Doors.png", 48, 96, 30, 0, 0},    {"status.png", 96, 96, 24, 0, 0},
    {"arrow.png", 32, 32, 10, 0, 0},    {"Title.png", 0, 0, 1, 800, 600},
};

// A decoded picture as RGBA.
struct Rgba {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    const uint8_t* At(int x, int y) const { return &px[(size_t(y) * w + x) * 4]; }
    bool Masked(int x, int y) const {
        const uint8_t* p = At(x, y);
        return p[3] == 0 || (p[0] == 255 && p[1] == 0 && p[2] == 255);
    }
};

bool Decode(const std::string& path, Rgba& out) {
    toolkit::RgbaPixels in;
    if (!toolkit::ReadRgbaPng(path, in)) return false;
    out.w = in.width;
    out.h = in.height;
    out.px = std::move(in.rgba);
    return true;
}

std::set<std::string> FolderEntries(const std::string& dir) {
    std::set<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

TEST(PictureCatalogue, EveryFileIsThereWithTheCatalogueSizes) {
    const std::set<std::string> names = FolderEntries(kPics);
    for (const Picture& p : kCatalogue) {
        SCOPED_TRACE(p.file);
        // The exact name, case included: the game asks for it so.
        ASSERT_TRUE(names.count(p.file)) << "missing in " << kPics;
        Rgba img;
        ASSERT_TRUE(Decode(kPics + "/" + p.file, img));
        if (p.fixedW) {
            EXPECT_EQ(img.w, p.fixedW);
            EXPECT_EQ(img.h, p.fixedH);
        }
        if (p.cellW) {
            EXPECT_EQ(img.w % p.cellW, 0);
            EXPECT_EQ(img.h % p.cellH, 0);
            EXPECT_GE((img.w / p.cellW) * (img.h / p.cellH), p.cells);
        }
    }
}

TEST(PictureCatalogue, SingleImagesFitWhereTheyAreDrawn) {
    Rgba logo;
    ASSERT_TRUE(Decode(kPics + "/BigLogo.png", logo));
    EXPECT_LE(logo.w, 550);
    EXPECT_LE(logo.h, 289);  // clear of the loading bar under it
}

// Transparency is the exact mask colour: no near-magenta fringes, no
// half-transparent pixels, and every cell holds a picture.
TEST(PictureCatalogue, MaskIsExactAndCellsAreNotEmpty) {
    for (const Picture& p : kCatalogue) {
        SCOPED_TRACE(p.file);
        Rgba img;
        ASSERT_TRUE(Decode(kPics + "/" + p.file, img));
        int fringe = 0, halfAlpha = 0;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                const uint8_t* c = img.At(x, y);
                if (c[3] != 0 && c[3] != 255) ++halfAlpha;
                bool exact = c[0] == 255 && c[1] == 0 && c[2] == 255;
                if (!exact && c[3] == 255 && c[0] > 200 && c[1] < 60 && c[2] > 200) ++fringe;
            }
        EXPECT_EQ(fringe, 0);
        EXPECT_EQ(halfAlpha, 0);
        int cw = p.cellW ? p.cellW : img.w, ch = p.cellH ? p.cellH : img.h, cols = img.w / cw;
        for (int k = 0; k < p.cells; ++k) {
            bool visible = false;
            for (int y = 0; y < ch && !visible; ++y)
                for (int x = 0; x < cw && !visible; ++x)
                    visible = !img.Masked((k % cols) * cw + x, (k / cols) * ch + y);
            bool space = std::string(p.file).rfind("optAlpha", 0) == 0 && k == 0;
            EXPECT_EQ(visible, !space) << "cell " << k;
        }
    }
}

// ---- Collisions through the game's own loader and pixel test.

struct Sheets {
    plat::ImageRef player, items, bricks, enemies, xdoor, doors, statues;
};

bool LoadSheets(Sheets& s) {
    plat::SetMaskColor(255, 0, 255);
    s.player = plat::LoadAnimImage(kPics + "/Player.png", 48, 72, 0, 130);
    s.items = plat::LoadAnimImage(kPics + "/Items.png", 48, 48, 0, 64);
    s.bricks = plat::LoadAnimImage(kPics + "/Bricks.png", 48, 24, 0, 21);
    s.enemies = plat::LoadAnimImage(kPics + "/Enemies.png", 48, 48, 0, 30);
    s.xdoor = plat::LoadAnimImage(kPics + "/XDoor.png", 96, 96, 0, 32);
    s.doors = plat::LoadAnimImage(kPics + "/Doors.png", 48, 96, 0, 30);
    s.statues = plat::LoadAnimImage(kPics + "/status.png", 96, 96, 0, 24);
    if (!s.player || !s.items || !s.bricks || !s.enemies || !s.xdoor || !s.doors || !s.statues) return false;
    plat::SetImageHandle(s.player, 0, 24);  // drawn 24 px above his box, as the game sets it
    return true;
}

class PictureCollisions : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!LoadSheets(s_)) GTEST_SKIP() << "the platform's picture loader is not available yet";
    }
    Sheets s_;
};

// The player's collision shapes: the base frames of walking by tool and facing.
std::vector<int> WalkingBase(int facing) {
    std::vector<int> f;
    for (int tool = 0; tool < 7; ++tool) f.push_back(tool * 12 + facing * 4);
    return f;
}
std::vector<int> StandingShapes() {
    std::vector<int> f = WalkingBase(0);
    for (int g : WalkingBase(1)) f.push_back(g);
    f.push_back(5);
    f.push_back(6);
    return f;
}

TEST_F(PictureCollisions, ItemIsTakenWhereItLiesAndNotFromTwoCellsAway) {
    const int c = 10, r = 12;  // item cell; the floor is row r + 2
    for (int f : StandingShapes())
        for (int dx : {-12, -6, 0, 6, 12}) {  // his middle within half a cell of the item's
            SCOPED_TRACE(testing::Message() << "frame " << f << " dx " << dx);
            EXPECT_TRUE(plat::ImagesCollide(s_.player, 24 * c + dx, 24 * r, f, s_.items, 24 * c, 24 * r, 0));
        }
    for (int f : StandingShapes()) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        EXPECT_FALSE(plat::ImagesCollide(s_.player, 24 * c + 48, 24 * r, f, s_.items, 24 * c, 24 * r, 0));
        EXPECT_FALSE(plat::ImagesCollide(s_.player, 24 * c - 48, 24 * r, f, s_.items, 24 * c, 24 * r, 0));
    }
}

TEST_F(PictureCollisions, OpenExitDoorLetsThePlayerInAtTheMiddle) {
    const int x = 12, y = 8;  // the door's top-left cell; its floor is row y + 4
    for (int f : StandingShapes())
        for (int dx : {22, 24, 26})
            for (int dy : {45, 48}) {
                SCOPED_TRACE(testing::Message() << "frame " << f << " at " << dx << "," << dy);
                EXPECT_TRUE(
                    plat::ImagesCollide(s_.player, 24 * x + dx, 24 * y + dy, f, s_.xdoor, 24 * x, 24 * y, 0));
            }
}

TEST_F(PictureCollisions, WallTrapAndVanishingLadderFeelThePlayerBesideTheirCell) {
    const int x = 15, y = 10;  // trigger cell, in the upper cell of a standing player
    for (int f : StandingShapes()) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        EXPECT_TRUE(plat::ImagesCollide(s_.player, 24 * x, 24 * y, f, s_.bricks, 24 * x, 24 * y, 1));
        // Standing one floor higher he is clear of it.
        EXPECT_FALSE(plat::ImagesCollide(s_.player, 24 * x, 24 * (y - 3), f, s_.bricks, 24 * x, 24 * y, 1));
    }
    // Climbing onto the vanishing ladder's top cell.
    for (int tool = 0; tool < 7; ++tool)
        for (int dy : {0, 12, 24}) {
            int f = tool * 12 + 8;
            SCOPED_TRACE(testing::Message() << "frame " << f << " dy " << dy);
            EXPECT_TRUE(plat::ImagesCollide(s_.player, 24 * x, 24 * y + dy, f, s_.bricks, 24 * x, 24 * y, 1));
        }
}

TEST_F(PictureCollisions, CollapsingFloorFeelsTheFeetOnItsStrip) {
    const int x = 8, y = 14;  // the row above the strip; the strip is row y + 1
    for (int f : StandingShapes())
        for (int px : {24 * x - 12, 24 * x, 24 * x + 24, 24 * x + 60}) {  // his middle over the strip
            SCOPED_TRACE(testing::Message() << "frame " << f << " x " << px);
            EXPECT_TRUE(plat::ImagesCollide(s_.player, px, 24 * y - 24, f, s_.xdoor, 24 * x, 24 * y, 1));
            // A floor higher up, he does not touch it.
            EXPECT_FALSE(plat::ImagesCollide(s_.player, px, 24 * y - 48, f, s_.xdoor, 24 * x, 24 * y, 1));
        }
}

// Doors are felt with the player's picture 12 px ahead, while his box stands
// 1 to 3 px inside the door's solid column.
TEST_F(PictureCollisions, DoorsAreFeltAheadAtEveryHeight) {
    const int x = 10, y = 6;
    for (int h = 3; h <= 5; ++h) {
        int floorY = 24 * (y + h - 1) - 48;  // the player's box top, standing on the floor under the door
        struct Case {
            int frame, facing;
        };
        const Case cases[] = {{4 * h - 12, 0}, {4 * h - 9, 1}, {4 * h, 0}, {4 * h + 3, 1}};
        for (const Case& c : cases)
            for (int f : WalkingBase(c.facing))
                for (int inside = 1; inside <= 3; ++inside) {
                    SCOPED_TRACE(testing::Message()
                                 << "height " << h << " door frame " << c.frame << " player " << f);
                    // Left-passed doors block column x + 1, right-passed ones column x.
                    int px = c.facing == 0 ? 24 * (x + 2) - inside : 24 * x - 48 + inside;
                    int ahead = c.facing == 0 ? -12 : 12;
                    EXPECT_TRUE(plat::ImagesCollide(s_.player, px + ahead, floorY, f, s_.doors, 24 * x,
                                                    24 * y, c.frame));
                    // Two cells back he feels nothing.
                    int far = c.facing == 0 ? px + 48 : px - 48;
                    EXPECT_FALSE(plat::ImagesCollide(s_.player, far + ahead, floorY, f, s_.doors, 24 * x,
                                                     24 * y, c.frame));
                }
    }
}

TEST_F(PictureCollisions, ThrownWeaponsAreCaughtAndHitEnemies) {
    for (int w : {56, 59}) {
        for (int f : StandingShapes()) {
            SCOPED_TRACE(testing::Message() << "weapon " << w << " player " << f);
            EXPECT_TRUE(plat::ImagesCollide(s_.player, 300, 200, f, s_.items, 300, 200, w));
        }
        // An enemy is hit when the weapon flies at its height, within 10 px.
        for (int e : {0, 2, 4, 6, 8, 10, 12, 14, 15, 16, 17, 18, 22, 24})
            for (int dy : {-10, 0, 10}) {
                SCOPED_TRACE(testing::Message() << "weapon " << w << " enemy " << e << " dy " << dy);
                EXPECT_TRUE(plat::ImagesCollide(s_.enemies, 400, 300, e, s_.items, 400, 300 + dy, w));
            }
    }
}

TEST_F(PictureCollisions, EditorPointerRemovesWhatLiesUnderIt) {
    const int x = 10, y = 8;
    // Items: the pointer in either lower cell of the item.
    for (int kind = 0; kind < 7; ++kind)
        for (int cx : {x, x + 1}) {
            SCOPED_TRACE(testing::Message() << "item kind " << kind << " cell " << cx);
            EXPECT_TRUE(
                plat::ImagesCollide(s_.items, 24 * cx, 24 * (y + 1), 62, s_.items, 24 * x, 24 * y, kind * 8));
        }
    // Enemies: the pointer in the lower right cell, on the body.
    for (int e : {22, 24, 26, 14}) {
        SCOPED_TRACE(testing::Message() << "enemy frame " << e);
        EXPECT_TRUE(
            plat::ImagesCollide(s_.items, 24 * (x + 1), 24 * (y + 1), 62, s_.enemies, 24 * x, 24 * y, e));
    }
    for (int st : {0, 1})
        for (int c = 1; c <= 2; ++c) {
            SCOPED_TRACE(testing::Message() << "statue " << st << " cell " << c);
            EXPECT_TRUE(plat::ImagesCollide(s_.items, 24 * (x + c), 24 * (y + 2), 62, s_.statues, 24 * x,
                                            24 * y, st));
        }
    // Far from anything the pointer removes nothing.
    EXPECT_FALSE(plat::ImagesCollide(s_.items, 24 * (x + 3), 24 * (y + 3), 62, s_.items, 24 * x, 24 * y, 0));
}

}  // namespace
