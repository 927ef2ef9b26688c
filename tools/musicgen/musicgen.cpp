// musicgen: renders a tune written as a text score (content/music/*.score)
// into a seamlessly looping Ogg Vorbis file. Usage: musicgen IN.score OUT.ogg
//
// The score names a tempo, a meter and the number of bars of the loop, a few
// instruments (a synthesis type and its settings) and tracks of notes. Every
// sound that rings past the end of the loop (release tails, reverb, echo) is
// wrapped onto its start, so the last sample leads straight into the first.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dsp.h"
#include "oggwrite.h"
#include "textscan.h"

using namespace soundgen;
using toolkit::StripComment;

namespace {

// A type of its own so that Play can catch score mistakes and put the line and token in front of
// them. An error inside a nested pattern collects one such prefix for each level it passes
// through.
struct ScoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------- the score

struct Instrument {
    std::string name, type;
    std::map<std::string, double> params;
    // AddInstrument copies all defaults of the type into `params`, so `def` counts only for
    // settings the type lacks, such as "octave" on a kick. Changing a default means changing the
    // table in InstrumentTypes, not the calls to P.
    double P(const std::string& key, double def) const {
        auto it = params.find(key);
        return it == params.end() ? def : it->second;
    }
};

// Times are in beats from the start of the loop and become seconds only when rendered. `midi`
// includes pattern transposition but not the instrument's octave setting, which RenderNote adds.
struct Note {
    double beat = 0, beats = 1;  // start and length in beats
    double midi = 60;
    double velocity = 0.8;
};

// `instrument` is an index into Score::instruments, so that list must not be reordered once tracks
// exist.
struct Track {
    std::string name;
    int instrument = 0;
    std::vector<Note> notes;
};

// The initial values stand for any line the score leaves out. With them the loop is 16 * 4 = 64
// beats, which at tempo 120 lasts 32 seconds.
struct Score {
    std::string title;
    double tempo = 120;
    double meter = 4;
    int bars = 16;
    double reverbMix = 0.25, reverbSize = 0.7;
    double echoBeats = 0.75, echoFeedback = 0.35;
    double loudnessDb = -17;
    double humanize = 0.004;  // seconds of random timing per note
    double accent = 0.08;     // how much louder downbeats are than off-beats
    uint64_t seed = 1;
    std::vector<Instrument> instruments;
    std::vector<Track> tracks;
    double LoopBeats() const { return bars * meter; }
};

// Instruments: the type picks the way of synthesis, and settings override its
// defaults; unknown types and settings are errors, so a typo never passes.
const std::map<std::string, std::map<std::string, double>>& InstrumentTypes() {
    // Each row serves both as the defaults and as the list of settings a score may use, so a new
    // setting must be entered here before AddInstrument accepts it. A new percussion type also
    // needs an entry in RenderNote's table of kinds.
    static const std::map<std::string, std::map<std::string, double>> kTypes = {
        // A synthesiser voice: mixed waves through a resonant low-pass.
        {"synth",
         {{"saw", 1},       {"square", 0},     {"tri", 0},        {"sine", 0},      {"duty", 0.5},
          {"sub", 0},       {"noise", 0},      {"voices", 1},     {"detune", 0},    {"width", 0.5},
          {"cutoff", 3000}, {"keytrack", 0.5}, {"reso", 0.7},     {"fenv", 0},      {"fattack", 0.005},
          {"fdecay", 0.3},  {"attack", 0.01},  {"decay", 0.3},    {"sustain", 0.7}, {"release", 0.2},
          {"vib", 5},       {"vibdepth", 0},   {"vibdelay", 0.3}, {"drive", 0},     {"gate", 0.95},
          {"vowel", -1},    {"gain", 0.5},     {"pan", 0},        {"reverb", 0.2},  {"echo", 0},
          {"octave", 0}}},
        // A plucked string (Karplus-Strong): harp, lute, guitar.
        {"pluck",
         {{"decay", 2.0},
          {"bright", 0.6},
          {"body", 0.0},
          {"gain", 0.5},
          {"pan", 0},
          {"reverb", 0.25},
          {"echo", 0},
          {"octave", 0},
          {"release", 0.08},
          {"gate", 1}}},
        // Two-operator FM: bells, mallets, electric piano.
        {"fm",
         {{"ratio", 1},
          {"index", 2},
          {"idecay", 0.5},
          {"attack", 0.002},
          {"decay", 1.0},
          {"sustain", 0},
          {"release", 0.3},
          {"gate", 1},
          {"gain", 0.5},
          {"pan", 0},
          {"reverb", 0.3},
          {"echo", 0},
          {"octave", 0},
          {"vib", 5},
          {"vibdepth", 0},
          {"vibdelay", 0.3}}},
        // An organ: a few sine harmonics with a slow tremolo.
        {"organ",
         {{"attack", 0.03},
          {"decay", 0.1},
          {"sustain", 1},
          {"release", 0.2},
          {"gate", 0.95},
          {"tremolo", 5.5},
          {"tremdepth", 0.15},
          {"bright", 0.5},
          {"gain", 0.4},
          {"pan", 0},
          {"reverb", 0.3},
          {"echo", 0},
          {"octave", 0}}},
        // Percussion; tuned kinds take the note's pitch.
        {"kick", {{"gain", 0.9}, {"pan", 0}, {"reverb", 0.05}, {"echo", 0}, {"decay", 0.35}, {"punch", 1}}},
        {"snare", {{"gain", 0.5}, {"pan", 0}, {"reverb", 0.2}, {"echo", 0}, {"decay", 0.18}, {"tone", 190}}},
        {"hat", {{"gain", 0.25}, {"pan", 0.2}, {"reverb", 0.1}, {"echo", 0}, {"decay", 0.05}}},
        {"shaker", {{"gain", 0.2}, {"pan", -0.2}, {"reverb", 0.1}, {"echo", 0}, {"decay", 0.07}}},
        {"cymbal", {{"gain", 0.25}, {"pan", 0.3}, {"reverb", 0.3}, {"echo", 0}, {"decay", 1.8}}},
        {"tom", {{"gain", 0.6}, {"pan", 0}, {"reverb", 0.25}, {"echo", 0}, {"decay", 0.4}}},
        {"timpani", {{"gain", 0.7}, {"pan", 0}, {"reverb", 0.4}, {"echo", 0}, {"decay", 1.6}}},
        {"gong", {{"gain", 0.5}, {"pan", 0}, {"reverb", 0.5}, {"echo", 0}, {"decay", 5}}},
        {"doum", {{"gain", 0.7}, {"pan", -0.1}, {"reverb", 0.2}, {"echo", 0}, {"decay", 0.35}}},
        {"tek", {{"gain", 0.35}, {"pan", 0.15}, {"reverb", 0.2}, {"echo", 0}, {"decay", 0.06}}},
    };
    return kTypes;
}

// A duration starting with a digit is a count of beats, such as "1.5". Otherwise a letter gives
// the base length, with the quarter note as one beat, and the marks after it scale that.
double ParseDuration(const std::string& s) {
    if (s.empty()) throw ScoreError("empty duration");
    if (std::isdigit(static_cast<unsigned char>(s[0]))) {
        size_t used = 0;
        double d = std::stod(s, &used);
        if (used != s.size() || d <= 0) throw ScoreError("bad duration '" + s + "'");
        return d;
    }
    static const std::map<char, double> kLetters = {{'w', 4},   {'h', 2},    {'q', 1},
                                                    {'e', 0.5}, {'s', 0.25}, {'t', 0.125}};
    auto it = kLetters.find(s[0]);
    if (it == kLetters.end()) throw ScoreError("bad duration '" + s + "'");
    double d = it->second;
    for (size_t i = 1; i < s.size(); ++i) {
        // Marks multiply in turn: "q." is 1 * 1.5 = 1.5 beats, and the triplet "e3" is 0.5 * 2 /
        // 3, so three of them fill one beat.
        if (s[i] == '.')
            d *= 1.5;
        else if (s[i] == '3')
            d *= 2.0 / 3.0;
        else
            throw ScoreError("bad duration '" + s + "'");
    }
    return d;
}

// "C4" is middle C (MIDI 60); "F#3", "Bb5"; "x" is a drum hit at middle C.
double ParsePitch(const std::string& s) {
    if (s == "x") return 60;
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') throw ScoreError("bad pitch '" + s + "'");
    int pc = kSteps[s[0] - 'A'];
    size_t i = 1;
    // Accidentals add up and may cross the octave: "Cb4" is 60 - 1 = 59, the same key as "B3".
    for (; i < s.size() && (s[i] == '#' || s[i] == 'b'); ++i) pc += s[i] == '#' ? 1 : -1;
    // Exactly one digit must remain, so octaves run from 0 to 9. For "Bb5" the step is 11 - 1 =
    // 10, and 12 * (5 + 1) + 10 gives 82.
    if (i + 1 != s.size() || !std::isdigit(static_cast<unsigned char>(s[i])))
        throw ScoreError("bad pitch '" + s + "'");
    return 12 * (s[i] - '0' + 1) + pc;
}

// The running position of a track. It is passed by reference into nested patterns, so a length or
// velocity set inside a pattern is still in force after it. `last` holds indices, since pointers
// would go stale as the note list grows.
struct TrackState {
    double time = 0, dur = 1, vel = 0.8;
    std::vector<size_t> last;  // the notes a tie '~' lengthens
};

// Reads a score in two modes: header lines act at once, while the lines of a define or track body
// are gathered as tokens until "end". Pattern tokens are kept raw and interpreted each time a
// track plays them, so transposition and running length come from the place of use. One parser
// reads one score, because its fields build up and are not reset.
class ScoreParser {
  public:
    // Tracks are built at their "end" line from what has been read so far. Instruments, patterns,
    // meter and bars must therefore stand above the end of the track that relies on them.
    Score Parse(std::istream& in) {
        std::string line;
        std::vector<std::string>* body = nullptr;
        std::string bodyKind, bodyName, bodyInstr;
        while (std::getline(in, line)) {
            ++lineNo_;
            StripComment(line);
            std::istringstream ls(line);
            std::vector<std::string> toks;
            for (std::string t; ls >> t;) toks.push_back(t);
            if (toks.empty()) continue;
            if (body) {
                // "end" closes a body only when alone on its line; among other words it is stored
                // as a token.
                if (toks[0] == "end" && toks.size() == 1) {
                    if (bodyKind == "track") BuildTrack(bodyName, bodyInstr, *body);
                    body = nullptr;
                    continue;
                }
                // Each token carries its line number behind a \x01 mark, because by the time a
                // pattern is played lineNo_ has moved on. Play takes the two apart again.
                for (auto& t : toks) body->push_back(t + "\x01" + std::to_string(lineNo_));
                continue;
            }
            const std::string& key = toks[0];
            // `n` counts the keyword too, so need(2) asks for one value and the message says n -
            // 1.
            auto need = [&](size_t n) {
                if (toks.size() != n) Fail("'" + key + "' takes " + std::to_string(n - 1) + " values");
            };
            if (key == "title")
                need(2), score_.title = toks[1];
            else if (key == "tempo")
                need(2), score_.tempo = Num(toks[1]);
            else if (key == "meter")
                need(2), score_.meter = Num(toks[1]);
            else if (key == "bars")
                need(2), score_.bars = int(Num(toks[1]));
            else if (key == "reverb")
                need(3), score_.reverbMix = Num(toks[1]), score_.reverbSize = Num(toks[2]);
            else if (key == "echo")
                need(3), score_.echoBeats = Num(toks[1]), score_.echoFeedback = Num(toks[2]);
            else if (key == "loudness")
                need(2), score_.loudnessDb = Num(toks[1]);
            else if (key == "humanize")
                need(2), score_.humanize = Num(toks[1]);
            else if (key == "accent")
                need(2), score_.accent = std::clamp(Num(toks[1]), 0.0, 0.5);
            else if (key == "seed")
                need(2), score_.seed = uint64_t(Num(toks[1]));
            else if (key == "instrument")
                AddInstrument(toks);
            else if (key == "define" || key == "track") {
                if (key == "define")
                    need(2);
                else
                    need(3);
                bodyKind = key;
                bodyName = toks[1];
                bodyInstr = key == "track" ? toks[2] : "";
                if (key == "define") {
                    if (patterns_.count(bodyName)) Fail("pattern '" + bodyName + "' defined twice");
                    // Map nodes stay where they are when others are inserted, so this pointer
                    // remains good while the body is read.
                    body = &patterns_[bodyName];
                } else {
                    trackBody_.clear();
                    body = &trackBody_;
                }
            } else
                Fail("unknown line '" + key + "'");
        }
        // The input ended inside a body, which would otherwise drop the unfinished track without a
        // word.
        if (body) Fail("missing 'end'");
        // The time limit also bounds the sample buffers RenderScore allocates: 64 beats at tempo
        // 120 is 64 * 60 / 120 = 32 seconds, well under the 600 allowed.
        if (score_.tempo < 20 || score_.tempo > 300 || score_.meter <= 0 || score_.meter > 32 ||
            score_.bars < 1 || score_.LoopBeats() * 60.0 / score_.tempo > 600)
            throw ScoreError("tempo, meter or bars out of range (a loop is at most ten minutes)");
        // Feedback must stay below 1 for the echoes to die away, and the echo needs a positive
        // length to have a delay line.
        if (score_.reverbMix < 0 || score_.reverbMix > 1 || score_.reverbSize < 0 || score_.reverbSize > 1 ||
            score_.echoFeedback < 0 || score_.echoFeedback > 0.95 || score_.echoBeats <= 0 ||
            score_.echoBeats > 16)
            throw ScoreError("reverb or echo out of range");
        if (score_.tracks.empty()) throw ScoreError("no track");
        return score_;
    }

