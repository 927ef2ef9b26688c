// The status bar along the bottom of the play area.
#pragma once

// The tutorial caption, the tip picture, or the score bar with the score and,
// on the hard difficulty, the level clock (which puts the player into Dying
// when it runs out).
int RenderPanel();
