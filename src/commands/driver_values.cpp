/*
 * Registers a music count and the MusicName string under names with the platform layer.
 */
#include "commands/driver_values.h"

#include <string>

#include "commands/commands.h"
#include "platform/inspect.h"

void RegisterCommandsValues() {
    // Tests the pointer on every call; null gives "0".
    plat::RegisterValue("Music.Count",
                        [] { return std::to_string(AllPrecachedMusic ? AllPrecachedMusic->Count() : 0); });
    plat::RegisterString("MusicName", &MusicName);
}