  private:
    // Marked noreturn so that Num can end in a call to it without returning a value.
    [[noreturn]] void Fail(const std::string& what) const {
        throw ScoreError("line " + std::to_string(lineNo_) + ": " + what);
    }
    // The whole word must be used up, so "12x" is refused. The exceptions of stod are swallowed so
    // that every bad number gives the same message with its line.
    double Num(const std::string& s) const {
        try {
            size_t used = 0;
            double d = std::stod(s, &used);
            if (used == s.size()) return d;
        } catch (const std::exception&) {
        }
        Fail("'" + s + "' is not a number");
    }

    void AddInstrument(const std::vector<std::string>& toks) {
        if (toks.size() < 3) Fail("'instrument' needs a name and a type");
        Instrument ins;
        ins.name = toks[1];
        ins.type = toks[2];
        auto type = InstrumentTypes().find(ins.type);
        if (type == InstrumentTypes().end()) Fail("unknown instrument type '" + ins.type + "'");
        // Starting from a full copy of the defaults lets the check below tell a known setting from
        // a typo.
        ins.params = type->second;
        for (size_t i = 3; i < toks.size(); ++i) {
            const auto eq = toks[i].find('=');
            if (eq == std::string::npos) Fail("setting '" + toks[i] + "' is not key=value");
            const std::string k = toks[i].substr(0, eq);
            if (!ins.params.count(k)) Fail("'" + ins.type + "' has no setting '" + k + "'");
            ins.params[k] = Num(toks[i].substr(eq + 1));
        }
        for (auto& other : score_.instruments)
            if (other.name == ins.name) Fail("instrument '" + ins.name + "' defined twice");
        score_.instruments.push_back(ins);
    }

