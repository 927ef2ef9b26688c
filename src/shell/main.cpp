// The game's main program. Start-up up to the global arrays; the rest of the
// start-up and the state machine follow in the game shell.
#include "shell/main.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/inspect.h"
#include "records/bbtype.h"
#include "records/globals.h"
#include "records/records.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"
#include "shell/states/states.h"

namespace shell {

namespace {

// Registers the font compiled into the program under the name the game opens
// it by ("Incbin::Verdana.ttf").
void RegisterFont() {
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (plat::EmbeddedFontData(data, size)) plat::RegisterEmbedded("Verdana.ttf", data, size);
}

// Values the headless driver can print and check.
void RegisterValues() {
    auto field = [](const char* name, auto read) {
        plat::RegisterValue(name, [read]() -> std::string { return std::to_string(read()); });
    };
    field("Game.State", [] { return Game ? Game->State : 0; });
    field("Game.Stage", [] { return Game ? Game->Stage : 0; });
    field("Player.X", [] { return Player ? Player->X : 0; });
    field("Player.Y", [] { return Player ? Player->Y : 0; });
    field("Player.Action", [] { return Player ? Player->Action : 0; });
    field("Player.Lives", [] { return Player ? Player->Lives : 0; });
    field("Player.Score", [] { return Player ? Player->Score : 0; });
    field("Exitdoor.State", [] { return Exitdoor ? Exitdoor->State : 0; });
    field("Enemies.Count", [] { return Enemies_list ? Enemies_list->Count() : 0; });
    field("Items.Count", [] { return Items_list ? Items_list->Count() : 0; });
    field("Traps.Count", [] { return Traps_list ? Traps_list->Count() : 0; });
    field("Weapons.Count", [] { return Weapons_list ? Weapons_list->Count() : 0; });
    field("Music.Count", [] { return AllPrecachedMusic ? AllPrecachedMusic->Count() : 0; });
    plat::RegisterString("MusicName", &MusicName);
    plat::RegisterInt("song", &song);
    plat::RegisterInt("Sfx", &Sfx);
    plat::RegisterInt("DemoMode", &DemoMode);
    plat::RegisterInt("Difficulity", &Difficulity);
    plat::RegisterFloat("MusicVol", &MusicVol);
    plat::RegisterFloat("SfxVol", &SfxVol);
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
    RegisterValues();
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
