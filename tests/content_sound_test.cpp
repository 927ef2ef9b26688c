// The shipped sound effects and tunes: all there under their exact names,
// decodable, short and even in loudness (effects), long and seamless (tunes),
// and rebuilt byte for byte from their sources.
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace fs = std::filesystem;

namespace {

// The catalogue test compares the size of this list with the number of entries in Sfx, so a new
// effect has to be added here as well as to the folder. The loudness test relies on the order:
// entry i of its results belongs to name i.
const char* const kEffects[] = {
    "Gold.ogg",     "Options.ogg",  "Jump.ogg",    "HitFloor.ogg", "Drill.ogg",  "Pick.ogg",    "Fall.ogg",
    "Item.ogg",     "Knife.ogg",    "Boome.ogg",   "Scoop.ogg",    "Hammer.ogg", "Ladder.ogg",  "Floor.ogg",
    "CrtWall.ogg",  "CloseCof.ogg", "Killed.ogg",  "KillEnmy.ogg", "Pony.ogg",   "CrtPony.ogg", "RLDoor.ogg",
    "PushSton.ogg", "RollStop.ogg", "AllGold.ogg", "Exiting.ogg"};
const char* const kTunes[] = {"Title.ogg", "Song1.ogg", "Song2.ogg", "Song3.ogg"};

// Decoded sound as floats, one vector per channel. Decode appends the same number of samples to
// every channel on each pass, which is why Frames can take the length from channel 0. A default
// Pcm has no channels and reports 0 frames and 0 seconds without dividing by its zero rate.
struct Pcm {
    int channels = 0;
    long rate = 0;
    std::vector<std::vector<float>> data;  // one vector per channel
    long Frames() const { return data.empty() ? 0 : long(data[0].size()); }
    double Seconds() const { return rate ? double(Frames()) / rate : 0; }
};

// Decodes with vorbisfile; false for anything it cannot read completely.
bool Decode(const fs::path& path, Pcm& pcm) {
    OggVorbis_File vf;
    // A failed open leaves nothing to release, so this return may skip ov_clear. Every later exit
    // has to run through it, which is why errors below only clear ok.
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    const vorbis_info* vi = ov_info(&vf, -1);
    bool ok = vi && vi->channels > 0;
    if (ok) {
        pcm.channels = vi->channels;
        pcm.rate = vi->rate;
        // Assigning fresh empty vectors drops whatever the caller's Pcm held before, so the
        // inserts below start from nothing.
        pcm.data.assign(vi->channels, {});
    }
    int section = 0;
    while (ok) {
        float** buf = nullptr;
        // Returns frames per channel, at most 4096 and often fewer, so only 0 means the end. A
        // negative result is a gap or damaged data and fails the whole decode. The buffers belong
        // to the decoder and hold only until the next call, hence the copy.
        const long n = ov_read_float(&vf, &buf, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            ok = false;
            break;
        }
        for (int c = 0; c < pcm.channels; ++c) pcm.data[c].insert(pcm.data[c].end(), buf[c], buf[c] + n);
    }
    ov_clear(&vf);
    return ok;
}

double Peak(const Pcm& p) {
    double m = 0;
    for (auto& c : p.data)
        for (float v : c) m = std::max(m, double(std::abs(v)));
    return m;
}

// Converts an amplitude ratio to decibels: 0.5 gives about -6 dB. The floor of 1e-12 turns silence
// into -240 dB instead of minus infinity, so comparisons and sorting still work.
double Db(double g) {
    return 20.0 * std::log10(std::max(g, 1e-12));
}

double Rms(const Pcm& p) {
    double s = 0;
    for (auto& c : p.data)
        for (float v : c) s += double(v) * v;
    // The mean runs over the samples of all channels together. The lower bound of 1 makes an empty
    // sound give 0 rather than a division by zero.
    return std::sqrt(s / std::max<double>(1, double(p.Frames()) * p.channels));
}

// Loudness of a short effect as heard: the RMS of its loudest 150 ms, a
// shorter sound padded with silence (a click sounds quieter than a held tone).
double MomentaryRms(const Pcm& p) {
    // At 44100 Hz the window is 6615 frames and moves on by 441, so neighbouring windows overlap
    // by 140 ms and a loud passage cannot fall between two of them.
    const long win = p.rate * 15 / 100, hop = p.rate / 100;
    double best = 0;
    for (long start = 0;; start += hop) {
        double s = 0;
        for (auto& c : p.data)
            for (long i = start; i < std::min(p.Frames(), start + win); ++i) s += double(c[i]) * c[i];
        // Dividing by the full window, not by the frames actually summed, is what pads with
        // silence: a steady tone of 75 ms gets half the mean square of a 150 ms one, 3 dB less.
        best = std::max(best, s / (double(win) * p.channels));
        // Tested after measuring, so a sound shorter than the window is still measured once and
        // the end of a longer one is always covered.
        if (start + win >= p.Frames()) break;
    }
    return std::sqrt(best);
}

std::set<std::string> Listing(const fs::path& dir) {
    std::set<std::string> names;
    // With an error code a missing folder gives an empty listing instead of an exception, and the
    // test then names each file it lacks.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) names.insert(e.path().filename().string());
    return names;
}

std::vector<char> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int RunQuietly(const std::string& cmd) {
    // The result is the status from std::system, which need not equal the tool's exit code.
    // Callers should only compare it with 0.
    return std::system((cmd + " >/dev/null 2>&1").c_str());
}

const fs::path kSfx = fs::path(GAME_DIR) / "Sfx";
const fs::path kMusic = fs::path(GAME_DIR) / "Music";

TEST(ContentSound, EveryFileOfTheCatalogueIsThereUnderItsExactName) {
    // Exact directory entries, so a file that differs only in case is missed.
    const auto sfx = Listing(kSfx), music = Listing(kMusic);
    for (const char* name : kEffects) EXPECT_TRUE(sfx.count(name)) << "Sfx/" << name;
    for (const char* name : kTunes) EXPECT_TRUE(music.count(name)) << "Music/" << name;
    // The listed names are all different, so finding each of them and having equal counts means
    // the folder holds exactly this list.
    EXPECT_EQ(sfx.size(), std::size(kEffects)) << "stray files in Sfx";
    EXPECT_EQ(music.size(), std::size(kTunes)) << "stray files in Music";
}

TEST(ContentSound, EffectsAreShortCleanAndEvenlyLoud) {
    std::vector<double> loudness;
    int longOnes = 0;
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        Pcm p;
        // An assertion, not an expectation: it ends the test on failure, so loudness never misses
        // an entry and stays in step with kEffects.
        ASSERT_TRUE(Decode(kSfx / name, p));
        EXPECT_EQ(p.rate, 44100);
        EXPECT_GE(p.Seconds(), 0.02);
        EXPECT_LE(p.Seconds(), 2.0);
        if (p.Seconds() > 1.0) ++longOnes;
        const double peak = Peak(p);
        // The decoder delivers floats, so the peak can be compared before any rounding to
        // integers. The limits correspond to about -0.3 dB and -10.5 dB.
        EXPECT_LT(peak, 0.97) << "clipping";
        EXPECT_GT(peak, 0.3) << "far too quiet";
        loudness.push_back(Db(MomentaryRms(p)));
        // Ends in silence: the last few milliseconds fade out.
        double tail = 0;
        // Looks at the last 20 frames of each channel, about 0.45 ms at 44100 Hz, or at the whole
        // sound if it is shorter.
        for (auto& c : p.data)
            for (long i = std::max(0L, p.Frames() - 20); i < p.Frames(); ++i)
                tail = std::max(tail, double(std::abs(c[i])));
        EXPECT_LT(tail, 0.05) << "ends with a click";
    }
    EXPECT_LE(longOnes, 4) << "most effects should be under a second";
    // Sorts a copy, because the loop below needs the original order to name the effect.
    std::vector<double> sorted = loudness;
    std::sort(sorted.begin(), sorted.end());
    // The median hardly moves when one effect is far off, so the outlier is reported and not its
    // neighbours. With 25 effects it is element 12, the true middle.
    const double median = sorted[sorted.size() / 2];
    for (size_t i = 0; i < loudness.size(); ++i)
        EXPECT_NEAR(loudness[i], median, 2.5) << kEffects[i] << " stands out in loudness";
}

