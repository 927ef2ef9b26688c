#include "player/play_state.h"

int RectJump = 0;
