// Push stones: the frames of pushing they count, the push, the fall of a
// row a frame, and the keys they read live and in a replay.
#include "support/actors_fixture.h"

namespace actortest {
namespace {

namespace T = TrapState;
constexpr int L = Facing::FacingLeft, R = Facing::FacingRight;

class PushStone : public ActorsTest {};

// A stone on a ledge, pushed right for 30 frames, moves one block into the
// mouth of a pit and falls one row a frame to its bottom, with the landing
// sound once.
TEST_F(PushStone, StonePushedIntoAPitFallsARowAFrame) {
    RoomText room(0, 0);
    room.Fill(1, 18, 30, 18, '#').Fill(11, 18, 12, 18, '.').Put(10, 16, "##").Put(10, 17, "##");
    Load({room}, "trap pushstone 10 16\n");
    auto t = FirstTrap();
    Player->X = 192;
    Player->Y = 384;
    Player->LastDirection = R;
    dx = 12;
    HoldKey(kKeyRight);
    Listen(sndPushStone);
    StepTo(29);
    EXPECT_EQ(t->X, 10);
    EXPECT_EQ(t->NumOfPass, 29);
    EXPECT_EQ(Player->FrameRate, 29);
    Step();  // the 30th frame
    EXPECT_TRUE(Heard());
    EXPECT_EQ(t->X, 11);
    EXPECT_EQ(t->NumOfPass, 0);
    EXPECT_EQ(RoomCell(0, 0, 10, 16), BlockEmpty);  // given back
    EXPECT_EQ(RoomCell(0, 0, 12, 17), BlockHard);
    sndPushStone = 0;
    Listen(sndCloseCoffine);
    for (int y = 17; y <= 21; ++y) {
        Step();
        EXPECT_EQ(t->Y, y);
        EXPECT_EQ(t->State, T::TrapActive);
        EXPECT_FALSE(Heard());
        EXPECT_EQ(RoomCell(0, 0, 11, y - 1), BlockEmpty);  // the row fallen from is emptied
        EXPECT_EQ(RoomCell(0, 0, 12, y + 1), BlockHard);
    }
    Step();
    EXPECT_EQ(t->Y, 21);
    EXPECT_EQ(t->State, T::TrapIdle);
    EXPECT_TRUE(Heard());
    EXPECT_EQ(t->NumOfPass, 0);  // the player is no longer against it
}
// Who pushes: a player on foot against it, on its floor or a block higher,
// with the key of his last walking direction; in a replay the recorded
// action alone. A brick ahead stops it and the 30 frames are spent.
TEST_F(PushStone, StonePushBoundaries) {
    const struct {
        const char* what;
        int playerX, playerY, lastDirection, dxValue, demo, key, recorded, wallAhead;
        int xAfter30;
    } cases[] = {
        {"from the left", 192, 384, R, 12, 0, kKeyRight, 0, 0, 11},
        {"a block higher", 192, 360, R, 12, 0, kKeyRight, 0, 0, 11},
        {"standing on it", 240, 336, R, 12, 0, kKeyRight, 0, 0, 10},
        {"the other key", 192, 384, R, 12, 0, kKeyLeft, 0, 0, 10},
        {"from the right", 288, 384, L, -12, 0, kKeyLeft, 0, 0, 9},
        {"a brick ahead", 192, 384, R, 12, 0, kKeyRight, 0, BlockHard, 10},
        {"a ladder ahead", 192, 384, R, 12, 0, kKeyRight, 0, BlockLadder, 11},
        {"replay, recorded", 192, 384, R, 12, 1, 0, 2, 0, 11},
        {"replay, live key only", 192, 384, R, 12, 1, kKeyRight, 0, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoomText room(0, 0);
        room.Fill(1, 18, 30, 18, '#').Put(10, 16, "##").Put(10, 17, "##").Fill(13, 15, 14, 15, '#');
        Load({room}, "trap pushstone 10 16\n");
        auto t = FirstTrap();
        SetRoomCell(0, 0, 12, 17, c.wallAhead);
        Player->X = c.playerX;
        Player->Y = c.playerY;
        Player->LastDirection = c.lastDirection;
        dx = c.dxValue;
        DemoMode = c.demo;
        Demo(0, 0) = c.recorded;
        ReleaseKeys();
        if (c.key) HoldKey(c.key);
        Listen(sndPushStone);
        bool heard = false;
        while (frame_ < 30) {
            Step();
            heard = heard || Heard();
        }
        sndPushStone = 0;
        EXPECT_EQ(t->X, c.xAfter30);
        EXPECT_EQ(heard, c.xAfter30 != 10);
        EXPECT_EQ(t->NumOfPass, 0);  // spent on a push or on the brick, or never counted
        if (c.wallAhead == BlockLadder) {
            EXPECT_EQ(t->Block4, BlockLadder);  // saved under the stone
            EXPECT_EQ(RoomCell(0, 0, 12, 17), BlockHard);
        }
    }
}
// Kept as the game has it: while a stone falls, the key of the last
// walking direction counts wherever the player is, and snaps his Y down to
// a whole block, in a jump too.
TEST_F(PushStone, FallingStoneSnapsThePlayerHoldingTheKey) {
    RoomText room(0, 0), other(1, 0);
    room.Put(10, 5, "##").Put(10, 6, "##");
    Load({room, other}, "trap pushstone 10 5 room 0 0\n");
    auto t = FirstTrap();
    RoomX = 1;
    Player->X = 600;
    Player->Y = 390;
    Player->Action = PlayerAction::Jumping;
    Player->LastDirection = L;
    HoldKey(kKeyLeft);
    Step();
    EXPECT_EQ(t->State, T::TrapActive);
    EXPECT_EQ(t->Y, 6);
    EXPECT_EQ(Player->Y, 384);
    EXPECT_EQ(t->NumOfPass, 1);
    EXPECT_EQ(Player->FrameRate, 1);
}
}  // namespace
}  // namespace actortest