TEST(ContentSound, TunesAreLongStereoAndLoopWithoutAClick) {
    for (const char* name : kTunes) {
        SCOPED_TRACE(name);
        Pcm p;
        ASSERT_TRUE(Decode(kMusic / name, p));
        EXPECT_EQ(p.rate, 44100);
        EXPECT_EQ(p.channels, 2);
        EXPECT_GE(p.Seconds(), 45.0);
        EXPECT_LE(p.Seconds(), 180.0);
        EXPECT_LT(Peak(p), 0.97) << "clipping";
        const double rms = Db(Rms(p));
        EXPECT_GT(rms, -24.0);
        EXPECT_LT(rms, -13.0);
        // The seam: the jump from the last sample to the first, less the slope
        // the signal has there, is no larger than the curvature elsewhere
        // around the seam. A click at the loop point would stand far out.
        const long n = p.Frames();
        for (int c = 0; c < p.channels; ++c) {
            const auto& x = p.data[c];
            // Reads the tune as an endless loop: index n gives sample 0 and -1 gives n - 1. The
            // extra + n is needed because % keeps the sign of a negative index.
            auto at = [&](long i) { return double(x[((i % n) + n) % n]); };
            double curv = 0;
            int count = 0;
            for (long i = n - 2000; i < n + 2000; ++i) {
                // Leaves out the two second differences that straddle the seam, centred on n - 1
                // and n, and one more on each side. A click therefore cannot raise the average it
                // is judged against.
                if (i >= n - 2 && i <= n + 1) continue;
                curv += std::pow(at(i + 1) - 2 * at(i) + at(i - 1), 2);
                ++count;
            }
            curv = std::sqrt(curv / count);
            // The second difference is the step across the seam minus the step before it. Samples
            // 0.10, 0.12 and then 0.14 give 0, while a first sample of 0.30 gives 0.18. The next
            // line does the same one sample later.
            const double seamCurv = std::abs(at(n) - 2 * at(n - 1) + at(n - 2));
            const double seamCurv2 = std::abs(at(n + 1) - 2 * at(n) + at(n - 1));
            // The constant keeps the limit above zero where the music around the seam is almost
            // silent.
            EXPECT_LT(std::max(seamCurv, seamCurv2), 5 * curv + 2e-3) << "channel " << c;
        }
    }
}

