// The TrueType font compiled into the program (the path comes from CMake).
#include "platform/gfx.h"

#ifndef KELMORIA_FONT_FILE
#error "KELMORIA_FONT_FILE must name the font to embed"
#endif

// Puts the font file's bytes into the program's read-only data when it is assembled, so that
// EmbeddedFontData can hand them out without opening a file.
asm(".pushsection .rodata\n"
    ".balign 16\n"
    ".local kelmoria_embedded_font_begin\n"
    "kelmoria_embedded_font_begin:\n"
    ".incbin \"" KELMORIA_FONT_FILE
    "\"\n"
    ".local kelmoria_embedded_font_end\n"
    "kelmoria_embedded_font_end:\n"
    ".byte 0\n"
    ".popsection\n");

extern "C" const uint8_t kelmoria_embedded_font_begin[];
extern "C" const uint8_t kelmoria_embedded_font_end[];

namespace plat {

bool EmbeddedFontData(const uint8_t*& data, size_t& size) {
    data = kelmoria_embedded_font_begin;
    // The distance between the two labels; the zero byte after the end label is not counted.
    size = size_t(kelmoria_embedded_font_end - kelmoria_embedded_font_begin);
    return size > 0;
}

}  // namespace plat
