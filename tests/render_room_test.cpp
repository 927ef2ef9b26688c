// Room drawing: block frames by code and theme, the cells that push stones
// and stopped rocks cover, the coffins, the exit door, the statues and the
// pulsing colours, with the play viewport and origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gfx.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "render/play_frame.h"
#include "render/room.h"
#include "shell/shell_globals.h"
#include "stage/stage.h"
#include "support/headless.h"
#include "support/marked_sheets.h"
#include "support/play_sheets.h"
#include "support/stage_model.h"

namespace {

using testsupport::Mark;
using testsupport::Marks;
using testsupport::PixelAt;
using namespace BlockCode;

using enum testsupport::PlaySheet;

class RoomDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::StartHeadless();
        AllocateGlobalArrays();
        testsupport::ClearStageModel();
        testsupport::UseMarkedRoomSheets();
        RoomX = 1, roomy = 2;
        Rooms(1, 2) = 1;
        Worldtheme = 0, BackGround = 0;
        *Exitdoor = bbExitDoors{};
        redvalue = greenvalue = Statusred = 0;
        reddisp = greendisp = 5, Statusdisp = 3;
        plat::ResetDrawState();
        Clear();
    }
    static void Clear() {
        plat::SetOrigin(0, 0);
        plat::SetViewport(0, 0, 800, 600);
        plat::SetClsColor(0, 0, 0);
        plat::Cls();
        plat::SetViewport(16, 0, 768, 600);
        plat::SetOrigin(16, 0);
    }
    static void Cell(int c, int r, int code) { SetRoomCell(RoomX, roomy, c, r, code); }
    static void Blocks() { RenderBlocks(RoomX * 32, roomy * 24, Worldtheme); }
};

TEST_F(RoomDrawing, GridFramesByCodeAndTheme) {
    // Codes 1..4 and the three that draw nothing, one cell apart.
    const int codes[] = {BlockHard, BlockDig, BlockLadder, BlockTrapLadder, BlockStone, BlockLadderRight, 57};
    for (int i = 0; i < 7; ++i) Cell(2 * i, 5, codes[i]);
    // Theme 7 and above from a file draw as the last theme, 6.
    const struct { int theme, drawn; } cases[] = {{0, 0}, {1, 1}, {3, 3}, {5, 5}, {6, 6}, {7, 6}, {255, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theme);
        Clear();
        RenderBlocks(RoomX * 32, roomy * 24, c.theme);
        int t = c.drawn;
        EXPECT_EQ(Marks(), (std::vector<Mark>{{0, 120, kBricks, 3 * t},
                                              {48, 120, kBricks, 3 * t + 1},
                                              {96, 120, kBricks, 3 * t + 2},
                                              {144, 120, kBricks, 18}}));
    }
}

TEST_F(RoomDrawing, GridReadsOnlyTheGivenRoomAndCoversEveryCell) {
    // The corners of the room, and cells just outside it in the neighbours.
    Cell(0, 0, BlockHard);
    Cell(31, 23, BlockDig);
    Cell(32, 0, BlockHard);  // room 2, 2
    Cell(0, 24, BlockHard);  // room 1, 3
    Cell(-1, 0, BlockHard);  // room 0, 2
    Blocks();
    EXPECT_EQ(Marks(), (std::vector<Mark>{{0, 0, kBricks, 0}, {744, 552, kBricks, 1}}));
}

TEST_F(RoomDrawing, PushStoneShowsTheLaddersUnderItsRightColumn) {
    auto stone = [](int x, int y, int rx, int ry, int b1, int b2, int b3, int b4) {
        Trap = bbTraps::New();
        Trap->kind = TrapKind::PushStone, Trap->X = x, Trap->Y = y, Trap->RoomX = rx, Trap->roomy = ry;
        Trap->Block1 = b1, Trap->Block2 = b2, Trap->Block3 = b3, Trap->Block4 = b4;
    };
    Worldtheme = 2;
    stone(4, 6, 1, 2, BlockLadder, BlockLadder, BlockTrapLadder, BlockTrapLadder);
    stone(10, 6, 1, 2, BlockTrapLadder, BlockEmpty, BlockLadder, BlockLadder);
    stone(4, 6, 0, 2, BlockLadder, BlockLadder, BlockLadder, BlockLadder);  // another room
    // A wall trap with the same saved cells draws nothing of them.
    Trap = bbTraps::New();
    Trap->kind = TrapKind::WallTrap, Trap->X = 20, Trap->Y = 6, Trap->RoomX = 1, Trap->roomy = 2;
    Trap->Block2 = Trap->Block4 = BlockLadder;
    Blocks();
    EXPECT_EQ(Marks(),
              (std::vector<Mark>{{120, 144, kBricks, 8}, {120, 168, kBricks, 18}, {264, 168, kBricks, 8}}));
}

