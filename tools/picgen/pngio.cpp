#include "pngio.h"

#include <png.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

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
    png_image pi{};
    pi.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&pi, path.c_str())) return false;
    pi.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> buf(PNG_IMAGE_SIZE(pi));
    if (!png_image_finish_read(&pi, nullptr, buf.data(), 0, nullptr)) return false;
    img = Img(int(pi.width), int(pi.height));
    for (int y = 0; y < img.h(); ++y)
        for (int x = 0; x < img.w(); ++x) {
            const png_byte* p = &buf[(size_t(y) * img.w() + x) * 4];
            Color c = Rgb(p[0], p[1], p[2]);
            if (p[3] < 128 || c == kClear) continue;
            img.Set(x, y, c);
        }
    return true;
}

}  // namespace picgen
