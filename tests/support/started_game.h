// The state a test of the game's screens starts from: the headless backend
// started (headless.h), the virtual keys' table, the global arrays and
// singletons, and the starting values, as the game's start-up leaves them.
#pragma once
#include "commands/bbvkey.h"
#include "headless.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"

namespace testsupport {

inline void StartHeadlessGame() {
    StartHeadless();
    InitVKeyTable();
    AllocateGlobalArrays();
    CreateSingletons();
    SetStartingValues();
}

}  // namespace testsupport
