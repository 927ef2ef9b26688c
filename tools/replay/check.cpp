// kelmoria-replay check: plays a stage with its replay headless, drawing off.
#include "check.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "platform/gfx.h"
#include "player/replay_text.h"
#include "records/records.h"
#include "render/render_game.h"
#include "shell/headless_play.h"
#include "shell/replay_run.h"
#include "shell/states/stage_start.h"
#include "stage/stage.h"

namespace {

// The result 2 marks a bad command line, apart from the 1 given for a run that failed or a stage
// not completed, so callers can simply return this call.
int CheckUsage() {
    std::cerr << "usage: kelmoria-replay check --game DIR [--trace] [--hard N] [--frames N] [--shots DIR "
                 "[--at F,F...]]\n"
                 "                            STAGE [REPLAY]\n";
    return 2;
}

// A code without a name comes out as its decimal number, so the last trace column is filled either
// way.
std::string CodeName(int code) {
    const char* n = replay::ActionName(code);
    return n ? n : std::to_string(code);
}

// "100,250,900" as frame numbers; false on anything else.
bool ParseFrames(const std::string& text, std::set<long>& frames) {
    // "100,250" gives 100 and 250, and repeats collapse in the set. "5,,7" fails on its empty
    // item, "12x" because strtol stops at the x, and "0" because frames count from 1. Numbers read
    // before a bad item stay in `frames`, so a caller must drop the set on false.
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        char* end = nullptr;
        long f = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end != '\0' || f < 1) return false;
        frames.insert(f);
    }
    return !frames.empty();
}

// A picture of every room of the stage as play draws it at the start, the
// player in his own room: room-C-R.png in `dir`.
bool SaveRoomShots(const std::filesystem::path& dir) {
    // The walk below moves the globals RoomX and roomy from room to room for DrawRoomView. They
    // must be put back afterwards, or play would go on in the last room visited.
    const int homeX = RoomX, homeY = roomy;
    bool ok = true;
    plat::SetDrawingOff(false);
    for (int y = 0; y < kRoomGrid; ++y) {
        for (int x = 0; x < kRoomGrid; ++x) {
            if (Rooms.Get(x, y) != 1) continue;
            RoomX = x;
            roomy = y;
            DrawRoomView(x == homeX && y == homeY);
            std::string name = "room-" + std::to_string(x) + "-" + std::to_string(y) + ".png";
            // A failed save is remembered but does not stop the walk, so the other rooms still get
            // their pictures.
            if (!plat::SaveFramebufferPNG((dir / name).string())) ok = false;
        }
    }
    RoomX = homeX;
    roomy = homeY;
    plat::SetDrawingOff(true);
    return ok;
}

}  // namespace

