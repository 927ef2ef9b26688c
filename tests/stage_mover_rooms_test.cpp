// Room crossing of enemies, thrown weapons and push stones: thresholds,
// strides, the search for the room entered, and movers with no room to go to.
#include "stage/mover_rooms.h"
#include "support/actors_fixture.h"

namespace actortest {
namespace {

namespace S = EnemyState;

// Fixture for calling the room searches directly on hand-made records. Each table test marks the
// rooms that exist, points the global Enemy, Weapon or Trap at a fresh record, calls the search
// and compares room and position. The last column of a row is always a position in the mover's own
// units: pixels for enemies and weapons, blocks for stones.
class Crossing : public ActorsTest {
  protected:
    // Clears the whole grid first, so rooms from an earlier case cannot be found by the search.
    void Rooms_(std::initializer_list<std::pair<int, int>> rooms) {
        Rooms.Clear();
        for (auto [x, y] : rooms) Rooms(x, y) = 1;
    }
    // lx and ly are offsets inside the room, turned into world pixels on the 767 and 575 strides:
    // lx 2 in room column 2 gives x = 2 + 1534 = 1536. The room of origin starts equal to the
    // current room.
    std::shared_ptr<bbEnemies> AnEnemy(int kind, int state, int rx, int ry, int lx, int ly) {
        auto e = bbEnemies::New();
        e->kind = kind;
        e->State = state;
        e->RoomX = e->OriginRoomX = rx;
        e->roomy = e->OriginRoomY = ry;
        e->x = lx + rx * 767;
        e->y = ly + ry * 575;
        return e;
    }
};

// Where the enemy loop's edge test and FindEnemyRoom take an enemy.
TEST_F(Crossing, Enemies) {
    // Start positions are room offsets, expected ones are world pixels. An enemy going left lands
    // at offset 762 and one going right at 3, both just inside the edge test (below 3, above 762),
    // so the next test does not send it straight back. In the ly 5 case the enemy enters room (3,
    // 1), whose column has no other room, so going up wraps to the same room and only y changes,
    // to 573 + 575.
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> rooms;
        int kind, state, rx, ry, lx, ly;
        int rxAfter, ryAfter, xAfter, yAfter;
    } cases[] = {
        {"left into the neighbour",
         {{1, 1}, {2, 1}},
         EnemyKind::Mummy,
         S::Moving,
         2,
         1,
         2,
         300,
         1,
         1,
         762 + 767,
         300 + 575},
        {"alone in its row: its own far edge",
         {{2, 1}},
         EnemyKind::Mummy,
         S::Moving,
         2,
         1,
         2,
         300,
         2,
         1,
         762 + 2 * 767,
         300 + 575},
        {"right, wrapping to the row's first room",
         {{0, 1}, {2, 1}},
         EnemyKind::Mummy,
         S::Moving,
         2,
         1,
         763,
         300,
         0,
         1,
         3,
         300 + 575},
        {"left and up in one call, up in the new column",
         {{1, 0}, {1, 1}, {2, 1}},
         EnemyKind::Mummy,
         S::Moving,
         2,
         1,
         2,
         4,
         1,
         0,
         762 + 767,
         573},
        {"sideways at ly 5 also goes up (threshold 6)",
         {{2, 0}, {2, 1}, {3, 1}},
         EnemyKind::Mummy,
         S::Moving,
         2,
         1,
         764,
         5,
         3,
         1,
         3 + 3 * 767,
         573 + 575},
        {"down wraps to the column's top room",
         {{2, 0}, {2, 1}},
         EnemyKind::Mummy,
         S::Falling,
         2,
         1,
         300,
         576,
         2,
         0,
         300 + 2 * 767,
         4},
        {"pony at lx 2 stays",
         {{1, 1}, {2, 1}},
         EnemyKind::Pony,
         S::Moving,
         2,
         1,
         2,
         300,
         2,
         1,
         2 + 2 * 767,
         300 + 575},
        {"pony at lx 0 crosses",
         {{1, 1}, {2, 1}},
         EnemyKind::Pony,
         S::Moving,
         2,
         1,
         0,
         300,
         1,
         1,
         762 + 767,
         300 + 575},
        {"pony never leaves upward",
         {{2, 0}, {2, 1}},
         EnemyKind::Pony,
         S::Moving,
         2,
         1,
         300,
         2,
         2,
         1,
         300 + 2 * 767,
         2 + 575},
        {"climbing pony leaves upward",
         {{2, 0}, {2, 1}},
         EnemyKind::Pony,
         S::Climbing,
         2,
         1,
         300,
         2,
         2,
         0,
         300 + 2 * 767,
         573},
        {"no room in its row: it stays",
         {{4, 4}},
         EnemyKind::Mummy,
         S::Moving,
         2,
         1,
         2,
         300,
         2,
         1,
         2 + 2 * 767,
         300 + 575},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ClearStageModel();
        // The case's vector cannot be passed as an initializer_list, so the empty call only clears
        // the grid and the loop below marks the rooms.
        Rooms_({});
        for (auto [x, y] : c.rooms) Rooms(x, y) = 1;
        // An unknown-kind stand-in would not move; the kinds' steps run after
        // the crossing, so look at the record right after its edge test.
        auto e = AnEnemy(c.kind, c.state, c.rx, c.ry, c.lx, c.ly);
        // FindEnemyRoom takes no argument; it works on the record the global Enemy points to.
        Enemy = e;
        const int lx = e->x - e->RoomX * 767, ly = e->y - e->roomy * 575;
        const bool atEdge = lx < 3 || lx > 762 || ly < 3 || ly > 575;
        // A pony has narrower side limits and goes up only while climbing. At lx 2 it passes the
        // general edge test but not lx < 1, so the search is not called and it stays; at lx 0 it
        // is called.
        if (atEdge && (c.kind != EnemyKind::Pony || lx < 1 || lx > 765 || ly > 575 || c.state == S::Climbing))
            FindEnemyRoom();
        EXPECT_EQ(e->RoomX, c.rxAfter);
        EXPECT_EQ(e->roomy, c.ryAfter);
        EXPECT_EQ(e->x, c.xAfter);
        EXPECT_EQ(e->y, c.yAfter);
    }
}

// The same through the enemy loop: a mummy loaded in room column 2 at the
// room's left edge has lx 2 on the 767 stride and crosses in its first step.
TEST_F(Crossing, LoadedAtAnEdgeAnEnemyCrossesInItsFirstStep) {
    Load({RoomText(1, 0), RoomText(2, 0)}, "enemy mummy 0 10 room 2 0\n");
    auto e = FirstEnemy();
    // A level loads on the 768 stride, so x is 1536; less 2 * 767 = 1534 that leaves offset 2,
    // which is under the limit of 3.
    EXPECT_EQ(e->x, 2 * 768);
    Step();
    EXPECT_EQ(e->RoomX, 1);
    EXPECT_EQ(e->x, 762 + 767);
    // Crossing updates the current room but leaves the room of origin as loaded.
    EXPECT_EQ(e->OriginRoomX, 2);
}

// Weapons: tested on the 768 stride, placed on 767; never upward.
TEST_F(Crossing, Weapons) {
    // All positions here are world pixels. In the first case x is 2300, which is 766 on the 767
    // stride but only 764 on the 768 stride, so the weapon stays; x 2303 is 767 on the 768 stride
    // and crosses. Down and left ends in room (1, 1) only if the column changes first: column 2
    // has no room below, column 1 has.
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> rooms;
        int rx, ry, x, y;
        int rxAfter, ryAfter, xAfter, yAfter;
    } cases[] = {
        {"766 past the 767 stride: handed over, stays",
         {{2, 0}, {3, 0}},
         2,
         0,
         2 * 767 + 766,
         100,
         2,
         0,
         2 * 767 + 766,
         100},
        {"768 past the 768 stride: crosses",
         {{2, 0}, {3, 0}},
         2,
         0,
         2 * 768 + 767,
         100,
         3,
         0,
         4 + 3 * 767,
         100},
        {"left", {{1, 0}, {2, 0}}, 2, 0, 2 * 768 + 3, 100, 1, 0, 766 + 767, 100},
        {"down and left in one call",
         {{1, 0}, {2, 0}, {1, 1}},
         2,
         0,
         2 * 768 + 3,
         576,
         1,
         1,
         766 + 767,
         4 + 575},
        {"no room below or above: back into its own",
         {{2, 3}},
         2,
         3,
         2 * 768 + 100,
         3 * 576 + 576,
         2,
         3,
         2 * 768 + 100,
         4 + 3 * 575},
        {"no room at all that way: it stays", {{5, 5}}, 2, 0, 2 * 768 + 3, 100, 2, 0, 2 * 768 + 3, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rooms_({});
        for (auto [x, y] : c.rooms) Rooms(x, y) = 1;
        Weapon = bbWeapons::New();
        Weapon->RoomX = c.rx;
        Weapon->roomy = c.ry;
        Weapon->x = c.x;
        Weapon->y = c.y;
        // Called without an edge test in front, unlike the enemy case, so a weapon that stays does
        // so by the function's own thresholds.
        FindWeaponRoom();
        EXPECT_EQ(Weapon->RoomX, c.rxAfter);
        EXPECT_EQ(Weapon->roomy, c.ryAfter);
        EXPECT_EQ(Weapon->x, c.xAfter);
        EXPECT_EQ(Weapon->y, c.yAfter);
    }
}

// Push stones, in blocks: the cells given back, the new place taken.
TEST_F(Crossing, PushStones) {
    // X and Y count blocks within a room of 32 by 24. Y 25 in room row 0 is stage row 25, the same
    // as Y 1 in room row 1, so the first case changes the room but not the cells. In the two
    // sideways cases room (0, 1) is reached by changing column first, since column 1 has nothing
    // below.
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> rooms;
        int rx, ry, x, y;
        int rxAfter, ryAfter, xAfter, yAfter;
    } cases[] = {
        {"into the room below, the same cells", {{1, 0}, {1, 1}}, 1, 0, 10, 25, 1, 1, 10, 1},
        {"down at X 0 also goes left", {{0, 0}, {1, 0}, {0, 1}}, 1, 0, 0, 25, 0, 1, 28, 1},
        {"down at X 29 also goes right, wrapping", {{0, 0}, {1, 0}, {0, 1}}, 1, 0, 29, 25, 0, 1, 1, 1},
        {"no room below: the column's top room", {{1, 2}, {1, 3}}, 1, 3, 10, 25, 1, 2, 10, 1},
        {"left at X 0, alone in its row", {{3, 3}}, 3, 3, 0, 10, 3, 3, 28, 10},
        {"its own room missing, none in its row: it stays", {{5, 5}}, 3, 3, 0, 10, 3, 3, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cells from the previous case would otherwise be picked up as the codes under the stone's
        // new place.
        Stage.Clear();
        Rooms_({});
        for (auto [x, y] : c.rooms) Rooms(x, y) = 1;
        Trap = bbTraps::New();
        Trap->kind = TrapKind::PushStone;
        Trap->RoomX = c.rx;
        Trap->roomy = c.ry;
        Trap->X = c.x;
        Trap->Y = c.y;
        // Block1 to Block4 hold the codes of the cells the stone covers. Two different ladder
        // codes are used so that a mix-up between neighbouring cells would show.
        Trap->Block1 = BlockLadder;
        Trap->Block2 = BlockLadderRight;
        Trap->Block3 = Trap->Block4 = BlockEmpty;
        // The stone covers two by two cells. With Y 25 these lie past the room's last row, 23, and
        // so fall in the cells of the room row below.
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 2; ++k) SetRoomCell(c.rx, c.ry, c.x + k, c.y + r, BlockHard);
        FindTrapRoom();
        EXPECT_EQ(Trap->RoomX, c.rxAfter);
        EXPECT_EQ(Trap->roomy, c.ryAfter);
        EXPECT_EQ(Trap->X, c.xAfter);
        EXPECT_EQ(Trap->Y, c.yAfter);
        // True when old and new place are the same stage cells, either because the stone stayed or
        // because only its room numbering changed.
        const bool same = StageCell(c.rx * 32 + c.x, c.ry * 24 + c.y) ==
                              StageCell(c.rxAfter * 32 + c.xAfter, c.ryAfter * 24 + c.yAfter) &&
                          c.rx * 32 + c.x == c.rxAfter * 32 + c.xAfter &&
                          c.ry * 24 + c.y == c.ryAfter * 24 + c.yAfter;
        if (same) {
            // The old codes must be put back before the new ones are read; the other way round,
            // Block1 would take up the stone's own BlockHard.
            EXPECT_EQ(Trap->Block1, BlockLadder);  // given back and taken again
            EXPECT_EQ(Trap->Block2, BlockLadderRight);
        } else {
            EXPECT_EQ(RoomCell(c.rx, c.ry, c.x, c.y), BlockLadder);  // the cells left get their codes back
            // The stage was cleared, so the newly covered cell was empty.
            EXPECT_EQ(Trap->Block1, BlockEmpty);
        }
        // Opposite corners of the two by two square, checked whether or not the stone moved.
        EXPECT_EQ(RoomCell(Trap->RoomX, Trap->roomy, Trap->X, Trap->Y), BlockHard);
        EXPECT_EQ(RoomCell(Trap->RoomX, Trap->roomy, Trap->X + 1, Trap->Y + 1), BlockHard);
    }
}

