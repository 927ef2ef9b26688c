// Stand-in for the movers until they are built: nothing moves, nothing is drawn.
#include "actors/actors.h"

int dx = 0;
int bld = 0, brd = 0, flb = 0, frb = 0;

int UpdateTraps() {
    return 0;
}
int ActivateTrap() {
    return 0;
}
int UpdateWeapons() {
    return 0;
}
int UpdateEnemies() {
    return 0;
}
int RenderItems() {
    return 0;
}
int Rendertraps() {
    return 0;
}
int RenderWeapons() {
    return 0;
}
int RenderEnemiesG() {
    return 0;
}
