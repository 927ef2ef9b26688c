// A level file loaded for play and for the editor, then reset and read at
// every record's position.
#include "harness.h"
#include "platform/list.h"
#include "records/globals.h"
#include "records/records.h"
#include "stage/stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::PutFile("Levels/in", data, size);
    fuzz::PutFile("PlayerLevels/in", data, size);
    if (!Game) Game = bbGames::New();
    for (int edit : {0, 1}) {
        User = Tutorial = 0;
        EditMode = edit;
        Game->State = edit ? GameState::LevelEditor : GameState::Playing;
        if (!LoadStage("in")) continue;
        ResetAll();
        long sum = 0;
        for (plat::Walk w(Enemies_list); w.Next(Enemy);) sum += CellAtWorld(Enemy->x, Enemy->y);
        for (plat::Walk w(Traps_list); w.Next(Trap);)
            sum += RoomCell(Trap->RoomX, Trap->roomy, Trap->X, Trap->Y);
        for (plat::Walk w(Items_list); w.Next(item);)
            sum += RoomCell(item->RoomX, item->roomy, item->X, item->Y);
        for (plat::Walk w(statuses_list); w.Next(Status);)
            sum += RoomCell(Status->RoomX, Status->roomy, Status->x, Status->y);
        sum += RoomCell(Exitdoor->RoomX, Exitdoor->roomy, Exitdoor->x, Exitdoor->y);
        RoomX = Player->RoomX;
        roomy = Player->roomy;
        sum += CellAtPixel(Player->X, Player->Y);
        (void)sum;
    }
    return 0;
}