    void BuildTrack(const std::string& name, const std::string& instr, const std::vector<std::string>& toks) {
        Track t;
        t.name = name;
        // -1 marks "not found"; the search below replaces it with the matching index.
        t.instrument = -1;
        for (size_t i = 0; i < score_.instruments.size(); ++i)
            if (score_.instruments[i].name == instr) t.instrument = int(i);
        if (t.instrument < 0) Fail("track '" + name + "': no instrument '" + instr + "'");
        TrackState st;
        Play(t, st, toks, 0, 0);
        const double loop = score_.LoopBeats();
        // Each track must fill the loop exactly, so silence at its end has to be written as rests.
        // The tolerance takes up the rounding of summed triplets, such as three times 1/3.
        if (std::abs(st.time - loop) > 1e-6) {
            throw ScoreError("track '" + name + "' lasts " + std::to_string(st.time) + " beats, the loop " +
                             std::to_string(loop));
        }
        score_.tracks.push_back(std::move(t));
    }

    void Play(Track& t, TrackState& st, const std::vector<std::string>& toks, int transpose, int depth) {
        // Stops a pattern that plays itself, directly or through others, which would otherwise
        // recurse without end.
        if (depth > 16) throw ScoreError("patterns nest too deep");
        for (const std::string& raw : toks) {
            const auto mark = raw.find('\x01');
            const std::string tok = raw.substr(0, mark);
            const int at = std::stoi(raw.substr(mark + 1));
            try {
                PlayToken(t, st, tok, transpose, depth);
            } catch (const ScoreError& e) {
                throw ScoreError("line " + std::to_string(at) + " ('" + tok + "'): " + e.what());
            }
        }
    }

    // The first character picks the kind of token; whatever matches none of the special forms is
    // read as a note, rest or tie. `transpose` is in semitones and adds up through nested
    // patterns.
    void PlayToken(Track& t, TrackState& st, const std::string& tok, int transpose, int depth) {
        const double meter = score_.meter;
        if (tok == "|") {
            // A bar line takes no time and only checks the count. Rounding can leave the time just
            // under a multiple of the meter, giving a remainder near `meter` instead of 0, so both
            // ends are tested.
            const double r = std::fmod(st.time, meter);
            if (r > 1e-6 && meter - r > 1e-6)
                throw ScoreError("bar line at beat " + std::to_string(st.time) + ", inside a bar");
            return;
        }
        if (tok[0] == '!') {
            st.vel = std::clamp(Num(tok.substr(1)), 0.0, 1.5);
            return;
        }
        if (tok[0] == '@') {
            // @name, @name^T (transposed by T semitones), @name*N (N times).
            std::string name = tok.substr(1);
            int times = 1, shift = 0;
            // The repeat count is cut off first, so it must come last: "@riff^12*2" gives times 2,
            // then shift 12, then the name "riff". Written the other way round, "2^12" is not a
            // number and is refused.
            if (auto star = name.find('*'); star != std::string::npos) {
                times = int(Num(name.substr(star + 1)));
                name.erase(star);
            }
            if (auto up = name.find('^'); up != std::string::npos) {
                shift = int(Num(name.substr(up + 1)));
                name.erase(up);
            }
            auto it = patterns_.find(name);
            if (it == patterns_.end()) throw ScoreError("no pattern '" + name + "'");
            // The same TrackState runs through the repeats, so each begins where the one before
            // ended. A count of 0 plays nothing.
            for (int k = 0; k < times; ++k) Play(t, st, it->second, transpose + shift, depth + 1);
            return;
        }
        if (tok[0] == '%') {
            // A drum grid: one step of the current length per character.
            for (char c : tok.substr(1)) {
                if (c == 'x' || c == 'X' || c == 'o') {
                    const double v = c == 'X' ? 1.0 : c == 'x' ? 0.8 : 0.45;
                    // Drum hits sit at 60, so these limits are the same 12 to 120 span that
                    // pitched notes are held to.
                    if (transpose < -48 || transpose > 60) throw ScoreError("pitch out of range");
                    // Dividing by 0.8, the starting velocity, lets the grid values stand as they
                    // are by default. After "!0.4" an X becomes 1.0 * 0.4 / 0.8 = 0.5.
                    t.notes.push_back({st.time, st.dur, 60.0 + transpose, v * st.vel / 0.8});
                } else if (c != '.') {
                    throw ScoreError(std::string("grid step '") + c + "' is none of x X o .");
                }
                st.time += st.dur;
            }
            // A grid leaves nothing to tie, so "~" straight after one is an error.
            st.last.clear();
            return;
        }
        // PITCH[+PITCH...][:DUR], r[:DUR], ~[:DUR] or a bare :DUR.
        std::string head = tok, dur;
        if (auto colon = tok.find(':'); colon != std::string::npos) {
            head = tok.substr(0, colon);
            dur = tok.substr(colon + 1);
        }
        // The length stays in force for later tokens until another is given; a bare ":e" sets it
        // without moving time.
        if (!dur.empty()) st.dur = ParseDuration(dur);
        if (head.empty()) return;
        if (head == "r") {
            st.time += st.dur;
            st.last.clear();
            return;
        }
        if (head == "~") {
            if (st.last.empty()) throw ScoreError("a tie needs a note before it");
            // Lengthens every note of the last chord by the current length: "C4:q ~:h" sounds for
            // 1 + 2 = 3 beats.
            for (size_t i : st.last) t.notes[i].beats += st.dur;
            st.time += st.dur;
            return;
        }
        st.last.clear();
        size_t start = 0;
        // The test allows `start` to equal the size so that a trailing plus, as in "C4+", yields
        // an empty pitch and is reported.
        while (start <= head.size()) {
            const auto plus = head.find('+', start);
            const std::string p =
                head.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
            st.last.push_back(t.notes.size());
            const double midi =
                ParsePitch(p) + transpose + 12 * score_.instruments[t.instrument].P("octave", 0);
            // The range is tested on the pitch as it will sound, octave included, while the note
            // is stored without it. RenderNote adds the octave, and storing it here as well would
            // shift the note twice.
            if (midi < 12 || midi > 120) throw ScoreError("pitch out of range");
            t.notes.push_back({st.time, st.dur, ParsePitch(p) + transpose, st.vel});
            if (plus == std::string::npos) break;
            start = plus + 1;
        }
        // Time moves once for the whole chord, after all its notes have been given the same start.
        st.time += st.dur;
    }

