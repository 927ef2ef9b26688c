// The pony: appearing, the one halting frame, a hop of 18 steps along the
// jump tables, turns at walls, the landing rules and death after 15 turns.
#include "support/actors_fixture.h"

namespace actortest {
namespace {

namespace S = EnemyState;
constexpr int L = Facing::FacingLeft, R = Facing::FacingRight;

class Pony : public ActorsTest {};

// 140 frames of appearing, one halting frame, then a hop step every third
// frame: 51 px to the right and up to 45 px high in 54 frames, the hop
// sound on the three frames that start it.
TEST_F(Pony, AppearsHaltsAndHopsAlongTheJumpTables) {
    Load({RoomText(0, 0)}, "enemy pony 14 21\n");
    auto e = FirstEnemy();
    Player->X = 700;
    Player->Y = 48;
    Listen(sndPonyJump);
    const struct {
        int frame, state, x, y, jump, picture, counter;
    } rows[] = {
        {139, S::Spawning, 336, 504, 0, 28, 0}, {140, S::Halting, 336, 504, 0, 28, 1},
        {141, S::Moving, 336, 504, 0, 16, 1},   {143, S::Moving, 336, 504, 0, 16, 0},
        {144, S::Moving, 336, 504, 1, 16, 0},   {147, S::Moving, 339, 504, 2, 16, 0},
        {153, S::Moving, 345, 492, 4, 16, 0},   {156, S::Moving, 348, 480, 5, 16, 0},
        {168, S::Moving, 360, 459, 9, 16, 0},   {180, S::Moving, 372, 462, 13, 16, 0},
        {183, S::Moving, 375, 468, 14, 17, 0},  {192, S::Moving, 384, 492, 17, 17, 0},
        {195, S::Falling, 387, 504, 0, 17, 0},  {196, S::Moving, 387, 504, 0, 17, 0},
        {198, S::Moving, 387, 504, 0, 17, 0},   {199, S::Moving, 387, 504, 1, 16, 0},
    };
    std::vector<int> sounds;
    for (const auto& r : rows) {
        while (frame_ < r.frame) {
            Step();
            if (Heard()) sounds.push_back(frame_);
        }
        SCOPED_TRACE("frame " + std::to_string(r.frame));
        EXPECT_EQ(e->State, r.state);
        EXPECT_EQ(e->x, r.x);
        EXPECT_EQ(e->y, r.y);
        EXPECT_EQ(e->JumpCounter, r.jump);
        EXPECT_EQ(e->Frame, r.picture);
        EXPECT_EQ(e->framecounter, r.counter);
        if (r.frame > 140) {
            EXPECT_EQ(e->Direction, R);
        }
    }
    // Kept as intended: the hop sound three times a hop. The feet are probed
    // where the last hop step starts, 12 px above the floor, so a hop on
    // flat ground ends in one frame of falling and a landing.
    EXPECT_EQ(sounds, (std::vector<int>{142, 143, 144, 197, 198, 199}));
}

// Between two walls the pony turns only at the first step of a hop, each
// turn counts, and the fifteenth puts it into dying in that frame; 400
// frames later it appears again at its place.
TEST_F(Pony, DiesAfterFifteenTurnsAndComesBack) {
    RoomText room(0, 0);
    room.Fill(8, 1, 8, 22, '#').Fill(20, 1, 20, 22, '#');
    Load({room}, "enemy pony 13 21\n");
    auto e = FirstEnemy();
    Player->X = 700;
    Player->Y = 504;
    int turns = 0, died = 0;
    for (int n = 1; n <= 20000 && !died; ++n) {
        const int jumpBefore = e->JumpCounter, lifeBefore = e->LifeSpan, frameRateBefore = e->FrameRate;
        Step();
        if (e->State == S::Dying) {
            died = n;
            EXPECT_EQ(lifeBefore, 14);
            EXPECT_EQ(e->LifeSpan, 0);
        } else if (e->LifeSpan != lifeBefore) {
            ++turns;
            EXPECT_EQ(e->LifeSpan, lifeBefore + 1) << n;
            EXPECT_EQ(jumpBefore, 0) << n;       // only at a hop's first step
            EXPECT_EQ(frameRateBefore, 2) << n;  // in a hop step
        }
        EXPECT_GE(e->x, 8 * 24 - 3);
        EXPECT_LE(e->x, 20 * 24 - 45);
    }
    ASSERT_GT(died, 0);
    EXPECT_EQ(turns, 14);
    Listen(sndCreatePony);
    for (int n = 1; n <= 400; ++n) Step();
    EXPECT_EQ(e->State, S::Spawning);
    EXPECT_EQ(e->x, 13 * 24);
    EXPECT_EQ(e->y, 21 * 24);
    EXPECT_EQ(e->Frame, 28);
    EXPECT_EQ(e->JumpCounter, 0);
    EXPECT_EQ(e->CoffineCounter, 0);
}

// The turns of a hop's first step: boxed in and facing left it turns twice
// and ends as it was with two more turns; facing right it turns once.
TEST_F(Pony, TurnsAtTheFirstStepOfAHop) {
    const struct {
        bool rightWalls;
        int direction, endDirection, dxEnd, turns, picture;
    } cases[] = {
        {true, L, L, 0, 2, 15},
        {true, R, L, -3, 1, 16},
        {false, L, R, 3, 1, 16},  // turned right, then the right side gives picture 16 and no motion
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + (c.rightWalls ? " boxed" : " one side"));
        Load({RoomText(0, 0)}, "enemy pony 10 21\n");
        auto e = FirstEnemy();
        SetStageCell(10, 22, BlockHard);  // bottom-left corner
        SetStageCell(9, 21, BlockHard);   // beside the top-left
        if (c.rightWalls) {
            SetStageCell(11, 22, BlockHard);
            SetStageCell(12, 21, BlockHard);
        }
        e->State = S::Moving;
        e->Direction = c.direction;
        e->FrameRate = 2;
        e->JumpCounter = 0;
        e->Frame = 15;
        UpdateEnemies();
        EXPECT_EQ(e->Direction, c.endDirection);
        EXPECT_EQ(e->x, 240 + c.dxEnd);
        EXPECT_EQ(e->LifeSpan, c.turns);
        if (c.direction == L) {
            EXPECT_EQ(e->Frame, c.picture);
        }
    }
}

// What holds a falling pony: a wall under any foot, the left column of a
// ladder under the left foot, a trap ladder under the right, or ladder-right
// under both; stone and single ladder codes let it fall on.
TEST_F(Pony, LandingCells) {
    const struct {
        int left, mid, right;
        bool lands;
    } cases[] = {
        {BlockHard, 0, 0, true},
        {0, BlockDig, 0, true},
        {0, 0, BlockHard, true},
        {BlockLadder, 0, 0, true},
        {BlockTrapLadder, 0, 0, false},
        {0, 0, BlockTrapLadder, true},
        {0, 0, BlockLadder, false},
        {BlockLadderRight, 0, BlockLadderRight, true},
        {BlockLadderRight, 0, 0, false},
        {0, BlockLadder, 0, false},
        {BlockStone, BlockStone, BlockStone, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.mid) + " " + std::to_string(c.right));
        Load({RoomText(0, 0)}, "enemy pony 10 10\n");
        auto e = FirstEnemy();
        e->State = S::Falling;
        e->x = 246;  // feet over columns 10, 11 and 12 of row 22
        e->y = 480;
        SetStageCell(10, 22, c.left);
        SetStageCell(11, 22, c.mid);
        SetStageCell(12, 22, c.right);
        Player->X = 246;
        Player->Y = 480;  // level: no climb
        Player->Action = PlayerAction::Dying;
        UpdateEnemies();
        EXPECT_EQ(e->State, c.lands ? S::Moving : S::Falling);
        EXPECT_EQ(e->y, c.lands ? 480 : 486);
    }
}

// Kept as the game has it: a pony that is not climbing never leaves its
// room upward, so above its room's top it stands on the grid of the room
// above while it still counts as in its own.
TEST_F(Pony, AboveItsRoomItReadsTheRoomAbove) {
    RoomText above(0, 0), below(0, 1);
    above.Fill(1, 20, 30, 22, '.');
    above.Put(10, 20, "###");
    Load({above, below}, "enemy pony 10 5 room 0 1\n");
    auto e = FirstEnemy();
    e->State = EnemyState::Falling;
    e->x = 240;
    e->y = 576 - 144 + 2;  // its feet over row 20 of the room above
    Player->X = 240;
    Player->Y = e->y - 576;
    RoomX = 0;
    roomy = 1;
    UpdateEnemies();
    EXPECT_EQ(e->State, EnemyState::Moving);  // landed on the ledge above
    EXPECT_EQ(e->y, 576 - 144);
    EXPECT_EQ(e->roomy, 1);
}

}  // namespace
}  // namespace actortest
