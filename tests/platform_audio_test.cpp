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
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_internal.h"
#include "platform/internal.h"
#include "support/reseal.h"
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

// One Ogg packet alone in a stream of its own: well-formed pages whose
// content is not Vorbis.
std::vector<uint8_t> OnePacketStream(const std::string& content, int serial) {
    std::vector<uint8_t> out;
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    std::vector<unsigned char> data(content.begin(), content.end());
    ogg_packet op{data.data(), long(data.size()), 1, 1, 0, 0};
    ogg_stream_packetin(&os, &op);
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    }
    ogg_stream_clear(&os);
    return out;
}

// Where the last page of a file begins.
size_t LastPage(const std::vector<uint8_t>& b) {
    size_t last = 0;
    for (size_t i = 0; i + 4 <= b.size(); ++i)
        if (std::equal(b.begin() + long(i), b.begin() + long(i) + 4, "OggS")) last = i;
    return last;
}

// The decoded samples of a sound kept whole, or of a streamed one played
// through to its end.
std::vector<int16_t> Samples(const std::shared_ptr<plat::audio::SoundData>& s) {
    if (!s->ogg) return s->pcm;
    auto st = plat::audio::OpenStream(*s);
    std::vector<int16_t> out;
    for (uint64_t at = 0;;) {
        long n = 0;
        const int16_t* p = plat::audio::StreamFrames(*st, at, 1000, n);
        if (n == 0) break;
        out.insert(out.end(), p, p + n * s->channels);
        at += uint64_t(n);
    }
    return out;
}

TEST(AudioDecode, BrokenFilesGiveNone) {
    TempFiles tmp;
    const auto good = EncodeVorbis(Sine(0.5, 2, 44100, 440, 0.5f), 2, 44100);
    ASSERT_TRUE(plat::LoadSoundMemory(good.data(), good.size()));

    auto corrupted = good;
    corrupted[good.size() / 2] ^= 0x5A;
    const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'o', 'g', 'g', '\n'};
    std::vector<uint8_t> riff = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E'};
    riff.resize(44, 0);
    // Opus in Ogg: its identification header, then its comment header.
    std::string opusHead = std::string("OpusHead") + '\x01' + '\x02' + std::string(2, '\0') +
                           std::string("\x80\xbb\0\0", 4) + std::string(3, '\0');
    std::vector<uint8_t> opus = OnePacketStream(opusHead, 9);
    const auto tags = OnePacketStream(std::string("OpusTags") + std::string(8, '\0'), 9);
    opus.insert(opus.end(), tags.begin(), tags.end());
    // Two links of different rates, one after the other.
    auto chained = EncodeVorbis(Sine(0.3, 2, 44100, 440, 0.5f), 2, 44100);
    auto second = EncodeVorbis(Sine(0.3, 2, 22050, 440, 0.5f), 2, 22050);
    for (size_t at = 0; at + 27 <= second.size(); at = at + 1)  // another serial number on every page
        if (std::equal(second.begin() + long(at), second.begin() + long(at) + 4, "OggS"))
            second[at + 14] ^= 1;
    testsupport::ResealOgg(second);
    chained.insert(chained.end(), second.begin(), second.end());

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"headers only", std::vector<uint8_t>(good.begin(), good.begin() + 200)},
        {"damaged byte", corrupted},
        {"damaged first page", std::vector<uint8_t>(good.begin() + 1, good.end())},
        {"text", text},
        {"wave header", riff},
        {"ogg without vorbis", OnePacketStream("hello, this is not vorbis", 7)},
        {"opus", opus},
        {"chained links of two rates", chained},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(plat::LoadSoundMemory(c.bytes.data(), c.bytes.size()));
        EXPECT_FALSE(plat::LoadSound(tmp.Write("broken.ogg", c.bytes)));
        EXPECT_FALSE(plat::audio::LoadOgg(c.bytes, plat::audio::OggKeep::Stream));
    }
    EXPECT_FALSE(plat::LoadSound(tmp.Path("missing.ogg")));
    EXPECT_FALSE(plat::LoadSound(""));
    EXPECT_FALSE(plat::LoadSoundMemory(nullptr, 100));
    fs::create_directories(tmp.Path("folder.ogg"));
    EXPECT_FALSE(plat::LoadSound(tmp.Path("folder.ogg")));
}

