// The wall trap, the collapsing floor and the vanishing ladder: their
// triggers, their counts and latches, and what they do to the grid.
#include "support/actors_fixture.h"

namespace actortest {
namespace {

namespace T = TrapState;

class Traps : public ActorsTest {
  protected:
    static bool Touches(int image, int x, int y, int frame) {
        auto a = FromHandle<plat::Image>(PlayerSprite), b = FromHandle<plat::Image>(image);
        return plat::ImagesCollide(a, Player->X, Player->Y, Player->Frame, b, x, y, frame) != 0;
    }
};

// A wall trap of height 4 (its wall column rows 17..22, trigger row 21):
// 40 frames for the first brick, 41 for each later one, a sound in the
// second frame of each, and the record gone when the wall is whole. The
// growth goes on after the player has left the room.
TEST_F(Traps, WallTrapGrowsItsWallBrickByBrick) {
    Load({RoomText(0, 0), RoomText(1, 0)}, "trap walltrap 18 17 room 0 0\n");
    auto t = FirstTrap();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->height, 4);
    EXPECT_EQ(t->Y, 21);  // raised to the trigger row for play
    Player->X = 432;
    Player->Y = 504;
    ASSERT_TRUE(Touches(Bricks, 432, 504, 1));
    Listen(sndCreateWall);
    std::vector<int> sounds;
    for (int n = 1; n <= 246; ++n) {
        Step();
        if (n == 1) {
            EXPECT_EQ(t->State, T::TrapActive);
        }
        if (n == 10) RoomX = 1;  // the player has gone on
        if (Heard()) sounds.push_back(n);
        // Cell k of the wall (row 17 + k) from frame 1 + 40 + 41 (k - 1) on.
        for (int k = 0; k < 6; ++k) {
            const int from = k == 0 ? 1 : 1 + 40 + 41 * (k - 1);
            EXPECT_EQ(RoomCell(0, 0, 18, 17 + k), n >= from ? BlockDig : BlockEmpty)
                << "frame " << n << " cell " << k;
        }
        EXPECT_EQ(FirstTrap() != nullptr, n < 246) << n;
    }
    EXPECT_EQ(sounds, (std::vector<int>{2, 43, 84, 125, 166, 207}));
}

// The trigger: touching the trap cell, on foot, in its room, within 8 px of
// the trap's column (9 is too far); and only once.
TEST_F(Traps, WallTrapTriggerBoundaries) {
    const struct {
        int offX, action, roomX;
        bool triggers;
    } cases[] = {
        {8, PlayerAction::OnFoot, 0, true},   {-8, PlayerAction::OnFoot, 0, true},
        {9, PlayerAction::OnFoot, 0, false},  {-9, PlayerAction::OnFoot, 0, false},
        {0, PlayerAction::Jumping, 0, false}, {0, PlayerAction::Climbing, 0, false},
        {0, PlayerAction::Falling, 0, false}, {0, PlayerAction::OnFoot, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offX) + " action " + std::to_string(c.action));
        Load({RoomText(0, 0), RoomText(1, 0)}, "trap walltrap 18 17 room 0 0\n");
        auto t = FirstTrap();
        Player->X = 432 + c.offX;
        Player->Y = 504;
        Player->Action = c.action;
        RoomX = c.roomX;
        ASSERT_TRUE(Touches(Bricks, 432, 504, 1));
        UpdateTraps();
        EXPECT_EQ(t->State, c.triggers ? T::TrapActive : T::TrapIdle);
        EXPECT_EQ(RoomCell(0, 0, 18, 17), c.triggers ? BlockDig : BlockEmpty);
    }
}

// The newest brick is written again every frame: dug away, it comes back.
TEST_F(Traps, WallTrapRewritesItsNewestBrick) {
    Load({RoomText(0, 0)}, "trap walltrap 18 17\n");
    Player->X = 432;
    Player->Y = 504;
    Step();
    SetRoomCell(0, 0, 18, 17, BlockEmpty);
    Step();
    EXPECT_EQ(RoomCell(0, 0, 18, 17), BlockDig);
}

