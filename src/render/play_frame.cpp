#include "render/play_frame.h"

#include "platform/display.h"
#include "render/borders.h"

int reddisp = 0, greendisp = 0, Statusdisp = 0;
int QuitKeyPending = 0;
// The same as the live volumes at start, so the first arrival at the title
// does not silence the game.
float tmpMusicVol = 1.0f, tmpSfxVol = 0.3f;

void PresentPlayFrame() {
    plat::Flip(-1);
    RenderOverBorders();
}