TEST(AudioDecode, WhatOtherPlayersAcceptPlaysAsFarAsItDecodes) {
    using plat::audio::OggKeep;
    const auto good = EncodeVorbis(Sine(3.0, 2, 44100, 440, 0.5f), 2, 44100);
    const auto whole = plat::audio::LoadOgg(good, OggKeep::Decode);
    ASSERT_TRUE(whole);
    const size_t lastPage = LastPage(good);
    ASSERT_GT(lastPage, 0u);

    auto id3 = good;
    const char tag[] =
        "TAG"
        "A title"
        "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0";
    id3.insert(id3.end(), tag, tag + sizeof tag);
    id3.resize(good.size() + 128, 0);
    auto padded = good;
    padded.resize(good.size() + 4096, 0);
    auto noEndFlag = good;
    noEndFlag[lastPage + 5] &= uint8_t(~0x04);
    testsupport::ResealOgg(noEndFlag);
    auto cutTail = good;
    cutTail.resize(lastPage + 40);  // a last page cut short after its header

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool allOfIt;  // the whole sound decodes, else a part of it
    };
    const std::vector<Case> cases = {
        {"an ID3 tag after the last page", id3, true},
        {"zero padding", padded, true},
        {"a last page without the end-of-stream flag", noEndFlag, true},
        {"the last page cut short", cutTail, false},
        {"cut at a page end", std::vector<uint8_t>(good.begin(), good.begin() + long(lastPage)), false},
    };
    for (const Case& c : cases) {
        for (OggKeep keep : {OggKeep::Decode, OggKeep::Stream}) {
            SCOPED_TRACE(testing::Message()
                         << c.name << (keep == OggKeep::Stream ? ", streamed" : ", decoded"));
            const auto s = plat::audio::LoadOgg(c.bytes, keep);
            ASSERT_TRUE(s);
            EXPECT_EQ(s->channels, 2);
            EXPECT_EQ(s->rate, 44100);
            const std::vector<int16_t> got = Samples(s);
            ASSERT_GT(got.size(), 0u);
            EXPECT_EQ(long(got.size()) / 2, s->frames) << "the length reported is the length played";
            if (c.allOfIt) {
                EXPECT_EQ(got, whole->pcm);
            } else {
                ASSERT_LT(got.size(), whole->pcm.size());
                // Up to the end of the last whole page (the decoder's last
                // block may differ where it overlaps what is missing).
                const size_t check = got.size() > 4096 ? got.size() - 4096 : 0;
                EXPECT_TRUE(std::equal(got.begin(), got.begin() + long(check), whole->pcm.begin()));
            }
        }
    }
}

TEST(AudioDecode, LongSoundsAreKeptAsTheirFileShortOnesDecoded) {
    const auto tune = EncodeVorbis(Sine(8.0, 2, 44100, 220, 0.3f), 2, 44100);
    const auto effect = EncodeVorbis(Sine(0.5, 2, 44100, 220, 0.3f), 2, 44100);
    SoundRef t = plat::LoadSoundMemory(tune.data(), tune.size(), plat::kSoundLoop);
    SoundRef e = plat::LoadSoundMemory(effect.data(), effect.size());
    auto ts = std::dynamic_pointer_cast<plat::audio::SoundData>(t);
    auto es = std::dynamic_pointer_cast<plat::audio::SoundData>(e);
    ASSERT_TRUE(ts && es);
    EXPECT_TRUE(ts->ogg && ts->pcm.empty()) << "a tune holds its file, not its samples";
    EXPECT_LT(ts->ogg->size(), size_t(8 * 44100 * 4) / 4);
    EXPECT_EQ(plat::SoundFrames(t), 8 * 44100);
    EXPECT_FALSE(es->ogg);
    EXPECT_EQ(plat::SoundFrames(e), 44100 / 2);
}

// ---- streamed tunes ---------------------------------------------------------