    Score score_;
    std::map<std::string, std::vector<std::string>> patterns_;
    // Reused for each track body; its contents are no longer needed once BuildTrack has returned.
    std::vector<std::string> trackBody_;
    int lineNo_ = 0;
};

// ---------------------------------------------------------------- synthesis

constexpr double kRateD = kRate;

// Equal temperament around A4: 69 gives 440 Hz, each 12 steps double it, and middle C at 60 comes
// to about 261.6 Hz.
double MidiHz(double m) {
    return 440.0 * std::pow(2.0, (m - 69.0) / 12.0);
}

// Envelope level at `t` seconds: a straight rise over `a`, then an exponential fall towards the
// sustain level `s`, then a release from `gateTime`. The factor 5 means the fall is within 1% of
// its way to `s` after `d` seconds.
double Adsr(double t, double gateTime, double a, double d, double s, double r) {
    auto held = [&](double u) {
        if (u < a) return u / std::max(a, 1e-5);
        u -= a;
        return s + (1.0 - s) * std::exp(-5.0 * u / std::max(d, 1e-5));
    };
    if (t < gateTime) return held(t);
    // The release starts from the level actually reached, so a note let go during its attack fades
    // from there without a jump.
    const double level = held(gateTime);
    // exp(-6.9) is about 0.001, so `r` is the time to fall by 60 dB. The lower bounds on the times
    // keep zero settings from dividing by zero.
    return level * std::exp(-6.9 * (t - gateTime) / std::max(r, 1e-4));
}

// Sounding length of a note after its start, in seconds.
double RingTimeOf(const Instrument& ins, double noteSeconds) {
    // Must cover the release that RenderNote plays, or the note would be cut off with a click. A
    // synth note of 0.5 s with default settings needs 0.5 * 0.95 + 0.2 + 0.05 = 0.725 s.
    const std::string& ty = ins.type;
    if (ty == "pluck") return noteSeconds * ins.P("gate", 1) + std::min(ins.P("decay", 2), 6.0) + 0.05;
    if (ty == "fm") return noteSeconds * ins.P("gate", 1) + ins.P("release", 0.3) + 0.05;
    if (ty == "synth" || ty == "organ")
        return noteSeconds * ins.P("gate", 0.95) + ins.P("release", 0.2) + 0.05;
    // Percussion ignores the written length of the note and rings for its own decay time, plus a
    // fifth for the tail.
    return ins.P("decay", 0.3) * 1.2 + 0.02;
}

double RingTime(const Instrument& ins, double noteSeconds) {
    // The lower bound keeps the length positive even when a release or decay is set below zero.
    return std::clamp(RingTimeOf(ins, noteSeconds), 0.01, 30.0);  // no setting makes a note endless
}

// Renders one note into a stereo scratch buffer (left, right).
void RenderNote(const Instrument& ins, const Note& n, double secPerBeat, Rng& rng, std::vector<double>& L,
                std::vector<double>& R) {
    // Both buffers are resized and cleared here, so callers can reuse one pair for all notes.
    // Random draws advance the caller's `rng`, so the noise in a note depends on the notes
    // rendered before it from the same generator.
    const double noteSec = n.beats * secPerBeat;
    const long len = long(RingTime(ins, noteSec) * kRateD);
    L.assign(len, 0.0);
    R.assign(len, 0.0);
    // The power makes soft notes fall off faster than in proportion: a velocity of 0.8 gives about
    // 0.75, and 0.5 gives about 0.41.
    const double vel = std::pow(std::clamp(n.velocity, 0.0, 1.5), 1.3);
    const double f0 = MidiHz(n.midi + 12 * ins.P("octave", 0));
    const double pan = std::clamp(ins.P("pan", 0), -1.0, 1.0);
    const double gain = ins.P("gain", 0.5) * vel;
    // Constant-power panning; the gains are worked out again only when the
    // position changes.
    double lastPan = 1e9, gl = 0, gr = 0;
    auto put = [&](long i, double x, double p) {
        if (p != lastPan) {
            lastPan = p;
            // Maps -1..1 onto a quarter circle: the centre gives 0.707 on both sides, and -1 gives
            // 1 on the left and 0 on the right. The squares of the gains add up to 1 throughout.
            const double a = (std::clamp(p, -1.0, 1.0) + 1.0) * 0.25 * kPi;
            gl = std::cos(a);
            gr = std::sin(a);
        }
        L[i] += x * gl;
        R[i] += x * gr;
    };
    const std::string& ty = ins.type;
    if (ty == "synth") {
        const int voices = std::clamp(int(ins.P("voices", 1)), 1, 8);
        const double detune = ins.P("detune", 0), width = ins.P("width", 0.5);
        const double mixSaw = ins.P("saw", 1), mixSq = ins.P("square", 0), mixTri = ins.P("tri", 0),
                     mixSine = ins.P("sine", 0), duty = ins.P("duty", 0.5), sub = ins.P("sub", 0),
                     noise = ins.P("noise", 0);
        const double gate = noteSec * ins.P("gate", 0.95);
        const double a = ins.P("attack", 0.01), d = ins.P("decay", 0.3), s = ins.P("sustain", 0.7),
                     r = ins.P("release", 0.2);
        // The filter follows the pitch and the touch. With keytrack 0.5, a note an octave above
        // middle C opens it by about 1.41, and the softest notes bring it down to 0.6 of its
        // value.
        const double cutoff =
            ins.P("cutoff", 3000) * std::pow(f0 / 261.6, ins.P("keytrack", 0.5)) * (0.6 + 0.4 * vel);
        const double fenv = ins.P("fenv", 0), fa = ins.P("fattack", 0.005), fd = ins.P("fdecay", 0.3);
        const double reso = ins.P("reso", 0.7), drive = ins.P("drive", 0);
        const double vibRate = ins.P("vib", 5), vibDepth = ins.P("vibdepth", 0),
                     vibDelay = ins.P("vibdelay", 0.3);
        const int vowel = int(ins.P("vowel", -1));
        static const double kFormants[3][3] = {{800, 1150, 2900}, {450, 800, 2830}, {325, 700, 2530}};
        static const double kFormantGain[3] = {1.0, 0.5, 0.25};
        std::vector<double> phase(voices), subPhase(1, 0.0);
        // Random starting phases keep the voices from beginning in step, which would make each
        // note open with the same hard peak.
        for (auto& p : phase) p = rng.Uniform();
        Svf filtL, filtR, form[2][3];
        const double vibPhase = rng.Uniform();
        if (vowel >= 0 && vowel < 3)
            for (int k = 0; k < 3; ++k) {
                form[0][k].Set(kFormants[vowel][k], 6.0, kRateD);
                // The right side's resonators are tuned 2% higher, so the two channels do not ring
                // identically.
                form[1][k].Set(kFormants[vowel][k] * 1.02, 6.0, kRateD);
            }
        std::vector<double> ratio(voices), panOf(voices);
        for (int v = 0; v < voices; ++v) {
            // Spreads the voices evenly over -1..1: three voices get -1, 0 and 1, and a single
            // voice gets 0. The same number sets both detuning, in cents, and stereo place.
            const double spread = voices > 1 ? double(v) / (voices - 1) * 2.0 - 1.0 : 0.0;
            ratio[v] = std::pow(2.0, spread * detune / 1200.0);
            panOf[v] = spread * width;
        }
        double f = f0;
        // The voices' left and right halves sit either side of the pan position.
        const double aL = (std::clamp(pan - 0.5, -1.0, 1.0) + 1.0) * 0.25 * kPi;
        const double aR = (std::clamp(pan + 0.5, -1.0, 1.0) + 1.0) * 0.25 * kPi;
        const double leftL = std::cos(aL), leftR = std::sin(aL), rightL = std::cos(aR), rightR = std::sin(aR);
        for (long i = 0; i < len; ++i) {
            const double t = i / kRateD;
            const double env = Adsr(t, gate, a, d, s, r);
            // Worked out on every eighth sample to save the costly functions; `f` keeps its value
            // in between.
            if (vibDepth != 0 && (i & 7) == 0) {
                // The depth is in semitones and fades in from half of vibdelay. With 0.3 it starts
                // at 0.15 s and is full at 0.45 s.
                const double vibAmt =
                    vibDepth * std::min(1.0, std::max(0.0, t - vibDelay * 0.5) / std::max(vibDelay, 1e-3));
                f = f0 * std::exp2(vibAmt / 12.0 * std::sin(2 * kPi * (vibRate * t + vibPhase)));
            }
            double xl = 0, xr = 0;
            for (int v = 0; v < voices; ++v) {
                // The fraction of a cycle covered by one sample; Oscillate is given it along with
                // the phase, which is wrapped back into 0..1 below.
                const double dt = f * ratio[v] / kRateD;
                double x = 0;
                if (mixSaw) x += mixSaw * Oscillate(Wave::kSaw, phase[v], dt);
                if (mixSq) x += mixSq * Oscillate(Wave::kSquare, phase[v], dt, duty);
                if (mixTri) x += mixTri * Oscillate(Wave::kTriangle, phase[v], dt);
                if (mixSine) x += mixSine * Oscillate(Wave::kSine, phase[v], dt);
                phase[v] += dt;
                phase[v] -= std::floor(phase[v]);
                xl += x * (1.0 - panOf[v]) * 0.5;
                xr += x * (1.0 + panOf[v]) * 0.5;
            }
            // Detuned voices add in power rather than amplitude, so four of them are scaled by 1 /
            // 2 and not 1 / 4 to keep the level about even.
            const double norm = 1.0 / std::sqrt(double(voices));
            xl *= norm, xr *= norm;
            if (sub) {
                // A sine one octave below the note, mixed in ahead of the filter and the drive so
                // that both shape it too.
                const double sx = sub * std::sin(2 * kPi * subPhase[0]);
                subPhase[0] += f * 0.5 / kRateD;
                subPhase[0] -= std::floor(subPhase[0]);
                xl += sx * 0.5, xr += sx * 0.5;
            }
            if (noise) {
                const double nx = noise * rng.Bipolar();
                xl += nx * 0.5, xr += nx * 0.5;
            }
            if (vowel >= 0 && vowel < 3) {
                double yl = 0, yr = 0;
                for (int k = 0; k < 3; ++k) {
                    yl += kFormantGain[k] * form[0][k].Process(xl, Svf::kBand);
                    yr += kFormantGain[k] * form[1][k].Process(xr, Svf::kBand);
                }
                // Each resonator peaks at its Q; bring the sum back to unity.
                xl = yl * (2.0 / 6.0), xr = yr * (2.0 / 6.0);
            } else {
                double fc = cutoff;
                // The filter envelope adds `fenv` Hz at its peak, rising over `fa` and then dying
                // away. With `fa` at 0 the first branch is not taken, so nothing is divided by
                // zero.
                if (fenv) fc += fenv * (t < fa ? t / fa : std::exp(-4.0 * (t - fa) / std::max(fd, 1e-4)));
                // Coefficients are refreshed every 16 samples. Sample 0 is among them, so the
                // filters are set before their first use.
                if ((i & 15) == 0) {
                    filtL.Set(fc, reso, kRateD);
                    filtR.Set(fc, reso, kRateD);
                }
                xl = filtL.Process(xl, Svf::kLow);
                xr = filtR.Process(xr, Svf::kLow);
            }
            if (drive > 0) {
                const double k = 1.0 + drive;
                // Dividing by tanh(k) keeps an input of 1 at 1 while lifting what lies below: with
                // drive 1, 0.5 becomes tanh(1) / tanh(2), about 0.79.
                xl = std::tanh(xl * k) / std::tanh(k);
                xr = std::tanh(xr * k) / std::tanh(k);
            }
            const double g = env * gain * 1.41;
            // Each half of the voices has its own pan gains. For a single centred voice each side
            // gets 0.5 * (0.924 + 0.383) * 1.41, about 0.92 of the wave.
            L[i] += (xl * leftL + xr * rightL) * g;
            R[i] += (xl * leftR + xr * rightR) * g;
        }
        return;
    }
    if (ty == "pluck") {
        // Karplus-Strong: a burst of filtered noise circulating in a tuned
        // delay, averaged on every pass so the high partials die first.
        const double period = kRateD / f0;
        // One sample more than a full period, so that both delayed reads of the first computed
        // sample fall inside the burst.
        const long burst = long(std::ceil(period)) + 1;
        // The share of each new noise value the smoothing filter takes in: 1 leaves the noise as
        // it is, small values give a duller pluck.
        const double bright = std::clamp(ins.P("bright", 0.6), 0.05, 1.0);
        const double decay = std::max(ins.P("decay", 2.0), 0.05);
        // The loss for one trip round the delay, chosen so that f0 * decay trips add up to a fall
        // of 60 dB. At 220 Hz and 2 s that is 440 trips at about 0.984 each.
        const double loss = std::pow(10.0, -3.0 / (f0 * decay));
        const double gateEnd = noteSec * ins.P("gate", 1), rel = ins.P("release", 0.08);
        const double bodyMix = ins.P("body", 0);
        std::vector<double> y(len, 0.0);
        double lp = 0;
        Svf body;
        body.Set(std::max(120.0, f0 * 0.8), 0.8, kRateD);
        // Reads between two samples by linear interpolation. Rounding the delay to whole samples
        // instead would put high notes audibly out of tune.
        auto delayed = [&](double pos) {
            if (pos < 0) return 0.0;
            const long k = long(pos);
            const double fr = pos - k;
            return y[k] + (y[k + 1] - y[k]) * fr;
        };
        for (long i = 0; i < len; ++i) {
            if (i < burst) {
                lp += (rng.Bipolar() - lp) * bright;
                y[i] = lp;
            } else {
                // The two reads lie half a sample either side of one period, so their average
                // softens the tone while the delay stays centred on the period.
                y[i] = loss * 0.5 * (delayed(i - period + 0.5) + delayed(i - period - 0.5));
            }
        }
        // The envelope is applied in a second pass because scaling `y` inside the first would feed
        // back into the string.
        for (long i = 0; i < len; ++i) {
            const double t = i / kRateD;
            double env = t < gateEnd ? 1.0 : std::exp(-6.9 * (t - gateEnd) / rel);
            // A fade-in over 32 samples, since the noise burst would otherwise start with a click.
            if (i < 32) env *= i / 32.0;
            const double out = y[i] + bodyMix * body.Process(y[i], Svf::kBand);
            put(i, out * env * gain, pan);
        }
        return;
    }
    if (ty == "fm") {
        const double ratio = ins.P("ratio", 1), index = ins.P("index", 2), idecay = ins.P("idecay", 0.5);
        const double gate = noteSec * ins.P("gate", 1);
        const double a = ins.P("attack", 0.002), d = ins.P("decay", 1), s = ins.P("sustain", 0),
                     r = ins.P("release", 0.3);
        const double vibRate = ins.P("vib", 5), vibDepth = ins.P("vibdepth", 0),
                     vibDelay = ins.P("vibdelay", 0.3);
        double pc = 0, pm = 0;
        for (long i = 0; i < len; ++i) {
            const double t = i / kRateD;
            // Here the vibrato grows from the very start of the note and is full at vibdelay,
            // unlike the synth's later entry.
            const double vibAmt = vibDepth * std::min(1.0, t / std::max(vibDelay, 1e-3));
            const double f = f0 * std::pow(2.0, vibAmt / 12.0 * std::sin(2 * kPi * vibRate * t));
            // The modulation dies away faster or slower than the loudness, so a note can start
            // bright and end close to a plain sine. Harder notes get more of it.
            const double idx = index * std::exp(-t / std::max(idecay, 1e-4)) * (0.5 + 0.5 * vel);
            const double x = std::sin(2 * kPi * pc + idx * std::sin(2 * kPi * pm));
            // The modulator runs at `ratio` times the carrier: whole ratios give harmonic tones,
            // others give bell-like ones.
            pc += f / kRateD, pm += f * ratio / kRateD;
            pc -= std::floor(pc), pm -= std::floor(pm);
            put(i, x * Adsr(t, gate, a, d, s, r) * gain, pan);
        }
        return;
    }
    if (ty == "organ") {
        static const double kHarm[] = {1, 2, 3, 4, 6, 8};
        const double bright = ins.P("bright", 0.5);
        // Brightness scales the third harmonic and those above it; the first two keep their level.
        const double levels[] = {1.0, 0.6, 0.45 * bright, 0.35 * bright, 0.2 * bright, 0.12 * bright};
        const double gate = noteSec * ins.P("gate", 0.95);
        const double a = ins.P("attack", 0.03), d = ins.P("decay", 0.1), s = ins.P("sustain", 1),
                     r = ins.P("release", 0.2);
        const double tr = ins.P("tremolo", 5.5), td = ins.P("tremdepth", 0.15);
        double ph[6] = {0, 0, 0, 0, 0, 0};
        for (long i = 0; i < len; ++i) {
            const double t = i / kRateD;
            double x = 0;
            for (int k = 0; k < 6; ++k) {
                const double fk = f0 * kHarm[k];
                // Leaves out harmonics too high to be of use and keeps them from folding back as
                // false tones. For a note at 2093 Hz the eighth, at 16744 Hz, is dropped.
                if (fk > 16000) continue;
                x += levels[k] * std::sin(2 * kPi * ph[k]);
                ph[k] += fk / kRateD;
                ph[k] -= std::floor(ph[k]);
            }
            // The tremolo dips below full level and does not rise above it: a depth of 0.15 swings
            // between 0.85 and 1.
            const double trem = 1.0 - td * 0.5 * (1 + std::sin(2 * kPi * tr * t));
            const double e = Adsr(t, gate, a, d, s, r) * gain * 0.45;
            put(i, x * e * trem, pan);
        }
        return;
    }
    // Percussion.
    enum Kind { kKick, kSnare, kHat, kShaker, kCymbal, kTom, kDoum, kTek, kTimpani, kGong };
    static const std::map<std::string, Kind> kKinds = {
        {"kick", kKick}, {"snare", kSnare}, {"hat", kHat}, {"shaker", kShaker},   {"cymbal", kCymbal},
        {"tom", kTom},   {"doum", kDoum},   {"tek", kTek}, {"timpani", kTimpani}, {"gong", kGong}};
    // at() throws for a type missing from the table, so a type that has no branch above and no
    // entry here ends the run with an error.
    const Kind kind = kKinds.at(ty);
    const double decay = ins.P("decay", 0.3);
    const double punch = ins.P("punch", 1), tone = ins.P("tone", 190);
    Svf f1, f2;
    double ph = 0, ph2 = 0;
    for (long i = 0; i < len; ++i) {
        const double t = i / kRateD;
        double x = 0;
        // Falls by 60 dB over `decay` seconds; RingTimeOf allows 1.2 times that.
        const double e = std::exp(-6.9 * t / decay);
        if (kind == kKick) {
            // The pitch drop makes the thump: with punch 1 it starts at 165 Hz and sinks towards
            // 45 Hz. The note's own pitch is not used.
            const double f = 45.0 + 120.0 * std::exp(-t / 0.03) * punch;
            ph += f / kRateD;
            x = std::sin(2 * kPi * ph) * e + (t < 0.004 ? rng.Bipolar() * 0.5 * (1 - t / 0.004) : 0);
        } else if (kind == kSnare) {
            ph += tone * (1.0 + 0.3 * std::exp(-t / 0.01)) / kRateD;
            f1.Set(4000, 0.6, kRateD);
            const double nz = f1.Process(rng.Bipolar(), Svf::kBand) * 4.5;
            // The drum tone dies in 60% of the decay time, leaving the noise to carry the tail.
            x = 0.5 * std::sin(2 * kPi * ph) * std::exp(-6.9 * t / (decay * 0.6)) + nz * e;
        } else if (kind == kHat || kind == kShaker || kind == kCymbal) {
            const double cut = kind == kHat ? 7500 : kind == kShaker ? 5500 : 4500;
            f1.Set(cut, 0.7, kRateD);
            x = f1.Process(rng.Bipolar(), Svf::kHigh);
            x *= kind == kHat ? 3.0 : kind == kShaker ? 5.0 : 1.0;
            // A 12 ms swell in place of a sharp hit sets the shaker apart from the hat.
            if (kind == kShaker) x *= std::min(1.0, t / 0.012);
            if (kind == kCymbal) {
                // A cluster of detuned square partials gives the metal.
                ph += 431.0 / kRateD, ph2 += 597.0 / kRateD;
                x = x * 0.8 + 0.15 * (Oscillate(Wave::kSquare, ph - std::floor(ph), 0.01) *
                                      Oscillate(Wave::kSquare, ph2 - std::floor(ph2), 0.01));
            }
            x *= e;
        } else if (kind == kTom || kind == kDoum) {
            // A doum at middle C sounds at 85 Hz and moves with the note from there, while a tom
            // sounds at the written pitch.
            const double base = kind == kDoum ? 85.0 * f0 / 261.6 : f0;
            const double f = base * (1.0 + 0.4 * std::exp(-t / 0.04));
            ph += f / kRateD;
            f1.Set(kind == kDoum ? 900 : 2500, 0.7, kRateD);
            x = std::sin(2 * kPi * ph) * e +
                f1.Process(rng.Bipolar(), Svf::kLow) * std::exp(-t / 0.006) * 0.4;
        } else if (kind == kTek) {
            ph += 700.0 * f0 / 261.6 / kRateD;
            f1.Set(3200, 1.5, kRateD);
            x = 0.5 * std::sin(2 * kPi * ph) * e + f1.Process(rng.Bipolar(), Svf::kBand) * e * 4.0;
        } else if (kind == kTimpani || kind == kGong) {
            // Inharmonic modes of a struck membrane or plate.
            static const double kTimpModes[] = {1.0, 1.5, 1.99, 2.44, 2.9};
            static const double kGongModes[] = {1.0, 1.41, 2.19, 2.63, 3.47};
            const double* modes = kind == kTimpani ? kTimpModes : kGongModes;
            // The gong sounds two octaves below the written note.
            const double base = kind == kTimpani ? f0 : f0 * 0.25;
            for (int k = 0; k < 5; ++k) {
                // Higher modes die sooner: the fifth lasts decay / 3.4, which for the timpani's
                // 1.6 s is about 0.47 s.
                const double ek = std::exp(-6.9 * t / (decay / (1.0 + 0.6 * k)));
                x += std::sin(2 * kPi * base * modes[k] * t * (1.0 + 0.002 * std::exp(-t / 0.1))) * ek /
                     (1 + k * 0.7);
            }
            if (kind == kGong) x *= std::min(1.0, t / 0.02);
            f1.Set(600, 0.7, kRateD);
            x += f1.Process(rng.Bipolar(), Svf::kLow) * std::exp(-t / 0.01) * 0.6;
        }
        // A very short ramp takes the click off hits whose first sample is not zero.
        if (i < 8) x *= i / 8.0;
        put(i, x * gain, pan);
    }
}

// Runs a processor over a circular buffer twice and keeps the second pass, so
// its state at the start of the loop is the one the end of the loop leaves.
template <class F>
void Circular(std::vector<double>& in, std::vector<double>& out, F&& step) {
    // `in` and `out` must be different vectors, since `out` is cleared before `in` is read. `step`
    // has to carry its state from call to call, or the first pass would have no effect.
    const size_t n = in.size();
    out.assign(n, 0.0);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            const double y = step(in[i]);
            if (pass == 1) out[i] = y;
        }
}