TEST_F(RoomDrawing, CoffinsStayInTheOriginRoomAndStoppedRocksShowTheirLadders) {
    auto enemy = [](int kind, int state, int rx, int ry) {
        Enemy = bbEnemies::New();
        Enemy->kind = kind, Enemy->State = state, Enemy->RoomX = rx, Enemy->roomy = ry;
        Enemy->OriginRoomX = 1, Enemy->OriginRoomY = 2;
        return Enemy;
    };
    // A hunter mummy that walked off into another room: its coffin stays.
    auto m = enemy(EnemyKind::HunterMummy, EnemyState::Moving, 3, 3);
    m->CoffineX = 48, m->CoffineY = 96, m->CoffineCounter = 2;
    auto m2 = enemy(EnemyKind::Mummy, EnemyState::Spawning, 1, 2);
    m2->CoffineX = 480, m2->CoffineY = 24, m2->CoffineCounter = 1;
    m2->OriginRoomX = 0;  // comes from another room: no coffin here
    // A stopped rock at local (240, 288): all four saved ladder cells.
    auto r = enemy(EnemyKind::RockRoll, EnemyState::Stopped, 1, 2);
    r->x = 240 + 768, r->y = 288 + 2 * 576;
    r->Block1 = BlockLadder, r->Block2 = BlockTrapLadder, r->Block3 = BlockTrapLadder,
    r->Block4 = BlockLadder;
    // A rolling one draws nothing of what it would hold.
    auto r2 = enemy(EnemyKind::RockRoll, EnemyState::Moving, 1, 2);
    r2->x = 480 + 768, r2->y = 288 + 2 * 576, r2->Block1 = BlockLadder;
    // The coffin is drawn first and the grid over it.
    Cell(2, 4, BlockHard);
    Blocks();
    EXPECT_EQ(Marks(), (std::vector<Mark>{{48, 96, kBricks, 0},
                                          {240, 288, kBricks, 2},
                                          {264, 288, kBricks, 18},
                                          {240, 312, kBricks, 18},
                                          {264, 312, kBricks, 2}}));
    Clear();
    Stage.Clear();
    Blocks();
    EXPECT_EQ(Marks()[0], (Mark{48, 96, kDoors, 29}));
}

TEST_F(RoomDrawing, ExitDoorOnlyInItsRoomAndWhenPresent) {
    Exitdoor->x = 5, Exitdoor->y = 3, Exitdoor->Frame = 7, Exitdoor->RoomX = 1, Exitdoor->roomy = 2;
    RenderExitDoor();
    EXPECT_TRUE(Marks().empty()) << "ExitAbsent draws no door";
    Exitdoor->State = ExitDoorState::ExitClosed;
    RenderExitDoor();
    EXPECT_EQ(Marks(), (std::vector<Mark>{{120, 72, kXDoor, 7}}));
    Clear();
    Exitdoor->roomy = 1;
    RenderExitDoor();
    EXPECT_TRUE(Marks().empty());
}

TEST_F(RoomDrawing, BackdropPulsesAndTheBackgroundTiles) {
    // The colour shows where the background is transparent: everywhere but
    // the markers. Its components run 5, 10 .. 255, 250 .. 0, 5 ..
    std::vector<int> seen;
    for (int i = 0; i < 104; ++i) {
        RenderBack();
        seen.push_back(int(PixelAt(1, 1) >> 16));
        EXPECT_EQ(PixelAt(1, 1), (uint32_t(redvalue) << 16) | (uint32_t(greenvalue) << 8) | 100u);
    }
    EXPECT_EQ(seen[0], 5);
    EXPECT_EQ(seen[50], 255);
    EXPECT_EQ(seen[51], 250);
    EXPECT_EQ(seen[101], 0);
    EXPECT_EQ(seen[102], 5);
    // Tiles aligned to the origin; a background past the last draws the last.
    for (int bg : {4, 11, 12, 200}) {
        BackGround = bg;
        Clear();
        RenderBack();
        auto marks = Marks();
        ASSERT_FALSE(marks.empty());
        EXPECT_EQ(marks[0], (Mark{0, 0, kBack, std::min(bg, 11)}));
        EXPECT_EQ(marks[1], (Mark{192, 0, kBack, std::min(bg, 11)}));
    }
    // The side borders are outside the viewport.
    EXPECT_EQ(plat::Framebuffer()[300 * 800 + 5], 0u);
}

TEST_F(RoomDrawing, StatuesOverPulsingRedAndTheColourTheyLeave) {
    BackGround = 3;
    for (int f : {0, 1}) {
        Status = bbstatuses::New();
        Status->x = 2 + 10 * f, Status->y = 4, Status->Frame = f, Status->RoomX = 1, Status->roomy = 2;
    }
    Status = bbstatuses::New();
    Status->x = 20, Status->y = 4, Status->RoomX = 2, Status->roomy = 2;  // another room
    RenderDecoration();
    EXPECT_EQ(Marks(), (std::vector<Mark>{{48, 96, kStatues, 6}, {288, 96, kStatues, 7}}));
    // A background past the last takes the last one's pair.
    BackGround = 15;
    Clear();
    RenderDecoration();
    EXPECT_EQ(Marks(), (std::vector<Mark>{{48, 96, kStatues, 22}, {288, 96, kStatues, 23}}));
    BackGround = 3, Statusred = 0;
    Clear();
    RenderDecoration();
    // The red box at (24x + 21, 24y + 15), 60 x 58, under the picture.
    EXPECT_EQ(PixelAt(48 + 21, 96 + 15), 0x030000u);
    EXPECT_EQ(PixelAt(48 + 80, 96 + 72), 0x030000u);
    EXPECT_EQ(PixelAt(48 + 81, 96 + 72), 0u);
    EXPECT_EQ(PixelAt(48 + 80, 96 + 73), 0u);
    int r, g, b;
    plat::GetColor(r, g, b);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({3, 0, 0}));
    // Without statues in the room the pulse still steps and the colour stays.
    RoomX = 4;
    plat::SetColor(1, 2, 3);
    RenderDecoration();
    EXPECT_EQ(Statusred, 6);
    plat::GetColor(r, g, b);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({1, 2, 3}));
}

TEST_F(RoomDrawing, StatusPulseTurnsAtTheEnds) {
    std::vector<int> seen;
    for (int i = 0; i < 172; ++i) {
        RenderDecoration();
        seen.push_back(Statusred);
    }
    EXPECT_EQ(seen[0], 3);
    EXPECT_EQ(seen[84], 255);
    EXPECT_EQ(seen[85], 252);
    EXPECT_EQ(seen[169], 0);
    EXPECT_EQ(seen[170], 3);
}

}  // namespace
