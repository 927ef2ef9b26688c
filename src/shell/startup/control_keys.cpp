// The five control keys from "dkeys.cfg", then the title state.
#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/files.h"
#include "records/globals.h"
#include "records/records.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"

namespace {

// A byte names no key (it maps to nothing in the key table, which also
// covers 238 and above) or a digit key 1..0, which play uses as hot keys:
// either would leave a dead or a dangerous control.
bool UsableControl(int scanCode) {
    return VKEY.Get(scanCode) != 0 && !(scanCode >= 2 && scanCode <= 11);
}

}  // namespace

void ReadControlKeys() {
    plat::ChangeDir(AppPath);
    int f = ReadFile("dkeys.cfg");
    if (f == 0) return;
    int* keys[5] = {&rightarrow, &leftarrow, &uparrow, &downarrow, &SpaceBar};
    const int defaults[5] = {205, 203, 200, 208, 57};
    for (int i = 0; i < 5; ++i) {
        int b = ReadByte(f);  // 0 past the end of a short file
        *keys[i] = UsableControl(b) ? b : defaults[i];
    }
    CloseFile(f);
}

void EnterTitle() {
    Game->State = GameState::TitleMenu;
}