TEST(ContentSound, TheGameLoaderReadsEverySound) {
    std::vector<fs::path> all;
    for (const char* n : kEffects) all.push_back(kSfx / n);
    for (const char* n : kTunes) all.push_back(kMusic / n);
    for (const auto& path : all) {
        SCOPED_TRACE(path.string());
        Pcm p;
        ASSERT_TRUE(Decode(path, p));
        const bool tune = path.parent_path() == kMusic;
        // Tunes are loaded with the loop flag and effects without it. The frame count must match
        // the test's own decoding, so a loader that drops or adds samples fails here.
        const plat::SoundRef snd = plat::LoadSound(path.string(), tune ? plat::kSoundLoop : 0);
        ASSERT_NE(snd, nullptr);
        EXPECT_EQ(plat::SoundFrames(snd), p.Frames());
    }
    // The way the game names them: relative to its folder, with "\\".
    const fs::path before = fs::current_path();
    // The working directory belongs to the whole process. The two checks below are expectations,
    // not assertions, so a failed load still reaches the line that restores it.
    fs::current_path(GAME_DIR);
    EXPECT_NE(plat::LoadSound("Sfx\\Gold.ogg", 0), nullptr);
    EXPECT_NE(plat::LoadSound("Music\\Title.ogg", plat::kSoundLoop), nullptr);
    fs::current_path(before);
}

#if defined(SFXGEN_PATH) && defined(MUSICGEN_PATH) && defined(CONTENT_DIR)
// The build must give the same bytes from the same sources: rendering again
// reproduces what the game folder holds.
TEST(ContentSound, RenderingAgainGivesTheSameBytes) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const fs::path tmp = fs::temp_directory_path() / ("kelmoria_sound_" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    const fs::path content = CONTENT_DIR;
    // Only one effect and one tune are rendered. Since the encoded files are compared, the Ogg
    // stream's serial number must repeat as well as the samples.
    ASSERT_EQ(RunQuietly(std::string(SFXGEN_PATH) + " " + (content / "sfx/Pick.sfx").string() + " " +
                         (tmp / "a.ogg").string()),
              0);
    EXPECT_EQ(Bytes(tmp / "a.ogg"), Bytes(kSfx / "Pick.ogg"));
    ASSERT_EQ(RunQuietly(std::string(MUSICGEN_PATH) + " " + (content / "music/Song2.score").string() + " " +
                         (tmp / "b.ogg").string()),
              0);
    EXPECT_EQ(Bytes(tmp / "b.ogg"), Bytes(kMusic / "Song2.ogg"));
    fs::remove_all(tmp);
}

