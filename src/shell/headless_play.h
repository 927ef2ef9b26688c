// The game made ready for play without a window or sound, for the replay
// checker, the benchmarks and the tests: the foundation, the constant tables,
// the singletons and the pictures play uses, loaded from a game folder.
#pragma once
#include <string>

namespace shell {

// Selects the headless backend on the first call. Pictures come from
// gameDir (no sounds or tunes are loaded; their handles stay 0). False when
// the player's picture is missing there.
bool PrepareHeadlessPlay(const std::string& gameDir);
// Only the pictures of play, from gameDir; false when the player's is missing.
bool LoadPlayPictures(const std::string& gameDir);

// One frame of play as the play loop runs it (the game step, then the frame
// of play), without the quit dialog: an Escape in the frame is dropped.
void PlayFrame();

// Plays `frames` frames of the stage (a level file on disk) with the replay,
// or live with an empty replay path; every death, completion or game over
// starts the attempt again, as new games. The frames played: fewer when the
// level file does not load.
long PlayAttempts(const std::string& stagePath, const std::string& replayPath, long frames);

}  // namespace shell
