// The game's main program. Start-up up to the global arrays; the rest of the
// start-up and the state machine follow in the game shell.
#include "shell/main.h"

#include <cstddef>
#include <cstdint>

#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "records/bbtype.h"
#include "records/records.h"
#include "shell/globals.h"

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

int main() {
    static bool running = false;
    if (running) return 0;
    running = true;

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
    return 0;
}

}  // namespace shell
