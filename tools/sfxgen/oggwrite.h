// Ogg Vorbis files of the sound generators, written through the tools' one
// encoder.
#pragma once
#include <string>
#include <vector>

#include "oggencode.h"

namespace soundgen {

constexpr int kRate = 44100;

// Planar audio: one vector of samples per channel, all of the same length.
using Planar = toolkit::Planar;

// Encodes the channels as Ogg Vorbis at kRate with a fixed stream serial, so the
// same samples always give the same bytes. Writes to a temporary file renamed
// over `path`. Returns false (and leaves no partial file) on failure.
bool WriteOggVorbis(const std::string& path, const Planar& channels, float quality, const std::string& title);

// Decodes a whole Ogg Vorbis file; false when it cannot be read.
bool ReadOggVorbis(const std::string& path, Planar& channels, int& rate);

}  // namespace soundgen
