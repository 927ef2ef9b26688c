/*
 * Hands the addresses of the stage's strings and integers to the platform's inspection layer, each
 * under a text name.
 */
#include "stage/driver_values.h"

#include "platform/inspect.h"
#include "stage/editor_ops.h"
#include "stage/stage.h"

// Each name repeats its variable's spelling, mixed case included, as in RoomX but roomy. The
// Register call has to fit the variable's type, string or int.
void RegisterStageValues() {
    plat::RegisterString("filepath", &filepath);
    plat::RegisterString("MSG", &MSG);
    plat::RegisterString("Sng", &Sng);
    plat::RegisterInt("LevelTime", &LevelTime);
    plat::RegisterInt("SongNumber", &SongNumber);
    plat::RegisterString("SN", &SN);
    plat::RegisterInt("ddelay", &ddelay);
    plat::RegisterInt("RoomX", &RoomX);
    plat::RegisterInt("roomy", &roomy);
    plat::RegisterInt("NumOfRooms", &NumOfRooms);
    plat::RegisterInt("NumOfGold", &NumOfGold);
    plat::RegisterInt("numofitems", &numofitems);
    plat::RegisterInt("numofenemies", &numofenemies);
    plat::RegisterInt("numoftraps", &numoftraps);
    plat::RegisterInt("numofstatus", &numofstatus);
    plat::RegisterInt("Worldtheme", &Worldtheme);
    plat::RegisterInt("BackGround", &BackGround);
}
