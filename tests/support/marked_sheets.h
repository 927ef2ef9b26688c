// Picture sheets for drawing tests: every frame is transparent but for one
// opaque pixel at its top-left whose colour names the sheet and the frame,
// so the framebuffer tells which frame of which sheet was drawn where.
#pragma once
#include <cstdint>
#include <ostream>
#include <tuple>
#include <vector>

#include "platform/gfx.h"
#include "records/bbtype.h"

namespace testsupport {

// Marker pixel: red = frame, green = sheet, blue = kMarkBlue.
constexpr uint32_t kMarkBlue = 0xC8;

inline int MarkedSheet(int sheet, int w, int h, int frames) {
    plat::ImageRef img = plat::CreateImage(w, h, frames);
    for (int f = 0; f < frames; ++f) {
        img->pixels[f].assign(size_t(w) * size_t(h), 0);
        img->pixels[f][0] = 0xFF000000u | (uint32_t(f) << 16) | (uint32_t(sheet) << 8) | kMarkBlue;
    }
    plat::ImageChanged(img);
    return HandleFromObject(img);
}

struct Mark {
    int x, y, sheet, frame;  // x, y in drawing coordinates of the play origin (16, 0)
    bool operator==(const Mark& o) const {
        return std::tie(x, y, sheet, frame) == std::tie(o.x, o.y, o.sheet, o.frame);
    }
};
inline std::ostream& operator<<(std::ostream& os, const Mark& m) {
    return os << "(" << m.x << "," << m.y << " sheet " << m.sheet << " frame " << m.frame << ")";
}

// Every marker in the framebuffer, top to bottom and left to right, shifted
// by the play origin; markers of `skipSheet` are left out.
inline std::vector<Mark> Marks(int skipSheet = -1, int originX = 16) {
    std::vector<Mark> out;
    const uint32_t* fb = plat::Framebuffer();
    for (int y = 0; y < plat::kScreenH; ++y)
        for (int x = 0; x < plat::kScreenW; ++x) {
            uint32_t p = fb[y * plat::kScreenW + x];
            if ((p & 0xFF) != kMarkBlue) continue;
            int sheet = int((p >> 8) & 0xFF), frame = int((p >> 16) & 0xFF);
            if (sheet != skipSheet) out.push_back({x - originX, y, sheet, frame});
        }
    return out;
}

// The colour (0xRRGGBB) at drawing position (x, y) of the play origin.
inline uint32_t PixelAt(int x, int y, int originX = 16) {
    return plat::Framebuffer()[y * plat::kScreenW + x + originX] & 0xFFFFFF;
}

}  // namespace testsupport
