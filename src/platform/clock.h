// Time: a millisecond clock, a sleep and a ticking timer.
#pragma once
#include <memory>

#include "platform/object.h"

namespace plat {

int MilliSecs();
void Delay(int ms);

struct Timer;
using TimerRef = std::shared_ptr<Timer>;
struct Timer : Object {
    virtual ~Timer() = default;
};
TimerRef CreateTimer(int hertz);
// Returns at once (with the ticks since the last wait) when the timer has
// ticked since then, otherwise blocks until its next tick.
int WaitTimer(const TimerRef& t);

}  // namespace plat