// The same script of channel commands on a sound decoded whole and on the
// same file streamed: every mixed sample, and the playing state after every
// step, must be the same.
TEST_F(Audio, StreamedSoundsPlayExactlyAsDecodedOnes) {
    using plat::audio::OggKeep;
    struct Case {
        const char* name;
        int channels, rate;
        bool loop;
        int chunk;  // frames mixed at a time
    };
    const Case cases[] = {
        {"stereo at the output rate, looping", 2, 44100, true, 1024},
        {"stereo at the output rate, once", 2, 44100, false, 735},
        {"mono at 22050, looping", 1, 22050, true, 1024},
        {"stereo at 48000, looping, large mixes", 2, 48000, true, 22050},
        {"mono at 48000, once", 1, 48000, false, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A little over a second: several runs of the stream's window, and a
        // seam that the script crosses twice.
        std::vector<float> pcm = Sine(1.1, c.channels, c.rate, 330, 0.4f);
        for (size_t i = 0; i < pcm.size(); ++i) pcm[i] += 0.2f * float(std::sin(double(i) * 0.0007));
        const auto ogg = EncodeVorbis(pcm, c.channels, c.rate);
        const auto decoded = plat::audio::LoadOgg(ogg, OggKeep::Decode);
        const auto streamed = plat::audio::LoadOgg(ogg, OggKeep::Stream);
        ASSERT_TRUE(decoded && streamed);
        ASSERT_TRUE(streamed->ogg && !decoded->ogg);
        EXPECT_EQ(streamed->frames, decoded->frames);
        decoded->loop = streamed->loop = c.loop;
        const long len = decoded->frames * 44100 / c.rate;  // in output frames

        auto run = [&](const SoundRef& snd, std::vector<bool>& playing) {
            std::vector<int16_t> all;
            auto mix = [&](long frames) {
                for (long done = 0; done < frames;) {
                    const int n = int(std::min<long>(c.chunk, frames - done));
                    const auto out = Mix(n);
                    all.insert(all.end(), out.begin(), out.end());
                    done += n;
                }
            };
            ChannelRef ch = plat::PlaySound(snd);
            mix(3000);
            plat::SetChannelVolume(ch, 0.5f);
            mix(len / 3);
            plat::PauseChannel(ch);
            mix(2000);  // silent, holding its place
            plat::PauseChannel(ch);
            plat::ResumeChannel(ch);  // one resume ends both pauses
            mix(len / 2);
            playing.push_back(plat::ChannelPlaying(ch));
            plat::SetChannelVolume(ch, 1.0f);
            mix(len);  // past the seam or the end
            playing.push_back(plat::ChannelPlaying(ch));
            mix(len / 2);
            playing.push_back(plat::ChannelPlaying(ch));
            plat::StopChannel(ch);
            mix(500);
            playing.push_back(plat::ChannelPlaying(ch));
            return all;
        };
        std::vector<bool> playingDecoded, playingStreamed;
        const auto a = run(decoded, playingDecoded);
        const auto b = run(streamed, playingStreamed);
        ASSERT_EQ(a.size(), b.size());
        size_t firstDiff = 0;
        while (firstDiff < a.size() && a[firstDiff] == b[firstDiff]) ++firstDiff;
        EXPECT_EQ(firstDiff, a.size()) << "first different sample at output frame " << firstDiff / 2;
        EXPECT_EQ(playingDecoded, playingStreamed);
        EXPECT_EQ(playingDecoded[1], c.loop) << "a tune plays on across its seam";
        EXPECT_GT(Rms(a.data(), a.size()), 1000.0);
        EXPECT_EQ(in::AudioVoiceCount(), 0);
    }
}

TEST_F(Audio, DamagedStreamsPlayWithoutHarm) {
    // Damage behind good checksums reaches the decoder only while the tune
    // plays: the mixer plays what decodes and stays well.
    const auto good = EncodeVorbis(Sine(1.0, 2, 44100, 330, 0.4f), 2, 44100);
    std::mt19937 rng(5);
    for (int i = 0; i < 60; ++i) {
        auto b = good;
        for (int k = 0; k < 1 + i % 5; ++k) b[200 + rng() % (b.size() - 200)] ^= uint8_t(1u << (rng() % 8));
        testsupport::ResealOgg(b);
        const auto s = plat::audio::LoadOgg(b, plat::audio::OggKeep::Stream);
        if (!s) continue;
        s->loop = i % 2 == 0;
        ChannelRef ch = plat::PlaySound(s);
        for (int f = 0; f < 100; ++f) Mix(1024);
        plat::StopChannel(ch);
        Mix(1);
    }
    EXPECT_EQ(in::AudioVoiceCount(), 0);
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
