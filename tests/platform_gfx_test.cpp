// The 2D layer drawn into the framebuffer and checked pixel by pixel.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/gfx.h"
#include "support/scratch.h"

using namespace plat;

namespace {

// Both folder constants are joined straight to file names, so the trailing slash here is part of
// the contract.
const std::string kData = std::string(TEST_DATA_DIR) + "/gfx/";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr uint32_t kBack = 0x102030;  // what each test starts from

// This program's own folder for the files it writes (with the trailing
// slash), so that test runs side by side never share a file.
std::string TempDir() {
    return testsupport::ScratchDirNamed("kelmoria-gfx-").string() + "/";
}

// Rows are stored one after another, so (x, y) is at y * kScreenW + x. There is no bounds check:
// callers keep x in 0..799 and y in 0..599.
uint32_t Px(int x, int y) {
    return Framebuffer()[y * kScreenW + x];
}

// Fixture that puts the draw state and the screen into a known condition. Tests with a table of
// cases call SetUp again themselves between cases, so that neither pixels nor settings of one case
// reach the next.
class Gfx : public ::testing::Test {
  protected:
    void SetUp() override {
        // Some tests switch the mask colour or turn it off with -1, so magenta is set again here.
        SetMaskColor(255, 0, 255);
        ResetDrawState();
        // The fill must be kBack, because Changed compares against it.
        std::fill(Framebuffer(), Framebuffer() + kScreenW * kScreenH, kBack);
    }
    // Pixels in [x0, x1) x [y0, y1) that differ from the background.
    static int Changed(int x0, int y0, int x1, int y1) {
        // A pixel drawn in exactly the background colour 0x102030 counts as unchanged, so tests
        // that count must draw in other colours. The box is read through Px and has to lie on the
        // screen.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Px(x, y) != kBack;
        return n;
    }
    static int ChangedAll() { return Changed(0, 0, kScreenW, kScreenH); }
};

// An image of one frame filled by fn(x, y) -> 0xAARRGGBB.
template <class Fn>
ImageRef MakeImage(int w, int h, Fn fn, int frames = 1) {
    // fn is called again for each pixel of each frame, in row order. A function with state, such
    // as one drawing random numbers, therefore gives frames that differ from each other.
    ImageRef img = CreateImage(w, h, frames);
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img->pixels[f][y * w + x] = fn(x, y);
    // The pixels were written directly into the image, so the layer has to be told before the
    // image is drawn or tested for collision.
    ImageChanged(img);
    return img;
}
ImageRef Solid(int w, int h, uint32_t argb) {
    return MakeImage(w, h, [&](int, int) { return argb; });
}

// The outline of a rectangle as the game draws it: four lines with both ends.
void Outline(int x, int y, int w, int h) {
    // With both ends drawn, the outline is w + 1 by h + 1 pixels and each corner is put by two
    // lines. For 5 x 3 that is 6 + 4 + 4 + 6 = 20 writes on 16 different pixels.
    DrawLine(x, y, x + w, y);
    DrawLine(x, y, x, y + h);
    DrawLine(x + w, y, x + w, y + h);
    DrawLine(x, y + h, x + w, y + h);
}

// A file that can't be opened gives an empty vector, not an error, so callers check the size
// before relying on the bytes.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
// Replaces what the file held. The stream is flushed and closed when the function returns, so the
// bytes can be loaded right after the call.
void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

// The picture size is known before anything is started.
TEST(Smoke, ScreenSize) {
    EXPECT_EQ(plat::GraphicsWidth(), 800);
}

// A fill of w x h covers w by h pixels, while an outline reaches one further on both axes. At (10,
// 20) with 5 x 3 the fill ends at (14, 22) and the outline at (15, 23); at 0 x 0 the fill is empty
// but the outline still lights one pixel.
TEST_F(Gfx, RectanglesAndOutlinesLightExactPixels) {
    struct Case {
        const char* what;
        bool outline;
        int x, y, w, h;
        int x0, y0, x1, y1;  // expected lit box, inclusive; x1 < x0 for none
    };
    const Case cases[] = {
        {"outline 5x3", true, 10, 20, 5, 3, 10, 20, 15, 23},
        {"fill 5x3", false, 10, 20, 5, 3, 10, 20, 14, 22},
        {"outline 0x0", true, 40, 50, 0, 0, 40, 50, 40, 50},
        {"fill 0x0", false, 40, 50, 0, 0, 1, 1, 0, 0},
        {"fill 1x1", false, 7, 9, 1, 1, 7, 9, 7, 9},
    };
    for (const Case& c : cases) {
        // Restores the background and the default state, since ChangedAll below counts the whole
        // screen.
        SetUp();
        SetColor(200, 100, 50);
        if (c.outline)
            Outline(c.x, c.y, c.w, c.h);
        else
            DrawRect(c.x, c.y, c.w, c.h);
        // Counts the lit pixels expected in the 80 x 80 corner that holds all the cases. Comparing
        // it with ChangedAll then shows that nothing was drawn outside that corner either.
        int expect = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                // For the empty case the box runs from 1 to 0, which no x or y satisfies, so every
                // pixel is expected to keep the background.
                bool inBox = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
                bool onEdge = x == c.x0 || x == c.x1 || y == c.y0 || y == c.y1;
                bool lit = inBox && (!c.outline || onEdge);
                expect += lit;
                EXPECT_EQ(Px(x, y), lit ? 0xC86432u : kBack) << c.what << " at " << x << "," << y;
            }
        EXPECT_EQ(ChangedAll(), expect) << c.what;
    }
}

