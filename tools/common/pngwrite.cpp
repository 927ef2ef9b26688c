/*
 * Streams rows from the caller's filler through libpng into a temporary file beside the target,
 * and gives it the final name once it is closed. An older picture at the path therefore survives a
 * failed write.
 */
#include "pngwrite.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace toolkit {

bool WriteRgbPng(const std::string& path, int width, int height, const RowFiller& fill) {
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(f);
        std::remove(tmp.c_str());
        return false;
    }
    // Declared before the jump point: the row buffer must not be lost by longjmp.
    std::vector<png_byte> row(size_t(width) * 3);
    // With no error callback given, libpng jumps back here from a failed call below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        std::remove(tmp.c_str());
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // One buffer serves all rows: bytes the filler leaves unset keep the previous row's
        // values.
        fill(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may fail to reach the disk only at close, so the rename waits for it.
    if (std::fclose(f) != 0 || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace toolkit
