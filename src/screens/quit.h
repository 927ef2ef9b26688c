// The quit dialog: the game's only way to end.
#pragma once
#include <string>

#include "stage/stage.h"  // yes, no

// The result flag of the modal screens (the quit dialog: 1 after a yes that
// returns, 0 after no; the key screen: 1 after Escape until it ends).
extern int quit;

// Shows the quit card and waits for the yes or the no key. Yes on the title
// menu ends the program with status 0; yes during play returns to the title
// menu; yes elsewhere (the editor) leaves quit at 1 for the caller.
int QuitFunc();
