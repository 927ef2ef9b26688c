// Starting values of a few counters and the three record singletons.
#include "player/play_state.h"
#include "records/globals.h"
#include "records/records.h"
#include "render/play_frame.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"

void SetStartingValues() {
    reddisp = 5;
    greendisp = 5;
    Statusdisp = 3;
    RectJump = 2;  // straight up
    Difficulity = Difficulty::DifficultyNormal;
    FramePulseStep = 15;  // once per run, not at each visit to the editor
}

void CreateSingletons() {
    // Each is created once; a second call keeps the records already made.
    if (!Player) Player = bbPlayers::New();
    if (!Exitdoor) Exitdoor = bbExitDoors::New();
    if (!Game) Game = bbGames::New();
}
