// The player's push look-ahead and foot probes, written by the player's step
// and read here by the doors, push stones and rolling rocks.
#include "actors/actors.h"

int dx = 0;
int bld = 0, brd = 0, flb = 0, frb = 0;
