// Byte-by-byte stream speed: a level file is read and written one byte per call.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "platform/files.h"

namespace {

// The process id in the name keeps benchmark processes that run at the same time from overwriting
// each other's file.
std::string BenchFile() {
    return "/tmp/kelmoria-bench-" + std::to_string(getpid()) + ".bin";
}

void BM_WriteBytes(benchmark::State& state) {
    const std::string path = BenchFile();
    for (auto _ : state) {
        plat::StreamRef w = plat::WriteFile(path);
        for (int i = 0; i < 90000; ++i) plat::WriteByte(w, i);
        plat::CloseFile(w);
    }
    unlink(path.c_str());
    // One item is one byte, so this 90000 must match the loop count above; the rate includes
    // opening and closing the file.
    state.SetItemsProcessed(state.iterations() * 90000);
}
BENCHMARK(BM_WriteBytes)->Unit(benchmark::kMillisecond);

void BM_ReadBytes(benchmark::State& state) {
    const std::string path = BenchFile();
    // Written once, ahead of the timed loop, so that only reading is measured.
    plat::StreamRef w = plat::WriteFile(path);
    for (int i = 0; i < 90000; ++i) plat::WriteByte(w, i);
    plat::CloseFile(w);
    for (auto _ : state) {
        // Arg 0 measures ReadFile, Arg 1 OpenFile; each pass runs its stream to the end, so the
        // next opens a new one.
        plat::StreamRef r = state.range(0) ? plat::OpenFile(path) : plat::ReadFile(path);
        int sum = 0;
        while (!plat::Eof(r)) sum += plat::ReadByte(r);
        benchmark::DoNotOptimize(sum);
        plat::CloseFile(r);
    }
    unlink(path.c_str());
    state.SetItemsProcessed(state.iterations() * 90000);
}
BENCHMARK(BM_ReadBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
