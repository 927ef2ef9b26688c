/*
 * Registers the addresses of five render globals under their own names, so outside code can reach
 * the live variables.
 */
#include "render/driver_values.h"

#include "platform/inspect.h"
#include "render/map.h"
#include "render/play_frame.h"
#include "render/render_game.h"

void RegisterRenderValues() {
    plat::RegisterFloat("tmpMusicVol", &tmpMusicVol);
    plat::RegisterFloat("tmpSfxVol", &tmpSfxVol);
    plat::RegisterInt("Help", &Help);
    plat::RegisterInt("roomxx", &roomxx);
    plat::RegisterInt("roomyy", &roomyy);
}
