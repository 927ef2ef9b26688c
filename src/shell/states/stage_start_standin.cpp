// Stand-in for the stage start until it is built: back to the title menu.
#include "records/records.h"
#include "shell/states/states.h"

void StageStartHandler() { Game->State = GameState::TitleMenu; }