// A line lights one pixel per step along its longer axis, plus the first one: (10, 10) to (20, 15)
// gives 10 + 1 = 11. Without the last pixel the count drops by one, so a line from a point to
// itself lights nothing.
TEST_F(Gfx, LinesLightBothEndsAndClipLongLines) {
    struct Case {
        float x1, y1, x2, y2;
        bool last;
        int lit;
    };
    // The huge coordinates must be clipped to the screen without losing the slope. Near 4e9 floats
    // are 256 apart and 768 is three times that, so 768 - 4e9f and 768 + 4e9f are exact. The
    // diagonal through (0, 0) leaves at the bottom edge, after 600 rows.
    const Case cases[] = {
        {0, 0, 3, 0, true, 4},
        {5, 5, 5, 5, true, 1},
        {5, 5, 5, 5, false, 0},
        {0, 0, 3, 0, false, 3},
        {10, 10, 20, 15, true, 11},
        {30, 40, 27, 10, true, 31},
        {-1e9f, 300, 1e9f, 300, true, 800},
        {-4e9f, 768 - 4e9f, 4e9f, 768 + 4e9f, true, 0},  // y = x + 768: passes below the screen
        {-4e9f, -4e9f, 4e9f, 4e9f, true, 600},           // the diagonal through (0, 0)
    };
    for (const Case& c : cases) {
        SetUp();
        DrawLine(c.x1, c.y1, c.x2, c.y2, c.last);
        EXPECT_EQ(ChangedAll(), c.lit) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
    // Both ends of a slanted line, and a pixel per row of a steep one.
    SetUp();
    DrawLine(30, 40, 27, 10);
    EXPECT_EQ(Px(30, 40), 0xFFFFFFu);
    EXPECT_EQ(Px(27, 10), 0xFFFFFFu);
    // The line falls 30 rows while moving 3 columns, so the rows are the longer axis: 31 rows, one
    // pixel in each, with no gaps.
    for (int y = 10; y <= 40; ++y) EXPECT_EQ(Changed(0, y, 100, y + 1), 1) << y;
}

// The corner (10, 10) belongs to the top and the left line. The first pass takes black to 128, the
// second mixes half of 255 with half of 128 and gives 192, which is 0xC0.
TEST_F(Gfx, OutlineCornersAreDrawnTwiceUnderAlpha) {
    SetBlend(kAlphaBlend);
    SetAlpha(0.5f);
    SetColor(255, 255, 255);
    // Black in place of the usual background makes the blended values easy to work out.
    std::fill(Framebuffer(), Framebuffer() + kScreenW * kScreenH, 0);
    Outline(10, 10, 4, 4);
    EXPECT_EQ(Px(12, 10), 0x808080u);  // once
    EXPECT_EQ(Px(10, 10), 0xC0C0C0u);  // twice: half, then half of the rest
    EXPECT_EQ(Px(14, 14), 0xC0C0C0u);
    EXPECT_EQ(Px(12, 12), 0u);
}

// The getter returns the raw numbers, while drawing limits each channel to 0..255: 300 draws as
// 255 and -5 as 0, so (300, -5, 128) appears as 0xFF0080.
TEST_F(Gfx, ColourIsKeptAsGivenAndAppliedClamped) {
    SetColor(300, -5, 128);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r, 300);
    EXPECT_EQ(g, -5);
    EXPECT_EQ(b, 128);
    DrawRect(0, 0, 2, 2);
    EXPECT_EQ(Px(1, 1), 0xFF0080u);
    // Images are multiplied by the colour: white pixels take it on exactly.
    ImageRef img = Solid(4, 4, 0xFFFFFFFF);
    DrawImage(img, 10, 10);
    EXPECT_EQ(Px(12, 12), 0xFF0080u);
    // Grey 0x80 times 255 stays 0x80 and times 0 becomes 0, so magenta as draw colour leaves
    // 0x800080. Under white the grey comes through unchanged.
    ImageRef grey = Solid(4, 4, 0xFF808080);
    SetColor(255, 0, 255);
    DrawImage(grey, 20, 10);
    EXPECT_EQ(Px(21, 11), 0x800080u);
    SetColor(255, 255, 255);
    DrawImage(grey, 30, 10);
    EXPECT_EQ(Px(31, 11), 0x808080u);
    GetColor(r, g, b);
    EXPECT_EQ(r, 255);
}

TEST_F(Gfx, BlendModesCombineColourAlphaAndScreen) {
    // A grey screen, a rectangle of colour (200, 100, 0) at each mode/alpha.
    struct Case {
        int mode;
        float alpha;
        uint32_t expect;
    };
    // Worked over grey 64. Mask compares alpha with a half and then draws unmixed, so 0.6 passes
    // and 0.3 draws nothing; solid ignores alpha. Alpha at 0.5 gives 100 + 32 = 132 (0x84) for
    // red. Light adds and stops at 255: 64 + 200 becomes 0xFF. Shade multiplies, 64 * 200 / 255 =
    // 50 (0x32), and at 0.5 goes half way there, to 57 (0x39).
    const Case cases[] = {
        {kMaskBlend, 1.0f, 0xC86400},  {kMaskBlend, 0.6f, 0xC86400},
        {kMaskBlend, 0.3f, 0x404040},  {kSolidBlend, 0.3f, 0xC86400},
        {kAlphaBlend, 1.0f, 0xC86400}, {kAlphaBlend, 0.0f, 0x404040},
        {kAlphaBlend, 0.5f, 0x845220}, {kLightBlend, 1.0f, 0xFFA440},
        {kLightBlend, 0.5f, 0xA47240}, {kShadeBlend, 1.0f, 0x321900},
        {kShadeBlend, 0.5f, 0x392C20}, {kAlphaBlend, 7.0f, 0xC86400},  // alpha applied clamped
    };
    for (const Case& c : cases) {
        SetUp();
        std::fill(Framebuffer(), Framebuffer() + kScreenW * kScreenH, 0x404040);
        SetBlend(c.mode);
        SetAlpha(c.alpha);
        SetColor(200, 100, 0);
        // The rectangle stays clear of the image drawn at (20, 5), so both blend with untouched
        // grey.
        DrawRect(5, 5, 3, 3);
        EXPECT_EQ(Px(6, 6), c.expect) << "mode " << c.mode << " alpha " << c.alpha;
        // The same through an image of white pixels.
        DrawImage(Solid(3, 3, 0xFFFFFFFF), 20, 5);
        // White pixels multiplied by the draw colour are that colour, so image and rectangle must
        // agree in each mode.
        EXPECT_EQ(Px(21, 6), c.expect) << "image, mode " << c.mode << " alpha " << c.alpha;
    }
}

