// The quit dialog: the game's only way to end.
#pragma once

// Shows the quit card and waits for the yes or the no key. Yes on the title
// menu ends the program with status 0; yes during play returns to the title
// menu; yes elsewhere (the editor) leaves quit at 1 for the caller.
int QuitFunc();
