// Time from program start to the first title frame on the headless backend,
// with the game's own assets, the logo slide left out (on a screen it takes
// its fixed number of frames at 60 a second whatever the machine). The steps
// run in start-up order; each run is a fresh process state, so one iteration.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/headless.h"
#include "platform/system.h"
#include "records/records.h"
#include "shell/main.h"
#include "shell/startup/startup.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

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
        Clock::time_point start = Clock::now();
        shell::StartFoundation();
        SetStartingValues();
        CreateSingletons();
        ReadDisplayMode();
        OpenDisplay();
        ChooseLanguage();
        LoadLanguageTexts();
        Clock::time_point logoStart = Clock::now();
        ShowLogo();
        Clock::time_point logoEnd = Clock::now();
        ReadProgressAndTables();
        LoadAssets();
        ReadControlKeys();
        EnterTitle();
        Clock::time_point end = Clock::now();
        state.SetIterationTime(Seconds((end - start) - (logoEnd - logoStart)));
        state.counters["logo_s"] = Seconds(logoEnd - logoStart);
        state.counters["assets_s"] = Seconds(end - logoEnd);
        state.counters["title_state"] = Game->State;
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StartupToTitle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
