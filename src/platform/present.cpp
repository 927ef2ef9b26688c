// The present path's choice, the letterbox, the changed rows and the scaling
// onto a surface (see present.h).
#include "platform/present.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gfx.h"

namespace plat::internal {
namespace {

std::string Lower(const char* s) {
    std::string r = s ? s : "";
    for (char& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

}  // namespace

bool ForcedPresentPath(const char* forced, PresentPath& path) {
    const std::string f = Lower(forced);
    if (f == "renderer" || f == "gpu") {
        path = PresentPath::Renderer;
        return true;
    }
    if (f == "surface" || f == "software") {
        path = PresentPath::Surface;
        return true;
    }
    return false;
}

bool SoftwareRasteriser(const char* glRenderer) {
    // Mesa's llvmpipe, softpipe and swrast, and the generic renderers of
    // other systems that draw on the CPU.
    const std::string r = Lower(glRenderer);
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "gdi generic"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

PresentPath ChoosePresentPath(const DriverReport& report) {
    PresentPath forced;
    if (ForcedPresentPath(report.forced, forced)) return forced;
    if (!report.haveRenderer || !report.gpuDevice) return PresentPath::Surface;
    const std::string name = Lower(report.rendererName);
    // SDL's own software renderer draws into the window surface too, with a
    // copy more than writing it directly.
    if (name == "software") return PresentPath::Surface;
    if (name.rfind("opengl", 0) == 0 && SoftwareRasteriser(report.glRenderer)) return PresentPath::Surface;
    return PresentPath::Renderer;
}

PixelRect Letterbox(int w, int h) {
    if (w <= 0 || h <= 0) return PixelRect{0, 0, kScreenW, kScreenH};
    // The largest size of the picture's shape that fits, in whole pixels.
    PixelRect r;
    if (int64_t(w) * kScreenH <= int64_t(h) * kScreenW) {
        r.w = w;
        r.h = std::max(1, int((int64_t(w) * kScreenH + kScreenW / 2) / kScreenW));
    } else {
        r.h = h;
        r.w = std::max(1, int((int64_t(h) * kScreenW + kScreenH / 2) / kScreenH));
    }
    r.w = std::min(r.w, w);
    r.h = std::min(r.h, h);
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

int TakeChangedRows(const uint32_t* now, uint32_t* shown, RowRun* runs, int pitch, const RowSpan* rows) {
    static_assert(kScreenWidth == kScreenW);
    constexpr int kGap = 4;  // unchanged rows between two runs that join them
    int n = 0;
    for (int y = 0; y < kScreenH; y++) {
        int x0 = 0, x1 = kScreenW;
        if (rows) {
            x0 = std::max<int>(rows[y].x0, 0);
            x1 = std::min<int>(rows[y].x1, kScreenW);
            if (x0 >= x1) continue;
        }
        const uint32_t* in = now + size_t(y) * kScreenW + x0;
        uint32_t* out = shown + size_t(y) * size_t(pitch) + x0;
        const size_t bytes = sizeof(uint32_t) * size_t(x1 - x0);
        if (std::memcmp(in, out, bytes) == 0) continue;
        std::memcpy(out, in, bytes);
        if (n > 0 && y - runs[n - 1].last <= kGap + 1) {
            runs[n - 1].last = y;
        } else if (n < kMaxRowRuns) {
            runs[n++] = RowRun{y, y};
        } else {
            runs[n - 1].last = y;  // out of runs: the last one grows
        }
    }
    return n;
}

void ScaleRows(const uint32_t* src, int first, int last, uint32_t* dst, int dstPitch, const PixelRect& to,
               int& dstFirst, int& dstLast) {
    dstFirst = 0;
    dstLast = -1;
    first = std::max(first, 0);
    last = std::min(last, kScreenH - 1);
    if (to.w <= 0 || to.h <= 0 || first > last) return;
    if (to.w == kScreenW && to.h == kScreenH) {
        for (int y = first; y <= last; y++)
            std::memcpy(dst + size_t(to.y + y) * dstPitch + to.x, src + y * kScreenW,
                        sizeof(uint32_t) * kScreenW);
        dstFirst = to.y + first;
        dstLast = to.y + last;
        return;
    }
    // Which picture column lies under the centre of each output column.
    static thread_local std::vector<int> columns;
    static thread_local int columnsFor = -1;
    if (columnsFor != to.w) {
        columns.resize(size_t(to.w));
        for (int x = 0; x < to.w; x++)
            columns[size_t(x)] = int((int64_t(2 * x + 1) * kScreenW) / (2 * int64_t(to.w)));
        columnsFor = to.w;
    }
    int prevSrc = -1;
    const uint32_t* prevRow = nullptr;
    for (int y = 0; y < to.h; y++) {
        const int sy = int((int64_t(2 * y + 1) * kScreenH) / (2 * int64_t(to.h)));
        if (sy < first) continue;
        if (sy > last) break;
        uint32_t* out = dst + size_t(to.y + y) * dstPitch + to.x;
        if (sy == prevSrc) {
            std::memcpy(out, prevRow, sizeof(uint32_t) * size_t(to.w));
        } else {
            const uint32_t* in = src + sy * kScreenW;
            const int* col = columns.data();
            for (int x = 0; x < to.w; x++) out[x] = in[col[x]];
            prevSrc = sy;
            prevRow = out;
        }
        if (dstLast < dstFirst) dstFirst = to.y + y;
        dstLast = to.y + y;
    }
}

}  // namespace plat::internal