// A stone alone in its row pushed left at X 0 is placed at X 28 of its own
// room and moves on to X 27 in the same frame.
TEST_F(Crossing, StonePushedOutOfItsRowComesBackAtItsOtherEdge) {
    // The stone takes columns 0 and 1 of rows 10 and 11, and row 12 is filled across the whole
    // room, so there is floor at both edges.
    RoomText room(0, 0);
    room.Fill(0, 10, 0, 11, '.').Put(0, 10, "##").Put(0, 11, "##").Fill(0, 12, 31, 12, '#');
    Load({room}, "trap pushstone 0 10\n");
    auto t = FirstTrap();
    // At 24 pixels a block this is column 2, row 10: directly right of the stone, facing it and
    // moving left.
    Player->X = 48;
    Player->Y = 240;
    Player->LastDirection = Facing::FacingLeft;
    dx = -12;
    HoldKey(kKeyLeft);
    StepTo(30);
    EXPECT_EQ(t->X, 27);
    EXPECT_EQ(t->RoomX, 0);
    EXPECT_EQ(RoomCell(0, 0, 27, 10), BlockHard);
    // The cells at the left edge are released, so no second solid copy of the stone is left
    // behind.
    EXPECT_EQ(RoomCell(0, 0, 0, 10), BlockEmpty);
}

}  // namespace
}  // namespace actortest
