// The audio layer: decoding, the mixer's levels and channel states, and the
// hand-over between the game thread and the mixer.
#include <SDL.h>
#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/internal.h"
#include "support/vorbis_encode.h"

namespace {

namespace fs = std::filesystem;
using plat::ChannelRef;
using plat::SoundRef;
namespace in = plat::internal;

// Encodes interleaved samples; a refused format fails the test.
std::vector<uint8_t> EncodeVorbis(const std::vector<float>& samples, int channels, int rate) {
    std::vector<uint8_t> out = testsupport::EncodeVorbis(samples, channels, rate);
    if (out.empty()) ADD_FAILURE() << "vorbisenc refused the format";
    return out;
}

// A sine of `hz` at amplitude `amp`, the same in every channel.
std::vector<float> Sine(double seconds, int channels, int rate, double hz, float amp) {
    const long frames = long(seconds * rate);
    std::vector<float> s(size_t(frames * channels));
    for (long i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[size_t(i * channels + c)] = amp * float(std::sin(2 * M_PI * hz * double(i) / rate));
    return s;
}

double Rms(const int16_t* s, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += double(s[i]) * s[i];
    return n ? std::sqrt(sum / double(n)) : 0;
}

// A file in a folder of its own for this test process.
class TempFiles {
  public:
    TempFiles() {
        dir_ = fs::temp_directory_path() / ("kelmoria_audio_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    ~TempFiles() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const fs::path p = dir_ / name;
        std::ofstream f(p, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p.string();
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  private:
    fs::path dir_;
};

// Every test starts a headless mixer of its own.
class Audio : public ::testing::Test {
  protected:
    void SetUp() override { in::AudioStart(false); }
    void TearDown() override { in::AudioShutdown(); }

    // Commits and mixes `frames` stereo frames.
    std::vector<int16_t> Mix(int frames) {
        in::AudioCommit();
        std::vector<int16_t> out(size_t(frames) * 2);
        in::AudioMix(out.data(), frames);
        return out;
    }
};

// A stereo sound whose left sample is `left` and right `right` throughout.
SoundRef Constant(int16_t left, int16_t right, long frames, int flags = 0) {
    std::vector<int16_t> pcm;
    for (long i = 0; i < frames; ++i) {
        pcm.push_back(left);
        pcm.push_back(right);
    }
    return plat::SoundFromPcm(pcm.data(), frames, 2, plat::kMixRate, flags);
}

// A mono sound whose frame i holds the value i: shows positions in the mix.
SoundRef Ramp(long frames, int rate = plat::kMixRate, int flags = 0) {
    std::vector<int16_t> pcm;
    for (long i = 0; i < frames; ++i) pcm.push_back(int16_t(i));
    return plat::SoundFromPcm(pcm.data(), frames, 1, rate, flags);
}

// ---- decoding --------------------------------------------------------------

TEST(AudioDecode, DecodesWholeFileAtItsOwnFormat) {
    struct Case {
        int channels, rate;
        double seconds;
    };
    TempFiles tmp;
    for (const Case c : {Case{2, 44100, 1.0}, Case{1, 22050, 0.5}, Case{2, 48000, 0.25}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " ch " << c.rate << " Hz");
        const auto pcm = Sine(c.seconds, c.channels, c.rate, 440, 0.5f);
        const auto ogg = EncodeVorbis(pcm, c.channels, c.rate);
        const std::string path = tmp.Write("tone.ogg", ogg);
        for (const SoundRef& s : {plat::LoadSound(path), plat::LoadSoundMemory(ogg.data(), ogg.size())}) {
            ASSERT_TRUE(s);
            EXPECT_EQ(plat::SoundChannels(s), c.channels);
            EXPECT_EQ(plat::SoundRate(s), c.rate);
            EXPECT_EQ(plat::SoundFrames(s), long(c.seconds * c.rate));
        }
    }
}

TEST(AudioDecode, FindsFilesByTheGamesPathsAndKeepsTheLoopFlag) {
    // The game writes "\" as separator and may differ from the folder in
    // the case of letters.
    TempFiles tmp;
    const auto ogg = EncodeVorbis(Sine(0.1, 1, 44100, 440, 0.5f), 1, 44100);
    fs::create_directories(tmp.Path("Music"));
    tmp.Write("Music/Title.ogg", ogg);
    const SoundRef looping = plat::LoadSound(tmp.Path("music\\TITLE.OGG"), plat::kSoundLoop);
    const SoundRef once = plat::LoadSound(tmp.Path("Music\\title.ogg"));
    ASSERT_TRUE(looping && once);
    EXPECT_EQ(plat::SoundFrames(looping), 4410);
    in::AudioStart(false);
    ChannelRef a = plat::PlaySound(looping), b = plat::PlaySound(once);
    for (int i = 0; i < 7; ++i) in::AudioPump(735);
    EXPECT_TRUE(plat::ChannelPlaying(a));
    EXPECT_FALSE(plat::ChannelPlaying(b));
    in::AudioShutdown();
}

TEST_F(Audio, DecodedToneKeepsItsLevel) {
    // A 0.5 sine has an RMS of 0.5/sqrt(2) of full scale; a lossy codec
    // keeps that within a few percent.
    const auto ogg = EncodeVorbis(Sine(1.0, 2, 44100, 440, 0.5f), 2, 44100);
    SoundRef s = plat::LoadSoundMemory(ogg.data(), ogg.size());
    ASSERT_TRUE(s);
    ChannelRef ch = plat::PlaySound(s);
    const auto out = Mix(22050);
    const double expected = 0.5 / std::sqrt(2.0) * 32768;
    EXPECT_NEAR(Rms(out.data() + 2000, out.size() - 2000), expected, expected * 0.05);
}

TEST(AudioDecode, BrokenFilesGiveNone) {
    TempFiles tmp;
    const auto good = EncodeVorbis(Sine(0.5, 2, 44100, 440, 0.5f), 2, 44100);
    ASSERT_TRUE(plat::LoadSoundMemory(good.data(), good.size()));

    // The last page begins at the last "OggS": cutting there leaves whole
    // pages without the end of the stream.
    size_t lastPage = 0;
    for (size_t i = 0; i + 4 <= good.size(); ++i)
        if (std::equal(good.begin() + long(i), good.begin() + long(i) + 4, "OggS")) lastPage = i;
    ASSERT_GT(lastPage, 0u);

    // An Ogg stream that carries no Vorbis: well-formed pages, one packet.
    std::vector<uint8_t> notVorbis;
    {
        ogg_stream_state os;
        ogg_stream_init(&os, 7);
        unsigned char text[] = "hello, this is not vorbis";
        ogg_packet op{text, long(sizeof text), 1, 1, 0, 0};
        ogg_stream_packetin(&os, &op);
        ogg_page og;
        while (ogg_stream_flush(&os, &og)) {
            notVorbis.insert(notVorbis.end(), og.header, og.header + og.header_len);
            notVorbis.insert(notVorbis.end(), og.body, og.body + og.body_len);
        }
        ogg_stream_clear(&os);
    }

    auto corrupted = good;
    corrupted[good.size() / 2] ^= 0x5A;
    auto trailing = good;
    trailing.insert(trailing.end(), {1, 2, 3});
    const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'o', 'g', 'g', '\n'};
    std::vector<uint8_t> riff = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E'};
    riff.resize(44, 0);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"headers only", std::vector<uint8_t>(good.begin(), good.begin() + 200)},
        {"cut mid-page", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() * 2 / 3))},
        {"cut at a page end", std::vector<uint8_t>(good.begin(), good.begin() + long(lastPage))},
        {"damaged byte", corrupted},
        {"bytes after the end", trailing},
        {"text", text},
        {"wave header", riff},
        {"ogg without vorbis", notVorbis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(plat::LoadSoundMemory(c.bytes.data(), c.bytes.size()));
        EXPECT_FALSE(plat::LoadSound(tmp.Write("broken.ogg", c.bytes)));
    }
    EXPECT_FALSE(plat::LoadSound(tmp.Path("missing.ogg")));
    EXPECT_FALSE(plat::LoadSound(""));
    EXPECT_FALSE(plat::LoadSoundMemory(nullptr, 100));
    fs::create_directories(tmp.Path("folder.ogg"));
    EXPECT_FALSE(plat::LoadSound(tmp.Path("folder.ogg")));
}

// ---- levels ----------------------------------------------------------------

TEST_F(Audio, MixesVoicesAtTheirVolumesAndSaturates) {
    struct Voice {
        int16_t left, right;
        float volume;
    };
    struct Case {
        const char* name;
        std::vector<Voice> voices;
        int16_t left, right;
    };
    const std::vector<Case> cases = {
        {"full", {{10000, -8000, 1.0f}}, 10000, -8000},
        {"half", {{10000, -8000, 0.5f}}, 5000, -4000},
        {"silent", {{10000, -8000, 0.0f}}, 0, 0},
        {"below 0 is silent", {{10000, -8000, -2.0f}}, 0, 0},
        {"above 1 is full", {{10000, -8000, 7.0f}}, 10000, -8000},
        {"two add up", {{10000, 1000, 0.5f}, {8000, -3000, 1.0f}}, 13000, -2500},
        {"saturates high", {{30000, 30000, 1.0f}, {30000, 2767, 1.0f}}, 32767, 32767},
        {"saturates low", {{-30000, -30000, 1.0f}, {-30000, -2768, 1.0f}}, -32768, -32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in::AudioStart(false);
        std::vector<ChannelRef> chans;
        for (const Voice& v : c.voices) {
            chans.push_back(plat::PlaySound(Constant(v.left, v.right, 1000)));
            plat::SetChannelVolume(chans.back(), v.volume);
        }
        const auto out = Mix(500);
        for (size_t i = 0; i < out.size(); i += 2) {
            ASSERT_EQ(out[i], c.left) << "frame " << i / 2;
            ASSERT_EQ(out[i + 1], c.right) << "frame " << i / 2;
        }
    }
}

TEST_F(Audio, MonoAndOtherRatesAreConvertedToTheOutput) {
    // Mono goes to both sides; 22050 Hz plays each frame over two output
    // frames, the second one halfway to the next sample.
    SoundRef s = Ramp(100, 22050);
    ChannelRef ch = plat::PlaySound(s);
    const auto out = Mix(10);
    const int16_t expected[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5};  // 0, 0.5, 1, 1.5 ... rounded
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(out[size_t(2 * i)], expected[i]) << i;
        EXPECT_EQ(out[size_t(2 * i + 1)], expected[i]) << i;
    }
    // 200 output frames play the 100 source frames: then the channel ends.
    Mix(189);
    EXPECT_TRUE(plat::ChannelPlaying(ch));
    Mix(1);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
}

// ---- channel states --------------------------------------------------------

TEST_F(Audio, PauseHoldsThePositionAndOneResumeEndsAnyPauses) {
    SoundRef s = Ramp(1000);
    ChannelRef ch = plat::PlaySound(s);
    EXPECT_TRUE(plat::ChannelPlaying(ch));
    auto out = Mix(100);
    EXPECT_EQ(out[2 * 99], 99);

    plat::PauseChannel(ch);
    plat::PauseChannel(ch);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    out = Mix(100);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 0; }));

    plat::ResumeChannel(ch);
    EXPECT_TRUE(plat::ChannelPlaying(ch));
    out = Mix(10);
    EXPECT_EQ(out[0], 100);
    EXPECT_EQ(out[2 * 9], 109);

    plat::ResumeChannel(ch);  // not paused: nothing changes
    out = Mix(10);
    EXPECT_EQ(out[0], 110);
}

