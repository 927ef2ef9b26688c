#include "pngread.h"

#include <png.h>

#include <cstdio>

namespace toolkit {
namespace {

constexpr uint64_t kMaxPixels = uint64_t(1) << 26;

// Failure is the return value; nothing is printed.
void OnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// libpng reports an error by longjmp out of this frame, past any destructor
// of its own: all it fills lives behind `out` and `rows`.
bool Decode(std::FILE* f, RgbaPixels* out, std::vector<png_bytep>* rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, 16384, 16384);  // a garbage header claims no endless picture
    png_init_io(png, f);
    png_read_info(png, info);
    if (uint64_t(png_get_image_width(png, info)) * png_get_image_height(png, info) > kMaxPixels)
        png_error(png, "too large");
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    out->width = int(png_get_image_width(png, info));
    out->height = int(png_get_image_height(png, info));
    out->rgba.resize(size_t(out->width) * out->height * 4);
    rows->resize(size_t(out->height));
    for (int y = 0; y < out->height; ++y) (*rows)[size_t(y)] = out->rgba.data() + size_t(y) * out->width * 4;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool ReadRgbaPng(const std::string& path, RgbaPixels& out) {
    out = RgbaPixels();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<png_bytep> rows;
    bool ok = Decode(f, &out, &rows);
    std::fclose(f);
    if (!ok) out = RgbaPixels();
    return ok;
}

}  // namespace toolkit
