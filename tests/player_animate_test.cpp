// Digging, door passages, room crossing, items and gold, the exit door and
// its sequence, and dying, through the simulation on small stages.
#include <fstream>

#include "player/player.h"
#include "support/play_fixture.h"

using namespace playtest;
using namespace PlayerAction;
using namespace BlockCode;

namespace {

class Actions : public PlayTest {
  protected:
    // Gives each table row a fresh stage inside one test. TearDown comes first because the
    // framework has already run SetUp before the test body; after the last row it runs TearDown
    // itself.
    void Restart() {
        TearDown();
        SetUp();
    }
};

// ---------------------------------------------------------------------------
// Digging: each tool's timeline.

struct CellAt {
    int c, r, code;
};
// What is wanted at the end of one frame. The rows go in rising frames, because the cells are read
// from the stage as it stands after PlayTo. An empty cells list checks no cells.
struct DigExpect {
    long frame;
    int X, Action, State, Frame;
    std::vector<CellAt> cells;
};
struct DigCase {
    const char* name;
    Room room;
    std::string things;
    const char* runs;
    std::vector<DigExpect> expect;
};

TEST_F(Actions, DigTimelines) {
    Room hammer;
    hammer.Column(7, 20, 21, '%');
    Room drill;
    drill.Column(8, 20, 21, '%').Column(9, 20, 21, '%');
    Room pick;
    pick.Put(7, 22, "%%").Put(7, 23, "%%");
    Room shovel;
    shovel.Put(8, 22, "%%").Put(8, 23, "%%");
    Room hard;
    hard.Column(7, 20, 21, '#');
    // Each tool lies on the player's own cell, so it is in hand when the dig begins. Durations
    // count from the first digging frame: the hammer starts in 3, so its 45th frame is 47, where X
    // goes from 123 to 147. The drill also starts in 3, empties its second column in 48 and is
    // done in 92, its 90th.
    const std::vector<DigCase> cases = {
        {"hammer to the right: cells empty in its first frame, a 24 px step at 45",
         hammer,
         "player 5 20\nitem hammer 5 20\n",
         "right 2\ndigsideways 1\nidle 100\n",
         {{2, 123, OnFoot, 4, 52, {{7, 20, BlockDig}}},
          {3, 123, DiggingSideways, 8, 96, {{7, 20, BlockEmpty}, {7, 21, BlockEmpty}}},
          {46, 123, DiggingSideways, 8, 96, {}},
          {47, 147, OnFoot, 0, 4, {}}}},
        {"drill to the left with a second column: 90 frames, one step",
         drill,
         "player 10 20\nitem drill 10 20\n",
         "left 2\ndigsideways 1\nidle 200\n",
         {{3, 237, DiggingSideways, 7, 84, {{9, 20, BlockEmpty}, {9, 21, BlockEmpty}, {8, 20, BlockDig}}},
          {47, 213, DiggingSideways, 7, 84, {{8, 20, BlockDig}}},
          {48, 213, DiggingSideways, 7, 84, {{8, 20, BlockEmpty}, {8, 21, BlockEmpty}}},
          {91, 213, DiggingSideways, 7, 84, {}},
          {92, 213, OnFoot, 0, 0, {}}}},
        {"pick to the right, two rows: the player stays, the dig ends at 90",
         pick,
         "player 5 20\nitem pick 5 20\n",
         "idle 1\ndigdown 1\nidle 100\n",
         {{2, 120, DiggingDown, 9, 104, {{7, 22, BlockEmpty}, {8, 22, BlockEmpty}, {7, 23, BlockDig}}},
          {46, 120, DiggingDown, 9, 104, {{7, 23, BlockDig}}},
          {47, 120, DiggingDown, 9, 104, {{7, 23, BlockEmpty}, {8, 23, BlockEmpty}}},
          {91, 120, OnFoot, 0, 4, {}}}},
        {"shovel to the left: one row whatever lies below, 45 frames",
         shovel,
         "player 10 20\nitem shovel 10 20\n",
         "left 1\ndigdown 1\nidle 60\n",
         {{2, 237, DiggingDown, 10, 108, {{8, 22, BlockEmpty}, {9, 22, BlockEmpty}, {8, 23, BlockDig}}},
          {45, 237, DiggingDown, 10, 108, {}},
          {46, 237, OnFoot, 0, 0, {{8, 23, BlockDig}}}}},
        {"a hammer against hard bricks digs nothing and stays in hand",
         hard,
         "player 5 20\nitem hammer 5 20\n",
         "right 2\ndigsideways 1\nidle 10\n",
         {{3, 123, OnFoot, 4, 52, {{7, 20, BlockHard}}}, {13, 123, OnFoot, 4, 52, {}}}},
    };
    for (const DigCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Start(c.room.Source() + c.things + "door 20 18 gold 0\n", c.runs);
        for (const DigExpect& e : c.expect) {
            PlayTo(e.frame);
            const Snapshot& s = At(e.frame);
            EXPECT_EQ(s.X, e.X) << "frame " << e.frame;
            EXPECT_EQ(s.Action, e.Action) << "frame " << e.frame;
            EXPECT_EQ(s.State, e.State) << "frame " << e.frame;
            EXPECT_EQ(s.Frame, e.Frame) << "frame " << e.frame;
            for (const CellAt& cell : e.cells)
                EXPECT_EQ(Cell(cell.c, cell.r), cell.code)
                    << "frame " << e.frame << " cell " << cell.c << "," << cell.r;
        }
    }
}

// ---------------------------------------------------------------------------
// Door passages, from the frame in which the door opened.

struct DoorCase {
    const char* name;
    const char* kind;
    int height, startX, action, passedKind;
    int endX;
    std::vector<int> frames;  // the door's picture at the end of frames 10, 20 and 30
    int solidColumn;          // column of the door's solid cells at the end (offset from TX)
    long stillFrames;         // the last frames in which the player stands
};

TEST_F(Actions, DoorPassages) {
    const int TX = 10, TY = 18;
    // The revolving rows cover 90 px in 30 frames, 3 px a frame: 285 to 195 and back. The swing
    // door covers 69 px, 194 to 263, in 23 frames, which leaves the 7 still ones.
    const std::vector<DoorCase> cases = {
        {"revolving door to the left, height 4",
         "revolvingdoorleft",
         4,
         24 * TX + 45,
         PassRevolvingLeft,
         TrapKind::RevolvingDoorRight,
         24 * TX - 45,
         {5, 6, 7},
         0,
         0},
        {"and back to the right",
         "revolvingdoorright",
         4,
         24 * TX - 45,
         PassRevolvingRight,
         TrapKind::RevolvingDoorLeft,
         24 * TX + 45,
         {6, 5, 4},
         1,
         0},
        {"swing door to the right, height 3",
         "swingdoorright",
         3,
         24 * TX - 46,
         PassSwingRight,
         TrapKind::SwingDoorRight,
         24 * TX + 23,
         {14, 13, 15},
         0,
         7},
    };
    for (const DoorCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Room room;
        Start(room.Source() + "player 2 20\ndoor 25 18 gold 0\ntrap " + c.kind + " " + std::to_string(TX) +
              " " + std::to_string(TY) + " height " + std::to_string(c.height) + "\n");
        // The door as the traps leave it when it opens.
        std::shared_ptr<bbTraps> door;
        // Trap is a shared cursor that the walk moves, so the door gets a pointer of its own,
        // which also keeps it alive for the checks after frame 30. The stage has a single trap, so
        // the last one met is the door.
        for (plat::Walk w(Traps_list); w.Next(Trap);) door = Trap;
        ASSERT_TRUE(door);
        // Set by hand to start right at the passage, without the opening frames. A revolving
        // door's kind has already turned to the other side: the row placed as left goes on as
        // RevolvingDoorRight.
        door->State = TrapState::TrapPassage;
        door->kind = c.passedKind;
        // Height 4 clears rows 18 to 20 and height 3 rows 18 and 19, in both columns of the
        // doorway.
        for (int r = TY; r <= TY + c.height - 2; ++r) {
            SetRoomCell(0, 0, TX, r, BlockEmpty);
            SetRoomCell(0, 0, TX + 1, r, BlockEmpty);
        }
        // Has to follow the loop, which would empty this cell again.
        if (c.action == PassSwingRight) SetRoomCell(0, 0, TX, TY, BlockHard);
        Player->X = c.startX;
        Player->Action = c.action;
        int rate = Player->FrameRate;
        // Played one frame at a time, so that the action is checked in each of frames 1 to 29 and
        // the change to OnFoot can only come in frame 30.
        for (long f = 1; f <= 30; ++f) {
            PlayTo(f);
            if (f == 10 || f == 20 || f == 30) {
                EXPECT_EQ(door->Frame, c.frames[size_t(f / 10 - 1)]) << f;
            }
            if (f < 30) {
                EXPECT_EQ(Player->Action, c.action) << f;
            }
        }
        EXPECT_EQ(Player->X, c.endX);
        EXPECT_EQ(Player->Action, OnFoot);
        EXPECT_EQ(door->State, TrapState::TrapIdle);
        EXPECT_EQ(door->NumOfPass, 0);
        // With 7 still frames the player must be at the end in frame 23 and not yet in frame 22.
        // With 0 this looks at frame 30 itself.
        EXPECT_EQ(At(30 - c.stillFrames).X, c.endX);
        if (c.stillFrames) {
            EXPECT_NE(At(29 - c.stillFrames).X, c.endX);
        }
        EXPECT_LE(Player->FrameRate - rate, 6);
        if (c.action != PassSwingRight) {
            for (int r = TY; r <= TY + c.height - 2; ++r) {
                EXPECT_EQ(Cell(TX + c.solidColumn, r), BlockHard) << r;
                EXPECT_EQ(Cell(TX + 1 - c.solidColumn, r), BlockEmpty) << r;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Room crossing.

Room OpenSides(int col, int row) {
    Room r(col, row);
    // Opens the first and last of the room's 32 columns from row 1 to 21, so that the player can
    // walk past either edge.
    r.Column(0, 1, 21, '.').Column(31, 1, 21, '.');
    return r;
}

struct CrossCase {
    const char* name;
    std::string rooms;
    std::string player;
    const char* runs;
    long frame;
    int X, RoomX;
};

TEST_F(Actions, RoomCrossing) {
    const std::string row025 = OpenSides(0, 0).Source() + OpenSides(2, 0).Source() + OpenSides(5, 0).Source();
    // Walking goes 3 px a frame, and a crossing needs the key held in a frame that begins beyond
    // the edge. Going right from column 31, X 744 becomes 762 in six frames; frame 7 enters at 4
    // and steps to 7. Going left, frame 1 ends at -3, and frame 2 enters at 760 and steps to 757.
    const std::vector<CrossCase> cases = {
        {"left from room 0 of rooms 0, 2, 5 reaches room 5 at X 760", row025, "player 0 20 room 0 0\n",
         "left 10\n", 2, 757, 5},
        {"right from room 5 of them reaches room 0 at X 4", row025, "player 31 20 room 5 0\n", "right 20\n",
         7, 7, 0},
        {"left from room 2 wraps to room 5: a gap is not bridged", row025, "player 0 20 room 2 0\n",
         "left 10\n", 2, 757, 5},
        {"out at the left edge without the key stays there", row025, "player 0 20 room 2 0\n",
         "left 1\nidle 5\n", 6, -3, 2},
        {"a lone room is entered again from the other side", OpenSides(3, 3).Source(),
         "player 0 20 room 3 3\n", "left 10\n", 2, 757, 3},
        {"a start room outside the stage's rooms: no room found, the player stays put",
         OpenSides(0, 1).Source(), "player 0 20 room 4 0\n", "left 3\n", 3, -9, 4},
    };
    for (const CrossCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The door goes into the first room listed: substr skips the five characters of "room "
        // and reuses the next three, such as "0 0". This works while both room coordinates have
        // one digit.
        Start(c.rooms + c.player + "door 20 18 gold 0 room " + c.rooms.substr(5, 3) + "\n", c.runs);
        PlayTo(c.frame);
        EXPECT_EQ(Player->X, c.X);
        EXPECT_EQ(RoomX, c.RoomX);
    }
}

TEST_F(Actions, FallingThroughTheFloorEntersTheRoomBelow) {
    Room top(0, 0), below(0, 1);
    // The overlapping pieces open columns 5 to 7 through both floor rows; the next line opens the
    // top row of the room below, so that nothing stops the fall between the rooms.
    top.Put(5, 22, "..").Put(5, 23, "..").Put(6, 22, "..").Put(6, 23, "..");
    below.rows[0] = std::string(32, '.');
    Start(top.Source() + below.Source() + "player 5 18 room 0 0\ndoor 20 18 gold 0\n", "down 1\nidle 80\n");
    PlayTo(12);
    EXPECT_EQ(roomy, 0);
    PlayTo(80);
    EXPECT_EQ(roomy, 1);
    EXPECT_EQ(Player->Action, OnFoot);
    EXPECT_EQ(Player->Y, 480);
}

// ---------------------------------------------------------------------------
// Items and gold.

TEST_F(Actions, ItemsGoldAndExtraLife) {
    // Score and ExtraLife count apart. A preset 4900 plus 100 for the pick reaches 5000, gives a
    // third life and sets ExtraLife to 0, while Score shows only 100. Gold takes 4800 to 5300 and
    // no life comes.
    struct ItemCase {
        const char* name;
        const char* items;
        int extraLifeBefore;
        int score, lives, extraLife, state, doorFrame, doorState;
    } cases[] = {
        {"a gold piece: 500 points, one less on the door", "item gold 3 20\nitem gold 20 10\n", 0, 500, 2,
         500, 0, 1, ExitDoorState::ExitClosed},
        {"the last gold piece opens the door", "item gold 3 20\n", 0, 500, 2, 500, 0, 0,
         ExitDoorState::ExitOpen},
        {"gold beyond the door's count keeps the door open at frame 0", "item gold 3 20\nitem gold 2 20\n", 0,
         1000, 2, 1000, 0, 0, ExitDoorState::ExitOpen},
        {"a tool: 100 points and in hand", "item pick 3 20\n", 0, 100, 2, 100, 5, 1,
         ExitDoorState::ExitClosed},
        {"a knife: no points", "item knife 3 20\n", 0, 0, 2, 0, 1, 1, ExitDoorState::ExitClosed},
        {"the extra life at 5000 comes with a tool", "item pick 3 20\n", 4900, 100, 3, 0, 5, 1,
         ExitDoorState::ExitClosed},
        {"gold alone never gives a life", "item gold 3 20\n", 4800, 500, 2, 5300, 0, 0,
         ExitDoorState::ExitOpen},
        {"with a tool in hand the next one stays", "item pick 3 20\nitem drill 2 20\n", 0, 100, 2, 100, 5, 1,
         ExitDoorState::ExitClosed},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        std::string items = c.items;
        int gold = 0;
        for (size_t at = items.find("gold"); at != std::string::npos; at = items.find("gold", at + 1)) ++gold;
        // The row's name can override the number of gold pieces counted, so rewording a name can
        // change its test. "beyond" asks for one piece fewer than lie there; rows without gold get
        // 1, which keeps the door closed.
        if (std::string(c.name).find("beyond") != std::string::npos) gold = 1;
        if (std::string(c.name).find("a gold piece") != std::string::npos) gold = 2;
        if (gold == 0) gold = 1;
        Room room;
        Start(room.Source() + "player 2 20\n" + items + "door 20 18 gold " + std::to_string(gold) + "\n");
        Player->ExtraLife = c.extraLifeBefore;
        PlayTo(3);
        EXPECT_EQ(Player->Score, c.score);
        EXPECT_EQ(Player->Lives, c.lives);
        EXPECT_EQ(Player->ExtraLife, c.extraLife);
        EXPECT_EQ(Player->State, c.state);
        EXPECT_EQ(Exitdoor->Frame, c.doorFrame);
        EXPECT_EQ(Exitdoor->State, c.doorState);
    }
}

// ---------------------------------------------------------------------------
// The exit door and the exit sequence.

TEST_F(Actions, ExitWindowAndSequence) {
    // The door stands at X 240 (column 10). The player enters from 22 to 26 px right of that, both
    // ends included; 21 and 27 are the nearest misses.
    for (int off : {21, 22, 24, 26, 27}) {
        SCOPED_TRACE(off);
        Restart();
        Room room;
        Start(room.Source() + "player 2 20\ndoor 10 18 gold 0\n");
        Exitdoor->State = ExitDoorState::ExitOpen;
        Player->X = 240 + off;
        PlayTo(1);
        bool enters = off >= 22 && off <= 26;
        EXPECT_EQ(Player->Action, enters ? Exiting : OnFoot);
        if (!enters) continue;
        // Set before the sequence ends, so that the number can be looked for in the saved file,
        // where byte 4 must then hold 5.
        Game->Stage = 5;
        PlayTo(195);
        EXPECT_EQ(Game->State, GameState::Playing);
        EXPECT_EQ(Exitdoor->Frame, 29);
        PlayTo(196);
        EXPECT_EQ(Game->State, GameState::StageStart);
        EXPECT_EQ(Exitdoor->State, ExitDoorState::ExitEntered);
        EXPECT_EQ(Exitdoor->Frame, 30);
        std::vector<uint8_t> played = testsupport_read(dir_ + "/Played.Bin");
        ASSERT_EQ(played.size(), 70u);
        EXPECT_EQ(played[4], 5);
    }
}

TEST_F(Actions, ExitSequenceGivesBackOnlyAStoppedRocksCells) {
    Room room;
    Start(room.Source() + "player 2 20\ndoor 10 18 gold 0\nenemy rockroll 20 10\nenemy rockroll 4 10\n");
    int n = 0;
    for (plat::Walk w(Enemies_list); w.Next(Enemy); ++n) {
        // The stopped rock is the first in the list, the one at 20 10; this relies on the list
        // keeping the order of the stage text.
        Enemy->State = n == 0 ? EnemyState::Stopped : EnemyState::Moving;
        // All four kept blocks are ladders, but only the rock's upper left cell becomes stone.
        // Giving back therefore shows at 21 11 too, while the moving rock leaves stone at 4 10 and
        // nothing at 5 11.
        Enemy->Block1 = Enemy->Block2 = Enemy->Block3 = Enemy->Block4 = BlockLadder;
        SetStageCell(Enemy->x / 24, Enemy->y / 24, BlockStone);
    }
    Player->Action = Exiting;
    Exitdoor->State = ExitDoorState::ExitClosed;
    // Called directly and not through PlayTo, so that no other part of a frame can move the rocks
    // or change the cells first.
    AnimatePlayer();
    EXPECT_EQ(Enemies_list->Count(), 0);
    EXPECT_EQ(Cell(20, 10), BlockLadder);
    EXPECT_EQ(Cell(21, 11), BlockLadder);
    EXPECT_EQ(Cell(4, 10), BlockStone);
    EXPECT_EQ(Cell(5, 11), BlockEmpty);
}

// ---------------------------------------------------------------------------
// Dying and the restart rule.

TEST_F(Actions, DyingLasts151FramesThenRestartsOrEnds) {
    // On Normal the stage restarts with 1 life, whether 0 or 3 were left. On Hard 1 life still
    // restarts, and 0 ends the game with User at 0.
    struct DyingCase {
        int difficulty, livesBefore;
        int state, lives, user;
    } cases[] = {
        {Difficulty::DifficultyNormal, 0, GameState::StageStart, 1, 1},
        {Difficulty::DifficultyNormal, 3, GameState::StageStart, 1, 1},
        {Difficulty::DifficultyHard, 1, GameState::StageStart, 1, 1},
        {Difficulty::DifficultyHard, 0, GameState::GameOver, 0, 0},
    };
    for (const DyingCase& c : cases) {
        SCOPED_TRACE(c.livesBefore);
        Restart();
        Room room;
        Start(room.Source() + "player 2 20\ndoor 10 18 gold 0\n");
        Difficulity = c.difficulty;
        Player->Lives = c.livesBefore;
        Player->Action = Dying;
        // Ends as 6 in each row, game over included: the stage number has gone one back when the
        // dying is done.
        Game->Stage = 7;
        PlayTo(99);
        EXPECT_EQ(Player->Frame, 126);
        PlayTo(100);
        EXPECT_EQ(Player->Frame, 123);
        PlayTo(150);
        EXPECT_EQ(Game->State, GameState::Playing);
        PlayTo(151);
        EXPECT_EQ(Game->State, c.state);
        EXPECT_EQ(Player->Lives, c.lives);
        EXPECT_EQ(User, c.user);
        EXPECT_EQ(Game->Stage, 6);
        EXPECT_EQ(Player->DyingCounter, 0);
    }
}

}  // namespace
