// The game's main program: start-up, then the state machine.
#pragma once

namespace shell {
// Runs the whole game; returns 0. A second call returns 0 at once.
int main();
// The first steps of main: the platform's services, the key table, the
// record lists, the global arrays and the registered values. Once per run.
void StartFoundation();
}  // namespace shell
