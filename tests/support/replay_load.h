// A player's replay file loaded for watching: play state and the replay reset
// first, a stage given by name, no tutorial. The file is
// PlayerLevels/<name>.SOL; DemoMode is 0 afterwards when it was refused.
#pragma once
#include <string>

#include "player/replay.h"
#include "records/globals.h"
#include "stage/stage.h"

namespace testsupport {

inline void LoadReplayToWatch(const std::string& name) {
    Demo.Clear();
    ResetAll();
    ResetReplayCounters();
    User = 1;
    Tutorial = 0;
    DemoMode = 1;
    ReplayName = name;
    LoadReplay();
}

}  // namespace testsupport
