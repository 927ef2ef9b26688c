/*
 * Registers the replay's name, by address, under the key ReplayName.
 */
#include "player/driver_values.h"

#include "platform/inspect.h"
#include "player/replay.h"

void RegisterPlayerValues() {
    plat::RegisterString("ReplayName", &ReplayName);
}
