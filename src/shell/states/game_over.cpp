// The game-over caption, until Escape or the jump key.
#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/records.h"
#include "render/borders.h"
#include "render/text.h"
#include "shell/shell_globals.h"
#include "shell/states/states.h"

void GameOverHandler() {
    StopChannel(song);
    for (;;) {
        // Both are read before every frame, the first one included.
        int esc = VKeyHit(1);
        int jump = VKeyHit(SpaceBar);
        if (esc || jump) break;
        plat::Cls();
        DisplayText(plat::Upper(Lang[50]), 0, 300, 1, 1);
        plat::Flip(-1);
        RenderOverBorders();
    }
    plat::FlushKeys();
    Game->State = GameState::TitleMenu;
    User = 0;
    StopChannel(Sfx);
}
