// State of the frame of play kept across frames, and the end of the frame.
#pragma once

// Starting values of the status bar's and the pulse's steps.
extern int reddisp, greendisp, Statusdisp;

// The volumes that unmuting restores (kept by the title menu and the
// options screen; each arrival at the title restores them).
extern float tmpMusicVol, tmpSfxVol;

// Set by RenderGame when Escape was hit in its frame. Render opens no screen:
// RenderGame then returns before presenting, and the play state opens the
// quit dialog over the frame, clears the flag and ends the frame with
// PresentPlayFrame.
extern int QuitKeyPending;

// The end of a frame of play: the paced present, then the side borders
// painted black again.
void PresentPlayFrame();
