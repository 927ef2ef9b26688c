// A stage played from its replay as the game plays it, headless: the replay
// checker, the reliability run and the tests share this loop.
#pragma once
#include <functional>
#include <string>

namespace shell {

struct ReplayRun {
    bool started = false;    // the stage loaded and the game took the replay
    bool refused = false;    // the stage loaded, but the game refused the replay
    bool completed = false;  // the exit sequence ran to its end
    long frames = 0;         // frames of play, over every attempt
    int deaths = 0;
};

struct ReplayHooks {
    std::function<void()> afterStart;                      // after the first attempt starts
    std::function<void(long frame)> beforeFrame;           // frame: the number the frame will have
    std::function<void(long frame, int code)> afterFrame;  // code: the replay action read in it
};

// A new game on the stage (a level file on disk) with the replay, on normal,
// or with hardStage (1..70) on hard with that built-in stage's time on the
// level clock. A death starts the stage again from the replay's beginning,
// up to three deaths. Stops when the exit sequence ends, after maxFrames,
// or when the game leaves play otherwise. The progress file is written into
// the current folder.
ReplayRun RunReplay(const std::string& stage, const std::string& replay, int hardStage, long maxFrames,
                    const ReplayHooks& hooks = {});

}  // namespace shell
