// The enemy loop: the deadly contact with the player, and the dying
// sequence with the rise at the coffin that every kind shares.
#include "support/actors_fixture.h"

namespace actortest {
namespace {

namespace S = EnemyState;
constexpr int L = Facing::FacingLeft, R = Facing::FacingRight;

class Enemies : public ActorsTest {};

// The contact test: within 24 px on both axes in the room on screen, not
// dying, not a stopped rock; 25 px is safe. A record of no known kind does
// not move, so it stands where it is put.
TEST_F(Enemies, ContactBoundaries) {
    Load({RoomText(0, 0), RoomText(1, 0)}, "enemy 9 10 10\n");
    auto e = FirstEnemy();
    const struct {
        int offX, offY, state, roomX;
        bool kills;
    } cases[] = {
        {24, 24, S::Spawning, 0, true}, {-24, -24, S::Moving, 0, true}, {25, 0, S::Moving, 0, false},
        {0, 25, S::Moving, 0, false},   {0, -25, S::Moving, 0, false},  {0, 0, S::Dying, 0, false},
        {0, 0, S::Stopped, 0, false},   {0, 0, S::Halting, 1, false},   {0, 0, S::Falling, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offX) + "," + std::to_string(c.offY) + " state " +
                     std::to_string(c.state));
        ZeroPlayer();
        e->State = c.state;
        e->RoomX = c.roomX;
        e->x = 300 + c.roomX * 767;
        e->y = 200;
        Player->X = 300 + c.offX;
        Player->Y = 200 + c.offY;
        UpdateEnemies();
        EXPECT_EQ(Player->Action == PlayerAction::Dying, c.kills);
        EXPECT_EQ(Player->Lives, c.kills ? 2 : 3);
    }
    // Two enemies on the player take one life; a dying player is not killed again.
    ZeroPlayer();
    auto second = bbEnemies::New();
    second->kind = 9;
    second->x = e->x = 300;
    second->y = e->y = 200;
    e->RoomX = second->RoomX = 0;
    e->State = second->State = S::Moving;
    Player->X = 300;
    Player->Y = 200;
    UpdateEnemies();
    EXPECT_EQ(Player->Lives, 2);
    UpdateEnemies();
    EXPECT_EQ(Player->Lives, 2);
}
// Dying: the killed picture for nine steps in the room on screen (hidden at
// once elsewhere), the kill sound once, and after the 400th step the enemy
// rises again at its coffin in its own room.
TEST_F(Enemies, DiesAndRisesAgainAtItsCoffin) {
    Load({RoomText(0, 0), RoomText(1, 0)}, "enemy mummy 10 21 room 0 0\n");
    for (int onScreen : {1, 0}) {
        SCOPED_TRACE(onScreen ? "in the room on screen" : "in another room");
        auto e = FirstEnemy();
        e->State = S::Dying;
        e->HaltingCounter = 0;
        e->RoomX = 1;  // died in the next room
        e->x = 767 + 400;
        e->y = 300;
        e->visible = 1;
        e->Frame = 2;
        e->FrameRate = 7;
        RoomX = onScreen ? 1 : 0;
        Player->X = 700;
        Player->Y = 48;
        Listen(sndKillEnemy);
        for (int n = 1; n <= 400; ++n) {
            Step();
            EXPECT_EQ(Heard(), n == 1) << n;
            if (n < 400) {
                EXPECT_EQ(e->State, S::Dying) << n;
                EXPECT_EQ(e->Frame, onScreen ? 20 : 2) << n;
                EXPECT_EQ(e->visible, onScreen && n <= 9 ? 1 : 0) << n;
            }
        }
        EXPECT_EQ(e->State, S::Spawning);
        EXPECT_EQ(e->HaltingCounter, 0);
        EXPECT_EQ(e->RoomX, 0);
        EXPECT_EQ(e->x, 240);
        EXPECT_EQ(e->y, 504);
        EXPECT_EQ(e->Frame, 22);
        EXPECT_EQ(e->FrameRate, 7);  // kept: the first coffin stage ends at 80
        sndKillEnemy = 0;
    }
}
}  // namespace
}  // namespace actortest