// FNV-1a: a seed per track that depends on nothing but its name.
uint64_t NameHash(const std::string& s) {
    // Seeding by name means that adding or reordering tracks leaves the noise and phases of the
    // others unchanged. Two tracks of the same name share one random sequence.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h % 1000003;
}

// Prints how loud each track is on its own (dry), to balance a score.
void PrintLevels(const Score& sc) {
    const double secPerBeat = 60.0 / sc.tempo;
    std::vector<double> nl, nr;
    for (const Track& tr : sc.tracks) {
        const Instrument& ins = sc.instruments[tr.instrument];
        // The same seed as in RenderScore, but the accents, the random velocity and the timing are
        // left out here.
        Rng rng(sc.seed * 131 + NameHash(tr.name));
        double sum = 0, peak = 0;
        for (const Note& n : tr.notes) {
            RenderNote(ins, n, secPerBeat, rng, nl, nr);
            for (size_t i = 0; i < nl.size(); ++i) {
                // Notes are measured one at a time and their energies added, so `peak` belongs to
                // the loudest single note and not to overlapping ones.
                sum += nl[i] * nl[i] + nr[i] * nr[i];
                peak = std::max({peak, std::abs(nl[i]), std::abs(nr[i])});
            }
        }
        const double loopSec = sc.LoopBeats() * secPerBeat;
        // The energy is averaged over the full loop and both channels, so a track with few notes
        // reads low however loud each of them is.
        std::printf("%-10s %-8s RMS %6.1f dB  peak %6.1f dB  notes %zu\n", tr.name.c_str(), ins.name.c_str(),
                    GainToDb(std::sqrt(sum / (2 * loopSec * kRateD))), GainToDb(peak), tr.notes.size());
    }
}

