// The map screen: the preview's symbols and where they go, the marks shown
// only while CantFly is 0, the room chooser's click rules and the header.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "render/map.h"
#include "render/play_frame.h"
#include "render/room.h"
#include "shell/shell_globals.h"
#include "stage/stage.h"
#include "support/headless.h"
#include "support/marked_sheets.h"
#include "support/play_sheets.h"
#include "support/stage_model.h"

namespace {

namespace hl = plat::headless;
using testsupport::Mark;
using testsupport::Marks;
using testsupport::PixelAt;
using namespace BlockCode;

using enum testsupport::PlaySheet;

class MapScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::StartHeadless();
        AllocateGlobalArrays();
        testsupport::ClearStageModel();
        testsupport::UseMarkedMapSheets();
        for (int i = 0; i < Lang.Size(); ++i) Lang[i] = "";
        Worldtheme = 0, BackGround = 0, CantFly = 0, User = 0;
        Game->Stage = 0;
        *Exitdoor = bbExitDoors{};
        Exitdoor->RoomX = 5;  // out of the way unless a test places it
        Player->RoomX = 5;
        Rooms(2, 1) = 1, Rooms(3, 1) = 1;
        roomxx = 2, roomyy = 1;
        plat::ResetDrawState();
        plat::SetViewport(16, 0, 768, 600);
        plat::SetOrigin(16, 0);
        hl::QueueMouseMove(hl::FrameNumber(), 700, 10);  // over the header, away from the preview
    }
    // Symbols drawn in the preview (x 0..511, y 185..568).
    static std::vector<Mark> Preview() {
        std::vector<Mark> out;
        for (const Mark& m : Marks(kBack))
            if (m.x < 512 && m.y >= 185 && m.y < 569) out.push_back(m);
        return out;
    }
    static void Cell(int c, int r, int code) { SetRoomCell(roomxx, roomyy, c, r, code); }
};

// Drawing position of preview cell (c, r).
Mark At(int c, int r, int sheet, int frame) {
    return {16 * c, 185 + 16 * r, sheet, frame};
}

TEST_F(MapScreen, BlocksOfTheChosenRoomByTheme) {
    Worldtheme = 4;
    Cell(0, 0, BlockHard);
    Cell(2, 0, BlockDig);
    Cell(4, 0, BlockLadder);
    Cell(6, 0, BlockTrapLadder);
    Cell(8, 0, BlockStone);
    Cell(31, 23, BlockHard);
    SetRoomCell(3, 1, 0, 0, BlockHard);  // the room beside it
    DrawMap();
    EXPECT_EQ(Preview(), (std::vector<Mark>{At(0, 0, kMappy, 12), At(2, 0, kMappy, 13), At(4, 0, kMappy, 14),
                                            At(6, 0, kMappy, 18), At(31, 23, kMappy, 12)}));
    // A theme past the last draws with the last one.
    Worldtheme = 9;
    DrawMap();
    EXPECT_EQ(Preview()[0], At(0, 0, kMappy, 18));
}

