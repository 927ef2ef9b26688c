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
    long sum = 0;
    for (int step = 0; step < 300; ++step) {
        sum += CurrentReplayAction() + CurrentReplayLength();
        ReplayStep();
    }
    (void)sum;
    return 0;
}