// The order of the stages matters: dry notes with their echo and reverb sends, echo, reverb fed by
// both, mix, DC blocking, then loudness. All buffers are one loop long and every stage treats them
// as a ring.
Planar RenderScore(const Score& sc) {
    const double secPerBeat = 60.0 / sc.tempo;
    const long loop = std::lround(sc.LoopBeats() * secPerBeat * kRateD);
    std::vector<double> dryL(loop, 0.0), dryR(loop, 0.0), revIn(loop, 0.0), echoInL(loop, 0.0),
        echoInR(loop, 0.0);
    // One generator serves all tracks in turn, so adding a note shifts the timing and accents of
    // the notes after it. The sounds themselves draw from the per-track generator below.
    Rng timing(sc.seed);
    std::vector<double> nl, nr;
    for (const Track& tr : sc.tracks) {
        const Instrument& ins = sc.instruments[tr.instrument];
        Rng rng(sc.seed * 131 + NameHash(tr.name));
        const double rev = ins.P("reverb", 0.2), echo = ins.P("echo", 0);
        // A copy, because the velocity is changed for this rendering while the score stays as
        // written.
        for (Note n : tr.notes) {
            // A player leans on the downbeat and touches the off-beats lightly,
            // and no two notes come out quite alike.
            const double inBar = std::fmod(n.beat, sc.meter), inBeat = std::fmod(n.beat, 1.0);
            // With accent 0.08 the first beat of a bar gets 1.08, the other whole beats 1 and
            // anything between beats 0.92.
            const double accent = inBar < 1e-6 ? 1.0 + sc.accent : inBeat < 1e-6 ? 1.0 : 1.0 - sc.accent;
            n.velocity *= accent * (1.0 + 0.5 * sc.accent * timing.Bipolar());
            RenderNote(ins, n, secPerBeat, rng, nl, nr);
            const double jitter = sc.humanize * timing.Bipolar();
            // Negative jitter counts as none, so notes come on time or late. This also keeps
            // `start` from going below zero, as the index into the ring requires.
            long start = std::lround((n.beat * secPerBeat + std::max(0.0, jitter)) * kRateD);
            for (size_t i = 0; i < nl.size(); ++i) {
                // In a loop of 1000 samples, sample 15 of a note starting at 990 lands at 5. A
                // tail longer than the loop simply goes round again.
                const long at = (start + long(i)) % loop;  // tails wrap onto the start
                dryL[at] += nl[i];
                dryR[at] += nr[i];
                // The reverb send is mono; stereo comes back from the two separate reverbs later.
                revIn[at] += (nl[i] + nr[i]) * 0.5 * rev;
                echoInL[at] += nl[i] * echo;
                echoInR[at] += nr[i] * echo;
            }
        }
    }
    // Echo: a ping-pong delay of the score's length in beats.
    const long delay = std::max(1L, std::lround(sc.echoBeats * secPerBeat * kRateD));
    std::vector<double> echoL(loop, 0.0), echoR(loop, 0.0);
    {
        std::vector<double> bufL(delay, 0.0), bufR(delay, 0.0);
        long pos = 0;
        Svf toneL, toneR;
        toneL.Set(3500, 0.7, kRateD);
        toneR.Set(3500, 0.7, kRateD);
        // The first pass fills the delay lines with the echoes of the loop's end and the second
        // records them. Buffers, filters and `pos` carry over between the two.
        for (int pass = 0; pass < 2; ++pass)
            for (long i = 0; i < loop; ++i) {
                // The slot is read before it is overwritten, so it still holds what went in
                // `delay` samples ago.
                const double yl = bufL[pos], yr = bufR[pos];
                // Each side is fed from the other's output, which makes the repeats change sides.
                // The low-pass lies inside the feedback path, so every repeat is duller than the
                // last.
                bufL[pos] = toneL.Process(echoInL[i] + yr * sc.echoFeedback, Svf::kLow);
                // The right line takes in just 0.3 of its own send, so the first repeat leans left
                // and the bouncing can be heard even for centred sounds.
                bufR[pos] = toneR.Process(echoInR[i] * 0.3 + yl * sc.echoFeedback, Svf::kLow);
                pos = (pos + 1) % delay;
                if (pass == 1) echoL[i] = yl, echoR[i] = yr;
            }
    }
    // The echoes join the reverb's input, so this has to run after the echo stage and before the
    // reverbs.
    for (long i = 0; i < loop; ++i) revIn[i] += (echoL[i] + echoR[i]) * 0.25;
    std::vector<double> revL, revR;
    // The two reverbs differ in the last argument alone, which keeps their outputs from being the
    // same signal on both sides.
    Reverb rl(kRateD, sc.reverbSize, 0.4, 0), rr(kRateD, sc.reverbSize, 0.4, 23);
    Circular(revIn, revL, [&](double x) { return rl.Process(x); });
    Circular(revIn, revR, [&](double x) { return rr.Process(x); });

    std::vector<double> mixL(loop), mixR(loop);
    for (long i = 0; i < loop; ++i) {
        mixL[i] = dryL[i] + echoL[i] + sc.reverbMix * revL[i];
        mixR[i] = dryR[i] + echoR[i] + sc.reverbMix * revR[i];
    }
    // DC blocking, circular like everything else.
    for (auto* ch : {&mixL, &mixR}) {
        std::vector<double> out;
        double px = 0, py = 0;
        const double r = 1.0 - 2 * kPi * 15.0 / kRateD;
        Circular(*ch, out, [&](double x) {
            // A high-pass at about 15 Hz: a constant input cancels in x - px, and what is left in
            // `py` decays by `r` at each sample.
            const double y = x - px + r * py;
            px = x, py = y;
            return y;
        });
        *ch = std::move(out);
    }
    // Loudness: the score's RMS, with at most 6 dB of peaks held under the
    // ceiling by the limiter (circular, like the rest of the mix).
    double sum = 0, peak = 0;
    for (long i = 0; i < loop; ++i) {
        sum += mixL[i] * mixL[i] + mixR[i] * mixR[i];
        peak = std::max({peak, std::abs(mixL[i]), std::abs(mixR[i])});
    }
    const double rms = std::sqrt(sum / (2.0 * loop));
    // Also guards the divisions by `rms` and `peak` below.
    if (rms <= 0) throw ScoreError("the tune is silent");
    const double ceiling = 0.8;  // -1.9 dBFS: room for the encoder's overshoot
    // The smaller gain wins: the one that reaches the wanted loudness, or the one that puts the
    // peak at twice the ceiling. At -17 dB with RMS 0.05 and peak 0.4 these are about 2.8 and 4,
    // so 2.8 is used and the limiter brings the peak of 1.13 down to 0.8.
    const double g = std::min(DbToGain(sc.loudnessDb) / rms, ceiling * 2.0 / peak);
    for (long i = 0; i < loop; ++i) mixL[i] *= g, mixR[i] *= g;
    LimitPeaks({&mixL, &mixR}, ceiling, kRate, true);
    Planar out(2, std::vector<float>(loop));
    for (long i = 0; i < loop; ++i) out[0][i] = float(mixL[i]), out[1][i] = float(mixR[i]);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const bool levels = argc == 3 && std::string(argv[1]) == "--levels";
    // Steps past the switch so that argv[1] names the score in both modes; argc is then 2 for a
    // levels run.
    if (levels) ++argv, --argc;
    if (argc != 3 && !(levels && argc == 2)) {
        std::fprintf(stderr, "usage: musicgen IN.score OUT.ogg | musicgen --levels IN.score\n");
        return 2;
    }
    std::ifstream file(argv[1]);
    if (!file) {
        std::fprintf(stderr, "musicgen: cannot read %s\n", argv[1]);
        return 1;
    }
    // Parser and renderer report trouble by throwing, so every such failure ends in the one
    // handler below with status 1. The output is written after rendering has succeeded, so a
    // faulty score does not touch an existing file.
    try {
        ScoreParser parser;
        const Score score = parser.Parse(file);
        if (levels) {
            PrintLevels(score);
            return 0;
        }
        const Planar pcm = RenderScore(score);
        if (!WriteOggVorbis(argv[2], pcm, 0.4f, score.title)) {
            std::fprintf(stderr, "musicgen: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
