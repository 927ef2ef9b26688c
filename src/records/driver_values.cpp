/*
 * Registers named values with the platform layer: record fields and list counts through small
 * reading functions, most plain globals by their address. No record is read during registration,
 * so this may run before the records exist.
 */
#include "records/driver_values.h"

#include <string>

#include "platform/inspect.h"
#include "records/globals.h"
#include "records/records.h"

void RegisterRecordsValues() {
    // A record's field, or 0 while the record does not exist.
    auto field = [](const char* name, auto read) {
        // The registered function keeps its own copy of `read`, since the parameter ends with this
        // call.
        plat::RegisterValue(name, [read]() -> std::string { return std::to_string(read()); });
    };
    // The pointer is tested inside the reader, at each call, so a record created or replaced later
    // is picked up. A result of 0 can therefore mean either a field that is 0 or a record that is
    // absent.
    field("Game.State", [] { return Game ? Game->State : 0; });
    field("Game.Stage", [] { return Game ? Game->Stage : 0; });
    field("Player.X", [] { return Player ? Player->X : 0; });
    field("Player.Y", [] { return Player ? Player->Y : 0; });
    field("Player.Action", [] { return Player ? Player->Action : 0; });
    field("Player.Lives", [] { return Player ? Player->Lives : 0; });
    field("Player.Score", [] { return Player ? Player->Score : 0; });
    field("Exitdoor.State", [] { return Exitdoor ? Exitdoor->State : 0; });
    field("Exitdoor.Frame", [] { return Exitdoor ? Exitdoor->Frame : 0; });
    field("Player.Exist", [] { return Player ? Player->Exist : 0; });
    field("Player.RoomX", [] { return Player ? Player->RoomX : 0; });
    field("Enemies.Count", [] { return Enemies_list ? Enemies_list->Count() : 0; });
    field("Items.Count", [] { return Items_list ? Items_list->Count() : 0; });
    field("Traps.Count", [] { return Traps_list ? Traps_list->Count() : 0; });
    field("Weapons.Count", [] { return Weapons_list ? Weapons_list->Count() : 0; });
    // Passed by address, which relies on these being globals that live for the whole run.
    plat::RegisterInt("song", &song);
    plat::RegisterInt("Sfx", &Sfx);
    plat::RegisterInt("DemoMode", &DemoMode);
    plat::RegisterInt("Difficulity", &Difficulity);
    plat::RegisterInt("Tutorial", &Tutorial);
    plat::RegisterInt("TutNo", &TutNo);
    plat::RegisterInt("User", &User);
    plat::RegisterInt("Control", &Control);
    plat::RegisterInt("EditMode", &EditMode);
    plat::RegisterInt("CantFly", &CantFly);
    plat::RegisterInt("ShowGrid", &ShowGrid);
    plat::RegisterInt("rightarrow", &rightarrow);
    plat::RegisterInt("leftarrow", &leftarrow);
    plat::RegisterInt("uparrow", &uparrow);
    plat::RegisterInt("downarrow", &downarrow);
    plat::RegisterInt("SpaceBar", &SpaceBar);
    plat::RegisterFloat("MusicVol", &MusicVol);
    plat::RegisterFloat("SfxVol", &SfxVol);
    // Read through a function rather than by address, so the element is looked up afresh at each
    // call.
    plat::RegisterValue("Lang.0", [] { return Lang.Get(0); });
}
