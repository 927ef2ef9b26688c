/*
 * Converts between Img and PNG files: writing packs a row of RGB bytes whenever the callback is
 * invoked, reading copies decoded pixels into a fresh Img.
 */
#include "pngio.h"

#include <stdexcept>

#include "pngread.h"
#include "pngwrite.h"

namespace picgen {

void WritePng(const std::string& path, const Img& img) {
    bool ok = toolkit::WriteRgbPng(path, img.w(), img.h(), [&img](int y, uint8_t* row) {
        for (int x = 0; x < img.w(); ++x) {
            Color c = img.Get(x, y);
            row[x * 3] = uint8_t(R(c));
            row[x * 3 + 1] = uint8_t(G(c));
            row[x * 3 + 2] = uint8_t(B(c));
        }
    });
    if (!ok) throw std::runtime_error("cannot write " + path);
}

bool ReadPng(const std::string& path, Img& img) {
    toolkit::RgbaPixels in;
    if (!toolkit::ReadRgbaPng(path, in)) return false;
    // Assigned only after decoding succeeds, so a failed read leaves the caller's image as it was.
    img = Img(in.width, in.height);
    for (int y = 0; y < img.h(); ++y)
        for (int x = 0; x < img.w(); ++x) {
            const uint8_t* p = in.At(x, y);
            Color c = Rgb(p[0], p[1], p[2]);
            // Alpha 127 is skipped, leaving the new image's initial value; 128 is stored as solid
            // colour.
            if (p[3] < 128 || c == kClear) continue;
            img.Set(x, y, c);
        }
    return true;
}

}  // namespace picgen
