// Simulated frames of play per second, drawing off: the game step and the
// frame of play on a stage of 36 rooms with 36 enemies and 72 traps, played
// by a replay; every death or completion starts the attempt again.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gfx.h"
#include "player/replay_text.h"
#include "player/simulation.h"
#include "records/globals.h"
#include "records/records.h"
#include "shell/headless_play.h"
#include "stage/level_data.h"

namespace {

// 6 x 6 rooms, open to their neighbours, a floor with a ladder up to a ledge;
// in each room one enemy (all four kinds in turn) and two traps (every kind).
level::Level BigStage() {
    level::Level l;
    for (int ry = 0; ry < 6; ++ry) {
        for (int rx = 0; rx < 6; ++rx) {
            level::Cells cells{};
            auto at = [&](int c, int r) -> uint8_t& { return cells[size_t(r * 32 + c)]; };
            for (int c = 0; c < 32; ++c) at(c, 22) = at(c, 23) = 1;
            for (int c = 4; c < 14; ++c) at(c, 12) = 2;
            for (int r = 12; r < 22; ++r) at(14, r) = 3, at(15, r) = 99;
            for (int c = 24; c < 28; ++c) at(c, 22) = 88;
            if (rx % 2 == 1) at(20, 22) = 2;
            l.roomList.push_back({rx, ry});
            l.rooms[{ry, rx}] = cells;
            int n = ry * 6 + rx;
            l.enemies.push_back({18, 20, n % 4, (n % 4) * 2 + 22, rx, ry});
            l.traps.push_back({24, 21, 1, 24, 0, rx, ry});
            l.traps.push_back({6 + n % 3, 10, n % 8, 23 + n % 8, 3, rx, ry});
            l.items.push_back({10, 20, 6, 48, rx, ry});
        }
    }
    l.playerX = 2;
    l.playerY = 20;
    l.doorX = 27;
    l.doorY = 18;
    l.doorGold = 36;
    l.theme = 1;
    return l;
}

const char* kRoute =
    "idle 5\nright 120\njumpright 1\nright 40\nleft 60\nup 30\nright 200\njump 1\nidle 40\nleft 300\n"
    "down 20\nright 400\njumpleft 1\nleft 35\nright 600\nidle 10\nleft 800\n";

void BM_SimulatedFrames(benchmark::State& state) {
    std::string dir = "/tmp/kelmoria-bench-play";
    std::filesystem::create_directories(dir);
    std::vector<uint8_t> bytes;
    std::string error;
    if (!level::WriteLevel(BigStage(), bytes, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::ofstream(dir + "/stage", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    replay::Recording r;
    std::vector<replay::TextError> errors;
    replay::ReplayFromText(kRoute, r, errors);
    auto sol = replay::WriteReplay(r);
    std::ofstream(dir + "/stage.SOL", std::ios::binary)
        .write(reinterpret_cast<const char*>(sol.data()), std::streamsize(sol.size()));
    if (!shell::PrepareHeadlessPlay(GAME_DIR)) {
        state.SkipWithError("no game pictures");
        return;
    }
    std::filesystem::current_path(dir);
    plat::SetDrawingOff(true);
    sim::NewGame();
    sim::StartAttempt(dir + "/stage", dir + "/stage.SOL");
    long attempts = 1;
    for (auto _ : state) {
        shell::PlayFrame();
        if (Game->State != GameState::Playing) {
            sim::NewGame();
            sim::StartAttempt(dir + "/stage", dir + "/stage.SOL");
            ++attempts;
        }
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["attempts"] = double(attempts);
    plat::SetDrawingOff(false);
}
BENCHMARK(BM_SimulatedFrames)->MinTime(2.0);

}  // namespace
