// The headless backend as a scripted test starts it: services running, the
// scripted input and the virtual clock reset, an 800 x 600 display open.
#pragma once
#include "platform/display.h"
#include "platform/headless.h"
#include "platform/system.h"

namespace testsupport {

inline void StartHeadless() {
    plat::SelectBackend(plat::Backend::Headless);
    plat::StartServices();
    plat::headless::Reset();
    plat::Graphics(800, 600, false);
}

// One press and release of a key within frame `frame`.
inline void PressKeyAt(long frame, int key) {
    plat::headless::QueueKeyDown(frame, key);
    plat::headless::QueueKeyUp(frame, key);
}

}  // namespace testsupport