TEST_F(Audio, CuedChannelWaitsForItsFirstResume) {
    SoundRef s = Ramp(1000);
    ChannelRef ch = plat::CueSound(s);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    auto out = Mix(50);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0);
    plat::ResumeChannel(ch);
    out = Mix(5);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2 * 4], 4);
}

TEST_F(Audio, StoppedChannelStaysSilentAndIgnoresCommands) {
    SoundRef s = Constant(1000, 1000, 100000);
    for (const bool committedFirst : {true, false}) {
        SCOPED_TRACE(committedFirst ? "stopped while playing" : "stopped before the mixer saw it");
        ChannelRef ch = plat::PlaySound(s);
        if (committedFirst) Mix(10);
        plat::StopChannel(ch);
        EXPECT_FALSE(plat::ChannelPlaying(ch));
        plat::ResumeChannel(ch);
        plat::SetChannelVolume(ch, 1.0f);
        plat::PauseChannel(ch);
        plat::ResumeChannel(ch);
        plat::StopChannel(ch);
        EXPECT_FALSE(plat::ChannelPlaying(ch));
        const auto out = Mix(100);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 0; }));
        EXPECT_EQ(in::AudioVoiceCount(), 0);
    }
}

TEST_F(Audio, NoneAndForeignChannelsAreIgnored) {
    struct Other : plat::Channel {};
    EXPECT_FALSE(plat::PlaySound(nullptr));
    EXPECT_FALSE(plat::CueSound(nullptr));
    for (const ChannelRef& ch : {ChannelRef(), ChannelRef(std::make_shared<Other>())}) {
        plat::SetChannelVolume(ch, 0.5f);
        plat::PauseChannel(ch);
        plat::ResumeChannel(ch);
        plat::StopChannel(ch);
        EXPECT_FALSE(plat::ChannelPlaying(ch));
    }
    EXPECT_EQ(plat::SoundFrames(nullptr), 0);
    EXPECT_EQ(plat::SoundRate(nullptr), 0);
    EXPECT_EQ(plat::SoundChannels(nullptr), 0);
}

