// A replay file loaded and played back for a few hundred steps.
#include "../../tests/support/replay_load.h"
#include "harness.h"
#include "player/replay.h"
#include "records/globals.h"
#include "stage/stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::PutFile("PlayerLevels/in.SOL", data, size);
    testsupport::LoadReplayToWatch("in");
    if (DemoMode == 0) return 0;
    // The code and length of every step are read (a file may hold any 32-bit
    // values, so nothing is added up) and the replay stepped past its end.
    for (int step = 0; step < 300; ++step) {
        (void)CurrentReplayAction();
        (void)CurrentReplayLength();
        ReplayStep();
    }
    return 0;
}