int CheckCommand(int argc, char** argv) {
    std::string game, stage, replayFile;
    bool trace = false;
    long maxFrames = 100000;
    int hardStage = 0;     // with --hard N: built-in stage N's time on the hard clock
    std::string shotsDir;  // with --shots DIR: pictures of the rooms, and of the frames --at names
    std::set<long> shotFrames;
    // Arguments start at 2 because argv[1] is the command word. An option that lacks its value,
    // such as a closing "--game", fails its `i + 1 < argc` test and ends in the branch for unknown
    // options, which prints the usage.
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--game" && i + 1 < argc) {
            game = argv[++i];
        } else if (a == "--trace") {
            trace = true;
        } else if (a == "--hard" && i + 1 < argc) {
            // atoi gives 0 for text that is not a number, so the range test rejects it too, and 0
            // keeps its meaning of no --hard.
            hardStage = std::atoi(argv[++i]);
            if (hardStage < 1 || hardStage > stagestart::kLastStage) return CheckUsage();
        } else if (a == "--frames" && i + 1 < argc) {
            maxFrames = std::atol(argv[++i]);
        } else if (a == "--shots" && i + 1 < argc) {
            shotsDir = argv[++i];
        } else if (a == "--at" && i + 1 < argc) {
            if (!ParseFrames(argv[++i], shotFrames)) return CheckUsage();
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
    // Frame numbers without a folder would leave the pictures nowhere to go.
    if (!shotFrames.empty() && shotsDir.empty()) return CheckUsage();
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path shotsAbs;
    if (!shotsDir.empty()) {
        // Every path is made absolute before the current folder changes below; a relative one
        // would then be looked up in the scratch folder.
        shotsAbs = fs::absolute(shotsDir, ec);
        fs::create_directories(shotsAbs, ec);
        // This test decides, not the result of create_directories, so a folder that already exists
        // is accepted.
        if (!fs::is_directory(shotsAbs)) {
            std::cerr << shotsDir << ": cannot make this folder\n";
            return 1;
        }
    }
    fs::path stageAbs = fs::absolute(stage, ec);
    // Without a replay argument, stage "levels/A" is played with "levels/A.SOL".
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
    // mkdtemp overwrites the X's in `tmpl` with the name it made, which is why this is a writable
    // array and why the later steps can use it as the folder's path.
    if (!mkdtemp(tmpl)) {
        std::cerr << "no scratch folder\n";
        return 1;
    }
    fs::path oldCwd = fs::current_path();
    fs::current_path(tmpl);

    // The hooks capture locals by reference, so they may run only while this function does;
    // RunReplay calls them before it returns its result.
    shell::ReplayHooks hooks;
    bool shotsFailed = false;
    hooks.afterStart = [&] {
        if (!shotsAbs.empty()) shotsFailed = !SaveRoomShots(shotsAbs);
        if (trace) std::cout << "# frame X Y room Action State Frame code\n";
    };
    // A frame asked for is drawn as play draws it; drawing never changes play.
    hooks.beforeFrame = [&](long f) {
        if (shotFrames.count(f)) plat::SetDrawingOff(false);
    };
    hooks.afterFrame = [&](long f, int code) {
        // Drawing was switched on for this frame by beforeFrame. It goes off again here before the
        // picture is saved, so the frames between the chosen ones stay undrawn.
        if (shotFrames.count(f)) {
            plat::SetDrawingOff(true);
            if (!plat::SaveFramebufferPNG((shotsAbs / ("frame-" + std::to_string(f) + ".png")).string()))
                shotsFailed = true;
        }
        if (trace)
            std::cout << f << ' ' << Player->X << ' ' << Player->Y << ' ' << RoomX << ',' << roomy << ' '
                      << Player->Action << ' ' << Player->State << ' ' << Player->Frame << ' '
                      << CodeName(code) << '\n';
    };
    const shell::ReplayRun run =
        shell::RunReplay(stageAbs.string(), replayAbs.string(), hardStage, maxFrames, hooks);
    if (run.refused)
        std::cerr << replayFile << ": the game refuses this replay\n";
    else if (!run.started)
        std::cerr << stage << ": the level file does not load\n";
    // The old folder is restored before the scratch one is deleted, so the process does not sit in
    // a removed folder. A failed deletion lands in `ec` and does not change the outcome.
    fs::current_path(oldCwd);
    fs::remove_all(tmpl, ec);
    if (!run.started) return 1;
    // Missing pictures make the check fail even if the replay completed, and the result line is
    // then not printed.
    if (shotsFailed) {
        std::cerr << shotsDir << ": cannot write the pictures there\n";
        return 1;
    }

    if (run.completed)
        std::cout << "completed at frame " << run.frames;
    else
        std::cout << "not completed after " << run.frames << " frames";
    std::cout << ", score " << Player->Score << ", lives " << Player->Lives << ", deaths " << run.deaths
              << ", player at " << Player->X << ' ' << Player->Y << " in room " << RoomX << ' ' << roomy
              << ", action " << Player->Action << '\n';
    // The exit status is 0 only for a completed stage, so a script can test a replay without
    // reading the text.
    return run.completed ? 0 : 1;
}