TEST_F(Audio, EveryPlayGetsANewChannel) {
    SoundRef s = Constant(1, 1, 10);
    ChannelRef a = plat::PlaySound(s), b = plat::PlaySound(s), c = plat::PlaySound(s);
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
}

// ---- end and loop ----------------------------------------------------------

TEST_F(Audio, PlayingStateFollowsTheVirtualClock) {
    // 1000 frames outlast one headless frame of 735 frames, not two.
    SoundRef once = Constant(100, 100, 1000);
    SoundRef loop = Constant(100, 100, 1000, plat::kSoundLoop);
    ChannelRef a = plat::PlaySound(once);
    ChannelRef b = plat::PlaySound(loop);
    in::AudioPump(735);
    EXPECT_TRUE(plat::ChannelPlaying(a));
    EXPECT_EQ(in::AudioLastPump().size(), 735u * 2);
    EXPECT_EQ(in::AudioLastPump()[0], 200);
    in::AudioPump(735);
    EXPECT_FALSE(plat::ChannelPlaying(a));
    for (int i = 0; i < 100; ++i) in::AudioPump(735);
    EXPECT_TRUE(plat::ChannelPlaying(b));
    EXPECT_EQ(in::AudioLastPump().back(), 100);
    // An ended channel ignores a resume and stays ended.
    plat::ResumeChannel(a);
    EXPECT_FALSE(plat::ChannelPlaying(a));
}

