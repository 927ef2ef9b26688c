// How the framebuffer reaches the screen: the choice of path from what the
// driver reports, the letterbox, the changed rows and the scaling onto a
// window surface.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gfx.h"
#include "platform/present.h"

namespace {

using plat::kScreenH;
using plat::kScreenW;
using namespace plat::internal;

TEST(PresentPath, ChosenFromWhatTheDriverReports) {
    constexpr auto R = PresentPath::Renderer;
    constexpr auto S = PresentPath::Surface;
    struct Case {
        const char* forced;
        bool haveRenderer;
        const char* name;
        const char* gl;
        PresentPath want;
        bool gpuDevice = true;
    };
    const Case cases[] = {
        // A real GPU keeps the accelerated renderer.
        {nullptr, true, "opengl", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", R},
        {nullptr, true, "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", R},
        {nullptr, true, "opengles2", "NVIDIA GeForce GTX 1060/PCIe/SSE2", R},
        {nullptr, true, "opengl", nullptr, R},  // a GL that does not say
        {nullptr, true, "direct3d11", nullptr, R},
        {nullptr, true, "metal", nullptr, R},
        // GL rasterised on the CPU, as on a desktop without a GPU.
        {nullptr, true, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", S},
        {nullptr, true, "opengles2", "llvmpipe (LLVM 15.0.6, 128 bits)", S},
        {nullptr, true, "opengl", "softpipe", S},
        {nullptr, true, "opengl", "Software Rasterizer", S},
        {nullptr, true, "opengl", "Mesa X11 swrast", S},
        {nullptr, true, "opengl", "GDI Generic", S},
        {nullptr, true, "OpenGL", "LLVMPIPE (LLVM 15)", S},
        // SDL's own software renderer, or none at all.
        {nullptr, true, "software", nullptr, S},
        {nullptr, false, nullptr, nullptr, S},
        // No GPU device node: whatever GL there is draws on the CPU.
        {nullptr, false, nullptr, nullptr, S, false},
        {nullptr, true, "opengl", nullptr, S, false},
        {"renderer", false, nullptr, nullptr, R, false},
        // The environment setting wins either way; other values force nothing.
        {"surface", true, "opengl", "AMD Radeon RX 6600", S},
        {"software", true, "opengl", "AMD Radeon RX 6600", S},
        {"renderer", true, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", R},
        {"GPU", false, nullptr, nullptr, R},
        {"", true, "opengl", "llvmpipe", S},
        {"auto", true, "opengl", "AMD Radeon RX 6600", R},
        {"banana", true, "opengl", "llvmpipe", S},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.forced ? c.forced : "-") << " / " << (c.name ? c.name : "-")
                                        << " / " << (c.gl ? c.gl : "-"));
        DriverReport r;
        r.forced = c.forced;
        r.haveRenderer = c.haveRenderer;
        r.rendererName = c.name;
        r.glRenderer = c.gl;
        r.gpuDevice = c.gpuDevice;
        EXPECT_EQ(ChoosePresentPath(r), c.want);
    }
}

TEST(PresentLayout, LetterboxFitsThePictureWholeAndCentred) {
    struct Case {
        int w, h;
        PixelRect want;
    };
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}},       {1280, 1024, {0, 32, 1280, 960}}, {1024, 768, {0, 0, 1024, 768}},
        {1920, 1080, {240, 0, 1440, 1080}}, {1366, 768, {171, 0, 1024, 768}}, {640, 480, {0, 0, 640, 480}},
        {3, 1000, {0, 499, 3, 2}},          {1000, 1, {499, 0, 1, 1}},        {0, 0, {0, 0, 800, 600}},
        {-5, 600, {0, 0, 800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const PixelRect r = Letterbox(c.w, c.h);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.w, c.want.w);
        EXPECT_EQ(r.h, c.want.h);
        if (c.w > 0 && c.h > 0) {
            EXPECT_LE(r.x + r.w, c.w);
            EXPECT_LE(r.y + r.h, c.h);
        }
    }
}

TEST(PresentLayout, OnlyTheSpansMarkedAreLookedAt) {
    // The columns the drawing marked as changed are compared and copied; the
    // rest is taken to be on screen already, and is neither sent nor copied.
    std::vector<uint32_t> now(size_t(kScreenW) * kScreenH, 0x102030), shown = now;
    std::vector<RowSpan> rows(kScreenH);
    RowRun runs[kMaxRowRuns];
    auto at = [](int x, int y) { return size_t(y) * kScreenW + size_t(x); };
    now[at(0, 5)] ^= 1;      // an unmarked row
    now[at(9, 300)] ^= 1;    // inside the span of row 300
    now[at(700, 301)] ^= 1;  // outside the span of row 301
    rows[300] = rows[301] = RowSpan{0, 100};
    ASSERT_EQ(TakeChangedRows(now.data(), shown.data(), runs, kScreenW, rows.data()), 1);
    EXPECT_EQ(runs[0].first, 300);
    EXPECT_EQ(runs[0].last, 300);
    EXPECT_NE(shown[at(0, 5)], now[at(0, 5)]);
    EXPECT_EQ(shown[at(9, 300)], now[at(9, 300)]);
    EXPECT_NE(shown[at(700, 301)], now[at(700, 301)]);
}

