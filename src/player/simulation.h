// Play without the screens: the start of an attempt at a stage as the stage
// start makes it (reset, level, replay). The replay checker, the benchmark
// and the tests start play through these and run its frames with
// shell::PlayFrame (shell/headless_play.h).
#pragma once
#include <string>

namespace sim {

// Sets play back and loads the level file at `stagePath` (a path on disk)
// as a stage loaded by name. With a replay path, the replay is loaded and
// played (DemoMode 1); an empty path plays live. False when the level file
// does not load; a replay that does not load leaves DemoMode 0.
bool StartAttempt(const std::string& stagePath, const std::string& replayPath);

// The new-game values of the player: score 0, 2 lives, steps of 3 pixels.
void NewGame();

}  // namespace sim
