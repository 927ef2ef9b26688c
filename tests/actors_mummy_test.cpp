// The mummies: out of the coffin, halting, walking to a wall, turning,
// climbing toward the player.
#include "support/actors_fixture.h"

namespace actortest {
namespace {

namespace S = EnemyState;
constexpr int L = Facing::FacingLeft, R = Facing::FacingRight;

class Mummy : public ActorsTest {};

struct MummyRow {
    int frame, state, x, y, coffin, visible, direction, lifeSpan, picture;
};

void ExpectRow(const bbEnemies& e, const MummyRow& r) {
    SCOPED_TRACE("frame " + std::to_string(r.frame));
    EXPECT_EQ(e.State, r.state);
    EXPECT_EQ(e.x, r.x);
    EXPECT_EQ(e.y, r.y);
    EXPECT_EQ(e.CoffineCounter, r.coffin);
    EXPECT_EQ(e.visible, r.visible);
    EXPECT_EQ(e.Direction, r.direction);
    EXPECT_EQ(e.LifeSpan, r.lifeSpan);
    if (r.picture >= 0) {
        EXPECT_EQ(e.Frame, r.picture);
    }
}

// Three coffin stages of 80 steps, a halt of four 20-step ticks, walking
// 3 px on every second step to the wall, a halt there and the turn.
TEST_F(Mummy, LeavesItsCoffinWalksToTheWallHaltsAndTurns) {
    Load({RoomText(0, 0)}, "enemy mummy 10 21\n");
    auto e = FirstEnemy();
    ASSERT_TRUE(e);
    Player->X = 48;  // up to the left, out of reach
    Player->Y = 48;
    const MummyRow rows[] = {
        {79, S::Spawning, 240, 504, 0, 0, L, 0, 22},  {80, S::Spawning, 240, 504, 1, 0, L, 0, 22},
        {159, S::Spawning, 240, 504, 1, 0, L, 0, 22}, {160, S::Spawning, 240, 504, 2, 1, L, 0, 22},
        {239, S::Spawning, 240, 504, 2, 1, L, 0, 22}, {240, S::Halting, 240, 504, 0, 1, L, 0, 22},
        {319, S::Halting, 240, 504, 0, 1, L, 0, 22},  {320, S::Moving, 240, 504, 0, 1, L, 0, 22},
        {321, S::Moving, 237, 504, 0, 1, L, 0, 0},    {322, S::Moving, 237, 504, 0, 1, L, 0, 0},
        {329, S::Moving, 225, 504, 0, 1, L, 0, 0},    {463, S::Moving, 24, 504, 0, 1, L, 0, 0},
        {464, S::Halting, 24, 504, 0, 1, R, 1, 0},    {480, S::Halting, 24, 504, 0, 1, R, 1, 22},
        {539, S::Halting, 24, 504, 0, 1, R, 1, 22},   {540, S::Moving, 24, 504, 0, 1, R, 1, 22},
        {541, S::Moving, 27, 504, 0, 1, R, 1, 2},
    };
    for (const auto& r : rows) {
        StepTo(r.frame);
        ExpectRow(*e, r);
    }
    EXPECT_EQ(Player->Action, PlayerAction::OnFoot);
}
// A hunter walks to the ladder, climbs 9 px a step toward the player above,
// halts on the ladder's top, turns toward him and kills him at 24 px.
TEST_F(Mummy, HunterFollowsThePlayerUpALadder) {
    RoomText room(0, 0);
    room.Fill(6, 10, 6, 22, '[').Fill(7, 10, 7, 22, ']').Fill(1, 10, 5, 10, '#');
    Load({room}, "enemy huntermummy 12 21\n");
    auto e = FirstEnemy();
    Player->X = 48;  // on the ledge left of the ladder
    Player->Y = 192;
    const MummyRow rows[] = {
        {240, S::Halting, 288, 504, 0, 1, L, 0, 24},  {320, S::Moving, 288, 504, 0, 1, L, 0, 24},
        {399, S::Moving, 168, 504, 0, 1, L, 0, 6},    {400, S::Climbing, 144, 504, 0, 1, L, 0, 10},
        {401, S::Climbing, 144, 495, 0, 1, L, 0, 10}, {435, S::Climbing, 144, 189, 0, 1, L, 0, 10},
        {436, S::Halting, 144, 192, 0, 1, L, 0, 10},  {450, S::Halting, 144, 192, 0, 1, L, 0, 24},
        {509, S::Halting, 144, 192, 0, 1, L, 0, 24},  {510, S::Moving, 144, 192, 0, 1, L, 0, 24},
        {556, S::Moving, 75, 192, 0, 1, L, 0, 6},     {557, S::Moving, 72, 192, 0, 1, L, 0, 6},
    };
    for (const auto& r : rows) {
        StepTo(r.frame);
        ExpectRow(*e, r);
        if (r.frame == 400) {
            EXPECT_EQ(e->MovingCounter, 0);
        }
        if (r.frame == 556) {
            EXPECT_EQ(Player->Action, PlayerAction::OnFoot);
        }
    }
    EXPECT_EQ(Player->Action, PlayerAction::Dying);
    EXPECT_EQ(Player->Lives, 2);
}
// Who climbs, and when: more than 20 walking steps, a ladder toward the
// player, and a hunter or the hard difficulty; never with the player level.
TEST_F(Mummy, ClimbChoiceBoundaries) {
    RoomText room(0, 0);
    room.Fill(6, 10, 6, 22, '[').Fill(7, 10, 7, 22, ']');
    Load({room}, "enemy mummy 12 21\n");
    const struct {
        int kind, difficulty, movingBefore, playerY;
        bool climbs;
        int ys;
    } cases[] = {
        {EnemyKind::HunterMummy, 1, 19, 192, false, 0}, {EnemyKind::HunterMummy, 1, 20, 192, true, -9},
        {EnemyKind::Mummy, 1, 40, 192, false, 0},       {EnemyKind::Mummy, 2, 40, 192, true, -3},
        {EnemyKind::HunterMummy, 1, 40, 504, false, 0},  // the player level with it (768/576)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " moving " + std::to_string(c.movingBefore));
        auto e = FirstEnemy();
        e->kind = c.kind;
        e->State = S::Moving;
        e->Direction = L;
        e->x = 168;
        e->y = 504;
        e->ys = 0;
        e->MovingCounter = c.movingBefore;
        e->LifeSpan = 5;
        e->FrameRate = 0;
        Difficulity = c.difficulty;
        Player->X = 600;
        Player->Y = c.playerY;
        UpdateEnemies();
        EXPECT_EQ(e->State == S::Climbing, c.climbs);
        if (c.climbs) {
            EXPECT_EQ(e->x, 144);
            EXPECT_EQ(e->ys, c.ys);
            EXPECT_EQ(e->MovingCounter, 0);
            EXPECT_EQ(e->LifeSpan, c.difficulty == 2 ? 0 : 5);  // the hard difficulty clears the turns
        }
    }
}
// Intended quirk: a mummy hemmed in by walls (the left one 3 px beside it,
// the right one inside its box at x + 45) turns at the end of each halt and
// again in its first walking step, two turns per halt, and dies in the
// walking step that ends with the count at 15 or more.
TEST_F(Mummy, HemmedInItTurnsTwicePerHaltAndDies) {
    RoomText room(0, 0);
    room.Fill(9, 1, 9, 22, '#').Fill(11, 1, 11, 22, '#');
    Load({room}, "enemy mummy 10 21\n");
    auto e = FirstEnemy();
    Player->X = 48;
    Player->Y = 48;
    int lastState = e->State, died = 0;
    std::vector<int> countsAtHalts;
    for (int n = 1; n <= 4000 && !died; ++n) {
        Step();
        if (lastState != S::Halting && e->State == S::Halting) countsAtHalts.push_back(e->LifeSpan);
        if (e->State == S::Dying) died = n;
        EXPECT_EQ(e->x, 240);
        lastState = e->State;
    }
    ASSERT_GT(died, 0);
    EXPECT_EQ(e->LifeSpan, 0);
    // Halts with 0 (out of the coffin), 2, 4, .. 14 turns; the last ends at
    // 15, and its walking step makes the 16th turn and dies instead of halting.
    EXPECT_EQ(countsAtHalts.size(), 8u);
    EXPECT_EQ(countsAtHalts.back(), 14);
    // Each new halt comes two turns after the one before.
    for (size_t i = 1; i < countsAtHalts.size(); ++i)
        EXPECT_EQ(countsAtHalts[i] - countsAtHalts[i - 1], 2) << i;
}

}  // namespace
}  // namespace actortest
