// PNG reading for the content tools and the content tests: any PNG as 8-bit
// RGBA (palette, grey, low and 16-bit depths expanded; opaque alpha added
// where the file has none).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace toolkit {

struct RgbaPixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // R, G, B, A per pixel, rows top to bottom
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

// False, with `out` empty, when the file is missing or not a whole PNG, or
// claims a side over 16384 or more than 2^26 pixels.
bool ReadRgbaPng(const std::string& path, RgbaPixels& out);

}  // namespace toolkit
