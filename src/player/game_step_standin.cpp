// Stand-in for the game step until the player is built: play shows the
// room and advances nothing.
#include "player/game_step.h"

int UpdateGame() {
    return 0;
}
