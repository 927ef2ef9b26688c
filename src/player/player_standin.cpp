// Stand-in for the player until it is built: the player neither moves nor is drawn.
#include "player/player.h"

int UpdatePlayer() {
    return 0;
}
int AnimatePlayer() {
    return 0;
}
