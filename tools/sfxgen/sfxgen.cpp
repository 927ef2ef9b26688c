// sfxgen: renders one sound effect from its description in content/sfx/ into
// Ogg Vorbis. Usage: sfxgen IN.sfx OUT.ogg   |   sfxgen --view IN.ogg OUT.png
//
// An effect is a few layers mixed together. Each layer is a source (an
// oscillator, noise, random clicks or a set of decaying partials) shaped by an
// envelope, pitch and filter curves, and optionally repeated. The mix is
// cleaned of DC, given a little room echo if asked, trimmed and brought to the
// common loudness of every effect.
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
#include "soundview.h"
#include "textscan.h"

using namespace soundgen;
using toolkit::StripComment;

namespace {

// Loudness every effect is brought to, and the ceiling of its peaks. The game
// plays effects at a third of the music's volume, so they are made hot.
constexpr double kTargetRmsDb = -12.0;  // the loudest 150 ms
constexpr double kPeakCeiling = 0.79;   // -2 dBFS: the encoder overshoots a little

// Thrown for faults in the description and by Render for a silent effect. main catches this type,
// prints the message after the input's name and exits with 1.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A value over time: points (time, value) joined linearly, or exponentially
// for frequencies. "400 > 900 @ 0.1 > 300 @ 0.4" starts at 400, reaches 900
// at 0.1 s and 300 at 0.4 s (times from the start of the layer).
struct Curve {
    // Times must not decrease, since At takes the first point later than `t` as the end of its
    // segment. ParseCurve ensures this and puts the first point at time 0.
    std::vector<std::pair<double, double>> pts;
    bool exponential = false;
    bool Empty() const { return pts.empty(); }
    // Before the first point and after the last the curve holds their values, and an empty curve
    // gives 0. For "400 > 900 @ 0.1" at 0.05 s the linear result is 650 and the exponential one
    // 400 * 2.25^0.5 = 600. Two points at 0.1 s make a step: from 0.1 s on the later value counts.
    double At(double t) const {
        if (pts.empty()) return 0;
        if (t <= pts.front().first) return pts.front().second;
        for (size_t i = 1; i < pts.size(); ++i) {
            if (t < pts[i].first) {
                const auto [t0, v0] = pts[i - 1];
                const auto [t1, v1] = pts[i];
                const double u = (t - t0) / std::max(t1 - t0, 1e-9);
                // A ratio needs both ends above zero; otherwise the segment falls back to a
                // straight line.
                if (exponential && v0 > 0 && v1 > 0) return v0 * std::pow(v1 / v0, u);
                return v0 + (v1 - v0) * u;
            }
        }
        return pts.back().second;
    }
};

// The first four are drawn by Oscillate; each of the others has its own branch in RenderLayer.
enum class Source { kSine, kTriangle, kSaw, kSquare, kNoise, kPink, kBrown, kDust, kPulse, kModal };

// The settings of one layer, with defaults that make an unfiltered 440 Hz sine. An empty curve
// means its stage is left out: no filter, no extra amplitude shape. For `freq` and `density`
// RenderLayer puts 440 Hz and 100 clicks per second in place of an empty curve.
struct Layer {
    Source source = Source::kSine;
    double start = 0;
    double duty = 0.5;
    Curve freq;     // Hz
    Curve amp;      // extra amplitude shape (linear)
    Curve fmIndex;  // phase-modulation depth, radians
    // The modulator runs at this multiple of the layer's current frequency; 0 turns phase
    // modulation off.
    double fmRatio = 0;
    Curve density;  // clicks per second for dust
    Curve lowpass, highpass, bandpass;
    // Shared by all three filters of the layer.
    double q = 0.707;
    double attack = 0.002, hold = 0, decay = 0.3;  // decay: time to fall 60 dB
    bool linearDecay = false;
    double vibRate = 0, vibDepth = 0;  // Hz, semitones
    double tremRate = 0, tremDepth = 0;
    double drive = 0;
    double gain = 1;
    int unison = 1;
    // The outermost voices lie this many cents below and above the pitch, so the full width is
    // twice the value.
    double unisonCents = 0;
    // Matched by index. Where `partialDecay` or `partialGain` is shorter than `ratios`, the
    // layer's `decay` and a level of 1/(k+1) fill in.
    std::vector<double> ratios, partialDecay, partialGain;
    int repeat = 1;
    // Pitch and gain are factors applied once more on each repeat: with a pitch of 0.9 the third
    // pass sounds at 0.81.
    double repeatInterval = 0, repeatPitch = 1, repeatGain = 1, jitter = 0;
    uint64_t seed = 1;
};

struct Effect {
    double length = 0.5;
    double roomMix = 0, roomSize = 0.4;
    std::vector<Layer> layers;
};

// Reads the rest of the line. "400 > 900 @ 0.1" becomes the points (0, 400) and (0.1, 900). Equal
// times are allowed and make a step.
Curve ParseCurve(std::istringstream& in, bool exponential) {
    Curve c;
    c.exponential = exponential;
    std::string tok;
    double value = 0;
    if (!(in >> value)) throw ParseError("curve needs a value");
    c.pts.push_back({0.0, value});
    while (in >> tok) {
        if (tok == "#") break;
        if (tok != ">") throw ParseError("curve: expected '>' but got '" + tok + "'");
        std::string at;
        double t = 0;
        if (!(in >> value >> at >> t) || at != "@") throw ParseError("curve: expected 'VALUE @ TIME'");
        if (t < c.pts.back().first) throw ParseError("curve: times must not go back");
        c.pts.push_back({t, value});
    }
    return c;
}

// Reading stops at the first word that is not a number, without an error; an empty list is
// possible.
std::vector<double> ParseList(std::istringstream& in) {
    std::vector<double> v;
    double d;
    while (in >> d) v.push_back(d);
    return v;
}

Source ParseSource(const std::string& s) {
    static const std::map<std::string, Source> kNames = {
        {"sine", Source::kSine},     {"triangle", Source::kTriangle}, {"saw", Source::kSaw},
        {"square", Source::kSquare}, {"noise", Source::kNoise},       {"pink", Source::kPink},
        {"brown", Source::kBrown},   {"dust", Source::kDust},         {"pulse", Source::kPulse},
        {"modal", Source::kModal}};
    auto it = kNames.find(s);
    if (it == kNames.end()) throw ParseError("unknown wave '" + s + "'");
    return it->second;
}

// `layer` is the parser's state: while it is null, lines set the whole effect, otherwise the open
// layer. "layer" opens a new one even without an "end" before it. Ranges are checked after the
// last line, so those errors carry no line number.
Effect ParseEffect(std::istream& file) {
    Effect fx;
    Layer* layer = nullptr;
    std::string line;
    int lineNo = 0;
    while (std::getline(file, line)) {
        ++lineNo;
        StripComment(line);
        std::istringstream in(line);
        std::string key;
        if (!(in >> key)) continue;
        try {
            auto num = [&]() {
                double d;
                if (!(in >> d)) throw ParseError("'" + key + "' needs a number");
                return d;
            };
            if (key == "layer") {
                fx.layers.emplace_back();
                // Adding a layer may move the vector's contents, so the pointer is taken afresh
                // after each emplace_back and is good only until the next.
                layer = &fx.layers.back();
                // Default seeds differ from layer to layer (7919, 15838 and so on), so two noise
                // layers do not produce the same samples. A "seed" line replaces the value.
                layer->seed = fx.layers.size() * 7919;
                continue;
            }
            if (key == "end") {
                layer = nullptr;
                continue;
            }
            if (!layer) {
                if (key == "length")
                    fx.length = num();
                else if (key == "room") {
                    fx.roomMix = num();
                    fx.roomSize = num();
                } else
                    throw ParseError("unknown setting '" + key + "'");
                continue;
            }
            Layer& l = *layer;
            if (key == "wave") {
                std::string s;
                in >> s;
                l.source = ParseSource(s);
            } else if (key == "start")
                l.start = num();
            else if (key == "duty")
                l.duty = num();
            else if (key == "freq")
                l.freq = ParseCurve(in, true);
            else if (key == "amp")
                l.amp = ParseCurve(in, false);
            else if (key == "fm") {
                l.fmRatio = num();
                l.fmIndex = ParseCurve(in, false);
            } else if (key == "density")
                l.density = ParseCurve(in, false);
            else if (key == "lowpass")
                l.lowpass = ParseCurve(in, true);
            else if (key == "highpass")
                l.highpass = ParseCurve(in, true);
            else if (key == "bandpass")
                l.bandpass = ParseCurve(in, true);
            else if (key == "q")
                l.q = num();
            else if (key == "env") {
                l.attack = num();
                l.hold = num();
                l.decay = num();
                std::string shape;
                // The shape word is optional, and a word other than "linear" selects the
                // exponential fall.
                if (in >> shape) l.linearDecay = (shape == "linear");
            } else if (key == "vibrato") {
                l.vibRate = num();
                l.vibDepth = num();
            } else if (key == "tremolo") {
                l.tremRate = num();
                l.tremDepth = num();
            } else if (key == "drive")
                l.drive = num();
            else if (key == "gain")
                l.gain = num();
            else if (key == "unison") {
                l.unison = std::clamp(int(num()), 1, 16);
                l.unisonCents = num();
            } else if (key == "partials")
                l.ratios = ParseList(in);
            else if (key == "decays")
                l.partialDecay = ParseList(in);
            else if (key == "levels")
                l.partialGain = ParseList(in);
            else if (key == "repeat") {
                l.repeat = std::clamp(int(num()), 1, 1000);
                l.repeatInterval = num();
                double d;
                // The last three values are optional but positional: "repeat 4 0.1 0.9 0.8" sets
                // pitch and gain and leaves jitter at 0. Once one read fails the stream stays
                // failed, so the following ones keep their defaults as well.
                if (in >> d) l.repeatPitch = d;
                if (in >> d) l.repeatGain = d;
                if (in >> d) l.jitter = d;
            } else if (key == "seed")
                l.seed = uint64_t(num());
            else
                throw ParseError("unknown layer setting '" + key + "'");
        } catch (const ParseError& e) {
            // Errors from the helpers know nothing of the file, so the line number is put in front
            // here.
            throw ParseError("line " + std::to_string(lineNo) + ": " + e.what());
        }
    }
    if (fx.layers.empty()) throw ParseError("no layer");
    // These limits bound the rendering time and the sample offsets. The tests are written as "not
    // inside the range", so a NaN fails them too.
    for (const Layer& l : fx.layers) {
        for (double v : {l.start, l.attack, l.hold, l.decay, l.repeatInterval})
            if (!(v >= 0 && v <= 10)) throw ParseError("times must lie in [0, 10] s");
        if (!l.freq.Empty())
            for (auto& [t, f] : l.freq.pts)
                if (!(f > 0 && f < 100000)) throw ParseError("frequencies must be positive");
    }
    if (!(fx.roomMix >= 0 && fx.roomMix <= 1 && fx.roomSize >= 0 && fx.roomSize <= 1))
        throw ParseError("room out of range");
    if (fx.length <= 0 || fx.length > 10) throw ParseError("length must be in (0, 10] s");
    return fx;
}

// Rises in a straight line to 1, holds, then falls. With attack 0.002, no hold and decay 0.3, the
// level at 0.152 s is exp(-3.454), about 0.032 or -30 dB. A zero attack skips its branch, so
// nothing is divided by 0.
double Envelope(const Layer& l, double t) {
    if (t < 0) return 0;
    if (t < l.attack) return t / l.attack;
    t -= l.attack;
    if (t < l.hold) return 1;
    t -= l.hold;
    if (l.linearDecay) return std::max(0.0, 1.0 - t / std::max(l.decay, 1e-6));
    return std::exp(-6.9078 * t / std::max(l.decay, 1e-6));  // -60 dB after `decay`
}

// Renders one pass of a layer into `out`, starting at sample `offset`.
void RenderLayer(const Layer& l, std::vector<double>& out, long offset, double pitchMul, double gainMul,
                 Rng& rng) {
    // The pass is added to what `out` already holds, which is how layers and repeats mix. Filters,
    // phases and noise state are local, so each pass starts fresh; only `rng` carries over from
    // one to the next.
    const double rate = kRate;
    // The envelope alone sets how long a pass lasts: 0.002 + 0 + 0.3 s gives 13319 samples.
    // Partials with a longer decay of their own are cut off there too.
    const double endTime = l.attack + l.hold + l.decay;
    const long n = long(endTime * rate) + 1;
    Svf lp, hp, bp;
    PinkFilter pink;
    double brown = 0;
    // One phase, in cycles, for each unison voice or partial, whichever are more.
    std::vector<double> phases(std::max<size_t>(l.unison, l.ratios.size()) + 1, 0.0);
    // Partials start at scattered phases, so they do not all peak together.
    for (auto& p : phases) p = l.source == Source::kSine ? 0.0 : rng.Uniform();
    double fmPhase = 0;
    for (long i = 0; i < n; ++i) {
        const long at = offset + i;
        if (at < 0) continue;
        // What would run past the end of the mix is dropped.
        if (at >= long(out.size())) break;
        const double t = i / rate;
        // `t` counts from the start of this pass, so each repeat runs through its curves from the
        // beginning.
        double f = (l.freq.Empty() ? 440.0 : l.freq.At(t)) * pitchMul;
        // The depth is the swing to either side: 1 semitone moves 440 Hz up to about 466 Hz and
        // down to about 415 Hz.
        if (l.vibDepth != 0) f *= std::pow(2.0, l.vibDepth / 12.0 * std::sin(2 * kPi * l.vibRate * t));
        double x = 0;
        switch (l.source) {
            case Source::kNoise: x = rng.Bipolar(); break;
            case Source::kPink: x = pink.Process(rng.Bipolar()) * 2.5; break;
            case Source::kBrown:
                // Summing white noise favours low frequencies; the factor just below 1 pulls the
                // sum back towards zero so that it cannot wander off.
                brown = (brown + rng.Bipolar() * 0.06) * 0.996;
                x = brown * 3.0;
                break;
            case Source::kDust: {
                const double d = l.density.Empty() ? 100.0 : l.density.At(t);
                // The density becomes a chance per sample: 100 clicks a second is 100/44100, about
                // 0.0023. A click is a single sample of either sign, 3 to 6 high, which the
                // filters then shape.
                if (rng.Uniform() < d / rate) {
                    x = (rng.Bipolar() >= 0 ? 6.0 : -6.0) * (0.5 + 0.5 * rng.Uniform());
                }
                break;
            }
            case Source::kPulse: {
                // A train of clicks at `freq` per second, a little uneven: the
                // stick and slip of a hinge or of stone on stone.
                phases[0] += f / rate;
                if (phases[0] >= 1.0) {
                    // Taking off slightly more or less than one cycle moves the next click by up
                    // to 15% of a period. The excess phase is kept, so the average rate still
                    // follows `freq`.
                    phases[0] -= 1.0 + 0.15 * rng.Bipolar();
                    x = 6.0 * (0.7 + 0.3 * rng.Uniform());
                }
                break;
            }
            case Source::kModal: {
                for (size_t k = 0; k < l.ratios.size(); ++k) {
                    const double fk = f * l.ratios[k];
                    // Partials close to half the sample rate or above it are left out, as they
                    // would fold back as false lower tones.
                    if (fk >= rate * 0.45) continue;
                    const double dk = k < l.partialDecay.size() ? l.partialDecay[k] : l.decay;
                    const double gk = k < l.partialGain.size() ? l.partialGain[k] : 1.0 / (k + 1);
                    // This decay comes on top of the layer's envelope, which still multiplies the
                    // sum further down.
                    x += gk * std::exp(-6.9078 * t / std::max(dk, 1e-4)) * std::sin(2 * kPi * phases[k]);
                    phases[k] += fk / rate;
                    if (phases[k] >= 1) phases[k] -= std::floor(phases[k]);
                }
                break;
            }
            default: {
                const Wave w = l.source == Source::kSine       ? Wave::kSine
                               : l.source == Source::kTriangle ? Wave::kTriangle
                               : l.source == Source::kSaw      ? Wave::kSaw
                                                               : Wave::kSquare;
                double pm = 0;
                if (l.fmRatio > 0) {
                    // The index is in radians but phases are in cycles, hence the division by 2
                    // pi: an index of 3.14 shifts the phase by up to half a cycle.
                    pm = l.fmIndex.At(t) * std::sin(2 * kPi * fmPhase) / (2 * kPi);
                    fmPhase += f * l.fmRatio / rate;
                    fmPhase -= std::floor(fmPhase);
                }
                for (int u = 0; u < l.unison; ++u) {
                    // Voices spread evenly from -1 to 1: three of them get -1, 0 and 1. At 10
                    // cents and 440 Hz the top voice plays about 442.5 Hz.
                    const double spread = l.unison > 1 ? (double(u) / (l.unison - 1) - 0.5) * 2.0 : 0.0;
                    const double fu = f * std::pow(2.0, spread * l.unisonCents / 1200.0);
                    const double dt = fu / rate;
                    double p = phases[u] + pm;
                    // Modulation can push the phase below 0 or past 1, and Oscillate expects it in
                    // [0,1).
                    p -= std::floor(p);
                    x += Oscillate(w, p, dt, l.duty);
                    phases[u] += dt;
                    phases[u] -= std::floor(phases[u]);
                }
                // Voices that have drifted out of step add up in power, so the square root keeps
                // the level near that of one voice.
                x /= std::sqrt(double(l.unison));
            }
        }
        if (!l.highpass.Empty()) {
            hp.Set(l.highpass.At(t), l.q, rate);
            x = hp.Process(x, Svf::kHigh);
        }
        if (!l.bandpass.Empty()) {
            // The band follows the pitch of the pass, so a repeat at another pitch keeps its
            // character; the highpass and lowpass cutoffs stay where they were written.
            bp.Set(l.bandpass.At(t) * pitchMul, l.q, rate);
            x = bp.Process(x, Svf::kBand);
        }
        if (!l.lowpass.Empty()) {
            lp.Set(l.lowpass.At(t), l.q, rate);
            x = lp.Process(x, Svf::kLow);
        }
        // The divisor maps an input of 1 back to 1, so drive adds density more than level. It acts
        // before the envelope, so the distortion does not thin out as the sound fades.
        if (l.drive > 0) x = std::tanh(x * (1.0 + l.drive)) / std::tanh(1.0 + l.drive);
        double a = Envelope(l, t) * l.gain * gainMul;
        if (!l.amp.Empty()) a *= l.amp.At(t);
        // The level swings between 1 and 1 - tremDepth, starting at 1: a depth of 0.4 dips to 0.6.
        if (l.tremDepth > 0) a *= 1.0 - l.tremDepth * 0.5 * (1.0 - std::cos(2 * kPi * l.tremRate * t));
        out[at] += x * a;
    }
}

// The order of the stages matters: the dry mix is cut at its length, the room rings on past that,
// then DC is removed, the tail trimmed and the loudness set on what is left. With a room the
// buffer gets 0.6 s more, so a 0.5 s effect takes 48510 samples before trimming.
std::vector<float> Render(const Effect& fx) {
    const long total = long((fx.length + (fx.roomMix > 0 ? 0.6 : 0.0)) * kRate);
    std::vector<double> mix(total, 0.0);
    for (const Layer& l : fx.layers) {
        // One generator serves all repeats of a layer, so each pass draws different noise while
        // the whole effect comes out the same every time.
        Rng rng(l.seed);
        double pitch = 1, gain = 1;
        for (int r = 0; r < l.repeat; ++r) {
            // One random value makes a pass late, detuned and softer together. With jitter 0.1 and
            // a draw giving -0.04, the pass starts 40 ms late at 0.98 of its pitch and 0.96 of its
            // gain.
            const double jit = l.jitter * rng.Bipolar();
            const long offset = long((l.start + r * l.repeatInterval + std::abs(jit)) * kRate);
            RenderLayer(l, mix, offset, pitch * (1.0 + jit * 0.5), gain * (1.0 - std::abs(jit)), rng);
            pitch *= l.repeatPitch;
            gain *= l.repeatGain;
        }
    }
    // The effect ends at its length: a short fade keeps the cut silent.
    const long cut = std::min(total, long(fx.length * kRate));
    // At most 10 ms, or the whole sound if that is shorter. With a cut of 0 the loop does not run,
    // so there is no division by zero.
    const long fade = std::min<long>(cut, kRate / 100);
    for (long i = cut - fade; i < cut; ++i) mix[i] *= double(cut - i) / fade;
    // Past the cut the reverb is fed silence, so only its echoes fill the extra time.
    for (long i = cut; i < total; ++i) mix[i] = 0;
    if (fx.roomMix > 0) {
        Reverb rev(kRate, fx.roomSize, 0.45);
        for (long i = 0; i < total; ++i) mix[i] += fx.roomMix * rev.Process(mix[i]);
    }
    // Remove DC and rumble below hearing, which only costs headroom.
    double prevX = 0, prevY = 0;
    // The feedback factor, about 0.9964, puts the corner of this one-pole high-pass near 25 Hz.
    const double r = 1.0 - 2 * kPi * 25.0 / kRate;
    for (long i = 0; i < total; ++i) {
        const double y = mix[i] - prevX + r * prevY;
        prevX = mix[i];
        prevY = y;
        mix[i] = y;
    }
    // Trim the silent tail (below -60 dB of the peak), ending with a short fade.
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    // This also catches a length so short that the mix has no samples, before `total - 1` is used
    // as an index and before the division by the peak.
    if (peak <= 0) throw ParseError("the effect is silent");
    long last = total - 1;
    while (last > 0 && std::abs(mix[last]) < peak * 1e-3) --last;
    // 5 ms are kept after the last sample above the threshold, so the closing fade falls on sound
    // that is already very quiet.
    const long len = std::min(total, last + kRate / 200);
    std::vector<float> outF(len);
    for (long i = 0; i < len; ++i) outF[i] = float(mix[i] / peak);
    const long tailFade = std::min<long>(len, kRate / 200);
    for (long i = len - tailFade; i < len; ++i) outF[i] *= float(len - i) / tailFade;
    // Bring to the common loudness; the limiter holds the sharpest
    // transients (at most 9 dB of them) under the ceiling.
    // Limiting lowers the loudness a little, so the gain is found again on
    // the limited sound a few times.
    const double target = DbToGain(kTargetRmsDb), maxGain = kPeakCeiling * 2.8;
    // The peak is 1 at this point. An RMS of 0.2 against the target of about 0.251 asks for a gain
    // of 1.26; an RMS of 0.05 would ask for 5 but is held at 2.21, so such a spiky sound stays
    // quieter than the rest.
    double g = std::min(target / std::max(MomentaryRms(outF, kRate), 1e-9), maxGain);
    std::vector<double> scaled;
    for (int round = 0; round < 4; ++round) {
        // Each round starts again from the unlimited samples, so limiting does not pile up on
        // itself.
        scaled.assign(outF.begin(), outF.end());
        for (double& v : scaled) v *= g;
        LimitPeaks({&scaled}, kPeakCeiling, kRate, false, 0.015);
        const std::vector<float> probe(scaled.begin(), scaled.end());
        const double got = MomentaryRms(probe, kRate);
        // Within 0.2 dB is close enough, and at the largest gain another round could not get
        // louder.
        if (std::abs(GainToDb(got / target)) < 0.2 || g >= maxGain) break;
        g = std::min(g * target / std::max(got, 1e-9), maxGain);
    }
    // `scaled` holds the limited samples of the last round that ran, in the same number as `outF`.
    for (long i = 0; i < len; ++i) outF[i] = float(scaled[i]);
    return outF;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--view") return ViewSound(argv[2], argv[3]) ? 0 : 1;
    if (argc != 3) {
        std::fprintf(stderr, "usage: sfxgen IN.sfx OUT.ogg | sfxgen --view IN.ogg OUT.png\n");
        return 2;
    }
    std::ifstream file(argv[1]);
    if (!file) {
        std::fprintf(stderr, "sfxgen: cannot read %s\n", argv[1]);
        return 1;
    }
    try {
        const Effect fx = ParseEffect(file);
        std::vector<float> samples = Render(fx);
        std::string title = argv[1];
        // "content/sfx/door.sfx" gives the title "door". Without a slash find_last_of returns
        // npos, and adding 1 wraps it to 0, so the whole name is kept.
        title = title.substr(title.find_last_of('/') + 1);
        if (!WriteOggVorbis(argv[2], {samples}, 0.5f, title.substr(0, title.find('.')))) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const ParseError& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