TEST(PresentLayout, ChangedRowsAreFoundAndTakenAsRuns) {
    std::vector<uint32_t> now(size_t(kScreenW) * kScreenH, 0x102030), shown = now;
    RowRun runs[kMaxRowRuns];
    EXPECT_EQ(TakeChangedRows(now.data(), shown.data(), runs), 0);
    auto touch = [&](int y, int x = 0) { now[size_t(y) * kScreenW + x] ^= 1; };
    touch(17, 799);
    touch(20);  // a gap of two rows: one run
    touch(342);
    touch(343);
    ASSERT_EQ(TakeChangedRows(now.data(), shown.data(), runs), 2);
    EXPECT_EQ(runs[0].first, 17);
    EXPECT_EQ(runs[0].last, 20);
    EXPECT_EQ(runs[1].first, 342);
    EXPECT_EQ(runs[1].last, 343);
    EXPECT_EQ(shown, now);
    EXPECT_EQ(TakeChangedRows(now.data(), shown.data(), runs), 0) << "the same picture again is not sent";
    touch(kScreenH - 1);
    ASSERT_EQ(TakeChangedRows(now.data(), shown.data(), runs), 1);
    EXPECT_EQ(runs[0].first, kScreenH - 1);
    EXPECT_EQ(runs[0].last, kScreenH - 1);
    // Every tenth row: more runs than there may be; the last one takes the rest.
    for (int y = 0; y < kScreenH; y += 10) touch(y);
    ASSERT_EQ(TakeChangedRows(now.data(), shown.data(), runs), kMaxRowRuns);
    EXPECT_EQ(runs[0].first, 0);
    EXPECT_EQ(runs[kMaxRowRuns - 2].last, (kMaxRowRuns - 2) * 10);
    EXPECT_EQ(runs[kMaxRowRuns - 1].first, (kMaxRowRuns - 1) * 10);
    EXPECT_EQ(runs[kMaxRowRuns - 1].last, 590);
    EXPECT_EQ(shown, now);
}

TEST(PresentLayout, ScalingTakesThePixelUnderEachCentreForTheRowsAsked) {
    std::vector<uint32_t> src(size_t(kScreenW) * kScreenH);
    for (int y = 0; y < kScreenH; y++)
        for (int x = 0; x < kScreenW; x++) src[size_t(y) * kScreenW + x] = uint32_t(y << 12 | x);
    const uint32_t kUntouched = 0xFF000000u;

    // One to one into a larger surface: rows copied to their place.
    {
        const int pitch = 1000;
        std::vector<uint32_t> dst(size_t(pitch) * 700, kUntouched);
        int d0, d1;
        ScaleRows(src.data(), 10, 20, dst.data(), pitch, {100, 50, kScreenW, kScreenH}, d0, d1);
        EXPECT_EQ(d0, 60);
        EXPECT_EQ(d1, 70);
        EXPECT_EQ(dst[size_t(60) * pitch + 100], src[size_t(10) * kScreenW]);
        EXPECT_EQ(dst[size_t(70) * pitch + 899], src[size_t(20) * kScreenW + 799]);
        EXPECT_EQ(dst[size_t(59) * pitch + 100], kUntouched);
        EXPECT_EQ(dst[size_t(71) * pitch + 100], kUntouched);
        EXPECT_EQ(dst[size_t(60) * pitch + 99], kUntouched);
    }
    // Full screen at 1280 x 1024: 1.6 times, bars of 32 rows.
    {
        const PixelRect to = Letterbox(1280, 1024);
        std::vector<uint32_t> dst(size_t(1280) * 1024, kUntouched);
        int d0, d1;
        ScaleRows(src.data(), 0, kScreenH - 1, dst.data(), 1280, to, d0, d1);
        EXPECT_EQ(d0, 32);
        EXPECT_EQ(d1, 32 + 960 - 1);
        for (int y = 0; y < 1024; y += 7) {
            for (int x = 0; x < 1280; x += 13) {
                const uint32_t got = dst[size_t(y) * 1280 + x];
                if (y < 32 || y >= 992) {
                    EXPECT_EQ(got, kUntouched);
                    continue;
                }
                const int sx = int((x + 0.5) / 1.6), sy = int((y - 32 + 0.5) / 1.6);
                ASSERT_EQ(got, src[size_t(sy) * kScreenW + sx]) << x << ", " << y;
            }
        }
        EXPECT_EQ(dst[size_t(32) * 1280], src[0]);
        EXPECT_EQ(dst[size_t(991) * 1280 + 1279], src.back());
        // Only the output rows of the picture rows asked are written.
        std::vector<uint32_t> band(size_t(1280) * 1024, kUntouched);
        ScaleRows(src.data(), 100, 101, band.data(), 1280, to, d0, d1);
        EXPECT_EQ(d0, 32 + 160);
        EXPECT_EQ(d1, 32 + 162);
        EXPECT_EQ(band[size_t(d0 - 1) * 1280], kUntouched);
        EXPECT_EQ(band[size_t(d1 + 1) * 1280], kUntouched);
        for (int y = d0; y <= d1; y++) EXPECT_EQ(band[size_t(y) * 1280 + 640], dst[size_t(y) * 1280 + 640]);
    }
}

}  // namespace
