// Ogg Vorbis encoding for the sound tools and for the tests that need sound
// files of their own. The stream serial is fixed, so the same samples always
// give the same bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace toolkit {

// Planar audio: one vector of samples (-1..1) per channel, all of one length.
using Planar = std::vector<std::vector<float>>;

// One comment of the stream, such as TITLE=...
struct VorbisTag {
    std::string name, value;
};

// Takes the next bytes of the stream (page headers and bodies in order);
// false stops the encoding.
using OggSink = std::function<bool(const uint8_t* data, size_t size)>;

// Encodes the channels at `rate` with the given VBR quality. False when the
// channels are missing or of unequal lengths, the encoder refuses the format,
// or the sink fails.
bool EncodeOggVorbis(const Planar& channels, int rate, float quality, const std::vector<VorbisTag>& tags,
                     const OggSink& sink);

// The same into memory; empty on failure.
std::vector<uint8_t> EncodeOggVorbis(const Planar& channels, int rate, float quality,
                                     const std::vector<VorbisTag>& tags = {});

}  // namespace toolkit
