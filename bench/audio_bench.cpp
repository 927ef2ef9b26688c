// Audio costs: decoding a minute of music, and mixing one frame of 1/60 s.
// Targets: a minute of 44.1 kHz stereo decodes in at most 150 ms; mixing
// 735 frames of 16 voices is a small part of a frame.
#include <benchmark/benchmark.h>
#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/audio.h"
#include "platform/internal.h"

namespace {

// Encodes `seconds` of a two-voice stereo tune (a chord with a little noise,
// so the encoder has real work and the file a usual size).
std::vector<uint8_t> EncodeTune(int seconds) {
    constexpr int kRate = 44100;
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, 2, kRate, 0.4f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 99);
    ogg_page og;
    ogg_packet op, h1, h2, h3;
    auto emit = [&](bool flush) {
        while (flush ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
            out.insert(out.end(), og.header, og.header + og.header_len);
            out.insert(out.end(), og.body, og.body + og.body_len);
        }
    };
    vorbis_analysis_headerout(&vd, &vc, &h1, &h2, &h3);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    ogg_stream_packetin(&os, &h3);
    emit(true);
    const long frames = long(seconds) * kRate;
    uint32_t noise = 1;
    for (long at = 0;;) {
        const long n = std::min<long>(4096, frames - at);
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (long i = 0; i < n; ++i) {
                const double t = double(at + i) / kRate;
                noise = noise * 1664525u + 1013904223u;
                const float hiss = float(int32_t(noise) >> 16) / 32768.0f * 0.02f;
                buf[0][i] =
                    float(0.3 * std::sin(2 * M_PI * 220 * t) + 0.2 * std::sin(2 * M_PI * 330 * t)) + hiss;
                buf[1][i] =
                    float(0.3 * std::sin(2 * M_PI * 277 * t) + 0.2 * std::sin(2 * M_PI * 440 * t)) - hiss;
            }
            vorbis_analysis_wrote(&vd, int(n));
            at += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                emit(false);
            }
        }
        if (n <= 0) break;
    }
    emit(true);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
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
