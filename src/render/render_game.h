// One frame of play, presented.
#pragma once

// flag 0 paints the side borders black before drawing; the second argument
// is not used.
int RenderGame(int flag = 0, int unused = 0);