TEST_F(Audio, SoundEndsExactlyAtItsLastFrame) {
    SoundRef s = Ramp(100);
    ChannelRef ch = plat::PlaySound(s);
    auto out = Mix(100);
    EXPECT_EQ(out[2 * 99], 99);
    EXPECT_FALSE(plat::ChannelPlaying(ch));  // the mix reached its end exactly
    out = Mix(10);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0);
}

TEST_F(Audio, LoopWrapsWithoutAGap) {
    struct Case {
        int rate;
        int outFrames;  // output frames per loop
    };
    for (const Case c : {Case{44100, 100}, Case{22050, 200}}) {
        SCOPED_TRACE(c.rate);
        in::AudioStart(false);
        SoundRef s = Ramp(100, c.rate, plat::kSoundLoop);
        ChannelRef ch = plat::PlaySound(s);
        // Mixed in uneven pieces so that wraps fall inside buffers and on
        // their edges.
        std::vector<int16_t> all;
        for (const int n : {37, 100, 63, 1, 199, 350}) {
            const auto part = Mix(n);
            all.insert(all.end(), part.begin(), part.end());
        }
        const size_t frames = all.size() / 2;
        for (size_t i = 0; i < frames; ++i) {
            const size_t inLoop = i % size_t(c.outFrames);
            int expected;
            if (c.rate == 44100) {
                expected = int(inLoop);
            } else if (inLoop % 2 == 0) {
                expected = int(inLoop / 2);
            } else {
                // Halfway to the next source frame; after the last one
                // comes the first again (99 -> 0 gives 49.5).
                const int a = int(inLoop / 2), b = a + 1 < 100 ? a + 1 : 0;
                expected = int(std::floor((a + b) / 2.0 + 0.5));
            }
            ASSERT_EQ(all[2 * i], expected) << "frame " << i;
        }
        EXPECT_TRUE(plat::ChannelPlaying(ch));
    }
}