TEST_F(MapScreen, RecordsAtTheirCellsAndEnemiesAtTheirStart) {
    auto addItem = [](int kind, int x, int y, int rx) {
        item = bbItems::New();
        item->kind = kind, item->X = x, item->Y = y, item->RoomX = rx, item->roomy = 1;
    };
    addItem(ItemKind::ItemGold, 3, 2, 2);
    addItem(ItemKind::ItemKnife, 5, 2, 2);
    addItem(ItemKind::ItemGold, 7, 2, 3);  // another room
    auto addTrap = [](int kind, int x, int y, int height) {
        Trap = bbTraps::New();
        Trap->kind = kind, Trap->X = x, Trap->Y = y, Trap->height = height, Trap->RoomX = 2, Trap->roomy = 1;
    };
    addTrap(TrapKind::FloorTrap, 1, 6, 0);
    addTrap(TrapKind::PushStone, 6, 6, 0);
    addTrap(TrapKind::LadderTrap, 9, 6, 4);
    addTrap(TrapKind::RevolvingDoorLeft, 12, 6, 3);
    addTrap(TrapKind::RevolvingDoorRight, 14, 6, 1);  // height 1: no segment
    addTrap(TrapKind::SwingDoorLeft, 16, 6, 2);
    addTrap(TrapKind::SwingDoorRight, 18, 6, 5);
    Exitdoor->x = 20, Exitdoor->y = 12, Exitdoor->RoomX = 2, Exitdoor->roomy = 1;  // drawn whatever its state
    Player->RoomX = 2, Player->roomy = 1, Player->X = 700;
    playerx = 24, playery = 20;
    Enemy = bbEnemies::New();
    Enemy->kind = EnemyKind::Pony, Enemy->OriginRoomX = 2, Enemy->OriginRoomY = 1;
    Enemy->CoffineX = 240, Enemy->CoffineY = 456;  // placed at cell (10, 20)
    Enemy->RoomX = 3, Enemy->x = 9999;             // where it is now does not matter
    Enemy = bbEnemies::New();
    Enemy->kind = EnemyKind::Mummy, Enemy->OriginRoomX = 3, Enemy->OriginRoomY = 1;
    DrawMap();
    std::vector<Mark> want = {At(3, 2, kMappy, 33),   At(5, 2, kMappy, 27),   At(1, 6, kMappy2, 1),
                              At(6, 6, kMappy, 34),   At(9, 6, kMappy, 18),   At(12, 6, kMappy, 19),
                              At(16, 6, kMappy, 21),  At(18, 6, kMappy, 22),  At(12, 7, kMappy, 19),
                              At(18, 7, kMappy, 22),  At(18, 8, kMappy, 22),  At(18, 9, kMappy, 22),
                              At(20, 12, kMappy2, 0), At(10, 20, kMappy, 26), At(24, 20, kMappy, 35)};
    std::sort(want.begin(), want.end(),
              [](const Mark& a, const Mark& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    EXPECT_EQ(Preview(), want);
}

TEST_F(MapScreen, LoneRightLadderCellsAndWallTrapsOnlyWhileCantFlyIsZero) {
    Cell(4, 3, BlockLadder);
    Cell(5, 3, BlockLadderRight);  // beside its ladder: no mark
    Cell(8, 3, BlockLadderRight);  // alone: red
    SetRoomCell(1, 1, 31, 5, BlockTrapLadder);
    Cell(0, 5, BlockLadderRight);  // its ladder is in the room to the left
    Cell(0, 6, BlockLadderRight);  // nothing to its left in the room beside
    Trap = bbTraps::New();
    Trap->kind = TrapKind::WallTrap, Trap->X = 20, Trap->Y = 10, Trap->height = 3, Trap->RoomX = 2,
    Trap->roomy = 1;
    DrawMap();
    EXPECT_EQ(PixelAt(16 * 8, 185 + 16 * 3), 0xFF0000u);
    EXPECT_EQ(PixelAt(16 * 8 + 15, 185 + 16 * 3 + 15), 0xFF0000u);
    EXPECT_NE(PixelAt(16 * 5, 185 + 16 * 3), 0xFF0000u);
    EXPECT_NE(PixelAt(0, 185 + 16 * 5), 0xFF0000u);
    EXPECT_EQ(PixelAt(0, 185 + 16 * 6), 0xFF0000u);
    // The wall's column: rows Y - height .. Y + 1.
    EXPECT_NE(PixelAt(16 * 20, 185 + 16 * 6 + 15), 0x0000FFu);
    EXPECT_EQ(PixelAt(16 * 20, 185 + 16 * 7), 0x0000FFu);
    EXPECT_EQ(PixelAt(16 * 20 + 15, 185 + 16 * 11 + 15), 0x0000FFu);
    EXPECT_NE(PixelAt(16 * 20, 185 + 16 * 12), 0x0000FFu);

    CantFly = 1;
    DrawMap();
    EXPECT_NE(PixelAt(16 * 8, 185 + 16 * 3), 0xFF0000u);
    EXPECT_NE(PixelAt(0, 185 + 16 * 6), 0xFF0000u);
    EXPECT_NE(PixelAt(16 * 20, 185 + 16 * 7), 0x0000FFu);
}

TEST_F(MapScreen, LeftEdgeOfTheStageAlwaysMarksALoneRightLadder) {
    Rooms(0, 1) = 1;
    roomxx = 0;
    Cell(0, 2, BlockLadderRight);
    DrawMap();
    EXPECT_EQ(PixelAt(0, 185 + 32), 0xFF0000u);
}

TEST_F(MapScreen, ClicksChooseOnlyExistingRoomsInsideTheChooser) {
    Rooms(0, 0) = 1, Rooms(5, 5) = 1;
    const struct {
        int x, y, wantX, wantY;
    } cases[] = {
        {521, 251, 0, 0},  // just inside the top-left
        {520, 260, 2, 1},  // on the left edge: nothing
        {530, 250, 2, 1},  // on the top edge: nothing
        {759, 489, 5, 5},  // just inside the bottom-right
        {760, 480, 2, 1},  // on the right edge: nothing
        {600, 490, 2, 1},  // on the bottom edge: nothing
        {559, 289, 0, 0},  // the line right of and below square (0, 0)
        {640, 260, 2, 1},  // room (3, 0) does not exist
        {655, 295, 3, 1},  // room (3, 1)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        roomxx = 2, roomyy = 1;
        long f = hl::FrameNumber();
        hl::QueueMouseMove(f, c.x, c.y);
        hl::QueueMouseDown(f, 1);
        hl::QueueMouseUp(f, 1);
        DrawMap();
        EXPECT_EQ(roomxx, c.wantX);
        EXPECT_EQ(roomyy, c.wantY);
    }
}

TEST_F(MapScreen, TheRedSquareFollowsAClickOneFrameLater) {
    auto red = [](int x, int y) { return PixelAt(520 + 40 * x + 5, 250 + 40 * y + 5) == 0xFF0000u; };
    long f = hl::FrameNumber();
    hl::QueueMouseMove(f, 655, 295);
    hl::QueueMouseDown(f, 1);
    hl::QueueMouseUp(f, 1);
    DrawMap();
    EXPECT_TRUE(red(2, 1));
    EXPECT_FALSE(red(3, 1));
    EXPECT_EQ(PixelAt(520 + 40 * 3 + 5, 250 + 40 + 5), 0x00FF00u);
    DrawMap();
    EXPECT_TRUE(red(3, 1));
    EXPECT_EQ(PixelAt(520 + 40 * 2 + 5, 250 + 40 + 5), 0x00FF00u);
    // A room that does not exist is an outline only.
    EXPECT_EQ(PixelAt(520, 250), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(520 + 5, 250 + 5), 0u);
    // The pointer is drawn at the mouse position in drawing coordinates.
    auto marks = Marks(kBack);
    EXPECT_NE(std::find(marks.begin(), marks.end(), Mark{655, 295, kItems, 62}), marks.end());
}

TEST_F(MapScreen, HeaderShowsTheStageNumberOrTheNameLine) {
    Lang[135] = "Stage";  // shown as written
    Lang[136] = "own";
    Game->Stage = 47;
    DrawMap();
    auto glyphs = [](int y) {
        std::vector<Mark> out;
        for (const Mark& m : Marks(kBack))
            if (m.y == y && (m.sheet == kFont1 || m.sheet == kFont2)) out.push_back(m);
        return out;
    };
    auto row = glyphs(65);
    ASSERT_EQ(row.size(), 3u);  // 't' has no glyph: its place stays blank
    EXPECT_EQ(row[0], (Mark{286, 65, kFont1, 'S' - 32}));
    EXPECT_EQ(row[1], (Mark{401, 65, kFont2, '4' - 32}));
    EXPECT_EQ(row[2], (Mark{417, 65, kFont2, '7' - 32}));
    User = 1;
    DrawMap();
    row = glyphs(65);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[1], (Mark{401, 65, kFont2, 'O' - 32}));
}

}  // namespace
