// Time from program start to the first title frame on the headless backend,
// with the game's own assets, the logo slide left out (on a screen it takes
// its fixed number of frames at 60 a second whatever the machine). The real
// start-up runs, then the title menu until its first present; each run is a
// fresh process state, so one iteration.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "records/records.h"
#include "shell/main.h"
#include "shell/startup/startup.h"
#include "shell/states/states.h"

namespace {

namespace fs = std::filesystem;
namespace hl = plat::headless;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Thrown out of the title menu at its first present.
struct FirstTitleFrame {};

void BM_StartupToTitle(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("kelmoria-startup-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* sub : {"Pics", "Sfx", "Music"})
        fs::copy(fs::path(GAME_DIR) / sub, dir / sub, fs::copy_options::recursive);
    std::ofstream(dir / "Country.ini", std::ios::binary) << '\x01';  // no picker
    fs::current_path(dir);
    plat::SelectBackend(plat::Backend::Headless);

    for (auto _ : state) {
        // The slide's frames are the ones presented with the logo's clip
        // rectangle in force; its time runs from the first to the last.
        Clock::time_point slideFirst{}, slideLast{}, end{};
        bool slideSeen = false;
        hl::SetFrameHook([&] {
            Clock::time_point now = Clock::now();
            int vx, vy, vw, vh;
            plat::GetViewport(vx, vy, vw, vh);
            if (vx == 250 && vy == 150) {
                if (!slideSeen) slideFirst = now;
                slideSeen = true;
                slideLast = now;
            }
            if (Game && Game->State == GameState::TitleMenu) {
                end = now;
                throw FirstTitleFrame{};
            }
        });
        Clock::time_point start = Clock::now();
        shell::StartFoundation();
        RunStartup();
        try {
            TitleMenuHandler();
        } catch (const FirstTitleFrame&) {
        }
        hl::SetFrameHook(nullptr);
        state.SetIterationTime(Seconds((end - start) - (slideLast - slideFirst)));
        state.counters["logo_slide_s"] = Seconds(slideLast - slideFirst);
        state.counters["title_state"] = Game->State;
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StartupToTitle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
