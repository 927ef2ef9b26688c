// A PNG loaded whole and as cells, then drawn and collided. Seed the corpus
// with files prefixed by one odd byte to fuzz behind the chunk checksums.
#include <vector>

#include "../../tests/support/reseal.h"
#include "harness.h"
#include "platform/gfx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An input whose first byte is odd has its chunk checksums made good.
    std::vector<uint8_t> bytes(data, data + size);
    if (size > 0 && (data[0] & 1)) {
        bytes.erase(bytes.begin());
        testsupport::ResealPng(bytes);
    }
    std::string path = fuzz::PutFile("Pics/in.png", bytes.data(), bytes.size());
    for (int cell : {0, 8}) {
        plat::ImageRef img = cell ? plat::LoadAnimImage(path, cell, cell, 1, 2) : plat::LoadImage(path);
        if (!img) continue;
        plat::ResetDrawState();
        for (int f = 0; f < img->frames; ++f) {
            plat::DrawImage(img, -3, -3, f);
            plat::DrawImage(img, 795, 595, f);
            plat::ImagesCollide(img, 0, 0, f, img, 2, 1, 0);
        }
        plat::SetViewport(0, 0, 20, 20);
        plat::TileImage(img, 1, 1, 0);
    }
    return 0;
}
