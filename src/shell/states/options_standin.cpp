// Stand-in for the options screen until it is built: returns to the menu as
// the screen does, with the volumes kept as the live ones.
#include "records/records.h"
#include "shell/globals.h"
#include "shell/shell_globals.h"
#include "shell/states/states.h"

void OptionsScreen() {
    tmpMusicVol = MusicVol;
    tmpSfxVol = SfxVol;
    Game->State = GameState::TitleMenu;
}
