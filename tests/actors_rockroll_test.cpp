// The rolling rock: appearing over a gap, falling, bouncing, standing as a
// block, halting, rolling to a wall; the crush of a player in the air, the
// carried-over fall count and the direction decision at the end of a halt.
#include "support/actors_fixture.h"

namespace actortest {
namespace {

namespace S = EnemyState;
constexpr int L = Facing::FacingLeft, R = Facing::FacingRight;

class Rock : public ActorsTest {};

int RockCell(int c, int r) {
    return StageCell(c, r);
}

// Placed over a two-block drop: 140 frames of appearing, six 8 px fall
// steps, a bounce of 18 steps that ends where it landed, 400 frames as a
// block of stone, a halt of four 30-frame ticks, then rolling right at 3 px
// a frame until the wall stops it.
TEST_F(Rock, AppearsFallsBouncesStandsRollsAndStopsAtTheWall) {
    RoomText room(0, 0);
    room.Fill(1, 22, 30, 22, '#');
    Load({room}, "enemy rockroll 10 18\n");
    auto e = FirstEnemy();
    Player->X = 700;
    Player->Y = 48;
    const struct {
        int frame, state, x, y, fallCount, bounceStep, halting, picture, direction;
    } rows[] = {
        {1, S::Spawning, 240, 432, 0, 0, 0, 28, L},    {139, S::Spawning, 240, 432, 0, 0, 0, 28, L},
        {140, S::Falling, 240, 432, 0, 0, 0, 12, L},   {141, S::Falling, 240, 440, 1, 0, 0, 12, L},
        {146, S::Falling, 240, 480, 6, 0, 0, 12, L},   {147, S::Bouncing, 240, 480, 0, 0, 0, 12, L},
        {148, S::Bouncing, 240, 480, 0, 0, 0, 12, L},  {149, S::Bouncing, 240, 468, 0, 1, 0, 12, L},
        {155, S::Bouncing, 240, 456, 0, 4, 0, 12, L},  {167, S::Bouncing, 240, 480, 0, 10, 0, 12, L},
        {171, S::Bouncing, 240, 465, 0, 12, 0, 12, L}, {181, S::Bouncing, 240, 474, 0, 17, 0, 12, L},
        {183, S::Stopped, 240, 480, 0, 0, 0, 12, L},   {184, S::Stopped, 240, 480, 0, 0, 1, 12, L},
        {582, S::Stopped, 240, 480, 0, 0, 399, 12, L}, {583, S::Halting, 240, 480, 0, 0, 0, 12, L},
        {612, S::Halting, 240, 480, 0, 0, 0, 12, L},   {613, S::Halting, 240, 480, 0, 0, 1, 26, L},
        {702, S::Halting, 240, 480, 0, 0, 3, 26, L},   {703, S::Moving, 240, 480, 0, 0, 0, 26, R},
        {704, S::Moving, 246, 480, 0, 0, 0, 12, R},    {854, S::Moving, 696, 480, 0, 0, 0, 12, R},
        {855, S::Stopped, 696, 480, 0, 0, 0, 12, R},   {856, S::Stopped, 696, 480, 0, 0, 1, 12, R},
    };
    Listen(sndCreatePony);
    Step();
    EXPECT_TRUE(Heard());  // appearing in the room on screen
    sndCreatePony = 0;
    for (const auto& r : rows) {
        if (r.frame == 147) Listen(sndCloseCoffine);
        if (r.frame == 855) Listen(sndRollStop);
        StepTo(r.frame);
        SCOPED_TRACE("frame " + std::to_string(r.frame));
        EXPECT_EQ(e->State, r.state);
        EXPECT_EQ(e->x, r.x);
        EXPECT_EQ(e->y, r.y);
        EXPECT_EQ(e->FallCounter, r.fallCount);
        EXPECT_EQ(e->JumpCounter, r.bounceStep);
        EXPECT_EQ(e->HaltingCounter, r.halting);
        EXPECT_EQ(e->Frame, r.picture);
        EXPECT_EQ(e->Direction, r.direction);
        if (r.frame == 147 || r.frame == 855) {
            EXPECT_TRUE(Heard());
        }
        sndCloseCoffine = sndRollStop = 0;
        // The block of stone stands from its first stopped frame to its 399th.
        const bool block = (r.frame >= 184 && r.frame <= 582);
        EXPECT_EQ(RockCell(10, 20), block ? BlockStone : BlockEmpty);
        EXPECT_EQ(RockCell(11, 21), block ? BlockStone : BlockEmpty);
    }
    EXPECT_EQ(RockCell(29, 20), BlockStone);
    EXPECT_EQ(RockCell(30, 21), BlockStone);
    EXPECT_EQ(e->Block1, 0);
    // Its floor dug away, the block gives its cells back and falls at once.
    SetStageCell(29, 22, BlockEmpty);
    SetStageCell(30, 22, BlockEmpty);
    Step();
    EXPECT_EQ(e->State, S::Falling);
    EXPECT_EQ(e->HaltingCounter, 0);
    EXPECT_EQ(RockCell(29, 20), BlockEmpty);
    EXPECT_EQ(Player->Action, PlayerAction::OnFoot);
}

// The crush of a halting rock: a player with nothing under his feet, within
// 24 px on both axes by the 767/575 strides, dies without losing a life,
// also when he touches the rock in that frame.
TEST_F(Rock, CrushesAPlayerInTheAirWithin24Pixels) {
    Load({RoomText(0, 0), RoomText(1, 0)}, "enemy rockroll 10 10 room 1 0\n");
    auto e = FirstEnemy();
    RoomX = 1;
    const struct {
        int offX, offY, under;
        bool dies;
    } cases[] = {
        {24, 24, BlockEmpty, true},  // 25 px on the 768 stride
        {25, 0, BlockEmpty, false}, {0, -25, BlockEmpty, false},
        {-24, 0, BlockEmpty, true}, {0, 0, BlockHard, false},  // on the ground the contact test decides
        {0, 0, BlockEmpty, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offX) + "," + std::to_string(c.offY));
        ZeroPlayer();
        e->State = S::Halting;
        e->FrameRate = 0;
        e->HaltingCounter = 0;
        e->x = 767 + 300;
        e->y = 200;
        e->RoomX = 1;
        Player->X = 300 + c.offX;
        Player->Y = 200 + c.offY;
        bld = brd = c.under;
        UpdateEnemies();
        if (c.under == BlockHard) {
            EXPECT_EQ(Player->Lives, 2);  // touched on the ground
        } else {
            EXPECT_EQ(Player->Action == PlayerAction::Dying, c.dies);
            EXPECT_EQ(Player->Lives, 3);
        }
    }
}

// Falls add up: a landing with fewer than four fall steps stands as a block,
// with four or more it bounces and the count starts again.
TEST_F(Rock, ShortFallsAddUpToABounce) {
    RoomText room(0, 0);
    Load({room}, "enemy rockroll 10 21\n");
    auto e = FirstEnemy();
    for (int before : {3, 4}) {
        e->State = S::Falling;
        e->FallCounter = before;
        e->x = 240;
        e->y = 504;
        UpdateEnemies();
        EXPECT_EQ(e->State, before >= 4 ? S::Bouncing : S::Stopped) << before;
        EXPECT_EQ(e->FallCounter, before >= 4 ? 0 : before) << before;
    }
}

// Floor and landing are not opposites: a ladder lets the rock fall
// through, and an empty left half over the left column of a ladder neither
// starts a fall nor ends one.
TEST_F(Rock, FloorAndLandingCells) {
    const struct {
        int left, right;
        bool startsFall, lands;
    } cases[] = {
        {BlockEmpty, BlockEmpty, true, false},       {BlockLadder, BlockLadderRight, true, false},
        {BlockTrapLadder, BlockEmpty, true, false},  {BlockEmpty, BlockLadder, false, false},
        {BlockEmpty, BlockTrapLadder, false, false}, {BlockStone, BlockEmpty, false, true},
        {BlockEmpty, BlockStone, false, true},       {BlockLadderRight, BlockEmpty, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.right));
        for (int state : {S::Moving, S::Falling}) {
            Load({RoomText(0, 0)}, "enemy rockroll 10 10\n");
            auto e = FirstEnemy();
            e->State = state;
            e->Direction = R;
            e->x = 240;
            e->y = 240;
            SetStageCell(10, 12, c.left);   // under (x + 3, y + 48)
            SetStageCell(11, 12, c.right);  // under (x + 42, y + 48)
            Player->X = 700;
            Player->Y = 48;
            UpdateEnemies();
            if (state == S::Moving) {
                EXPECT_EQ(e->State == S::Falling, c.startsFall);
            }
            if (state == S::Falling) {
                EXPECT_EQ(e->State == S::Stopped, c.lands);
            }
        }
    }
}