// White over black makes the result show the pixel's own alpha: under alpha or light blend, 200
// comes out as 0xC8. Mask has its edge between 127 and 128, and solid draws even a pixel whose
// alpha is 0.
TEST_F(Gfx, ImagePixelAlphaUnderEachBlend) {
    // One pixel per alpha level; the screen is black.
    const uint32_t alphas[] = {0, 1, 127, 128, 200, 255};
    ImageRef img = MakeImage(6, 1, [&](int x, int) { return (alphas[x] << 24) | 0xFFFFFF; });
    struct Case {
        int mode;
        uint32_t expect[6];
    };
    const Case cases[] = {
        {kMaskBlend, {0, 0, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
        {kSolidBlend, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
        {kAlphaBlend, {0, 0x010101, 0x7F7F7F, 0x808080, 0xC8C8C8, 0xFFFFFF}},
        {kLightBlend, {0, 0x010101, 0x7F7F7F, 0x808080, 0xC8C8C8, 0xFFFFFF}},
        {kShadeBlend, {0, 0, 0, 0, 0, 0}},  // white multiplies black into black
    };
    for (const Case& c : cases) {
        SetUp();
        std::fill(Framebuffer(), Framebuffer() + kScreenW * kScreenH, 0);
        SetBlend(c.mode);
        DrawImage(img, 100, 100);
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(Px(100 + x, 100), c.expect[x]) << "mode " << c.mode << " px " << x;
    }
    // Mask blend with alpha 0.5: only pixels whose alpha halves to 128 pass.
    SetUp();
    std::fill(Framebuffer(), Framebuffer() + kScreenW * kScreenH, 0);
    SetAlpha(0.5f);
    DrawImage(img, 100, 100);
    // The blend is mask again after SetUp. Alpha 200 halves to 100, below 128, so that pixel is
    // dropped as well.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Px(100 + x, 100), 0u) << x;
    // 255 halves to 127.5, which counts as 128 and passes; mask then draws it in full white, not
    // at half strength.
    EXPECT_EQ(Px(105, 100), 0xFFFFFFu);
}

// The viewport of 20 x 10 at (100, 50) holds 200 pixels, its last one being (119, 59). All the
// drawing that follows overhangs it, so a count that stays at 200 shows that nothing leaks out.
TEST_F(Gfx, ViewportClipsAndClsClearsOnlyIt) {
    SetViewport(100, 50, 20, 10);
    SetClsColor(1, 2, 3);
    Cls();
    EXPECT_EQ(Changed(0, 0, kScreenW, kScreenH), 200);
    EXPECT_EQ(Px(100, 50), 0x010203u);
    EXPECT_EQ(Px(119, 59), 0x010203u);
    SetColor(255, 0, 0);
    DrawRect(90, 40, 100, 100);
    DrawLine(0, 55, 799, 55);
    SetColor(255, 255, 255);
    // Only the lower right part of the viewport, 10 x 5 pixels from (110, 55), takes the image;
    // (105, 52) keeps the red of the rectangle.
    DrawImage(Solid(50, 50, 0xFF00FF00), 110, 55);
    EXPECT_EQ(Changed(0, 0, kScreenW, kScreenH), 200);
    EXPECT_EQ(Px(105, 52), 0xFF0000u);
    EXPECT_EQ(Px(115, 57), 0x00FF00u);
    EXPECT_EQ(Px(99, 52), kBack);
    EXPECT_EQ(Px(120, 52), kBack);
    // A viewport partly off screen, or empty, is clipped to the screen.
    SetViewport(-50, 590, 2000, 100);
    DrawRect(0, 0, 800, 600);
    // Of the viewport's rows 590..689 only 590..599 are on the screen, which leaves 10 * 800 =
    // 8000 pixels.
    EXPECT_EQ(Changed(0, 590, 800, 600), 8000);
    // A negative width makes an empty viewport: neither the rectangle nor Cls may touch a pixel.
    SetViewport(10, 10, -5, 5);
    DrawRect(0, 0, 800, 600);
    Cls();
    EXPECT_EQ(Px(10, 10), kBack);
}

TEST_F(Gfx, RectanglesBlendLikeTheirPixelsOneByOne) {
    // A rectangle fills its rows as runs; a line puts its pixels one at a
    // time. Over the same varied pixels, in every mode, the two agree.
    uint32_t* fb = Framebuffer();
    std::vector<uint32_t> start(kScreenW);
    uint32_t r = 12345;
    // A fixed number sequence, so each run sees the same pixels. The shift by 8 leaves 24 bits,
    // which keeps the top byte of the pixel at zero.
    for (auto& p : start) p = (r = r * 1103515245u + 12345u) >> 8;
    for (int mode : {kSolidBlend, kMaskBlend, kAlphaBlend, kLightBlend, kShadeBlend}) {
        for (float alpha : {0.0f, 0.2f, 0.5f, 0.7f, 1.0f}) {
            for (uint32_t colour : {0x000000u, 0xFFFFFFu, 0x3C7FE1u}) {
                SCOPED_TRACE(testing::Message()
                             << "mode " << mode << " alpha " << alpha << " colour " << colour);
                // Rows 0 and 1 get the same start pixels again in each round, because the previous
                // round blended over them.
                std::copy(start.begin(), start.end(), fb);
                std::copy(start.begin(), start.end(), fb + kScreenW);
                SetBlend(mode);
                SetAlpha(alpha);
                SetColor(int(colour >> 16), int((colour >> 8) & 255), int(colour & 255));
                DrawRect(0, 0, kScreenW, 1);
                DrawLine(0, 1, kScreenW - 1, 1);
                // Row 0 holds the rectangle and row 1 the line; the end of the first range is also
                // the start of the second row.
                EXPECT_TRUE(std::equal(fb, fb + kScreenW, fb + kScreenW));
            }
        }
    }
}

// The origin is added to each position: with (16, 5), the image at (10, 10) lands at (26, 15). In
// all 1 + 1 + 4 = 6 pixels change.
TEST_F(Gfx, OriginMovesEveryDrawing) {
    SetOrigin(16, 5);
    float ox, oy;
    GetOrigin(ox, oy);
    EXPECT_EQ(ox, 16);
    EXPECT_EQ(oy, 5);
    DrawRect(0, 0, 1, 1);
    EXPECT_EQ(Px(16, 5), 0xFFFFFFu);
    DrawLine(1, 1, 1, 1);
    EXPECT_EQ(Px(17, 6), 0xFFFFFFu);
    DrawImage(Solid(2, 2, 0xFF0000FF), 10, 10);
    EXPECT_EQ(Px(26, 15), 0x0000FFu);
    EXPECT_EQ(Px(27, 16), 0x0000FFu);
    EXPECT_EQ(ChangedAll(), 6);
}

TEST_F(Gfx, ResetRestoresTheDefaults) {
    SetColor(1, 2, 3);
    SetAlpha(0.2f);
    SetBlend(kLightBlend);
    SetViewport(5, 5, 5, 5);
    SetOrigin(3, 4);
    SetClsColor(9, 9, 9);
    // A font of size 30 is taller than the built-in one, so the smaller TextHeight after the reset
    // shows that the built-in font is measuring again.
    SetImageFont(LoadImageFont(kDejaVu, 30, 4));
    int base = TextHeight("");
    ResetDrawState();
    int r, g, b, x, y, w, h;
    float ox, oy;
    GetColor(r, g, b);
    GetViewport(x, y, w, h);
    GetOrigin(ox, oy);
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_EQ(GetAlpha(), 1.0f);
    EXPECT_EQ(GetBlend(), kMaskBlend);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(ox + oy, 0);
    EXPECT_EQ(GetImageFont(), nullptr);
    EXPECT_GT(TextHeight(""), 0);
    EXPECT_LT(TextHeight(""), base);
    // Reaching black in the last corner needs the viewport, the origin-free screen and the clear
    // colour all back at their defaults.
    Cls();
    EXPECT_EQ(Px(799, 599), 0u);
    // An unknown blend mode is ignored.
    SetBlend(9);
    EXPECT_EQ(GetBlend(), kMaskBlend);
}

TEST_F(Gfx, TilingCoversThePlayViewportOnTheGrid) {
    // Each copy marks its top-left pixel red; the rest is blue.
    ImageRef tile =
        MakeImage(192, 96, [](int x, int y) { return x == 0 && y == 0 ? 0xFFFF0000u : 0xFF0000FFu; });
    // The viewport is four tiles wide (4 * 192 = 768) and 6.25 tiles high, so the seventh row, at
    // y = 576, shows only its first 24 pixel rows.
    SetViewport(16, 0, 768, 600);
    SetOrigin(16, 0);
    TileImage(tile, 0, 0);
    std::vector<std::pair<int, int>> marks;
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x)
            if (Px(x, y) == 0xFF0000u) marks.push_back({x, y});
    // Built row by row like the scan above it, since the two lists are compared in order: 7 rows
    // of 4 marks, 28 in all.
    std::vector<std::pair<int, int>> expect;
    for (int y = 0; y <= 576; y += 96)
        for (int x : {16, 208, 400, 592}) expect.push_back({x, y});
    EXPECT_EQ(marks, expect);
    EXPECT_EQ(Changed(16, 0, 784, 600), 768 * 600);  // covered
    EXPECT_EQ(Changed(0, 0, 16, 600) + Changed(784, 0, 800, 600), 0);

    // Any offset, also one that is not a multiple of the frame, covers the
    // viewport with copies on the grid through the given point.
    struct Case {
        float x, y;
        int vx, vy, vw, vh;
    };
    // The grid runs both ways from the given point: x = 1000 puts copies at 40, 232 and so on, and
    // y = -333 puts them at 51, 147 and so on. In the last case the copies start at 197 and 389
    // across, so the small viewport holds no mark but must still be covered.
    const Case cases[] = {{-50, 7, 16, 0, 768, 600}, {1000, -333, 0, 0, 800, 600}, {5, 5, 300, 200, 10, 10}};
    for (const Case& c : cases) {
        SetUp();
        SetViewport(c.vx, c.vy, c.vw, c.vh);
        TileImage(tile, c.x, c.y);
        EXPECT_EQ(Changed(c.vx, c.vy, c.vx + c.vw, c.vy + c.vh), c.vw * c.vh);
        EXPECT_EQ(ChangedAll(), c.vw * c.vh);
        for (int y = c.vy; y < c.vy + c.vh; ++y)
            for (int x = c.vx; x < c.vx + c.vw; ++x) {
                // The remainder in C++ keeps the sign of the left side, so adding the size and
                // taking it again brings it into range. For x = 0 and c.x = 1000: -1000 % 192 is
                // -40, then 152, so no mark; for x = 40 it is 0.
                bool mark = ((x - int(c.x)) % 192 + 192) % 192 == 0 && ((y - int(c.y)) % 96 + 96) % 96 == 0;
                ASSERT_EQ(Px(x, y) == 0xFF0000u, mark) << x << "," << y;
            }
    }
    // A frame larger than the viewport covers it with at most four copies.
    SetUp();
    ImageRef big =
        MakeImage(300, 300, [](int x, int y) { return x == 0 && y == 0 ? 0xFFFF0000u : 0xFF00FF00u; });
    SetViewport(100, 100, 250, 250);
    // The copy at 50 spans 50..349 and so covers the viewport's 100..349 alone.
    TileImage(big, 50, 50);
    EXPECT_EQ(Changed(100, 100, 350, 350), 250 * 250);
    EXPECT_EQ(Px(349, 349), 0x00FF00u);  // the next copy starts at 350, outside
    EXPECT_EQ(ChangedAll(), 250 * 250);
}

// The handle is taken off the position: drawn at (50, 50) with handle (0, 24), the frame starts at
// (50, 26).
TEST_F(Gfx, HandlePointsPlaceFramesAndBadFramesDrawNothing) {
    ImageRef img = Solid(4, 4, 0xFF00FF00);
    SetImageHandle(img, 0, 24);
    float hx, hy;
    GetImageHandle(img, hx, hy);
    EXPECT_EQ(hy, 24);
    DrawImage(img, 50, 50);
    EXPECT_EQ(Px(50, 26), 0x00FF00u);
    EXPECT_EQ(Px(53, 29), 0x00FF00u);
    EXPECT_EQ(ChangedAll(), 16);
    SetUp();
    // The image has one frame, so 0 is the only valid index; the others must draw nothing, whether
    // below or past the range.
    for (int f : {-1, 1, 1000}) {
        DrawImage(img, 50, 50, f);
        TileImage(img, 0, 0, f);
    }
    DrawImage(nullptr, 0, 0);
    TileImage(nullptr, 0, 0);
    EXPECT_EQ(ChangedAll(), 0);
    EXPECT_EQ(ImageWidth(nullptr) + ImageHeight(nullptr) + ImageFrames(nullptr), 0);
    EXPECT_EQ(ImagePixels(img, 1), nullptr);
    // A hand-made image whose pixel buffers are short is refused, not read.
    auto odd = std::make_shared<Image>();
    odd->width = 10;
    odd->height = 10;
    odd->frames = 2;
    // Each frame claims 10 x 10 = 100 pixels but its buffer holds 5.
    odd->pixels.resize(2, std::vector<uint32_t>(5, 0xFFFFFFFF));
    DrawImage(odd, 0, 0, 0);
    EXPECT_EQ(ImagesCollide(odd, 0, 0, 0, odd, 0, 0, 1), 0);
    EXPECT_EQ(ChangedAll(), 0);
    EXPECT_EQ(CreateImage(0, 5), nullptr);
    EXPECT_EQ(CreateImage(5, 5, 0), nullptr);
}

TEST_F(Gfx, PngColourTypesDecodeToTheSamePixels) {
    // The eight pixels of the 4 x 2 test pictures, row by row. The last two entries are not used
    // in the comparison: they depend on the file and come from the case's magenta and clear
    // values.
    const uint32_t rgba[8] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,
                              0xFF000000, 0xFF808080, 0x00000000, 0x00000000};
    SetMaskColor(-1, 0, 0);  // masking off: magenta stays magenta
    struct Case {
        const char* file;
        uint32_t magenta, clear;
    };
    const Case cases[] = {
        {"rgba8.png", 0xFFFF00FF, 0x00000000},
        {"palette.png", 0xFFFF00FF, 0x00000000},
        {"interlaced.png", 0xFFFF00FF, 0x00000000},
        {"rgb16.png", 0xFFFF00FF, 0xFF000000},
    };
    for (const Case& c : cases) {
        ImageRef img = LoadImage(kData + c.file);
        ASSERT_NE(img, nullptr) << c.file;
        EXPECT_EQ(ImageWidth(img), 4);
        EXPECT_EQ(ImageHeight(img), 2);
        EXPECT_EQ(ImageFrames(img), 1);
        const uint32_t* p = ImagePixels(img, 0);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(p[i], rgba[i]) << c.file << " pixel " << i;
        EXPECT_EQ(p[6], c.magenta) << c.file;
        // An opaque result must match in full. For a transparent one only the alpha is checked, as
        // the colour beneath it can differ between files.
        if (c.clear >> 24)
            EXPECT_EQ(p[7], c.clear) << c.file;
        else
            EXPECT_EQ(p[7] >> 24, 0u) << c.file;
    }
    ImageRef grey = LoadImage(kData + "grey2.png");
    ASSERT_NE(grey, nullptr);
    // Two bits per pixel give four levels, spread evenly over 0..255 in steps of 85 (0x55).
    const uint32_t greys[4] = {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ImagePixels(grey, 0)[i], greys[i]);
    ImageRef ga = LoadImage(kData + "greyalpha16.png");
    ASSERT_NE(ga, nullptr);
    EXPECT_EQ(ImagePixels(ga, 0)[0], 0xFFFFFFFFu);  // red 255 as grey
    EXPECT_EQ(ImagePixels(ga, 0)[7] >> 24, 0u);
}

// The mask works while loading: a matching pixel becomes 0 in the image itself, colour included.
// That is why the picture is loaded again after the mask colour changes.
TEST_F(Gfx, MaskColourBecomesTransparent) {
    ImageRef img = LoadImage(kData + "rgba8.png");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(ImagePixels(img, 0)[6], 0u);
    DrawImage(img, 10, 10);
    EXPECT_EQ(Px(12, 11), kBack);      // magenta: not drawn
    EXPECT_EQ(Px(10, 10), 0xFF0000u);  // red
    // Eight pixels less the magenta and the clear one.
    EXPECT_EQ(ChangedAll(), 6);
    // Another mask colour.
    SetMaskColor(255, 0, 0);
    int r, g, b;
    GetMaskColor(r, g, b);
    EXPECT_EQ(r, 255);
    img = LoadImage(kData + "palette.png");
    EXPECT_EQ(ImagePixels(img, 0)[0], 0u);
    EXPECT_EQ(ImagePixels(img, 0)[6], 0xFFFF00FFu);
}

TEST_F(Gfx, AnimImagesAreCutRowByRow) {
    // A 3 x 2 sheet of 4 x 3 cells, cell k filled with the value k + 1.
    std::vector<uint32_t> sheet(12 * 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) sheet[y * 12 + x] = 0xFF000000u | uint32_t((y / 3) * 3 + x / 4 + 1);
    // Cell numbers run along a row and then to the next: pixel (5, 4) lies in column 1 of row 1,
    // so cell 4, value 5.
    std::string path = TempDir() + "gfx_sheet.png";
    ASSERT_TRUE(SavePixelsPNG(path, sheet.data(), 12, 6));
    // Starts at cell 1 and takes 4, so the cut runs over the end of the first row of three. Frame
    // f is cell f + 1 and holds the value f + 2, which the loop below checks.
    ImageRef img = LoadAnimImage(path, 4, 3, 1, 4);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(ImageWidth(img), 4);
    EXPECT_EQ(ImageHeight(img), 3);
    EXPECT_EQ(ImageFrames(img), 4);
    for (int f = 0; f < 4; ++f) {
        const uint32_t* p = ImagePixels(img, f);
        for (int i = 0; i < 12; ++i) ASSERT_EQ(p[i], 0xFF000000u | uint32_t(f + 2)) << "frame " << f;
    }
    // A sheet that is not wide enough for whole cells keeps whole cells only.
    EXPECT_NE(LoadAnimImage(path, 5, 3, 0, 4), nullptr);
    // With cells 5 wide, a row of 12 pixels holds two whole cells and the sheet four, so a fifth
    // frame can't be cut.
    EXPECT_EQ(LoadAnimImage(path, 5, 3, 0, 5), nullptr);
    EXPECT_EQ(LoadAnimImage(path, 4, 3, 2, 5), nullptr);  // past the last cell
    EXPECT_EQ(LoadAnimImage(path, 0, 3, 0, 1), nullptr);
    EXPECT_EQ(LoadAnimImage(path, 4, 3, -1, 1), nullptr);
    std::remove(path.c_str());
}

TEST_F(Gfx, BrokenPicturesGiveNone) {
    std::string dir = TempDir();
    std::vector<uint8_t> good = ReadAll(kData + "rgba8.png");
    // Guards the loops below: byte 32 must exist for the header flips.
    ASSERT_GT(good.size(), 40u);
    // Every cut of a good file, and every single-byte flip of its header.
    for (size_t n = 0; n < good.size(); ++n) {
        WriteAll(dir + "gfx_cut.png", std::vector<uint8_t>(good.begin(), good.begin() + n));
        EXPECT_EQ(LoadImage(dir + "gfx_cut.png"), nullptr) << "cut at " << n;
    }
    // Bytes 8..32 follow the 8-byte signature and are the whole IHDR chunk: 4 of length, 4 of
    // type, 13 of data and 4 of checksum. Changing one of them breaks the chunk's length or its
    // checksum.
    for (size_t i = 8; i < 33; ++i) {
        std::vector<uint8_t> bad = good;
        bad[i] ^= 0x5A;
        WriteAll(dir + "gfx_cut.png", bad);
        EXPECT_EQ(LoadImage(dir + "gfx_cut.png"), nullptr) << "flip at " << i;
    }
    std::remove((dir + "gfx_cut.png").c_str());
    for (const char* f :
         {"missing.png", "empty.png", "truncated.png", "garbage.png", "badcrc.png", "huge.png"}) {
        EXPECT_EQ(LoadImage(kData + f), nullptr) << f;
        EXPECT_EQ(LoadAnimImage(kData + f, 2, 2, 0, 1), nullptr) << f;
    }
    // Not regular files: a folder, and a pipe with no writer (must not hang).
    EXPECT_EQ(LoadImage(dir), nullptr);
    EXPECT_EQ(LoadImageFont(dir, 14, 4), nullptr);
    std::string fifo = dir + "gfx_fifo.png";
    // mkfifo fails if the name exists, so a leftover from a stopped run is removed first.
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(LoadImage(fifo), nullptr);
    EXPECT_EQ(LoadImageFont(fifo, 14, 4), nullptr);
    std::remove(fifo.c_str());
    // Pictures compiled into the program open by their "Incbin::" name.
    RegisterEmbedded("GfxTestPicture.png", good.data(), good.size());
    EXPECT_NE(LoadImage("Incbin::GfxTestPicture.png"), nullptr);
    // A failed load gives a null image, and each call below has to accept it and leave the screen
    // alone.
    ImageRef none = LoadImage(kData + "garbage.png");
    DrawImage(none, 0, 0);
    TileImage(none, 0, 0);
    GrabImage(none, 0, 0);
    SetImageHandle(none, 1, 1);
    EXPECT_EQ(ImagesCollide(none, 0, 0, 0, Solid(2, 2, 0xFFFFFFFF), 0, 0, 0), 0);
    EXPECT_EQ(ImageWidth(none), 0);
    EXPECT_EQ(ChangedAll(), 0);
}

TEST_F(Gfx, CollisionIsPixelExactWithHandlesAndThreshold) {
    // Ring: solid border of a 10 x 10 frame, empty inside.
    ImageRef ring = MakeImage(
        10, 10, [](int x, int y) { return (x == 0 || y == 0 || x == 9 || y == 9) ? 0xFFFFFFFFu : 0u; });
    ImageRef dot = Solid(1, 1, 0xFFFFFFFF);
    ImageRef faint = Solid(1, 1, 0x7FFFFFFF);
    ImageRef half = Solid(1, 1, 0x80FFFFFF);
    struct Case {
        const char* what;
        ImageRef a;
        int x1, y1, f1;
        ImageRef b;
        int x2, y2, f2;
        int expect;
    };
    // Images cover x..x + 9, so the ring at 100 and the one at 109 share just the corner pixel
    // (109, 109) and collide; shifted by 10 they only touch side by side. The alpha limit is the
    // one mask blend uses: 127 is clear, 128 solid.
    const Case cases[] = {
        {"dot on the border", ring, 0, 0, 0, dot, 9, 5, 0, 1},
        {"dot inside the ring", ring, 0, 0, 0, dot, 5, 5, 0, 0},
        {"dot just outside", ring, 0, 0, 0, dot, 10, 5, 0, 0},
        {"dot at -1", ring, 0, 0, 0, dot, -1, 0, 0, 0},
        {"alpha 127 is not solid", ring, 0, 0, 0, faint, 0, 0, 0, 0},
        {"alpha 128 is solid", ring, 0, 0, 0, half, 0, 0, 0, 1},
        {"frame past the last", ring, 0, 0, 1, dot, 0, 0, 0, 0},
        {"negative frame", ring, 0, 0, 0, dot, 0, 0, -1, 0},
        {"null image", nullptr, 0, 0, 0, dot, 0, 0, 0, 0},
        {"same ring shifted by 9", ring, 100, 100, 0, ring, 109, 109, 0, 1},
        {"same ring shifted by 10", ring, 100, 100, 0, ring, 110, 100, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImagesCollide(c.a, c.x1, c.y1, c.f1, c.b, c.x2, c.y2, c.f2), c.expect) << c.what;
    // The handle point places the frame as drawing would.
    ImageRef ring2 = MakeImage(
        10, 10, [](int x, int y) { return (x == 0 || y == 0 || x == 9 || y == 9) ? 0xFFFFFFFFu : 0u; });
    SetImageHandle(ring2, 0, 24);
    // The handle moves the ring up by 24, so at y = 24 its top border lies on row 0, where the dot
    // is. At y = 0 it covers rows -24..-15, and the dot at -15 meets its bottom border.
    EXPECT_EQ(ImagesCollide(ring2, 0, 24, 0, dot, 0, 0, 0), 1);
    EXPECT_EQ(ImagesCollide(ring2, 0, 0, 0, dot, 0, 0, 0), 0);
    EXPECT_EQ(ImagesCollide(dot, 5, -24 + 9, 0, ring2, 0, 0, 0), 1);
}

TEST_F(Gfx, CollisionMatchesAPixelByPixelCount) {
    // Random shapes wider than one 64-bit word, at offsets across word edges.
    std::mt19937 rng(7);
    auto shape = [&](int w, int h, int density) {
        // About 3 in 100 pixels are solid. The rest have alpha 16, not 0, so a test for "not
        // clear" in place of the limit of 128 would fail here. The two frames get different
        // pixels, because each call draws new numbers.
        return MakeImage(
            w, h, [&](int, int) { return int(rng() % 100) < density ? 0xFFFFFFFFu : 0x10FFFFFFu; }, 2);
    };
    for (int round = 0; round < 300; ++round) {
        // Widths of 1..150 take up to three 64-bit words, and sparse shapes give both hits and
        // misses.
        int w1 = 1 + rng() % 150, h1 = 1 + rng() % 20, w2 = 1 + rng() % 150, h2 = 1 + rng() % 20;
        ImageRef a = shape(w1, h1, 3), b = shape(w2, h2, 3);
        SetImageHandle(a, float(rng() % 5), float(rng() % 5));
        int x1 = int(rng() % 200) - 100, y1 = int(rng() % 30) - 15, x2 = int(rng() % 200) - 100,
            y2 = int(rng() % 30) - 15;
        int f1 = rng() % 2, f2 = rng() % 2;
        // Top-left corner of a on the screen. The handles are whole numbers from 0 to 4, so the
        // cast loses nothing; b keeps its handle at (0, 0).
        int ax = x1 - int(a->handleX), ay = y1 - int(a->handleY);
        bool hit = false;
        for (int y = 0; y < h1 && !hit; ++y)
            for (int x = 0; x < w1 && !hit; ++x) {
                // The pixel (x, y) of a in b's own coordinates; outside b there is nothing to hit.
                int bx = ax + x - x2, by = ay + y - y2;
                if (bx < 0 || by < 0 || bx >= w2 || by >= h2) continue;
                hit = (a->pixels[f1][y * w1 + x] >> 24) >= 128 && (b->pixels[f2][by * w2 + bx] >> 24) >= 128;
            }
        ASSERT_EQ(ImagesCollide(a, x1, y1, f1, b, x2, y2, f2), hit ? 1 : 0) << "round " << round;
    }
}

TEST_F(Gfx, GrabCopiesTheScreenWithOriginAndMask) {
    ImageRef img = CreateImage(4, 3, 2);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(ImagePixels(img, 1)[0], 0u);         // created empty
    Framebuffer()[10 * kScreenW + 20] = 0xFF00FF;  // the mask colour
    Framebuffer()[10 * kScreenW + 21] = 0x123456;
    SetOrigin(10, 5);
    // The origin is added here too: (10, 5) + (10, 5) reads from (20, 10), where the masked pixel
    // was put.
    GrabImage(img, 10, 5, 1);
    const uint32_t* p = ImagePixels(img, 1);
    EXPECT_EQ(p[0], 0u);
    EXPECT_EQ(p[1], 0xFF123456u);
    // Index 5 is row 1, column 1 of the 4-wide image, thus screen pixel (21, 11). Grabbed pixels
    // become opaque unless they match the mask.
    EXPECT_EQ(p[5], 0xFF000000u | kBack);
    // Drawn back elsewhere, the masked pixel lets the screen through.
    SetOrigin(0, 0);
    std::fill(Framebuffer(), Framebuffer() + kScreenW * kScreenH, 0);
    DrawImage(img, 100, 100, 1);
    EXPECT_EQ(Px(100, 100), 0u);
    EXPECT_EQ(Px(101, 100), 0x123456u);
    // Off screen reads as transparent; a bad frame changes nothing.
    GrabImage(img, 798, -1, 0);
    EXPECT_EQ(ImagePixels(img, 0)[0], 0u);
    // The grab starts at row -1, so the image's second row is screen row 0: index 4 is (798, 0),
    // which is black but opaque.
    EXPECT_EQ(ImagePixels(img, 0)[4], 0xFF000000u);
    GrabImage(img, 0, 0, 2);
    // Grabbing updates what collision sees.
    EXPECT_EQ(ImagesCollide(img, 0, 0, 0, img, 0, 0, 0), 1);
    std::fill(Framebuffer(), Framebuffer() + kScreenW * kScreenH, 0xFF00FF);
    GrabImage(img, 0, 0, 0);
    // The whole screen is in the mask colour, so the new grab is fully clear, and even an image
    // laid on itself no longer collides.
    EXPECT_EQ(ImagesCollide(img, 0, 0, 0, img, 0, 0, 0), 0);
}

TEST_F(Gfx, TextMetricsFollowTheFont) {
    FontRef font = LoadImageFont(kDejaVu, 14, 4);
    ASSERT_NE(font, nullptr);
    SetImageFont(font);
    EXPECT_EQ(GetImageFont(), font);
    EXPECT_EQ(TextWidth(""), 0);
    int h = TextHeight("");
    EXPECT_GE(h, 14);
    EXPECT_LE(h, 20);
    // The height is that of the font, not of the letters, so an empty text has it as well.
    EXPECT_EQ(TextHeight("Hello, world"), h);
    EXPECT_EQ(TextHeight("|"), h);
    // Widths simply add up, with no adjustment between this pair of letters.
    EXPECT_EQ(TextWidth("AB"), TextWidth("A") + TextWidth("B"));
    EXPECT_GT(TextWidth("W"), TextWidth("i"));
    // The literal is split because B is a hex digit: written in one piece, \x7fB would be read as
    // a single escape.
    EXPECT_EQ(TextWidth(std::string("A\x01\x7f"
                                    "B")),
              TextWidth("AB"));       // no glyphs: add nothing
    EXPECT_GT(TextWidth("\xe9"), 0);  // Latin-1 e acute
    FontRef big = LoadImageFont(kDejaVu, 28, 4);
    SetImageFont(big);
    EXPECT_GT(TextHeight(""), h);
    EXPECT_GT(TextWidth("Hello"), TextWidth("Hel"));
    // None selects the built-in font, which draws and measures too.
    SetImageFont(nullptr);
    EXPECT_GT(TextHeight(""), 0);
    EXPECT_GT(TextWidth("Hello"), 0);
}

TEST_F(Gfx, SmoothStyleSelectsAntiAliasedGlyphs) {
    // Counts the pixels of each coverage kind of a red text on black.
    auto draw = [](int style) {
        SetImageFont(LoadImageFont(kDejaVu, 14, style));
        // On a black screen any pixel other than 0 belongs to the text.
        std::fill(Framebuffer(), Framebuffer() + kScreenW * kScreenH, 0);
        SetBlend(kAlphaBlend);
        SetColor(255, 0, 0);
        DrawText("Kelmoria", 50, 100);
        std::pair<int, int> n{0, 0};  // full, partial
        for (int i = 0; i < kScreenW * kScreenH; ++i) {
            uint32_t p = Framebuffer()[i];
            // Full red means that the glyph covers the whole pixel, a lower red that it covers
            // part of it.
            if (p) ((p >> 16) == 255 ? n.first : n.second)++;
        }
        return n;
    };
    auto smooth = draw(4), mono = draw(0);
    // Style 4 must give partly covered edge pixels, while style 0 must give none at all.
    EXPECT_GT(smooth.second, 20);
    EXPECT_GT(mono.first, 50);
    EXPECT_EQ(mono.second, 0);
}

TEST_F(Gfx, TextIsTintedAntiAliasedAndPlacedTopLeft) {
    SetImageFont(LoadImageFont(kDejaVu, 14, 4));
    std::fill(Framebuffer(), Framebuffer() + kScreenW * kScreenH, 0);
    SetBlend(kAlphaBlend);
    SetColor(255, 0, 0);
    DrawText("Kelmoria", 50, 100);
    int full = 0, partial = 0;
    // Start values outside the screen, so the first lit pixel replaces them all.
    int minX = 9999, maxX = -1, minY = 9999, maxY = -1;
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x) {
            uint32_t p = Px(x, y);
            if (!p) continue;
            EXPECT_EQ(p & 0x00FFFF, 0u) << "only red at " << x << "," << y;
            (((p >> 16) == 255) ? full : partial)++;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    EXPECT_GT(full, 5);
    EXPECT_GT(partial, 20);  // anti-aliased edges
    // The position is the top-left of the text box: the glyphs must stay within x 50..50 + width
    // and y 100..100 + height, the far edges excluded.
    EXPECT_GE(minX, 50);
    EXPECT_LT(maxX, 50 + TextWidth("Kelmoria"));
    EXPECT_GE(minY, 100);
    EXPECT_LT(maxY, 100 + TextHeight(""));
    // Origin and viewport apply to text too.
    std::fill(Framebuffer(), Framebuffer() + kScreenW * kScreenH, 0);
    SetOrigin(0, 200);
    // The origin puts the text's top at 100 + 200 = 300, and the viewport ends at 305, so just
    // five rows of the text can show. The viewport itself isn't moved by the origin.
    SetViewport(0, 0, 800, 305);
    DrawText("Kelmoria", 50, 100);
    int below = 0, above = 0;
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x) (y < 305 ? above : below) += Px(x, y) != 0;
    EXPECT_GT(above, 0);
    EXPECT_EQ(below, 0);
    // Compared with the whole text counted above, some of it must have been cut off.
    EXPECT_LT(above, full + partial);
}

TEST_F(Gfx, BrokenFontsGiveNone) {
    std::vector<uint8_t> good = ReadAll(kDejaVu);
    // Makes sure that the fixed cut sizes below are shorter than the file.
    ASSERT_GT(good.size(), 10000u);
    std::string cut = TempDir() + "gfx_cut.ttf";
    // From a bare tag up to a file that lacks a single byte: each cut has to be noticed when
    // loading, not later when a glyph is drawn.
    for (size_t n : {size_t(4), size_t(12), size_t(100), size_t(1000), good.size() / 2, good.size() - 1}) {
        WriteAll(cut, std::vector<uint8_t>(good.begin(), good.begin() + n));
        EXPECT_EQ(LoadImageFont(cut, 14, 4), nullptr) << "cut at " << n;
    }
    std::remove(cut.c_str());
    for (const char* f : {"missing.ttf", "empty.ttf", "garbage.ttf", "rgba8.png"})
        EXPECT_EQ(LoadImageFont(kData + f, 14, 4), nullptr) << f;
    EXPECT_EQ(LoadImageFont(kDejaVu, 0, 4), nullptr);
    EXPECT_EQ(LoadImageFont("Incbin::NoSuchFont.ttf", 14, 4), nullptr);
    // A font of none leaves the built-in font in use.
    SetImageFont(LoadImageFont(kData + "garbage.ttf", 14, 4));
    EXPECT_EQ(GetImageFont(), nullptr);
    EXPECT_GT(TextHeight(""), 0);
}

// Runs without the fixture, as it draws nothing; for that reason it puts the font back itself at
// the end.
TEST(GfxEmbedded, FontIsATrueTypeFileInsideTheProgram) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    ASSERT_TRUE(EmbeddedFontData(data, size));
    ASSERT_GT(size, 10000u);
    // The four bytes 0, 1, 0, 0 are the version 1.0 tag that opens a TrueType file.
    EXPECT_EQ(std::vector<uint8_t>(data, data + 4), (std::vector<uint8_t>{0, 1, 0, 0}));
    // The build embeds DejaVu Sans unless configured otherwise.
    std::vector<uint8_t> file = ReadAll(kDejaVu);
    // With a different size, or no such file on the system (ReadAll then gives nothing), there is
    // nothing to compare and the check is left out.
    if (file.size() == size) {
        EXPECT_TRUE(std::equal(file.begin(), file.end(), data));
    }
    // Registered as an embedded file, it opens by its "Incbin::" name.
    RegisterEmbedded("GfxTestSans.ttf", data, size);
    FontRef font = LoadImageFont("Incbin::GfxTestSans.ttf", 14, 4);
    ASSERT_NE(font, nullptr);
    // The prefix in any case opens it; the name after it is exact.
    EXPECT_NE(LoadImageFont("incbin::GfxTestSans.ttf", 14, 4), nullptr);
    // A wrong case after the prefix is a different name and finds nothing.
    EXPECT_EQ(LoadImageFont("Incbin::gfxtestsans.ttf", 14, 4), nullptr);
    SetImageFont(font);
    EXPECT_GT(TextWidth("Abc"), 0);
    SetImageFont(nullptr);
}

