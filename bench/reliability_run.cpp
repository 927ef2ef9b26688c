// The reliability run: every replay the game ships, played back to back in
// this one process, over and over until the game time asked for has passed
// (and twice at least).
// Every replay must complete its stage on every loop, and the resident
// memory at the end must stay within 5 MB of what it was after the first
// loop. Built with the benchmarks; bench/reliability.sh runs it under the
// address and undefined-behaviour sanitizers.
//
//   kelmoria-reliability --game DIR [--minutes M] [--no-drawing]
//
// Tutorials play on normal, as the game plays them; built-in stages on hard
// with their own time on the clock, as their proofs do. Frames are drawn as
// play draws them unless --no-drawing is given.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "shell/headless_play.h"
#include "shell/replay_run.h"

namespace fs = std::filesystem;

namespace {

struct Shipped {
    std::string name, level, replay;
    int hardStage = 0;
};

std::vector<Shipped> ShippedReplays(const fs::path& levels) {
    std::vector<Shipped> list;
    auto add = [&](const std::string& name, const std::string& level, const std::string& replay, int stage) {
        if (fs::is_regular_file(levels / level) && fs::is_regular_file(levels / replay))
            list.push_back({name, (levels / level).string(), (levels / replay).string(), stage});
    };
    for (int n = 1; n <= 11; ++n)
        add("Tutorial " + std::to_string(n), "Tut" + std::to_string(n), "TUT" + std::to_string(n) + ".SOL",
            0);
    for (int n = 1; n <= 70; ++n) {
        const std::string level = "Stage " + std::to_string(n);
        add(level, level, level + ".SOL", n);
    }
    return list;
}

// Resident memory of this process in kB, from /proc.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int Usage() {
    std::fprintf(stderr, "usage: kelmoria-reliability --game DIR [--minutes M] [--no-drawing]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string game;
    double minutes = 60;
    bool drawing = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--game" && i + 1 < argc)
            game = argv[++i];
        else if (a == "--minutes" && i + 1 < argc)
            minutes = std::atof(argv[++i]);
        else if (a == "--no-drawing")
            drawing = false;
        else
            return Usage();
    }
    if (game.empty() || !(minutes > 0)) return Usage();
    std::error_code ec;
    const fs::path gameAbs = fs::absolute(game, ec);
    const std::vector<Shipped> shipped = ShippedReplays(gameAbs / "Levels");
    if (shipped.empty()) {
        std::fprintf(stderr, "%s: no shipped replays in Levels\n", game.c_str());
        return 1;
    }
    if (!shell::PrepareHeadlessPlay(gameAbs.string())) {
        std::fprintf(stderr, "%s: no game pictures there\n", game.c_str());
        return 1;
    }
    plat::SetDrawingOff(!drawing);
    // Play writes its progress file into the current folder: a scratch one.
    char tmpl[] = "/tmp/kelmoria-reliability-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    fs::current_path(tmpl);

    const long target = long(minutes * 60 * 60);  // frames of game time
    const auto began = std::chrono::steady_clock::now();
    long frames = 0, firstLoopKb = 0;
    int loops = 0, failures = 0;
    std::printf("%zu shipped replays, %s, until %ld frames (%.0f minutes of game time)\n", shipped.size(),
                drawing ? "drawn" : "not drawn", target, minutes);
    // Two loops at least, so that the memory after the first has a later
    // loop to be compared with.
    while (frames < target || loops < 2) {
        long loopFrames = 0;
        for (const Shipped& s : shipped) {
            const shell::ReplayRun run = shell::RunReplay(s.level, s.replay, s.hardStage, 100000);
            loopFrames += run.frames;
            if (!run.completed || run.deaths != 0) {
                ++failures;
                std::printf("loop %d: %s did not complete cleanly (%ld frames, %d deaths)\n", loops + 1,
                            s.name.c_str(), run.frames, run.deaths);
            }
        }
        frames += loopFrames;
        ++loops;
        const long kb = ResidentKb();
        if (loops == 1) firstLoopKb = kb;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("loop %d: %ld frames, game time %.1f min, wall %.0f s, resident %.1f MB\n", loops,
                    loopFrames, frames / 3600.0, wall, kb / 1024.0);
        std::fflush(stdout);
    }
    const long endKb = ResidentKb();
    fs::current_path(gameAbs, ec);
    fs::remove_all(tmpl, ec);
    const double growthMb = (endKb - firstLoopKb) / 1024.0;
    std::printf(
        "%d loops, %ld frames (%.1f min of game time), %d failures; resident after loop 1 %.1f MB, "
        "at the end %.1f MB (%+.1f MB)\n",
        loops, frames, frames / 3600.0, failures, firstLoopKb / 1024.0, endKb / 1024.0, growthMb);
    return failures == 0 && growthMb <= 5.0 ? 0 : 1;
}
