// kelmoria-replay check: plays a stage with its replay headless, drawing off.
#include "check.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/clock.h"
#include "platform/gfx.h"
#include "player/replay.h"
#include "player/replay_text.h"
#include "player/simulation.h"
#include "records/globals.h"
#include "records/records.h"
#include "shell/headless_play.h"
#include "shell/states/stage_start.h"
#include "stage/stage.h"

namespace {

int CheckUsage() {
    std::cerr << "usage: kelmoria-replay check --game DIR [--trace] [--hard N] [--frames N] STAGE [REPLAY]\n";
    return 2;
}

std::string CodeName(int code) {
    const char* n = replay::ActionName(code);
    return n ? n : std::to_string(code);
}

}  // namespace

int CheckCommand(int argc, char** argv) {
    std::string game, stage, replayFile;
    bool trace = false;
    long maxFrames = 100000;
    int hardStage = 0;  // with --hard N: built-in stage N's time on the hard clock
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--game" && i + 1 < argc) {
            game = argv[++i];
        } else if (a == "--trace") {
            trace = true;
        } else if (a == "--hard" && i + 1 < argc) {
            hardStage = std::atoi(argv[++i]);
            if (hardStage < 1 || hardStage > stagestart::kLastStage) return CheckUsage();
        } else if (a == "--frames" && i + 1 < argc) {
            maxFrames = std::atol(argv[++i]);
        } else if (!a.empty() && a[0] == '-') {
            return CheckUsage();
        } else if (stage.empty()) {
            stage = a;
        } else if (replayFile.empty()) {
            replayFile = a;
        } else {
            return CheckUsage();
        }
    }
    if (game.empty() || stage.empty() || maxFrames <= 0) return CheckUsage();
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path stageAbs = fs::absolute(stage, ec);
    if (replayFile.empty()) replayFile = stage + ".SOL";
    fs::path replayAbs = fs::absolute(replayFile, ec);
    if (!fs::is_regular_file(stageAbs)) {
        std::cerr << stage << ": no such level file\n";
        return 1;
    }
    if (!fs::is_regular_file(replayAbs)) {
        std::cerr << replayFile << ": no such replay file\n";
        return 1;
    }
    if (!shell::PrepareHeadlessPlay(fs::absolute(game, ec).string())) {
        std::cerr << game << ": no game pictures there (Pics/Player.png)\n";
        return 1;
    }
    plat::SetDrawingOff(true);

    // Play writes its progress file into the current folder: a scratch one.
    char tmpl[] = "/tmp/kelmoria-check-XXXXXX";
    if (!mkdtemp(tmpl)) {
        std::cerr << "no scratch folder\n";
        return 1;
    }
    fs::path oldCwd = fs::current_path();
    fs::current_path(tmpl);

    sim::NewGame();
    // Normal, as the game starts; on hard the level clock runs (out into a
    // death) with the built-in stage's time, and plain mummies climb ladders.
    Difficulity = hardStage ? Difficulty::DifficultyHard : Difficulty::DifficultyNormal;
    auto start = [&] {
        if (!sim::StartAttempt(stageAbs.string(), replayAbs.string())) return false;
        if (hardStage) {
            LevelTime = NewClock = stagestart::LevelTimeFor(0, hardStage);
            NewTime = plat::MilliSecs();
        }
        return true;
    };
    int deaths = 0;
    long frame = 0;
    bool completed = false, started = start();
    if (!started) std::cerr << stage << ": the level file does not load\n";
    if (started && DemoMode == 0) {
        std::cerr << replayFile << ": the game refuses this replay\n";
        started = false;
    }
    if (trace && started) std::cout << "# frame X Y room Action State Frame code\n";
    while (started && frame < maxFrames) {
        int code = CurrentReplayAction();
        shell::PlayFrame();
        ++frame;
        if (trace)
            std::cout << frame << ' ' << Player->X << ' ' << Player->Y << ' ' << RoomX << ',' << roomy << ' '
                      << Player->Action << ' ' << Player->State << ' ' << Player->Frame << ' '
                      << CodeName(code) << '\n';
        if (Game->State == GameState::Playing) continue;
        if (Player->Action == PlayerAction::Exiting) {
            completed = true;
            break;
        }
        ++deaths;
        if (Game->State != GameState::StageStart || deaths >= 3) break;
        // The stage starts again in replay mode, as after a death in the game.
        if (!start()) break;
    }
    fs::current_path(oldCwd);
    fs::remove_all(tmpl, ec);
    if (!started) return 1;

    if (completed)
        std::cout << "completed at frame " << frame;
    else
        std::cout << "not completed after " << frame << " frames";
    std::cout << ", score " << Player->Score << ", lives " << Player->Lives << ", deaths " << deaths
              << ", player at " << Player->X << ' ' << Player->Y << " in room " << RoomX << ' ' << roomy
              << ", action " << Player->Action << '\n';
    return completed ? 0 : 1;
}