// ---- the hand-over between the threads -----------------------------------

TEST_F(Audio, CommandsReachTheMixerOnlyTogetherAtACommit) {
    SoundRef s = Constant(20000, 20000, 100000);
    ChannelRef ch = plat::PlaySound(s);
    plat::SetChannelVolume(ch, 0.3f);
    // Before the commit the mixer has not heard of the channel.
    std::vector<int16_t> out(200);
    in::AudioMix(out.data(), 100);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0);
    EXPECT_TRUE(plat::ChannelPlaying(ch));
    // After it the very first sample is at 0.3.
    out = Mix(100);
    EXPECT_EQ(out[0], 6000);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 6000);
}

TEST_F(Audio, NoBurstWhileAnotherThreadMixes) {
    // The mixing thread stands in for the device. The game thread keeps
    // starting channels and setting their volume right after, and sets a
    // playing channel to full and back to 0.3 within one frame, as the music
    // keep-alive does. No buffer may ever hear the full volume.
    SoundRef effect = Constant(20000, 20000, 50000);
    SoundRef music = Constant(10000, 10000, 50000, plat::kSoundLoop);
    ChannelRef song = plat::PlaySound(music);
    plat::SetChannelVolume(song, 0.3f);
    in::AudioCommit();

    std::atomic<bool> done{false};
    std::atomic<int> peak{0};
    std::atomic<long> buffers{0};
    std::thread mixer([&] {
        std::vector<int16_t> buf(2 * 64);
        while (!done.load()) {
            in::AudioMix(buf.data(), 64);
            int p = peak.load();
            for (int16_t v : buf) p = std::max(p, int(v));
            peak.store(p);
            buffers.fetch_add(1);
        }
    });
    ChannelRef last;
    for (int i = 0; i < 3000; ++i) {
        plat::StopChannel(last);
        last = plat::PlaySound(effect);
        plat::SetChannelVolume(last, 0.0f);
        plat::SetChannelVolume(song, 1.0f);
        plat::SetChannelVolume(song, 0.3f);
        in::AudioCommit();
        if (i % 64 == 0) std::this_thread::yield();
    }
    // Let the mixer take the last batch before stopping it.
    const long seen = buffers.load();
    while (buffers.load() < seen + 2) std::this_thread::yield();
    done.store(true);
    mixer.join();
    EXPECT_EQ(peak.load(), 3000);  // the song at 0.3, never more
}

