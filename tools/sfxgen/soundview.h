// A picture of a sound, for checking by eye what cannot be heard here.
#pragma once
#include <string>

namespace soundgen {

// Decodes an Ogg Vorbis file and writes a PNG: the waveform, a spectrogram
// (logarithmic frequency axis) and, side by side, the last and the first
// 5 ms, so that the seam of a looping tune shows. Prints the figures
// (length, peak, RMS, seam step) to standard output.
bool ViewSound(const std::string& oggPath, const std::string& pngPath);

}  // namespace soundgen
