// Small signal-processing pieces shared by the effect and music synthesisers.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr double kPi = 3.14159265358979323846;

// Deterministic random numbers (xorshift64*): the same seed gives the same sound.
class Rng {
  public:
    explicit Rng(uint64_t seed = 1) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (s_ == 0) s_ = 1;
    }
    uint64_t Next() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 0x2545F4914F6CDD1Dull;
    }
    double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0,1)
    double Bipolar() { return Uniform() * 2.0 - 1.0; }                              // [-1,1)

  private:
    uint64_t s_;
};

// Pink-ish noise from white noise (Paul Kellet's economical filter).
class PinkFilter {
  public:
    double Process(double w) {
        b0_ = 0.99765 * b0_ + w * 0.0990460;
        b1_ = 0.96300 * b1_ + w * 0.2965164;
        b2_ = 0.57000 * b2_ + w * 1.0526913;
        return (b0_ + b1_ + b2_ + w * 0.1848) * 0.25;
    }

  private:
    double b0_ = 0, b1_ = 0, b2_ = 0;
};

// State-variable filter (topology-preserving form): stable under fast sweeps.
class Svf {
  public:
    enum Mode { kLow, kHigh, kBand };
    void Set(double cutoff, double q, double rate) {
        cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
        g_ = std::tan(kPi * cutoff / rate);
        k_ = 1.0 / std::max(q, 0.05);
        a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    }
    double Process(double x, Mode mode) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + g_ * a1_ * v3;
        const double v2 = ic2_ + g_ * v1;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (mode) {
            case kLow: return v2;
            case kBand: return v1;
            default: return x - k_ * v1 - v2;
        }
    }

  private:
    double g_ = 0.1, k_ = 1.4, a1_ = 1.0, ic1_ = 0, ic2_ = 0;
};

// Band-limited step correction for saw and square oscillators.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

enum class Wave { kSine, kTriangle, kSaw, kSquare };

// One oscillator step: `phase` in [0,1), `dt` the phase increment.
inline double Oscillate(Wave w, double phase, double dt, double duty = 0.5) {
    switch (w) {
        case Wave::kSine: return std::sin(2.0 * kPi * phase);
        case Wave::kTriangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Wave::kSaw: return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        case Wave::kSquare: {
            double v = phase < duty ? 1.0 : -1.0;
            v += PolyBlep(phase, dt);
            double p2 = phase - duty;
            if (p2 < 0) p2 += 1.0;
            v -= PolyBlep(p2, dt);
            return v;
        }
    }
    return 0.0;
}

// A small Schroeder/Freeverb-style reverb: the damp echo of a stone hall.
class Reverb {
  public:
    // `spread` lengthens every delay line a little, to decorrelate a second
    // channel's reverb from the first.
    Reverb(double rate, double size, double damp, int spread = 0) {
        static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int kAllpass[] = {556, 441, 341, 225};
        const double scale = rate / 44100.0 * (0.6 + 0.8 * size);
        for (int c : kCombs) combs_.push_back(Line(int((c + spread) * scale)));
        for (int a : kAllpass) allpasses_.push_back(Line(int((a + spread) * scale)));
        feedback_ = 0.70 + 0.28 * std::clamp(size, 0.0, 1.0);
        damp_ = std::clamp(damp, 0.0, 0.95);
    }
    double Process(double x) {
        double out = 0;
        for (auto& c : combs_) {
            double y = c.buf[c.pos];
            c.store = y * (1.0 - damp_) + c.store * damp_;
            c.buf[c.pos] = x * 0.015 + c.store * feedback_;
            if (++c.pos >= int(c.buf.size())) c.pos = 0;
            out += y;
        }
        for (auto& a : allpasses_) {
            double b = a.buf[a.pos];
            a.buf[a.pos] = out + b * 0.5;
            out = b - out;
            if (++a.pos >= int(a.buf.size())) a.pos = 0;
        }
        return out;
    }

