// The per-frame costs of the record and command layers: handle lookups, list
// walks, the stage tune's keep-alive and scan-code key queries.
#include <benchmark/benchmark.h>

#include <memory>

#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/system.h"
#include "records/bbtype.h"
#include "records/records.h"

namespace {

void BM_HandleLookup(benchmark::State& state) {
    int last = 0;
    for (int i = 0; i < 1000; ++i) last = HandleFromObject(std::make_shared<plat::Image>());
    for (auto _ : state) benchmark::DoNotOptimize(FromHandle<plat::Image>(last - 500));
}
BENCHMARK(BM_HandleLookup);

void BM_WalkEnemies(benchmark::State& state) {
    EnsureList(Enemies_list);
    Enemies_list->Clear();
    for (int i = 0; i < state.range(0); ++i) bbEnemies::New()->x = i;
    for (auto _ : state) {
        int sum = 0;
        for (plat::Walk w(Enemies_list); w.Next(Enemy);) sum += Enemy->x;
        benchmark::DoNotOptimize(sum);
    }
    Enemies_list->Clear();
    Enemy.reset();
}
BENCHMARK(BM_WalkEnemies)->Arg(16)->Arg(200);

// The keep-alive of every frame of play: the same tune asked for again.
void BM_PlayMusicSameTune(benchmark::State& state) {
    plat::SelectBackend(plat::Backend::Headless);
    plat::StartServices();
    std::vector<int16_t> pcm(44100 * 2, 0);
    auto sound = plat::SoundFromPcm(pcm.data(), 44100, 2, 44100, plat::kSoundLoop);
    auto entry = std::make_shared<PrecachedMusic>();
    entry->Path = "Music\\Song1.ogg";
    entry->Music = sound;
    AllPrecachedMusic = std::make_shared<plat::List>();
    AllPrecachedMusic->AddLast(entry);
    int song = HandleFromObject(PlayMusic("Music\\Song1.ogg"));
    for (auto _ : state) {
        song = HandleFromObject(PlayMusic("Music\\Song1.ogg"));
        SetChannelVolume(song, 0.8f);
    }
    StopChannel(song);
}
BENCHMARK(BM_PlayMusicSameTune);

// The key screen's scan of every scan code.
void BM_KeyScreenScan(benchmark::State& state) {
    plat::SelectBackend(plat::Backend::Headless);
    InitVKeyTable();
    for (auto _ : state) {
        int found = 0;
        for (int s = 0; s <= 212; ++s) found += VKeyHit(s) + VKeyHit(1);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_KeyScreenScan);

}  // namespace
