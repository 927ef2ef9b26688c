// Audio costs: decoding a minute of music, and mixing one frame of 1/60 s.
// Targets: a minute of 44.1 kHz stereo decodes in at most 150 ms; mixing
// 735 frames of 16 voices is a small part of a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "../tests/support/vorbis_encode.h"
#include "platform/audio.h"
#include "platform/internal.h"

namespace {

// Encodes `seconds` of a two-voice stereo tune (a chord with a little noise,
// so the encoder has real work and the file a usual size).
std::vector<uint8_t> EncodeTune(int seconds) {
    constexpr int kRate = 44100;
    std::vector<float> samples(size_t(seconds) * kRate * 2);
    uint32_t noise = 1;
    for (size_t i = 0; i < samples.size() / 2; ++i) {
        const double t = double(i) / kRate;
        noise = noise * 1664525u + 1013904223u;
        const float hiss = float(int32_t(noise) >> 16) / 32768.0f * 0.02f;
        samples[2 * i] =
            float(0.3 * std::sin(2 * M_PI * 220 * t) + 0.2 * std::sin(2 * M_PI * 330 * t)) + hiss;
        samples[2 * i + 1] =
            float(0.3 * std::sin(2 * M_PI * 277 * t) + 0.2 * std::sin(2 * M_PI * 440 * t)) - hiss;
    }
    return testsupport::EncodeVorbis(samples, 2, kRate, 0.4f);
}

void BM_DecodeOneMinute(benchmark::State& state) {
    static const std::vector<uint8_t> file = EncodeTune(60);
    for (auto _ : state) {
        plat::SoundRef s = plat::LoadSoundMemory(file.data(), file.size(), plat::kSoundLoop);
        if (plat::SoundFrames(s) != 60L * 44100) state.SkipWithError("decoded length is wrong");
        benchmark::DoNotOptimize(s);
    }
    state.counters["file_KiB"] = double(file.size()) / 1024.0;
}
BENCHMARK(BM_DecodeOneMinute)->Unit(benchmark::kMillisecond)->Iterations(5);

// One headless frame (735 frames) with 16 voices: half the sounds at the
// output rate, half at 22050 Hz mono (the interpolating path).
void BM_MixOneFrame16Voices(benchmark::State& state) {
    plat::internal::AudioStart(false);
    std::vector<int16_t> stereo(2 * 44100), mono(22050);
    for (size_t i = 0; i < stereo.size(); ++i) stereo[i] = int16_t((i * 37) % 20000 - 10000);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = int16_t((i * 53) % 20000 - 10000);
    plat::SoundRef a = plat::SoundFromPcm(stereo.data(), 44100, 2, 44100, plat::kSoundLoop);
    plat::SoundRef b = plat::SoundFromPcm(mono.data(), 22050, 1, 22050, plat::kSoundLoop);
    std::vector<plat::ChannelRef> chans;
    for (int i = 0; i < 16; ++i) {
        chans.push_back(plat::PlaySound(i % 2 ? b : a));
        plat::SetChannelVolume(chans.back(), 0.3f);
    }
    plat::internal::AudioCommit();
    std::vector<int16_t> out(2 * 735);
    for (auto _ : state) {
        plat::internal::AudioMix(out.data(), 735);
        benchmark::DoNotOptimize(out.data());
    }
    plat::internal::AudioShutdown();
}
BENCHMARK(BM_MixOneFrame16Voices)->Unit(benchmark::kMicrosecond);

}  // namespace
