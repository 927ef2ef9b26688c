// ResetAll: what it sets back before an attempt, and what it leaves.
#include "player/replay.h"
#include "support/stage_fixture.h"

// The fields are first spoiled with 9 or 7, then the reset runs once. None of the plain numbers
// expected after it (0, 5, 124) equals a filler, so a field the reset misses still shows 9 or 7,
// and a field it should keep fails as soon as something else is written to it.
TEST_F(StageTest, ResetSetsPlayBackAndKeepsTheRest) {
    auto enemy = bbEnemies::New();
    auto trap = bbTraps::New();
    auto weapon = bbWeapons::New();
    // Fields that the reset must keep are filled here as well, such as the enemy's x and the
    // trap's State: their 9 has to survive.
    for (int* f : {&enemy->CoffineCounter,
                   &enemy->HaltingCounter,
                   &enemy->FallCounter,
                   &enemy->JumpCounter,
                   &enemy->LifeSpan,
                   &enemy->MovingCounter,
                   &enemy->FrameRate,
                   &enemy->x,
                   &enemy->State,
                   &enemy->framecounter,
                   &trap->framecounter,
                   &trap->timer,
                   &trap->NumOfPass,
                   &trap->State,
                   &trap->FrameRate,
                   &trap->Passing,
                   &weapon->State,
                   &weapon->timer,
                   &weapon->SpiningCounter,
                   &weapon->BoomCounter,
                   &weapon->x,
                   &weapon->CollideCounter})
        *f = 9;
    // The player and the globals get 7 instead of 9, so a wrong value in a failure message tells
    // which group it came from.
    for (int* f : {&Player->Frame,
                   &Player->FallCounter,
                   &Player->DyingCounter,
                   &Player->Action,
                   &Player->State,
                   &Player->Direction,
                   &Player->JumpFrame,
                   &Player->FrameRate,
                   &Player->LastDirection,
                   &Player->X,
                   &Player->Score,
                   &Player->Lives,
                   &Player->framecounter,
                   &jcounter,
                   &pausecounter,
                   &FlashCounter,
                   &ActionCount,
                   &ActionNo,
                   &ActionType,
                   &LastActionType,
                   &TotalActionCount,
                   &ShowTip,
                   &ReplayOverflow,
                   &DemoMode,
                   &RoomX})
        *f = 7;
    // Replaces the 7 from the loop with the opposite facing, so the FacingRight expected below has
    // to come from a write in the reset.
    Player->LastDirection = Facing::FacingLeft;
    Demo(0, 3) = 5;
    EXPECT_EQ(ResetAll(), 0);

    // The three kinds of record differ: FrameRate is cleared for the enemy but kept for the trap,
    // and State is cleared for the weapon but kept for the enemy and the trap.
    for (int v : {enemy->CoffineCounter,
                  enemy->HaltingCounter,
                  enemy->FallCounter,
                  enemy->JumpCounter,
                  enemy->LifeSpan,
                  enemy->MovingCounter,
                  enemy->FrameRate,
                  trap->framecounter,
                  trap->timer,
                  trap->NumOfPass,
                  weapon->State,
                  weapon->timer,
                  weapon->SpiningCounter,
                  weapon->BoomCounter,
                  Player->FallCounter,
                  Player->DyingCounter,
                  Player->Action,
                  Player->State,
                  jcounter,
                  pausecounter,
                  FlashCounter,
                  ShowTip,
                  Player->FrameRate})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(Player->Frame, 5);
    EXPECT_EQ(Player->Direction, Facing::FacingRight);
    EXPECT_EQ(Player->LastDirection, Facing::FacingRight);
    EXPECT_EQ(Player->JumpFrame, 124);
    EXPECT_EQ(Game->State, GameState::Playing);
    // Left as they were.
    for (int v : {enemy->x, enemy->State, enemy->framecounter, trap->State, trap->FrameRate, trap->Passing,
                  weapon->x, weapon->CollideCounter})
        EXPECT_EQ(v, 9);
    for (int v : {Player->X, Player->Score, Player->Lives, Player->framecounter, DemoMode, RoomX})
        EXPECT_EQ(v, 7);
    // The replay's counters are set back by the replay code beside the reset.
    for (int v : {ActionCount, ActionNo, ActionType, LastActionType, TotalActionCount, ReplayOverflow})
        EXPECT_EQ(v, 7);
    EXPECT_EQ(Demo(0, 3), 5);
    EXPECT_EQ(ListOf<bbWeapons>(Weapons_list).size(), 1u);  // no record removed
    // The walks leave the last record of each list in hand.
    EXPECT_EQ(Enemy, enemy);
    // Each list holds one record here, so the last one walked is the one made at the top.
    EXPECT_EQ(Trap, trap);
    EXPECT_EQ(Weapon, weapon);
}

TEST_F(StageTest, ResetWithEmptyListsKeepsTheCurrentRecords) {
    auto removed = bbEnemies::New();
    // The record leaves its list but stays reachable through `removed`, so its fields can still be
    // read at the end.
    removed->Remove();
    Enemy = removed;
    // With no trap in hand and none in the list, the reset has to get through without needing a
    // current trap.
    Trap = nullptr;
    ResetAll();
    // A walk over an empty list must not clear the current record, unlike a walk that ends on a
    // real one.
    EXPECT_EQ(Enemy, removed);
    EXPECT_EQ(Trap, nullptr);
    EXPECT_EQ(removed->FrameRate, 0);
}
