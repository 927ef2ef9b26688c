// The player's own state: the probes of the frame, the fire presses, the
// jump direction and the dig counters, and the helpers the player's steps share.
#pragma once

// Direction of a jump from standing: 0 left, 1 right, 2 straight up.
extern int RectJump;

// The block codes under fixed points of the player's box, taken once per
// frame before the player moves (bld, brd, flb and frb are declared with the
// movers, which read them too).
extern int tl, tr, bl, br, jltb, jrtb, jlt, jrt, ml, mr, flt, frt, mup1, mup2, mdown1, mdown2, fall;

// Fire presses read in this frame (0 during a replay).
extern int Fire;

// The dig in progress: its depth (1 or 2), the frames of the current phase,
// the phases done and the crumbling picture.
extern int Deep, DigingTimer, DigingCounter, DigFrame;

namespace PlayerControl {
constexpr int ControlKeyboard = 0, ControlJoystick = 1;
}

// A sound started as an effect on a new channel, at the effects' volume.
void PlayEffect(int sound);
// Pixel-exact contact of two pictures (by handle) placed as they are drawn.
bool PicturesCollide(int image1, int x1, int y1, int frame1, int image2, int x2, int y2, int frame2);

// Set by the game step when the player enters the exit door in live play,
// so that the recorder closes the recording's last run with that frame.
extern int ExitEnteredThisFrame;
