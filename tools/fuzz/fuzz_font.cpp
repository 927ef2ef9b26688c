// A TrueType font opened at two sizes and styles, then drawn with.
#include "harness.h"
#include "platform/gfx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz::PutFile("in.ttf", data, size);
    std::string all;
    for (int c = 1; c < 256; ++c) all += char(c);
    for (int style : {4, 3}) {
        plat::FontRef font = plat::LoadImageFont(path, style == 4 ? 14 : 11, style);
        if (!font) continue;
        plat::SetImageFont(font);
        plat::DrawText(all, -10, 590);
        plat::TextWidth(all);
        plat::SetImageFont(nullptr);
    }
    return 0;
}
