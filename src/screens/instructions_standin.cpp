// Stand-in for the help pages until they are built: returns at once, so the
// title menu's help entry leaves the menu as it was.
#include "screens/instructions.h"

int Instructions() { return 0; }
