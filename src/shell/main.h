// The game's main program: start-up, then the state machine.
#pragma once

namespace shell {
// Runs the whole game; returns 0. A second call returns 0 at once.
int main();
}  // namespace shell
