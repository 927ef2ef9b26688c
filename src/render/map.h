// The map screen of play: the stage's counts, the room chooser and a preview
// of the chosen room at two thirds of the play scale.
#pragma once

// The room the map shows; the map view sets it to the current room when it
// opens, and a click on an existing room's square changes it.
extern int roomxx, roomyy;

// Draws, handles the mouse and presents one frame of the map screen.
int DrawMap();
