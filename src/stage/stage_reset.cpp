// ResetAll: the run-time state of play set back before each attempt.
#include "platform/list.h"
#include "records/records.h"
#include "stage/stage.h"

int ResetAll() {
    for (plat::Walk w(Enemies_list); w.Next(Enemy);) {
        Enemy->CoffineCounter = 0;
        Enemy->HaltingCounter = 0;
        Enemy->FallCounter = 0;
        Enemy->JumpCounter = 0;
        Enemy->LifeSpan = 0;
        Enemy->MovingCounter = 0;
        Enemy->FrameRate = 0;
    }
    for (plat::Walk w(Traps_list); w.Next(Trap);) {
        Trap->framecounter = 0;
        Trap->timer = 0;
        Trap->NumOfPass = 0;
    }
    for (plat::Walk w(Weapons_list); w.Next(Weapon);) {
        Weapon->State = WeaponState::Gone;
        Weapon->timer = 0;
        Weapon->SpiningCounter = 0;
        Weapon->BoomCounter = 0;
    }
    if (!Player) Player = bbPlayers::New();
    if (!Game) Game = bbGames::New();
    Player->Frame = 5;
    Player->FallCounter = 0;
    Player->DyingCounter = 0;
    Game->State = GameState::Playing;
    Player->Action = PlayerAction::OnFoot;
    Player->State = CarriedTool::ToolNone;
    Player->Direction = Facing::FacingRight;
    Player->Frame = 5;
    // The jump's length and the side of the first throw, dig or push follow
    // these two; setting them here makes every attempt, and so every replay,
    // start the same way whatever was played before.
    Player->FrameRate = 0;
    Player->LastDirection = Facing::FacingRight;
    jcounter = 0;
    Player->JumpFrame = 124;
    pausecounter = 0;
    FlashCounter = 0;
    ShowTip = 0;
    return 0;
}