// The collapsing floor counts contacts of a player standing on its strip,
// one per latch; the walking player's trap test clears the latch when he is
// outside the trap's box and gives the strip way after two counted contacts.
TEST_F(Traps, CollapsingFloorGivesWayAfterTwoContacts) {
    RoomText room(0, 0);
    room.Put(10, 20, "@@@@");
    Load({room}, "trap floortrap 10 19\n");
    auto t = FirstTrap();
    Listen(sndFloor);
    auto on = [] {
        Player->X = 264;
        Player->Y = 432;  // feet on the strip (row 20)
    };
    auto off = [] {
        Player->X = 600;
        Player->Y = 432;
    };
    on();
    ASSERT_TRUE(Touches(XDoor, 240, 456, 1));
    UpdateTraps();
    EXPECT_EQ(t->Passing, 1);
    EXPECT_EQ(t->NumOfPass, 1);
    UpdateTraps();   // latched
    ActivateTrap();  // inside the box: nothing
    EXPECT_EQ(t->NumOfPass, 1);
    EXPECT_EQ(t->Passing, 1);
    off();
    ActivateTrap();
    EXPECT_EQ(t->Passing, 0);
    // A touch at another height latches without counting.
    Player->X = 264;
    Player->Y = 420;
    ASSERT_TRUE(Touches(XDoor, 240, 456, 1));
    UpdateTraps();
    EXPECT_EQ(t->Passing, 1);
    EXPECT_EQ(t->NumOfPass, 1);
    off();
    ActivateTrap();
    on();
    UpdateTraps();
    EXPECT_EQ(t->NumOfPass, 2);
    ActivateTrap();  // still on it: the strip holds
    EXPECT_EQ(RoomCell(0, 0, 10, 20), BlockStone);
    Sfx = 0;
    off();
    ActivateTrap();
    EXPECT_TRUE(Heard());
    for (int c = 10; c <= 13; ++c) EXPECT_EQ(RoomCell(0, 0, c, 20), BlockEmpty) << c;
    EXPECT_EQ(FirstTrap(), nullptr);
}

// The vanishing ladder counts a contact at its top cell per latch, every
// qualifying step anywhere clears the latch, and after two contacts the
// next one takes the ladder away and leaves its top row as brick.
TEST_F(Traps, VanishingLadderGoesAfterTwoContacts) {
    RoomText room(0, 0);
    room.Fill(10, 10, 10, 22, '{').Fill(11, 10, 11, 22, ']');
    Load({room, RoomText(1, 0)}, "trap laddertrap 10 10 room 0 0\n");
    auto t = FirstTrap();
    EXPECT_EQ(t->height, 13);
    Player->X = 240;
    Player->Y = 240;
    ASSERT_TRUE(Touches(Bricks, 240, 240, 1));
    UpdateTraps();
    UpdateTraps();
    EXPECT_EQ(t->NumOfPass, 1);
    ActivateTrap();
    EXPECT_EQ(t->Passing, 0);
    UpdateTraps();
    EXPECT_EQ(t->NumOfPass, 2);
    EXPECT_EQ(RoomCell(0, 0, 10, 15), BlockTrapLadder);
    // The next qualifying step, in another room, takes it away.
    RoomX = 1;
    Player->X = 600;
    Listen(sndLadder);
    Sfx = 0;
    ActivateTrap();
    EXPECT_TRUE(Heard());
    EXPECT_EQ(RoomCell(0, 0, 10, 10), BlockDig);
    EXPECT_EQ(RoomCell(0, 0, 11, 10), BlockDig);
    for (int r = 11; r <= 22; ++r) {
        EXPECT_EQ(RoomCell(0, 0, 10, r), BlockEmpty) << r;
        EXPECT_EQ(RoomCell(0, 0, 11, r), BlockEmpty) << r;
    }
    EXPECT_EQ(FirstTrap(), nullptr);
}

}  // namespace
}  // namespace actortest