TEST_F(Gfx, PngSaveAndLoadRoundTrip) {
    std::string path = TempDir() + "gfx_round.png";
    std::vector<uint32_t> px(37 * 23);
    std::mt19937 rng(3);
    for (auto& p : px) p = rng();
    // With a mask colour set, a random pixel that happened to match it would load as 0 and break
    // the comparison.
    SetMaskColor(-1, -1, -1);
    ASSERT_TRUE(SavePixelsPNG(path, px.data(), 37, 23));
    ImageRef img = LoadImage(path);
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(ImageWidth(img), 37);
    // The random pixels include all sorts of alpha, and colours under a low alpha must come back
    // unchanged too.
    EXPECT_TRUE(std::equal(px.begin(), px.end(), ImagePixels(img, 0)));
    // The framebuffer is written opaque.
    for (int i = 0; i < kScreenW * kScreenH; ++i) Framebuffer()[i] = rng() & 0xFFFFFF;
    ASSERT_TRUE(SaveFramebufferPNG(path));
    img = LoadImage(path);
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(ImageWidth(img), 800);
    ASSERT_EQ(ImageHeight(img), 600);
    for (int i = 0; i < kScreenW * kScreenH; ++i)
        ASSERT_EQ(ImagePixels(img, 0)[i], 0xFF000000u | Framebuffer()[i]) << i;
    std::remove(path.c_str());
    // Nothing is written where the folder does not exist; bad sizes fail.
    EXPECT_FALSE(SavePixelsPNG("/nonexistent-dir/x.png", px.data(), 37, 23));
    // A zero width and missing pixels must be refused before a file is written.
    EXPECT_FALSE(SavePixelsPNG(path, px.data(), 0, 23));
    EXPECT_FALSE(SavePixelsPNG(path, nullptr, 37, 23));
}