// ---- memory ----------------------------------------------------------------

TEST_F(Audio, EndedVoicesLetGoOfTheirSound) {
    // The game keeps every channel for the run; the mixer must not keep
    // the sound of the ones that have played out.
    SoundRef s = Constant(100, 100, 300);
    std::vector<ChannelRef> kept;
    int most = 0;
    for (int i = 0; i < 5000; ++i) {
        kept.push_back(plat::PlaySound(s));
        plat::SetChannelVolume(kept.back(), 0.3f);
        if (i % 10 == 9) {
            in::AudioPump(735);
            most = std::max(most, in::AudioVoiceCount());
        }
    }
    in::AudioPump(735);
    EXPECT_LE(most, 10);
    EXPECT_EQ(in::AudioVoiceCount(), 0);
    EXPECT_EQ(s.use_count(), 1);  // only this test holds it now
    EXPECT_TRUE(
        std::none_of(kept.begin(), kept.end(), [](const ChannelRef& c) { return plat::ChannelPlaying(c); }));
}

TEST_F(Audio, PausedAndLoopingVoicesKeepTheirSoundUntilStopped) {
    SoundRef s = Constant(100, 100, 300, plat::kSoundLoop);
    ChannelRef a = plat::PlaySound(s);
    ChannelRef b = plat::CueSound(s);
    in::AudioPump(735);
    EXPECT_EQ(in::AudioVoiceCount(), 2);
    EXPECT_EQ(s.use_count(), 3);
    plat::StopChannel(a);
    plat::StopChannel(b);
    in::AudioPump(735);
    EXPECT_EQ(in::AudioVoiceCount(), 0);
    EXPECT_EQ(s.use_count(), 1);
}

// ---- start and end of the mixer ------------------------------------------

TEST_F(Audio, ShutdownEndsEveryChannel) {
    SoundRef s = Constant(100, 100, 300, plat::kSoundLoop);
    ChannelRef playing = plat::PlaySound(s);
    in::AudioPump(735);
    ChannelRef waiting = plat::PlaySound(s);
    in::AudioShutdown();
    EXPECT_FALSE(plat::ChannelPlaying(playing));
    EXPECT_FALSE(plat::ChannelPlaying(waiting));
    EXPECT_EQ(s.use_count(), 1);
}

TEST(AudioDevice, NoDeviceGivesNoChannels) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    in::AudioStart(true);
    EXPECT_FALSE(in::AudioDeviceOpen());
    SoundRef s = Constant(100, 100, 300);
    EXPECT_FALSE(plat::PlaySound(s));
    EXPECT_FALSE(plat::CueSound(s));
    in::AudioShutdown();
    EXPECT_TRUE(plat::PlaySound(s));  // headless again
    unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioDevice, DeviceThreadPlaysChannelsToTheirEnd) {
    // SDL's dummy driver runs the callback on its own thread in real time.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    in::AudioStart(true);
    if (!in::AudioDeviceOpen()) {
        unsetenv("SDL_AUDIODRIVER");
        GTEST_SKIP() << "no dummy audio driver: " << SDL_GetError();
    }
    SoundRef s = Constant(100, 100, 4410);  // 0.1 s
    ChannelRef ch = plat::PlaySound(s);
    plat::SetChannelVolume(ch, 0.5f);
    in::AudioPump(735);  // with a device this only commits
    for (int i = 0; i < 500 && plat::ChannelPlaying(ch); ++i) SDL_Delay(10);
    EXPECT_FALSE(plat::ChannelPlaying(ch));
    in::AudioShutdown();
    EXPECT_FALSE(in::AudioDeviceOpen());
    EXPECT_EQ(s.use_count(), 1);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
