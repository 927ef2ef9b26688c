// The player: the controlled step, and the automatic motion and drawing of
// one frame (jump, fall, dig, door passage, exit sequence, dying).
#pragma once

// The controlled step, run last in the game step.
int UpdatePlayer();
// Run once per frame of play by the frame of play, after the enemies are
// drawn and before the status bar.
int AnimatePlayer();
