/*
 * Defines the globals through which UpdatePlayer hands its probes, the jump's side and the dig's
 * set-up to AnimatePlayer, with two helpers for sound effects and picture contact.
 */
#include "player/play_state.h"

#include "commands/commands.h"
#include "platform/gfx.h"
#include "records/bbtype.h"
#include "records/globals.h"

int RectJump = 0;
int tl = 0, tr = 0, bl = 0, br = 0, jltb = 0, jrtb = 0, jlt = 0, jrt = 0, ml = 0, mr = 0, flt = 0, frt = 0,
    mup1 = 0, mup2 = 0, mdown1 = 0, mdown2 = 0, fall = 0;
int Fire = 0;
int Deep = 0, DigingTimer = 0, DigingCounter = 0, DigFrame = 0;
int ExitEnteredThisFrame = 0;

// Sfx keeps the newest channel alone, so stopping Sfx leaves earlier effects playing.
void PlayEffect(int sound) {
    Sfx = PlaySound(sound);
    SetChannelVolume(Sfx, SfxVol);
}

bool PicturesCollide(int image1, int x1, int y1, int frame1, int image2, int x2, int y2, int frame2) {
    auto a = FromHandle<plat::Image>(image1);
    auto b = FromHandle<plat::Image>(image2);
    if (!a || !b) return false;
    return plat::ImagesCollide(a, x1, y1, frame1, b, x2, y2, frame2) != 0;
}
