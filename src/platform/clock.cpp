// Time: the millisecond clock, Delay and ticking timers, over the clock of
// the current backend (real for sdl, virtual for headless).
#include "platform/clock.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/system.h"

namespace plat {
namespace {

struct TickTimer : Timer {
    int64_t start = 0;
    int hertz = 1;
    int64_t ticksSeen = 0;  // ticks accounted for by earlier waits

    // Tick k falls at start + k / hertz seconds, computed without drift.
    int64_t TickTime(int64_t k) const { return start + (k * internal::kUnitsPerSecond + hertz - 1) / hertz; }
    int64_t TicksAt(int64_t now) const { return (now - start) * hertz / internal::kUnitsPerSecond; }
};

}  // namespace

int MilliSecs() {
    if (CurrentBackend() == Backend::Headless) internal::HeadlessBusyRead(false);
    return static_cast<int>(internal::NowUnits() / internal::kUnitsPerMs);
}

void Delay(int ms) {
    if (ms <= 0) return;
    internal::WaitUntilUnits(internal::NowUnits() + int64_t(ms) * internal::kUnitsPerMs);
}

TimerRef CreateTimer(int hertz) {
    if (hertz <= 0) return nullptr;
    auto t = std::make_shared<TickTimer>();
    t->start = internal::NowUnits();
    t->hertz = std::min(hertz, 60000);
    return t;
}

int WaitTimer(const TimerRef& timer) {
    auto t = std::dynamic_pointer_cast<TickTimer>(timer);
    if (!t) return 0;
    int64_t ticks = t->TicksAt(internal::NowUnits());
    if (ticks <= t->ticksSeen) {
        // Not ticked since the last wait: block until the next tick.
        internal::WaitUntilUnits(t->TickTime(t->ticksSeen + 1));
        ticks = std::max(t->TicksAt(internal::NowUnits()), t->ticksSeen + 1);
    }
    int n = static_cast<int>(ticks - t->ticksSeen);
    t->ticksSeen = ticks;
    return n;
}

}  // namespace plat

namespace plat::internal {

int64_t NowUnits() {
    return CurrentBackend() == Backend::Headless ? HeadlessNow() : SdlNow();
}

void WaitUntilUnits(int64_t t) {
    if (CurrentBackend() == Backend::Headless) {
        HeadlessMilliDelay(t - HeadlessNow());  // never sleeps: the clock jumps
    } else {
        SdlWaitUntil(t);
    }
}

}  // namespace plat::internal
