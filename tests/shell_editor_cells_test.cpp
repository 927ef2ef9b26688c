// The level editor's cell rules: placement of objects, traps with their
// cells, removal by right click, and block painting.
#include <vector>

#include "support/editor_fixture.h"

namespace editor_test {
namespace {

// --- Placement ---------------------------------------------------------------

TEST_F(EditorTest, ItemClicksLandInThePointersCellInsideTheArea) {
    struct Case {
        int x, y;
        bool placed;
        int col, row;
    };
    // Accepted clicks run from 9 to 755 across and from 9 to 509 down, and the rows test both
    // sides of these limits. The cell is the pointer divided by 24: 755 / 24 gives column 31 and
    // 509 / 24 gives row 21.
    const Case cases[] = {
        {8, 100, false, 0, 0},    {9, 9, true, 0, 0},      {100, 8, false, 0, 0},
        {755, 509, true, 31, 21}, {756, 100, false, 0, 0}, {100, 510, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "click at " << c.x << "," << c.y);
        // Items pile up from case to case, so each case compares with the count just before its
        // own click.
        int before = numofitems;
        CurrentTool = 4;
        Cursor(20, 20);  // items take the pointer's own cell
        PlaceAt(c.x, c.y);
        ASSERT_EQ(numofitems, before + (c.placed ? 1 : 0));
        if (c.placed) {
            EXPECT_EQ(item->X, c.col);
            EXPECT_EQ(item->Y, c.row);
            EXPECT_EQ(item->kind, ItemKind::ItemKnife);
            EXPECT_EQ(item->Frame, 0);
        }
    }
}

TEST_F(EditorTest, GoldIsCountedOnTheDoorAndTheSeventeenthIsRefused) {
    // The door's frame has to follow the gold count even though no door has been placed yet; the
    // same 16 must survive the refused piece and then the placing of the door.
    for (int i = 0; i < 16; ++i) PlaceOn(10, 1 + i, 5);
    EXPECT_EQ(NumOfGold, 16);
    EXPECT_EQ(Exitdoor->Frame, 16);
    PlaceOn(10, 20, 8);
    EXPECT_EQ(NumOfGold, 16);
    EXPECT_EQ(numofitems, 16);
    EXPECT_EQ(Exitdoor->Frame, 16);
    // The door placed afterwards shows the count.
    PlaceOn(24, 10, 10);
    EXPECT_EQ(Exitdoor->Frame, 16);
    EXPECT_EQ(Exitdoor->State, ExitDoorState::ExitClosed);
}

TEST_F(EditorTest, TheTwoHundredFiftySixthItemIsRefusedWithANotice) {
    // Tools 4 to 9 take turns and leave out 10, because gold has its own limit of 16 and would
    // stop the filling early. The items spread over columns 1 to 30 and rows 1 to 9; the last, i =
    // 254, goes to column 15 of row 9.
    for (int i = 0; i < 255; ++i) PlaceOn(4 + i % 6, 1 + i % 30, 1 + i / 30);
    EXPECT_EQ(numofitems, 255);
    // Cleared so that the text found below can only come from the refused item.
    MSG = "";
    PlaceOn(5, 3, 3);
    EXPECT_EQ(numofitems, 255);
    EXPECT_EQ(Count(Items_list), 255);
    EXPECT_EQ(MSG, "LINE 52");
    EXPECT_EQ(MsgTimer, kNoticeFrames);
    // The refusal must leave the list at a length the stage file can still hold, so a full stage
    // saves.
    EXPECT_TRUE(SaveStage("Full"));
}

TEST_F(EditorTest, StatuesEnemiesAndTheStartTakeTheCursorCellWithTheirBounds) {
    struct Case {
        int tool, x, y;
        bool placed;
    };
    // Each kind has its own top and left limits: statues (25, 26) start at x 9 and y 17, enemies
    // (19 to 22) and the start (23) at x 25 and y 49. Right and bottom end at 755 and 509 as for
    // items. The pointer only decides whether the click counts; the cell comes from the cursor.
    const Case cases[] = {
        {25, 100, 16, false},  {25, 100, 17, true},  {26, 9, 100, true},   {19, 24, 100, false},
        {19, 25, 49, true},    {22, 100, 48, false}, {23, 24, 100, false}, {23, 25, 49, true},
        {21, 756, 100, false}, {20, 755, 509, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << " at " << c.x << "," << c.y);
        int statues = numofstatus, enemies = numofenemies;
        // There is only one start, so its flag is cleared to let every case show a fresh
        // placement.
        Player->Exist = 0;
        CurrentTool = c.tool;
        Cursor(7, 9);
        PlaceAt(c.x, c.y);
        // Adding the three differences also catches a click that creates a record of a second
        // kind.
        int placed = (numofstatus - statues) + (numofenemies - enemies) + Player->Exist;
        EXPECT_EQ(placed, c.placed ? 1 : 0);
    }
}

TEST_F(EditorTest, EnemiesGetTheirKindsPictureAndCoffin) {
    const int frames[4] = {22, 24, 26, 14};
    for (int k = 0; k < 4; ++k) {
        // The kind is the tool minus 19. The coffin is kept in pixels and lies one row above the
        // cursor cell: for k = 1 the cell (6, 2) gives 144 and 24.
        PlaceOn(19 + k, 3 + 3 * k, 2);
        EXPECT_EQ(Enemy->kind, k);
        EXPECT_EQ(Enemy->Frame, frames[k]);
        EXPECT_EQ(Enemy->CoffineX, (3 + 3 * k) * 24);
        EXPECT_EQ(Enemy->CoffineY, 24);
        EXPECT_EQ(Enemy->OriginRoomX, 0);
    }
    // With the four above this makes 40 attempts, more than the limit. They share one cell, so
    // only the limit stops them, not a cell already in use.
    for (int i = 4; i < 40; ++i) PlaceOn(19, 3, 5);
    EXPECT_EQ(numofenemies, kMaxEnemies);
    for (int i = 0; i < 40; ++i) PlaceOn(25, 3, 5);
    EXPECT_EQ(numofstatus, kMaxStatues);
    EXPECT_EQ(Status->Frame, 0);
}

TEST_F(EditorTest, TheStartMovesAndTheExitDoorClearsItsCellsInsideTheRoom) {
    // Placing the start again in another room moves the single Player record, room number
    // included, and adds no second one.
    PlaceOn(23, 4, 6);
    Rooms(1, 0) = 1;
    RoomX = 1;
    PlaceOn(23, 5, 7);
    EXPECT_EQ(Player->RoomX, 1);
    EXPECT_EQ(Player->X, 5);
    EXPECT_EQ(Player->Exist, 1);

    // The whole room is made hard first so that each cell the door empties stands out.
    for (int c = 0; c < 32; ++c)
        for (int r = 0; r < 24; ++r) SetCell(c, r, BlockHard);
    // The door empties four by four cells from its own: columns 27 to 30 and rows 19 to 22. The
    // loops look one cell further on every side to see that the border stays hard.
    PlaceOn(24, 27, 19);  // the lowest and right-most cell a resting pointer reaches
    for (int c = 26; c < 32; ++c)
        for (int r = 18; r < 24; ++r)
            EXPECT_EQ(Cell(c, r), c >= 27 && c <= 30 && r >= 19 && r <= 22 ? BlockEmpty : BlockHard)
                << c << "," << r;
    // A cursor cell the pointer left far behind is clamped: the door stays
    // in the room and never clears a cell of the next one.
    Rooms(2, 0) = 1;
    // This cell touches column 31 of the current room on the right, so a door reaching one column
    // too far would empty it.
    SetRoomCell(2, 0, 0, 23, BlockHard);
    CurrentTool = 24;
    CursorX = 33 * 24;
    CursorY = 24 * 24;
    PlaceAt(100, 100);
    // The door needs three more cells to the right and below, so 28 + 3 = 31 and 20 + 3 = 23 are
    // the last that fit.
    EXPECT_EQ(Exitdoor->x, 28);
    EXPECT_EQ(Exitdoor->y, 20);
    EXPECT_EQ(Cell(31, 23), BlockEmpty);
    EXPECT_EQ(RoomCell(2, 0, 0, 23), BlockHard);
}

TEST_F(EditorTest, NothingIsPlacedInARoomThatDoesNotExist) {
    RoomX = 2;
    // One tool for each kind of record: item, gold, trap, enemy, start, door and statue. Room 2
    // has no flag set, and that alone must refuse them.
    for (int tool : {4, 10, 11, 19, 23, 24, 25}) PlaceOn(tool, 5, 5);
    EXPECT_EQ(numofitems + numoftraps + numofenemies + numofstatus, 0);
    EXPECT_EQ(Player->Exist, 0);
    EXPECT_EQ(Exitdoor->State, ExitDoorState::ExitAbsent);
}

TEST_F(EditorTest, ACursorCellOutsideTheRoomIsClampedIntoIt) {
    CurrentTool = 25;
    CursorX = 33 * 24;
    CursorY = 24 * 24;
    PlaceAt(100, 100);
    // A statue may stand in the very last cell, unlike the door, which is held back to (28, 20) by
    // its size.
    EXPECT_EQ(Status->x, 31);
    EXPECT_EQ(Status->y, 23);
}

// --- Traps -------------------------------------------------------------------

struct TrapCase {
    const char* what;
    int tool, cx, cy;
    std::vector<std::pair<int, int>> bricks;  // cells made hard first
    bool placed;
    // Compared only when the trap is placed; refused rows carry zeros here.
    int X, Y, height, frame;
    // A sample, usually the ends of the footprint, not the full list of cells.
    std::vector<std::pair<int, int>> filled;  // cells expected written
    int code;                                 // what they hold
};

TEST_F(EditorTest, TrapsGetTheirMeasuresAndCells) {
    // Heights depend on the first taken row below, with row 23 as the stop in an open column. A
    // wall trap gets that row minus its own minus 2: 23 - 3 - 2 = 18, or 9 - 3 - 2 = 4 with the
    // brick. A ladder trap gets the plain difference: 23 - 3 = 20.
    const TrapCase cases[] = {
        {"wall trap in row 21", 11, 5, 21, {}, true, 5, 21, 0, 23, {}, 0},
        {"wall trap over an empty column", 11, 5, 3, {}, true, 5, 3, 18, 23, {}, 0},
        {"wall trap stopped by a brick", 11, 5, 3, {{5, 9}}, true, 5, 3, 4, 23, {}, 0},
        {"ladder trap in row 21", 14, 5, 21, {}, true, 5, 21, 2, 26, {{5, 21}, {5, 22}}, BlockTrapLadder},
        {"ladder trap down to row 22", 14, 5, 3, {}, true, 5, 3, 20, 26, {{5, 3}, {5, 22}}, BlockTrapLadder},
        {"ladder trap's right column over a brick",
         14,
         5,
         3,
         {{6, 4}},
         true,
         5,
         3,
         20,
         26,
         {{6, 4}, {6, 22}},
         BlockLadderRight},
        {"door: third cell taken", 15, 8, 5, {{8, 7}}, true, 7, 5, 3, 0, {{8, 5}, {8, 6}}, BlockHard},
        {"door: fourth cell taken", 16, 8, 5, {{8, 8}}, true, 8, 5, 4, 7, {{8, 5}, {8, 7}}, BlockHard},
        {"door: four cells free", 17, 8, 5, {{8, 10}}, true, 7, 5, 5, 20, {{8, 5}, {8, 8}}, BlockHard},
        {"swing door right of height 5", 18, 8, 5, {}, true, 8, 5, 5, 23, {{8, 8}}, BlockHard},
        {"left door in column 1", 15, 1, 5, {}, true, 0, 5, 5, 8, {{1, 5}}, BlockHard},
        {"door reaching row 23", 16, 8, 20, {}, true, 8, 20, 5, 11, {{8, 23}}, BlockHard},
        {"floor trap in row 1",
         12,
         4,
         1,
         {{5, 1}, {7, 1}},
         true,
         4,
         0,
         0,
         24,
         {{4, 1}, {5, 1}, {7, 1}},
         BlockStone},
        {"push stone", 13, 4, 6, {{5, 6}}, true, 4, 6, 0, 25, {{4, 6}, {5, 7}}, BlockHard},
        // Refused: a cell or the one below taken, and footprints past the
        // room's edge or pictures left of it.
        {"on a brick", 11, 5, 5, {{5, 5}}, false, 0, 0, 0, 0, {}, 0},
        {"above a brick", 12, 5, 5, {{5, 6}}, false, 0, 0, 0, 0, {}, 0},
        {"left door in column 0", 15, 0, 5, {}, false, 0, 0, 0, 0, {}, 0},
        {"door whose column runs out of the room", 16, 8, 21, {}, false, 0, 0, 0, 0, {}, 0},
        {"floor trap in column 29", 12, 29, 5, {}, false, 0, 0, 0, 0, {}, 0},
        {"push stone in column 31", 13, 31, 5, {}, false, 0, 0, 0, 0, {}, 0},
        {"ladder trap in column 31", 14, 31, 5, {}, false, 0, 0, 0, 0, {}, 0},
        {"trap in the last row", 11, 5, 23, {}, false, 0, 0, 0, 0, {}, 0},
    };
    for (const TrapCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must start without traps and bricks, since the count below is expected to be
        // exactly 0 or 1. The flags and the room count are then set by hand.
        for (int x = 0; x < 3; ++x) DeleteRoom(x, 0);
        Rooms(0, 0) = Rooms(1, 0) = 1;
        NumOfRooms = 2;
        RoomX = roomy = 0;
        for (auto [bc, br] : c.bricks) SetCell(bc, br, BlockHard);
        CurrentTool = c.tool;
        Cursor(c.cx, c.cy);
        PlaceAt(100, 100);
        ASSERT_EQ(numoftraps, c.placed ? 1 : 0);
        // Never a cell of the next room.
        for (int r = 0; r < 24; ++r) EXPECT_EQ(RoomCell(1, 0, 0, r), 0);
        if (!c.placed) continue;
        EXPECT_EQ(Trap->kind, c.tool - 11);
        // Left-passing doors (15 and 17) are recorded one column left of the cells they fill. A
        // click in column 1 gives X 0; column 0 would give -1 and is refused.
        EXPECT_EQ(Trap->X, c.X);
        // A floor trap is recorded one row above the cursor, so a click in row 1 gives Y 0.
        EXPECT_EQ(Trap->Y, c.Y);
        // A revolving door's height is its free cells plus one, with at most four cells used: a
        // brick at row 7 leaves rows 5 and 6 and gives 3, while four free cells give 5.
        EXPECT_EQ(Trap->height, c.height);
        EXPECT_EQ(Trap->Frame, c.frame);
        // Only the clicked cell and the one below have to be free. Other cells of the footprint
        // are overwritten, as the bricks at columns 5 and 7 under the floor trap show.
        for (auto [fc, fr] : c.filled) EXPECT_EQ(Cell(fc, fr), c.code) << fc << "," << fr;
    }
}

TEST_F(EditorTest, TheSeventyThirdTrapIsRefused) {
    for (int i = 0; i < 80; ++i) {
        CurrentTool = 11;
        // The 80 attempts use columns 1 to 30 of rows 1, 4 and 7. Wall traps write no cells, so no
        // attempt blocks a later one and only the limit can refuse.
        Cursor(i % 30 + 1, (i / 30) * 3 + 1);
        PlaceAt(100, 100);
    }
    EXPECT_EQ(numoftraps, kMaxTraps);
    EXPECT_EQ(Count(Traps_list), kMaxTraps);
}

// --- Removal -------------------------------------------------------------------

TEST_F(EditorTest, AFloorTrapGoesForCursorCellsAroundItsRecord) {
    struct Case {
        int c, r;
        bool removed;
    };
    // The record is at (10, 11), one row above the click. Rows 9 to 15 and column 9 still reach
    // it; columns 8 and 13 do not, although 13 holds the trap's last stone cell.
    const Case cases[] = {{9, 9, true},   {11, 15, true},  {10, 12, true}, {13, 12, false},
                          {8, 12, false}, {10, 16, false}, {10, 8, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "cursor " << k.c << "," << k.r);
        DeleteRoom(0, 0);
        PlaceOn(12, 10, 12);
        ASSERT_EQ(Trap->Y, 11);
        RemoveOn(k.c, k.r);
        EXPECT_EQ(numoftraps, k.removed ? 0 : 1);
        // The four stone cells go or stay together.
        for (int c = 10; c <= 13; ++c) EXPECT_EQ(Cell(c, 12), k.removed ? BlockEmpty : BlockStone);
    }
}

TEST_F(EditorTest, RemovedTrapsEmptyTheCellsTheyWrote) {
    // A vanishing ladder of height 5 at (4, 3).
    SetCell(4, 8, BlockHard);
    PlaceOn(14, 4, 3);
    ASSERT_EQ(Trap->height, 5);
    RemoveOn(4, 3);
    // Both columns of the ladder are covered: rows 3 to 7 are the five from Y on, and the brick in
    // row 8 that set the height must remain.
    for (int r = 3; r <= 7; ++r) EXPECT_EQ(Cell(4, r) + Cell(5, r), 0);
    EXPECT_EQ(Cell(4, 8), BlockHard);

    // A left-passing revolving door clicked in column 8.
    PlaceOn(15, 8, 12);
    // The record says column 7 while the written cells are in column 8, so removal has to clear
    // the column right of X.
    ASSERT_EQ(Trap->X, 7);
    ASSERT_EQ(Trap->height, 5);
    RemoveOn(8, 12);
    for (int r = 12; r <= 15; ++r) EXPECT_EQ(Cell(8, r), BlockEmpty);

    // A push stone gives back empty cells, not what was under its right half.
    SetCell(21, 5, BlockDig);
    PlaceOn(13, 20, 5);
    RemoveOn(20, 5);
    EXPECT_EQ(Cell(21, 5), BlockEmpty);

    // A wall trap changes no cell.
    SetCell(26, 1, BlockHard);
    PlaceOn(11, 26, 3);
    RemoveOn(26, 3);
    EXPECT_EQ(numoftraps, 0);
    EXPECT_EQ(Cell(26, 1), BlockHard);
}

TEST_F(EditorTest, EverythingUnderThePointerGoesButTheStartAndTheDoor) {
    PlaceOn(4, 10, 10);
    PlaceOn(5, 10, 10);
    PlaceOn(19, 10, 10);
    PlaceOn(23, 10, 10);
    PlaceOn(24, 10, 10);
    PlaceOn(4, 20, 10);  // elsewhere: stays
    // The click is one cell right of and below the placing cell, so a record is found beyond its
    // own cell. One click takes all the matching items and enemies, not just the first.
    RemoveOn(11, 11);
    EXPECT_EQ(numofitems, 1);
    EXPECT_EQ(Count(Items_list), 1);
    EXPECT_EQ(numofenemies, 0);
    EXPECT_EQ(Player->Exist, 1);
    EXPECT_EQ(Exitdoor->State, ExitDoorState::ExitClosed);
}

TEST_F(EditorTest, AnEnemyIsFoundByTheRoomItWasPlacedIn) {
    PlaceOn(19, 10, 10);
    Enemy->RoomX = 1;  // wandered off in play; the editor goes by the origin
    // Room 1 must exist, or the click would be ignored for that reason and prove nothing about the
    // enemy.
    Rooms(1, 0) = 1;
    RoomX = 1;
    RemoveOn(11, 11);
    EXPECT_EQ(numofenemies, 1);
    RoomX = 0;
    RemoveOn(11, 11);
    EXPECT_EQ(numofenemies, 0);
}

TEST_F(EditorTest, RemovingGoldFollowsTheGoldLeftAndNeverGoesNegative) {
    PlaceOn(10, 5, 5);
    PlaceOn(10, 10, 5);
    PlaceOn(10, 15, 5);
    RemoveOn(5, 6);
    EXPECT_EQ(NumOfGold, 2);
    EXPECT_EQ(Exitdoor->Frame, 2);
    // A count that disagrees with the stage (a foreign file said 0).
    NumOfGold = 0;
    Exitdoor->Frame = 0;
    RemoveOn(10, 6);
    // Two pieces were left and one goes. The result 1 comes from counting the pieces that remain;
    // subtracting from the wrong 0 would give -1.
    EXPECT_EQ(NumOfGold, 1);
    EXPECT_EQ(Exitdoor->Frame, 1);
}

TEST_F(EditorTest, ARecordWithAFrameOffItsSheetIsTestedByItsBox) {
    PlaceOn(4, 5, 5);
    // One frame lies above the range and the other below zero, so both ends are tried.
    item->Frame = 5000;
    PlaceOn(25, 12, 5);
    Status->Frame = -3;
    RemoveOn(5, 5);
    RemoveOn(12, 5);
    EXPECT_EQ(numofitems, 0);
    EXPECT_EQ(numofstatus, 0);
}

TEST_F(EditorTest, ARightClickInARoomThatDoesNotExistDoesNothing) {
    PlaceOn(4, 5, 5);
    // The item is moved into the clicked room, so only the missing room flag keeps it from being
    // removed.
    item->RoomX = 3;
    RoomX = 3;  // not flagged
    RemoveOn(5, 6);
    RemoveAt(660, 480);  // even on the room map
    EXPECT_EQ(numofitems, 1);
    EXPECT_EQ(RoomX, 3);
}

TEST_F(EditorTest, ARightClickOnTheRoomMapSelectsTheRoomAndAsks) {
    Rooms(2, 1) = 1;
    NumOfRooms = 2;
    Answer("n");
    // The map starts at (646, 472) with squares of 14 pixels, and the 5 puts the pointer inside
    // one: this is column 2, row 1. The room is selected even when the answer is no.
    RemoveAt(646 + 14 * 2 + 5, 472 + 14 + 5);
    EXPECT_EQ(RoomX, 2);
    EXPECT_EQ(roomy, 1);
    EXPECT_EQ(NumOfRooms, 2);
    Answer("y");
    RemoveAt(646 + 14 * 2 + 5, 472 + 14 + 5);
    EXPECT_EQ(NumOfRooms, 1);
    EXPECT_FALSE(RoomExists(2, 1));
    // x 730..733 is past the sixth column: no room, no question.
    RoomX = roomy = 0;
    RemoveAt(731, 480);
    EXPECT_EQ(RoomX, 0);
}

// --- Painting --------------------------------------------------------------------

TEST_F(EditorTest, HeldButtonsWaitForTheCountDown) {
    ddelay = 10;
    CurrentTool = 1;
    // Nine steps bring the count from 10 to 1 without painting; the tenth reaches 0 and paints in
    // that same step.
    for (int i = 0; i < 9; ++i) PaintStep(100, 100, true, false);
    EXPECT_EQ(Cell(4, 4), BlockEmpty);
    PaintStep(100, 100, true, false);
    EXPECT_EQ(Cell(4, 4), BlockHard);
    EXPECT_EQ(ddelay, 0);
}

TEST_F(EditorTest, PaintingAndErasingFollowTheirRules) {
    struct Case {
        const char* what;
        int tool, show;
        std::vector<std::pair<std::pair<int, int>, int>> before;
        int mx, my;
        bool left, right;
        std::vector<std::pair<std::pair<int, int>, int>> after;
    };
    // A ladder is a pair, 3 on the left and 99 on the right. Clicked in column 31 it shifts to 30
    // so that both halves fit. Erasing the left half empties the right neighbour whatever it
    // holds, while a right half alone stays.
    const Case cases[] = {
        {"ladder in column 31 lands in 30 and 31",
         3,
         0,
         {},
         31 * 24 + 5,
         100,
         true,
         false,
         {{{30, 4}, 3}, {{31, 4}, 99}}},
        {"ladder in column 30", 3, 0, {}, 30 * 24 + 5, 100, true, false, {{{30, 4}, 3}, {{31, 4}, 99}}},
        {"brick over a ladder's left cell keeps the right",
         1,
         1,
         {{{4, 4}, 3}, {{5, 4}, 99}},
         100,
         100,
         true,
         false,
         {{{4, 4}, 1}, {{5, 4}, 99}}},
        {"a lone right cell cannot be erased", 1, 1, {{{4, 4}, 99}}, 100, 100, false, true, {{{4, 4}, 99}}},
        {"ladder over a right cell",
         3,
         1,
         {{{4, 4}, 99}},
         100,
         100,
         true,
         false,
         {{{4, 4}, 99}, {{5, 4}, 99}}},
        {"ladder's right cell over a trap's cell",
         3,
         1,
         {{{5, 4}, 88}},
         100,
         100,
         true,
         false,
         {{{4, 4}, 3}, {{5, 4}, 99}}},
        {"protected cells stay under a brick", 2, 1, {{{4, 4}, 4}}, 100, 100, true, true, {{{4, 4}, 4}}},
        {"stone cells are not erased", 1, 1, {{{4, 4}, 88}}, 100, 100, false, true, {{{4, 4}, 88}}},
        {"an erased ladder takes its right neighbour",
         1,
         1,
         {{{4, 4}, 3}, {{5, 4}, 1}},
         100,
         100,
         false,
         true,
         {{{4, 4}, 0}, {{5, 4}, 0}}},
        {"both buttons with the ladder leave both empty",
         3,
         1,
         {},
         100,
         100,
         true,
         true,
         {{{4, 4}, 0}, {{5, 4}, 0}}},
        {"panels shown: no painting in column 27", 1, 1, {}, 27 * 24 + 5, 100, true, false, {{{27, 4}, 0}}},
        {"panels shown: no painting in row 21", 1, 1, {}, 100, 21 * 24 + 5, true, false, {{{4, 21}, 0}}},
        {"panels shown: painting in column 26, row 20",
         1,
         1,
         {},
         26 * 24 + 5,
         20 * 24 + 5,
         true,
         false,
         {{{26, 20}, 1}}},
        {"panels shown: erasing in row 22",
         1,
         1,
         {{{26, 22}, 2}},
         26 * 24 + 5,
         22 * 24 + 5,
         false,
         true,
         {{{26, 22}, 0}}},
        {"row 23 erased at y 552", 1, 1, {{{4, 23}, 2}}, 100, 552, false, true, {{{4, 23}, 0}}},
        {"row 23 erased at y 567", 1, 1, {{{4, 23}, 2}}, 100, 567, false, true, {{{4, 23}, 0}}},
        {"row 23 not erased at y 568", 1, 1, {{{4, 23}, 2}}, 100, 568, false, true, {{{4, 23}, 2}}},
        {"panels hidden: painting in row 23", 2, 0, {}, 100, 575, true, false, {{{4, 23}, 2}}},
        {"panels hidden: nothing right of x 767", 1, 0, {}, 770, 100, true, false, {{{31, 4}, 0}}},
        {"a ladder in the last column erased alone",
         1,
         0,
         {{{31, 4}, 3}},
         31 * 24 + 5,
         100,
         false,
         true,
         {{{31, 4}, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteRoom(0, 0);
        DeleteRoom(1, 0);
        Rooms(1, 0) = 1;
        // A ladder half written past column 31 would land here, so this brick guards the room's
        // edge in every case.
        SetRoomCell(1, 0, 0, 4, BlockHard);
        for (auto [cell, v] : c.before) SetCell(cell.first, cell.second, v);
        CurrentTool = c.tool;
        // With panels shown, painting ends at column 26 and row 20, but erasing still works in row
        // 22 and in row 23 down to y 567. With them hidden, painting reaches row 23 and x 767.
        Show = c.show;
        // No waiting, so the single step below acts at once.
        ddelay = 0;
        // With both buttons held, the left one acts first and the right one then erases its
        // result, which is why the ladder case ends empty.
        PaintStep(c.mx, c.my, c.left, c.right);
        for (auto [cell, v] : c.after)
            EXPECT_EQ(Cell(cell.first, cell.second), v) << cell.first << "," << cell.second;
        // The next room's first column is never touched.
        EXPECT_EQ(RoomCell(1, 0, 0, 4), BlockHard);
    }
}

TEST_F(EditorTest, DraggingALadderLeavesOneLeftCellAndRightCellsAfter) {
    CurrentTool = 3;
    // The first step writes 3 in column 2 and 99 in column 3. Each later step starts on a 99,
    // which a ladder does not replace, and adds another 99 to its right, ending in column 7.
    for (int c = 2; c <= 6; ++c) PaintStep(c * 24 + 5, 100, true, false);
    EXPECT_EQ(Cell(2, 4), BlockLadder);
    for (int c = 3; c <= 7; ++c) EXPECT_EQ(Cell(c, 4), BlockLadderRight);
}

TEST_F(EditorTest, NoPaintingInADeletedRoomOrWithAnotherTool) {
    CurrentTool = 4;
    PaintStep(100, 100, true, false);
    EXPECT_EQ(Cell(4, 4), BlockEmpty);
    // Tool 1 does paint, so here only the unflagged room 3 can prevent it.
    CurrentTool = 1;
    RoomX = 3;
    PaintStep(100, 100, true, false);
    EXPECT_EQ(Cell(4, 4), BlockEmpty);
}

}  // namespace
}  // namespace editor_test
