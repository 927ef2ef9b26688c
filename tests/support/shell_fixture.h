// Shared start of the shell's headless tests: the headless backend with its
// services running and its scripted input and frame count cleared, and the
// game's global arrays allocated.
#pragma once
#include "platform/headless.h"
#include "platform/system.h"
#include "shell/shell_globals.h"

inline void StartHeadlessShell() {
    plat::SelectBackend(plat::Backend::Headless);
    plat::StartServices();
    plat::headless::Reset();
    AllocateGlobalArrays();
}