// The direction decision at the fourth tick of a halt: a wall on the left
// wins, each wall met counts, brick on both top probes makes it crumble,
// stone walls only count.
TEST_F(Rock, DirectionDecisionAtTheEndOfAHalt) {
    const struct {
        int leftTop, leftLow, rightTop, playerX;
        int direction, lifeSpan, state;
    } cases[] = {
        {0, 0, 0, 600, R, 0, S::Moving},
        {0, 0, 0, 100, L, 0, S::Moving},
        {BlockHard, 0, 0, 100, R, 1, S::Moving},
        {0, 0, BlockDig, 600, L, 1, S::Moving},
        {0, BlockStone, BlockStone, 600, R, 2, S::Moving},
        {BlockHard, 0, BlockDig, 600, R, 0, S::Dying},  // walled in: crumbles
        {BlockStone, 0, BlockStone, 600, R, 2, S::Moving},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.leftTop) + " " + std::to_string(c.leftLow) + " " +
                     std::to_string(c.rightTop));
        RoomText room(0, 0);
        Load({room}, "enemy rockroll 10 20\n");
        auto e = FirstEnemy();
        e->State = S::Halting;
        e->FrameRate = 29;
        e->HaltingCounter = 3;
        SetStageCell(9, 20, c.leftTop);
        SetStageCell(9, 21, c.leftLow);
        SetStageCell(12, 20, c.rightTop);
        Player->X = c.playerX;
        Player->Y = 48;
        UpdateEnemies();
        EXPECT_EQ(e->State, c.state);
        if (c.state == S::Moving) {
            EXPECT_EQ(e->Direction, c.direction);
        }
        EXPECT_EQ(e->LifeSpan, c.lifeSpan);
    }
}

}  // namespace
}  // namespace actortest
