// Ogg Vorbis files made in memory, for the tests and benchmarks that decode
// sound, through the tools' encoder (the programs link kelmoria_oggenc).
#pragma once
#include <cstdint>
#include <vector>

#include "oggencode.h"

namespace testsupport {

// Encodes interleaved float samples (-1..1) as a whole Ogg Vorbis stream;
// empty when the encoder refuses the format.
inline std::vector<uint8_t> EncodeVorbis(const std::vector<float>& samples, int channels, int rate,
                                         float quality = 0.4f) {
    if (channels <= 0) return {};
    const size_t frames = samples.size() / size_t(channels);
    toolkit::Planar planar(static_cast<size_t>(channels), std::vector<float>(frames));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) planar[size_t(c)][i] = samples[i * size_t(channels) + size_t(c)];
    return toolkit::EncodeOggVorbis(planar, rate, quality);
}

}  // namespace testsupport
