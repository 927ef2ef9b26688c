// The game's main program. Start-up up to the global arrays; the rest of the
// start-up and the state machine follow in the game shell.
#include "shell/main.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "commands/driver_values.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "player/driver_values.h"
#include "records/bbtype.h"
#include "records/driver_values.h"
#include "records/globals.h"
#include "records/records.h"
#include "render/driver_values.h"
#include "screens/driver_values.h"
#include "shell/driver_values.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"
#include "shell/states/states.h"
#include "stage/driver_values.h"

namespace shell {

namespace {

// Registers the font compiled into the program under the name the game opens
// it by ("Incbin::Verdana.ttf").
void RegisterFont() {
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (plat::EmbeddedFontData(data, size)) plat::RegisterEmbedded("Verdana.ttf", data, size);
}

}  // namespace

void StartFoundation() {
    static bool done = false;
    if (done) return;
    done = true;

    RegisterFont();
    ResetConstants();
    InitRecordBase();  // starts the platform's services
    InitVKeyTable();
    // The record types need no run-time registry: nothing looks a type up.

    // The global lists, in their fixed order.
    EnsureList(AllPrecachedMusic);
    EnsureList(Frag_list);
    EnsureList(Games_list);
    EnsureList(ExitDoors_list);
    EnsureList(statuses_list);
    EnsureList(BackDrops_list);
    EnsureList(Weapons_list);
    EnsureList(Traps_list);
    EnsureList(Enemies_list);
    EnsureList(Items_list);
    EnsureList(Players_list);

    plat::SetAppTitle("Kelmoria");
    AllocateGlobalArrays();
    // The values the driver reads, each folder's own, bottom up.
    RegisterRecordsValues();
    RegisterCommandsValues();
    RegisterStageValues();
    RegisterPlayerValues();
    RegisterRenderValues();
    RegisterScreensValues();
    RegisterShellValues();
}

int main() {
    static bool running = false;
    if (running) return 0;
    running = true;

    StartFoundation();
    RunStartup();  // settings, texts and assets, up to the title state
    MainLoop();
    return 0;
}

}  // namespace shell