// Pitch of a steady stretch of sound by autocorrelation: the shortest lag
// whose correlation comes within 2% of the best (so not an octave below).
double PitchHz(const std::vector<float>& x, long from, long to, long rate) {
    // Limits the search to roughly 40 to 2000 Hz: lags 22 to 1102 at 44100 Hz. The caller must
    // leave at least maxLag + 1 samples after `to`, since the loops read x[i + lag].
    const long minLag = rate / 2000, maxLag = rate / 40;
    std::vector<double> r(maxLag + 2, 0.0);
    double best = 0;
    for (long lag = minLag; lag <= maxLag + 1; ++lag) {
        double s = 0, e0 = 0, e1 = 0;
        for (long i = from; i < to; ++i) {
            s += double(x[i]) * x[i + lag];
            e0 += double(x[i]) * x[i];
            e1 += double(x[i + lag]) * x[i + lag];
        }
        // Dividing by the energy of both stretches makes the value independent of level, so a
        // decaying pluck still scores close to 1 at its period.
        r[lag] = s / std::sqrt(std::max(e0 * e1, 1e-30));
        best = std::max(best, r[lag]);
    }
    for (long lag = minLag + 1; lag <= maxLag; ++lag)
        if (r[lag] >= 0.98 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            // Fits a parabola through the peak and its neighbours to find the lag between whole
            // samples. Values 0.98, 1.0 and 0.99 shift it by 0.17 towards the larger neighbour.
            // Without this an A5, about 50 samples long, could only be measured in steps of some
            // 34 cents.
            const double a = r[lag - 1], b = r[lag], c = r[lag + 1];
            const double shift = (a - 2 * b + c) != 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0;
            return rate / (lag + shift);
        }
    // No peak found. The caller's logarithm of 0 is minus infinity, which fails its tolerance
    // check.
    return 0;
}

// Every kind of pitched voice sounds the note written, in tune (a flat pluck
// or an organ an octave low would be out of tune with the rest of a score).
TEST(ContentSound, InstrumentsPlayInTune) {
    const fs::path tmp = fs::temp_directory_path() / ("kelmoria_tune_" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    // The frequency is the one expected after any shift: octave=-1 turns A4 into 220 Hz, and the
    // pattern `low` holds A3, 220 Hz, so ^12 gives 440 and ^-12 gives 110.
    struct Case {
        const char* instrument;
        const char* note;
        double hz;
    } cases[] = {
        {"synth", "A4", 440.0},
        {"synth saw=0 square=1", "E5", 659.26},
        {"synth vowel=0 voices=3 detune=10", "D3", 146.83},
        {"pluck", "A4", 440.0},
        {"pluck", "A5", 880.0},
        {"pluck", "E2", 82.41},
        {"fm ratio=1 index=1 decay=3", "C5", 523.25},
        {"organ", "G3", 196.0},
        {"synth octave=-1", "A4", 220.0},
        {"synth", "@low^12", 440.0},
        {"pluck", "@low^-12", 110.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.instrument) + " " + c.note);
        const fs::path src = tmp / "one.score", out = tmp / "one.ogg";
        // At tempo 60 a half note lasts two seconds, followed by a rest of the same length. A
        // pattern brings its own length, so ":h" is added only to plain notes. The temporary
        // stream closes at the end of the statement, before the tool reads the file.
        std::ofstream(src) << "tempo 60\nmeter 4\nbars 1\nreverb 0 0.5\nhumanize 0\ninstrument i "
                           << c.instrument << " reverb=0\ndefine low\n A3:h\nend\ntrack t i\n " << c.note
                           << (c.note[0] == '@' ? "" : ":h") << " r:h\nend\n";
        ASSERT_EQ(RunQuietly(std::string(MUSICGEN_PATH) + " " + src.string() + " " + out.string()), 0);
        Pcm p;
        ASSERT_TRUE(Decode(out, p));
        // Measures from 0.2 to 0.6 s, after the attack and well inside the two-second note, even
        // with the longest lag added.
        const double hz = PitchHz(p.data[0], p.rate / 5, p.rate * 6 / 10, p.rate);
        // The difference in cents, hundredths of a semitone. Eight cents at 440 Hz is about 2 Hz.
        EXPECT_NEAR(1200.0 * std::log2(hz / c.hz), 0.0, 8.0) << "measured " << hz << " Hz";
    }
    fs::remove_all(tmp);
}

