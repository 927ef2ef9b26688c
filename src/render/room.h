// The fixed parts of the current room: the pulsing backdrop and background,
// the statues, the blocks with the cells that movers cover, and the exit door.
#pragma once

// The backdrop's pulsing colour (stepped by reddisp and greendisp) and the
// statues' pulsing red (stepped by Statusdisp); they run on across stages.
extern int redvalue, greenvalue, Statusred;

// The backdrop colour over the viewport and the stage's background tiled on it.
int RenderBack();
// The statues of the current room, each over a box of the pulsing red.
int RenderDecoration();
// The room whose top-left cell is Stage(column, row), in world theme `theme`:
// the ladder cells under push stones and stopped rocks, the mummies' coffins,
// then the grid.
int RenderBlocks(int column, int row, int theme);
// The exit door, when it stands in the current room.
int RenderExitDoor();

// The world theme and background that the pictures hold: a value from a
// file past the last one draws as the last one.
int DrawnTheme(int theme);
int DrawnBackground(int background);
