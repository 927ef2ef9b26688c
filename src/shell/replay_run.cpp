#include "shell/replay_run.h"

#include "platform/clock.h"
#include "player/replay.h"
#include "player/simulation.h"
#include "records/globals.h"
#include "records/records.h"
#include "shell/headless_play.h"
#include "shell/states/stage_start.h"
#include "stage/stage.h"

namespace shell {

ReplayRun RunReplay(const std::string& stage, const std::string& replay, int hardStage, long maxFrames,
                    const ReplayHooks& hooks) {
    ReplayRun run;
    sim::NewGame();
    // Normal, as the game starts; on hard the level clock runs (out into a
    // death) with the built-in stage's time, and plain mummies climb ladders.
    Difficulity = hardStage ? Difficulty::DifficultyHard : Difficulty::DifficultyNormal;
    auto start = [&] {
        if (!sim::StartAttempt(stage, replay)) return false;
        if (hardStage) {
            LevelTime = NewClock = stagestart::LevelTimeFor(0, hardStage);
            NewTime = plat::MilliSecs();
        }
        return true;
    };
    if (!start()) return run;
    if (DemoMode == 0) {
        run.refused = true;
        return run;
    }
    run.started = true;
    if (hooks.afterStart) hooks.afterStart();
    while (run.frames < maxFrames) {
        if (hooks.beforeFrame) hooks.beforeFrame(run.frames + 1);
        const int code = CurrentReplayAction();
        PlayFrame();
        ++run.frames;
        if (hooks.afterFrame) hooks.afterFrame(run.frames, code);
        if (Game->State == GameState::Playing) continue;
        if (Player->Action == PlayerAction::Exiting) {
            run.completed = true;
            break;
        }
        ++run.deaths;
        if (Game->State != GameState::StageStart || run.deaths >= 3) break;
        // The stage starts again in replay mode, as after a death in the game.
        if (!start()) break;
    }
    return run;
}

}  // namespace shell
