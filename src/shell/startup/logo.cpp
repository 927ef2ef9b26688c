// The logo sliding in at start-up and the loading bar under it.
#include "commands/commands.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "records/bbtype.h"
#include "records/handles.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"

namespace {

int LoadAnim(const char* path, int w, int h, int n) {
    return HandleFromObject(plat::LoadAnimImage(plat::GamePath(path), w, h, 0, n));
}

}  // namespace

// Draws in the current colour, so it relies on ShowLogo and LoadingBarPresent leaving blue set.
void LoadingBarStep(int x) {
    Rect(x, 440, 2, 11, 1);
}

// The white outline is 100 by 13; the fill starts one pixel inside it and is 11 high, leaving a
// one-pixel edge above and below.
void LoadingBarPresent(int w) {
    Color(255, 255, 255);
    Rect(345, 439, 100, 13, 0);
    Color(0, 0, 255);
    Rect(346, 440, w, 11, 1);
    plat::Flip(-1);
}

void ShowLogo() {
    Color(0, 0, 255);  // blue until the end of loading
    Back = LoadAnim("Pics\\Back.png", 192, 96, 12);
    optAlpha = LoadAnim("Pics\\optAlpha.png", 16, 16, 59);
    optAlpha2 = LoadAnim("Pics\\optAlpha2.png", 16, 16, 59);
    ItemSprite = LoadAnim("Pics\\Items.png", 48, 48, 64);
    plat::Cls();
    plat::Flip(-1);

    plat::ImageRef logoImage = plat::LoadImage(plat::GamePath("Pics\\BigLogo.png"));
    logo = HandleFromObject(logoImage);
    sndGold = HandleFromObject(plat::LoadSound(plat::GamePath("Sfx\\Gold.ogg"), 0));
    PlaySound(sndGold);  // channel not kept, volume not set

    plat::TimerRef timer = plat::CreateTimer(120);
    int w = plat::ImageWidth(logoImage), h = plat::ImageHeight(logoImage);
    // Moves 5 pixels per timer tick. If h is not a multiple of 5 the slide stops short: with h =
    // 103 the last y is 100, and the draw after the loop puts the logo in its final place.
    for (int y = 0; y <= h; y += 5) {
        // Clips to the logo's resting box, so it appears to emerge from the box's top edge.
        plat::SetViewport(250, 150, w, h);
        DrawImage(logo, 250, 150 - h + y, 0);
        plat::Flip(-1);
        plat::Cls();
        plat::WaitTimer(timer);
    }
    // Back to the full display; otherwise the loading bar would be clipped to the logo's box.
    plat::SetViewport(0, 0, plat::GraphicsWidth(), plat::GraphicsHeight());
    DrawImage(logo, 250, 150, 0);
    LoadingBarPresent(2);
}
