#include "render/play_frame.h"

#include "platform/display.h"
#include "render/borders.h"

int reddisp = 0, greendisp = 0, Statusdisp = 0;
int QuitKeyPending = 0;

void PresentPlayFrame() {
    plat::Flip(-1);
    RenderOverBorders();
}
