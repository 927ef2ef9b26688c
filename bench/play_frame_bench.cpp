// One whole frame of play, the logic step and the frame drawing (UpdateGame
// then RenderGame), on the heaviest stage: 36 rooms whose every cell holds a
// block, and the editor's limits of 36 enemies, 72 traps and 255 items, all
// in the room on screen so that all of them are drawn too. The headless
// backend ends each frame (its Flip only counts the frame, about 4 us; see
// flip_bench for the real present). The stage is loaded again every 600
// frames, outside the timing, so that traps that gave way and the movers'
// wanderings do not thin the frame out.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/display.h"
#include "platform/headless.h"
#include "player/game_step.h"
#include "records/globals.h"
#include "records/records.h"
#include "render/render_game.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"
#include "stage/level_data.h"
#include "stage/stage.h"
#include "support/game_pictures.h"
#include "support/headless.h"

namespace {

namespace fs = std::filesystem;

level::Level HeaviestStage() {
    level::Level l;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            level::Cells cells{};
            // Every cell a block that has a picture: bricks, diggable bricks,
            // ladders and vanishing ladders in turn.
            for (int r = 0; r < 24; ++r)
                for (int c = 0; c < 32; ++c) cells[size_t(r * 32 + c)] = uint8_t(1 + (c + r + x + y) % 4);
            l.rooms[{y, x}] = cells;
            l.roomList.push_back({x, y});
        }
    l.roomList = level::GridOrder(l);
    for (int i = 0; i < 36; ++i) {
        int kind = i % 4;
        l.enemies.push_back({1 + (i * 7) % 29, 1 + (i * 5) % 21, kind, kind == 3 ? 14 : kind * 2 + 22, 0, 0});
    }
    for (int i = 0; i < 72; ++i) {
        int kind = i % 8, height = kind >= 4 ? 5 : (kind == 0 || kind == 3 ? 4 : 0);
        int frame = kind < 4 ? kind + 23 : (kind == 4 ? 8 : kind == 5 ? 11 : kind == 6 ? 20 : 23);
        l.traps.push_back({1 + (i * 3) % 28, 1 + (i * 7) % 18, kind, frame, height, 0, 0});
    }
    for (int i = 0; i < 255; ++i) {
        int kind = i % 7;
        l.items.push_back({(i * 3) % 31, (i * 11) % 23, kind, kind * 8, 0, 0});
    }
    l.playerX = 10, l.playerY = 20;
    l.doorX = 26, l.doorY = 2, l.doorGold = 37;
    l.theme = 3, l.background = 6;
    for (int i = 0; i < 4; ++i) l.statues.push_back({2 + 7 * i, 8, i % 2, 0, 0});
    return l;
}

void LoadHeaviest() {
    ResetAll();
    Game->State = GameState::Playing;
    LoadStage("Heaviest");
    ShowGrid = 1;
}

void BM_PlayFrame(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("kelmoria-frame-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Levels");
    fs::create_symlink(fs::path(GAME_DIR) / "Pics", dir / "Pics");
    std::vector<uint8_t> bytes;
    std::string error;
    if (!level::WriteLevel(HeaviestStage(), bytes, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::ofstream(dir / "Levels" / "Heaviest", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    fs::path old = fs::current_path();
    fs::current_path(dir);

    testsupport::StartHeadless();
    InitVKeyTable();
    AllocateGlobalArrays();
    CreateSingletons();
    SetStartingValues();
    testsupport::LoadGamePictures();
    EditMode = User = Tutorial = DemoMode = 0;
    Difficulity = Difficulty::DifficultyNormal;
    Game->Stage = 1;
    Viewport(16, 0, 768, 600);
    Origin(16, 0);
    LoadHeaviest();
    if (numofenemies != 36 || numoftraps != 72 || numofitems != 255 || NumOfRooms != 36) {
        state.SkipWithError("the heaviest stage did not load whole");
        return;
    }

    long frames = 0;
    for (auto _ : state) {
        if (++frames % 600 == 0) {
            state.PauseTiming();
            LoadHeaviest();
            state.ResumeTiming();
        }
        // A death or the replay key would end the attempt; keep playing.
        Game->State = GameState::Playing;
        UpdateGame();
        RenderGame(0, 0);
    }
    fs::current_path(old);
    fs::remove_all(dir);
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