  private:
    struct Line {
        explicit Line(int n) : buf(std::max(n, 1), 0.0) {}
        std::vector<double> buf;
        int pos = 0;
        double store = 0;
    };
    std::vector<Line> combs_, allpasses_;
    double feedback_, damp_;
};

// A look-ahead peak limiter: wherever a sample would pass `ceiling`, the gain
// ramps down over the 2 ms before it and recovers over `recovery` seconds, so
// peaks are held without the distortion of clipping. With `circular` the
// recovery carries over from the end of the buffer onto its start (for loops).
inline void LimitPeaks(std::vector<std::vector<double>*> chans, double ceiling, int rate, bool circular,
                       double recovery = 0.06) {
    if (chans.empty()) return;
    const long n = long(chans[0]->size());
    if (n == 0) return;
    const long w = std::max(1, rate / 500);
    std::vector<double> gain(n, 1.0);
    for (long i = 0; i < n; ++i) {
        double peak = 0;
        for (auto* c : chans) peak = std::max(peak, std::abs((*c)[i]));
        if (peak <= ceiling) continue;
        const double need = ceiling / peak;
        for (long d = -w; d <= w; ++d) {
            long j = i + d;
            if (circular)
                j = ((j % n) + n) % n;
            else if (j < 0 || j >= n)
                continue;
            const double ramp = 1.0 - (1.0 - need) * (1.0 - double(std::abs(d)) / (w + 1));
            gain[j] = std::min(gain[j], ramp);
        }
    }
    // Recovery: the gain may fall at once (the ramp above already eased it)
    // but rises back only slowly.
    const double rel = 1.0 - std::exp(-1.0 / (recovery * rate));
    double g = 1.0;
    for (int pass = 0; pass < (circular ? 2 : 1); ++pass)
        for (long i = 0; i < n; ++i) {
            g = std::min(gain[i], g + (1.0 - g) * rel);
            if (pass == (circular ? 1 : 0)) gain[i] = g;
        }
    for (auto* c : chans)
        for (long i = 0; i < n; ++i) (*c)[i] = std::clamp((*c)[i] * gain[i], -ceiling, ceiling);
}

// Loudness of a short sound as the ear takes it in: the RMS of its loudest
// 150 ms (a shorter sound counts as padded with silence, since a click sounds
// quieter than a held tone of the same level).
inline double MomentaryRms(const std::vector<float>& x, int rate) {
    const size_t win = size_t(rate) * 15 / 100, hop = size_t(rate) / 100;
    double best = 0;
    for (size_t start = 0; start == 0 || start + win <= x.size() + hop; start += hop) {
        double s = 0;
        for (size_t i = start; i < std::min(x.size(), start + win); ++i) s += double(x[i]) * x[i];
        best = std::max(best, s / double(win));
        if (start + win >= x.size()) break;
    }
    return std::sqrt(best);
}

inline double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
inline double GainToDb(double g) {
    return g > 1e-12 ? 20.0 * std::log10(g) : -240.0;
}

// Loudness of a sound as its RMS over the 10 ms windows no more than 30 dB
// below the loudest one, so silence around a short effect does not count.
inline double GatedRms(const std::vector<float>& x, int rate) {
    const int win = std::max(1, rate / 100);
    std::vector<double> ms;
    for (size_t i = 0; i < x.size(); i += win) {
        double s = 0;
        size_t n = std::min(x.size(), i + win) - i;
        for (size_t j = i; j < i + n; ++j) s += double(x[j]) * x[j];
        ms.push_back(s / double(n));
    }
    if (ms.empty()) return 0;
    const double top = *std::max_element(ms.begin(), ms.end());
    double sum = 0;
    int count = 0;
    for (double m : ms)
        if (m >= top * 1e-3) {
            sum += m;
            ++count;
        }
    return count ? std::sqrt(sum / count) : 0;
}

}  // namespace soundgen