// Notes sound where and for as long as the score says: dotted, triplet and
// numeric lengths, lengths that carry over, ties, rests, chords and grids.
TEST(ContentSound, NotesSoundWhenTheScoreSays) {
    const fs::path tmp = fs::temp_directory_path() / ("kelmoria_rhythm_" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    const fs::path src = tmp / "r.score", out = tmp / "r.ogg";
    // One beat a second; sounding: 0-1.5, 2-2.33, 3-6, 7-7.5, 8.5-8.75 (a grid step).
    std::ofstream(src) << "tempo 60\nmeter 4\nbars 3\nreverb 0 0.5\nhumanize 0\n"
                          "instrument a synth attack=0.005 sustain=1 release=0.02 gate=1 reverb=0\n"
                          "instrument d synth attack=0.005 sustain=1 release=0.02 gate=1 reverb=0\n"
                          "track t a\n C5:q. r:e C5+E5:e3 r r C5:h ~:q r G4:0.5 r:0.5 | r:4 |\nend\n"
                          "track g d\n r:8 | :s %..x. r:3 |\nend\n";
    ASSERT_EQ(RunQuietly(std::string(MUSICGEN_PATH) + " " + src.string() + " " + out.string()), 0);
    Pcm p;
    ASSERT_TRUE(Decode(out, p));
    // Three bars of four one-second beats. This must stop the test on failure, because levelAt
    // cuts out samples by time without checking the length.
    ASSERT_EQ(p.Frames(), 12 * 44100);
    // RMS level of about 50 ms centred on the given time. A probe must lie at least 25 ms from
    // either end of the sound.
    auto levelAt = [&](double sec) {
        Pcm w = p;
        const long from = long(sec * p.rate) - p.rate / 40, to = long(sec * p.rate) + p.rate / 40;
        for (auto& c : w.data) c = std::vector<float>(c.begin() + from, c.begin() + to);
        return Db(Rms(w));
    };
    // The probes keep clear of note edges, so attack and release do not blur the answer. 5.8 falls
    // in the tied part and 2.7 in the rests with the carried-over length.
    const struct {
        double sec;
        bool sounding;
    } probes[] = {{0.3, true},  {1.3, true}, {1.75, false}, {2.15, true}, {2.7, false},
                  {3.5, true},  {5.8, true}, {6.5, false},  {6.8, false}, {7.2, true},
                  {7.8, false}, {8.6, true}, {9.5, false},  {11.5, false}};
    for (const auto& probe : probes) {
        const double db = levelAt(probe.sec);
        if (probe.sounding)
            EXPECT_GT(db, -35.0) << "silent at " << probe.sec << " s";
        else
            EXPECT_LT(db, -50.0) << "sounding at " << probe.sec << " s";
    }
    fs::remove_all(tmp);
}

// A note that rings past the end of the loop goes on at its start, and the
// loop's last sample runs smoothly into its first.
TEST(ContentSound, TailsWrapRoundTheLoop) {
    const fs::path tmp = fs::temp_directory_path() / ("kelmoria_wrap_" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    const fs::path src = tmp / "wrap.score", out = tmp / "wrap.ogg";
    // Beats last half a second, so A3 starts at 1.5 s and is released at 2 s, exactly where the
    // loop ends. Its 1.5 s release can only be heard from the start of the loop.
    std::ofstream(src) << "tempo 120\nmeter 4\nbars 1\nhumanize 0\ninstrument p synth release=1.5 reverb=0\n"
                          "track t p\n r:h. A3:q\nend\n";
    ASSERT_EQ(RunQuietly(std::string(MUSICGEN_PATH) + " " + src.string() + " " + out.string()), 0);
    Pcm p;
    ASSERT_TRUE(Decode(out, p));
    // The file keeps the length of the loop; the tail must not make it longer.
    ASSERT_EQ(p.Frames(), 2 * 44100);
    // Beats 1 to 3 hold nothing but the tail of the note on beat 4.
    Pcm head = p;
    for (auto& c : head.data) c.resize(p.rate / 2);
    EXPECT_GT(Db(Rms(head)), -40.0);
    for (int c = 0; c < p.channels; ++c) {
        const auto& x = p.data[c];
        const long n = p.Frames();
        // Compares the step across the seam with the last step before it. The 0.01 allows for a
        // wave near its turning point, where that last step is almost 0.
        EXPECT_LT(std::abs(x[0] - x[n - 1]), 4 * std::abs(x[n - 1] - x[n - 2]) + 0.01);
    }
    fs::remove_all(tmp);
}

// Mistakes in a source stop the build with an error and leave no file.
TEST(ContentSound, BrokenSourcesAreRejected) {
    const fs::path tmp = fs::temp_directory_path() / ("kelmoria_badsound_" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    // One valid bar of four beats with instrument `a`, so a case built on it fails for its own
    // mistake alone.
    const std::string header = "tempo 120\nmeter 4\nbars 1\ninstrument a synth\n";
    // `music` selects both the tool and the file extension, while `what` only labels a failure.
    // Some cases are well formed but out of range: ^200 would lift C4 to about 27 MHz, and 400000
    // beats at tempo 20 last some 333 hours.
    struct Case {
        const char* what;
        bool music;
        std::string text;
    } cases[] = {
        {"empty score", true, ""},
        {"a bar line inside a bar", true, header + "track t a\n C4:h | C4:h\nend\n"},
        {"a track longer than the loop", true, header + "track t a\n C4:w C4:q\nend\n"},
        {"a track shorter than the loop", true, header + "track t a\n C4:h\nend\n"},
        {"an unknown pitch", true, header + "track t a\n H4:w\nend\n"},
        {"an unknown setting", true,
         "tempo 120\nbars 1\ninstrument a synth wobble=3\ntrack t a\n C4:w\nend\n"},
        {"an unknown instrument", true, header + "track t b\n C4:w\nend\n"},
        {"a missing pattern", true, header + "track t a\n @nothing\nend\n"},
        {"a pattern that plays itself", true, header + "define p\n @p\nend\ntrack t a\n @p\nend\n"},
        {"an unclosed track", true, header + "track t a\n C4:w\n"},
        {"a tie without a note", true, header + "track t a\n ~:w\nend\n"},
        {"a note far above hearing", true, header + "define p\n C4:w\nend\ntrack t a\n @p^200\nend\n"},
        {"a loop of hours", true, "tempo 20\nbars 100000\ninstrument a synth\ntrack t a\n r:400000\nend\n"},
        {"an echo that grows", true, "echo 1 1.5\n" + header + "track t a\n C4:w\nend\n"},
        {"garbage", true, std::string("\x01\xff\x80 tempo\n")},
        {"empty effect", false, ""},
        {"an unknown wave", false, "layer\n wave buzz\nend\n"},
        {"a curve going back in time", false, "layer\n freq 100 > 200 @ 0.2 > 300 @ 0.1\nend\n"},
        {"an unknown setting", false, "layer\n wobble 3\nend\n"},
        {"a silent effect", false, "layer\n gain 0\nend\n"},
        {"an absurd length", false, "length 1000\nlayer\nend\n"},
        {"an endless decay", false, "layer\n env 0 0 1e12\nend\n"},
        {"a layer before time", false, "layer\n start -5\nend\n"},
        {"a negative pitch", false, "layer\n freq -440\nend\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path src = tmp / (c.music ? "bad.score" : "bad.sfx"), out = tmp / "bad.ogg";
        // Binary mode writes the bytes unchanged, which matters for the garbage case.
        std::ofstream(src, std::ios::binary) << c.text;
        // Clears any output of an earlier case, so the check below speaks only of this run.
        fs::remove(out);
        EXPECT_NE(RunQuietly(std::string(c.music ? MUSICGEN_PATH : SFXGEN_PATH) + " " + src.string() + " " +
                             out.string()),
                  0);
        EXPECT_FALSE(fs::exists(out));
    }
    fs::remove_all(tmp);
}
#endif

}  // namespace
