// The stage model emptied for a test: the player, exit door and game records
// made if missing, every other record removed, and the grid, rooms and
// replay cleared.
#pragma once
#include "player/replay.h"
#include "records/records.h"
#include "stage/stage.h"

namespace testsupport {

inline void ClearStageModel() {
    if (!Player) Player = bbPlayers::New();
    if (!Exitdoor) Exitdoor = bbExitDoors::New();
    if (!Game) Game = bbGames::New();
    RemoveStageRecords();
    Stage.Clear();
    Rooms.Clear();
    Demo.Clear();
}

}  // namespace testsupport
