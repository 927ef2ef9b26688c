/*
 * Decodes a sound, prints its level figures and paints one RGB picture of it in three stacked
 * bands: waveform, spectrogram and loop seam. Peak, RMS and seam step are taken over the separate
 * channels, while the picture and the gated and momentary figures use a mono average. One
 * transform per picture column feeds both the spectrogram pixels and the octave sums printed after
 * it. The image is filled in memory and handed to the PNG writer row by row at the end.
 */
#include "soundview.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

#include "dsp.h"
#include "oggwrite.h"
#include "pngwrite.h"

namespace soundgen {
namespace {

constexpr int kWidth = 1000;
constexpr int kWaveH = 160, kSpecH = 240, kSeamH = 120;
constexpr int kHeight = kWaveH + kSpecH + kSeamH;

struct Image {
    std::vector<unsigned char> px = std::vector<unsigned char>(kWidth * kHeight * 3, 0);
    // Points outside the picture are dropped, so the drawing loops need no clipping of their own.
    void Put(int x, int y, int r, int g, int b) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        unsigned char* p = &px[(y * kWidth + x) * 3];
        p[0] = r, p[1] = g, p[2] = b;
    }
};

// In-place radix-2 transform; the length must be a power of two, and the result is not scaled.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the input into bit-reversed order: j counts with its bits mirrored, so for n = 8, i =
    // 1, 2, 3 gives j = 4, 2, 6. Swapping only when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double ang = -2 * kPi / double(len);
        const std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (size_t j = 0; j < len / 2; ++j) {
                auto u = a[i + j], v = a[i + j + len / 2] * w;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

// Dark blue through red to yellow-white for -90..0 dB.
void HeatColour(double db, int& r, int& g, int& b) {
    double u = std::clamp((db + 90.0) / 90.0, 0.0, 1.0);
    r = int(255 * std::clamp(u * 2.0, 0.0, 1.0));
    g = int(255 * std::clamp(u * 2.0 - 0.8, 0.0, 1.0));
    // Blue peaks at u = 0.4, is gone by 0.8 and returns above about 0.93, which turns the loudest
    // yellow towards white.
    b = int(255 *
            std::clamp(u < 0.4 ? u * 2.0 : 1.6 - u * 2.0 + 0.8 * std::max(0.0, u - 0.9) * 10, 0.0, 1.0));
}

}  // namespace

bool ViewSound(const std::string& oggPath, const std::string& pngPath) {
    Planar ch;
    int rate = 0;
    if (!ReadOggVorbis(oggPath, ch, rate) || ch.empty() || ch[0].empty()) {
        std::fprintf(stderr, "cannot decode %s\n", oggPath.c_str());
        return false;
    }
    const long n = long(ch[0].size());
    std::vector<float> mono(n);
    for (long i = 0; i < n; ++i) {
        double s = 0;
        for (auto& c : ch) s += c[i];
        // Channels in opposite phase cancel in this average, so peak and RMS below read the
        // channels themselves.
        mono[i] = float(s / ch.size());
    }
    double peak = 0, sum = 0;
    for (auto& c : ch)
        for (float v : c) peak = std::max(peak, double(std::abs(v))), sum += double(v) * v;
    const double rms = std::sqrt(sum / (double(n) * ch.size()));
    double seam = 0, typical = 0;
    for (auto& c : ch) {
        // The jump a loop makes from the last sample to the first, for the worst channel; the mean
        // step between neighbours gives it a scale.
        seam = std::max(seam, double(std::abs(c[0] - c[n - 1])));
        for (long i = 1; i < n; ++i) typical += std::abs(c[i] - c[i - 1]);
    }
    typical /= double(n) * ch.size();
    std::printf(
        "%s: %ld frames (%.3f s), %zu ch, %d Hz, peak %.2f dBFS, RMS %.2f dBFS, gated RMS %.2f dBFS, "
        "momentary %.2f dBFS, seam step %.4f (mean step %.4f)\n",
        oggPath.c_str(), n, double(n) / rate, ch.size(), rate, GainToDb(peak), GainToDb(rms),
        GainToDb(GatedRms(mono, rate)), GainToDb(MomentaryRms(mono, rate)), seam, typical);

    Image img;
    // Waveform: min/max per column, with the -1 dBFS lines.
    for (int x = 0; x < kWidth; ++x) {
        // With 44100 samples, column 0 covers samples 0 to 43. At least one sample is taken, so a
        // sound shorter than the picture is wide still fills each column.
        const long a = long(double(x) * n / kWidth), b = std::max(a + 1, long(double(x + 1) * n / kWidth));
        float lo = 1, hi = -1;
        for (long i = a; i < b && i < n; ++i) lo = std::min(lo, mono[i]), hi = std::max(hi, mono[i]);
        const int y0 = int((1 - hi) * 0.5 * (kWaveH - 1)), y1 = int((1 - lo) * 0.5 * (kWaveH - 1));
        for (int y = y0; y <= y1; ++y) img.Put(x, y, 120, 220, 120);
        img.Put(x, kWaveH / 2, 60, 60, 60);
        img.Put(x, int((1 - 0.891) * 0.5 * (kWaveH - 1)), 200, 60, 60);
        img.Put(x, int((1 + 0.891) * 0.5 * (kWaveH - 1)), 200, 60, 60);
    }
    // Spectrogram: 2048-point FFT per column, 30 Hz .. 20 kHz on a log axis.
    const int nfft = 2048;
    double bands[10] = {};
    std::vector<std::complex<double>> buf(nfft);
    for (int x = 0; x < kWidth; ++x) {
        const long centre = long((x + 0.5) * n / kWidth);
        for (int i = 0; i < nfft; ++i) {
            const long k = centre - nfft / 2 + i;
            const double w = 0.5 - 0.5 * std::cos(2 * kPi * i / nfft);
            buf[i] = (k >= 0 && k < n) ? mono[k] * w : 0.0;
        }
        Fft(buf);
        for (int bin = 1; bin < nfft / 2; ++bin) {
            const double f = double(bin) * rate / nfft;
            // 440 Hz gives log2(20) = 4.3, so band 4, which spans 352 to 704 Hz.
            const int band = int(std::floor(std::log2(f / 22.0)));  // octaves from 22 Hz up
            if (band >= 0 && band < 10) bands[band] += std::norm(buf[bin]);
        }
        for (int y = 0; y < kSpecH; ++y) {
            const double f = 30.0 * std::pow(20000.0 / 30.0, double(kSpecH - 1 - y) / (kSpecH - 1));
            // At low sample rates the upper rows lie above half the rate; the clamp makes them
            // repeat the last bin.
            const int bin = std::clamp(int(f * nfft / rate), 1, nfft / 2 - 1);
            // The Hann window halves a sine's peak of nfft / 2, so dividing by nfft / 4 puts a
            // full-scale sine at about 0 dB.
            const double mag = std::abs(buf[bin]) / (nfft / 4.0);
            int r, g, b;
            HeatColour(GainToDb(mag), r, g, b);
            img.Put(x, kWaveH + y, r, g, b);
        }
    }
    // The balance of the spectrum: energy per octave (31 Hz .. 16 kHz), in dB
    // against the loudest.
    const double top = *std::max_element(bands, bands + 10);
    std::printf("  octaves 31..16k:");
    // The bands hold power, hence the root before the conversion to dB; the floor avoids dividing
    // by zero on silence.
    for (double b : bands) std::printf(" %5.1f", GainToDb(std::sqrt(b / std::max(top, 1e-30))));
    std::printf("\n");
    // The seam: the last 5 ms, a marker, then the first 5 ms.
    const long span = std::min<long>(n, rate / 200);
    for (int x = 0; x < kWidth; ++x) {
        // At 44100 Hz span is 220 and i runs from 0 to 439: column 499 still shows the end of the
        // sound, column 500 its first sample.
        const long i = long(double(x) / kWidth * 2 * span);
        const float v = i < span ? mono[n - span + i] : mono[i - span];
        const int y = kWaveH + kSpecH + int((1 - v) * 0.5 * (kSeamH - 1));
        img.Put(x, kWaveH + kSpecH + kSeamH / 2, 60, 60, 60);
        img.Put(x, y, 255, 255, 255);
    }
    for (int y = kWaveH + kSpecH; y < kHeight; ++y) img.Put(kWidth / 2, y, 255, 60, 60);
    return toolkit::WriteRgbPng(pngPath, kWidth, kHeight, [&img](int y, uint8_t* row) {
        std::copy_n(&img.px[size_t(y) * kWidth * 3], kWidth * 3, row);
    });
}

}  // namespace soundgen
