// Globals of the game shell that the stage model and the player read and
// write: the folder of player-made stages and the editor's file name and
// notice. (The rest of the shell's globals are in shell/globals.h.)
#pragma once
#include <string>

// The folder of player-made stages and their replays: the start folder
// without a trailing separator, followed by "\PlayerLevels\".
extern std::string filepath;
// The file name (without folder) of the stage in the editor; "" when none.
extern std::string SN;
// The editor's notice text, a language line or "".
extern std::string MSG;
