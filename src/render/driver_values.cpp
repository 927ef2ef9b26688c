#include "render/driver_values.h"

#include "platform/inspect.h"
#include "render/play_frame.h"

void RegisterRenderValues() {
    plat::RegisterFloat("tmpMusicVol", &tmpMusicVol);
    plat::RegisterFloat("tmpSfxVol", &tmpSfxVol);
}
