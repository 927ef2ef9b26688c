// Stand-in until time lands.
#include "platform/clock.h"
namespace plat {
int MilliSecs() { return 0; }
void Delay(int) {}
TimerRef CreateTimer(int) { return nullptr; }
int WaitTimer(const TimerRef&) { return 0; }
}  // namespace plat
