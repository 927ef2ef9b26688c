// PNG decoding and encoding with libpng. libpng reports errors by longjmp,
// so the functions that call it keep no C++ objects with destructors in
// their own frames: everything they fill lives behind a pointer.
#include <png.h>

#include <cstdio>
#include <cstring>

#include "platform/gfx_internal.h"

namespace plat {
namespace gfx {
namespace {

constexpr uint32_t kMaxSide = 16384;
// 2^26 pixels is 8192 x 8192, or 256 MiB at four bytes each. A 16384 x 16384 image passes the side
// limit but fails this one.
constexpr uint64_t kMaxPixels = uint64_t(1) << 26;

// Borrows the caller's bytes; pos never passes size, which keeps the subtraction in ReadFromMemory
// from wrapping.
struct ReadSource {
    const uint8_t* data;
    size_t size, pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<ReadSource*>(png_get_io_ptr(png));
    // Comparing with the bytes left avoids the overflow that pos + n could have.
    if (n > src->size - src->pos) png_error(png, "truncated");
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

// libpng requires that an error handler does not return. The jump lands at the setjmp of whichever
// of DecodeInto or EncodeInto is running.
void OnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

struct DecodeJob {
    ReadSource src;
    uint32_t w = 0, h = 0;
    std::vector<uint32_t> pixels;
    std::vector<png_bytep> rows;
};

// Turns an allocation exception into false, so that DecodeInto can fail through png_error and
// still release libpng's structures.
bool Allocate(DecodeJob* job, png_uint_32 w, png_uint_32 h) {
    try {
        job->pixels.resize(size_t(w) * h);
        job->rows.resize(h);
    } catch (...) {
        return false;
    }
    return true;
}

// Fills job->pixels; false on any error. Only plain data in this frame.
bool DecodeInto(DecodeJob* job) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Every later png_error comes back here with a nonzero result. Both pointers are set before
    // this point and not changed after it, so they still hold their values for the cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_read_fn(png, &job->src, ReadFromMemory);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
    if (w == 0 || h == 0 || uint64_t(w) * h > kMaxPixels) png_error(png, "size");
    // Asked before the transforms below are set up, since it describes the file's own format: a
    // palette image with a tRNS chunk counts as having alpha.
    bool hasAlpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png);  // palette and low-depth grey to 8 bits, tRNS to alpha
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Images without alpha get a fourth byte of 0xFF, making each pixel opaque and four bytes
    // wide.
    if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);  // B, G, R, A in memory: 0xAARRGGBB as a little-endian word
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The rows are packed into one pixel array, so a row of width 3 must be exactly 12 bytes; a
    // longer one would run into the next row or past the end.
    if (png_get_rowbytes(png, info) != size_t(w) * 4 || png_get_channels(png, info) != 4 ||
        png_get_bit_depth(png, info) != 8)
        png_error(png, "layout");
    if (!Allocate(job, w, h)) png_error(png, "memory");
    // Row pointers are taken only after the resize, which may move the pixels.
    for (png_uint_32 y = 0; y < h; ++y)
        job->rows[y] = reinterpret_cast<png_bytep>(&job->pixels[size_t(y) * w]);
    png_read_image(png, job->rows.data());
    png_read_end(png, nullptr);
    job->w = w;
    job->h = h;
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

struct EncodeJob {
    FILE* file = nullptr;
    uint32_t w = 0, h = 0;
    bool alpha = false;
    std::vector<uint8_t> bytes;  // rows of RGB or RGBA
    std::vector<png_bytep> rows;
};

// Same error scheme as DecodeInto; the file stays open on both outcomes, and Encode closes it.
bool EncodeInto(EncodeJob* job) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, job->file);
    png_set_IHDR(png, info, job->w, job->h, 8, job->alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, job->rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Writes to a temporary file renamed over the target when complete.
bool Encode(const std::string& path, const uint32_t* px, int w, int h, bool alpha) {
    if (!px || w <= 0 || h <= 0 || uint64_t(w) * h > kMaxPixels) return false;
    EncodeJob job;
    job.w = w;
    job.h = h;
    job.alpha = alpha;
    int ch = alpha ? 4 : 3;
    // Rows have no padding: a width of 5 takes 15 bytes as RGB and 20 as RGBA.
    job.bytes.resize(size_t(w) * h * ch);
    job.rows.resize(h);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = &job.bytes[size_t(y) * w * ch];
        job.rows[y] = row;
        for (int x = 0; x < w; ++x) {
            uint32_t p = px[size_t(y) * w + x];
            // Shifting takes the channels out in file order whatever the machine's byte order:
            // 0xFF102030 gives 10, 20, 30 in hex, then FF when alpha is kept.
            row[x * ch] = uint8_t(p >> 16);
            row[x * ch + 1] = uint8_t(p >> 8);
            row[x * ch + 2] = uint8_t(p);
            if (alpha) row[x * ch + 3] = uint8_t(p >> 24);
        }
    }
    std::string tmp = path + ".tmp";
    job.file = std::fopen(tmp.c_str(), "wb");
    if (!job.file) return false;
    bool ok = EncodeInto(&job);
    // fclose comes first in the expression so that it runs even after a failed encode; its own
    // failure counts too, because buffered data may not have reached the disk.
    ok = (std::fclose(job.file) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, int& w, int& h, std::vector<uint32_t>& out) {
    w = h = 0;
    out.clear();
    // The signature is only checked here, not consumed: reading starts at position 0, where libpng
    // expects to find it.
    if (!data || size < 8 || png_sig_cmp(const_cast<png_bytep>(data), 0, 8) != 0) return false;
    DecodeJob job;
    job.src = {data, size, 0};
    // On failure the caller keeps the zero size and empty pixels set above, not a partly decoded
    // image.
    if (!DecodeInto(&job)) return false;
    w = int(job.w);
    h = int(job.h);
    out.swap(job.pixels);
    return true;
}

}  // namespace gfx

bool SaveFramebufferPNG(const std::string& path) {
    gfx::FlushRecorded();
    // Saved as RGB, so the top byte of each framebuffer pixel is dropped.
    return gfx::Encode(path, gfx::Pixels(), kScreenW, kScreenH, false);
}

bool SavePixelsPNG(const std::string& path, const uint32_t* argb, int w, int h) {
    return gfx::Encode(path, argb, w, h, true);
}

}  // namespace plat
