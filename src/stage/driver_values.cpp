#include "stage/driver_values.h"

#include "platform/inspect.h"
#include "stage/stage.h"

void RegisterStageValues() {
    plat::RegisterString("filepath", &filepath);
    plat::RegisterString("MSG", &MSG);
    plat::RegisterString("Sng", &Sng);
    plat::RegisterInt("LevelTime", &LevelTime);
    plat::RegisterInt("SongNumber", &SongNumber);
}
