// The pieces the content tools share: PNG reading and writing, noise and
// comment cutting.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "noise.h"
#include "pngread.h"
#include "pngwrite.h"
#include "support/scratch.h"
#include "textscan.h"

namespace fs = std::filesystem;

namespace {

// Checks the content tools' helpers against known results. Pictures are written through a row
// callback into a scratch folder, then read back both by libpng and by the tools' own reader, so a
// mistake shared by writer and reader would still show. The reader also runs on fixture files of
// several colour types and on broken ones. Noise is sampled over a grid for its range and period,
// and comment cutting runs through a table of lines. The tests share one scratch folder, so they
// use different file names in it.
const fs::path& ScratchDir() {
    return testsupport::ScratchDirNamed("common_test_");
}

// Only builds the path and creates nothing; the tests for a missing folder and a refused picture
// rely on that.
fs::path Scratch(const std::string& name) {
    return ScratchDir() / name;
}

std::string Bytes(const fs::path& p) {
    return testsupport::FileBytes(p);
}

// A 5 x 3 picture whose every pixel differs from its neighbours.
void Pattern(int y, uint8_t* row) {
    // Fills exactly 15 bytes, so it fits only pictures 5 pixels wide. For the rows 0 to 2 used
    // here no value passes 255: the last pixel, (4, 2), is 160, 140, 66.
    for (int x = 0; x < 5; ++x) {
        row[3 * x] = uint8_t(40 * x);
        row[3 * x + 1] = uint8_t(70 * y);
        row[3 * x + 2] = uint8_t(x * 16 + y);
    }
}

TEST(ToolkitPng, WritesThePixelsExactlyAndRepeatably) {
    fs::path a = Scratch("a.png"), b = Scratch("b.png");
    ASSERT_TRUE(toolkit::WriteRgbPng(a.string(), 5, 3, Pattern));
    ASSERT_TRUE(toolkit::WriteRgbPng(b.string(), 5, 3, Pattern));
    // The temporary name beside the target must be gone once the write has succeeded.
    EXPECT_FALSE(fs::exists(a.string() + ".tmp"));
    // The same pixels must give the same bytes, so nothing that varies between runs, such as a
    // time, may enter the file.
    EXPECT_EQ(Bytes(a), Bytes(b));

    // Read back by libpng itself, and by the tools' reader as opaque RGBA.
    png_image img{};
    // libpng's simplified reader wants a zeroed structure with its version set before the first
    // call.
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, a.string().c_str()));
    EXPECT_EQ(img.width, 5u);
    EXPECT_EQ(img.height, 3u);
    // The format must be chosen after the header is read and before the size is computed:
    // PNG_IMAGE_SIZE depends on it, here 5 * 3 * 3 = 45 bytes.
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> got(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, got.data(), 0, nullptr));
    std::vector<uint8_t> want(5 * 3 * 3);
    // The expected pixels come from the same callback, laid out in rows of 15 bytes without
    // padding.
    for (int y = 0; y < 3; ++y) Pattern(y, &want[size_t(y) * 15]);
    EXPECT_EQ(got, want);

    toolkit::RgbaPixels pixels;
    ASSERT_TRUE(toolkit::ReadRgbaPng(a.string(), pixels));
    ASSERT_EQ(pixels.width, 5);
    ASSERT_EQ(pixels.height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const uint8_t* p = pixels.At(x, y);
            const uint8_t* w = &want[size_t(y) * 15 + size_t(x) * 3];
            EXPECT_EQ(std::vector<uint8_t>(p, p + 4), (std::vector<uint8_t>{w[0], w[1], w[2], 255}))
                << x << ", " << y;
        }
}

// The colour-type fixtures: 4 x 2 pixels, red, green, blue, white over black,
// grey 128, magenta and a clear pixel.
TEST(ToolkitPng, ReadsEveryColourTypeAsRgba) {
    const std::vector<uint8_t> rgba = {255, 0,   0,   255, 0,   255, 0, 255, 0,   0,   255,
                                       255, 255, 255, 255, 255, 0,   0, 0,   255, 128, 128,
                                       128, 255, 255, 0,   255, 255, 0, 0,   0,   0};
    const struct {
        const char* file;
        uint8_t clearAlpha;  // the last pixel: transparent, or opaque black without alpha
    } cases[] = {{"rgba8.png", 0}, {"palette.png", 0}, {"interlaced.png", 0}, {"rgb16.png", 255}};
    for (const auto& c : cases) {
        toolkit::RgbaPixels px;
        ASSERT_TRUE(toolkit::ReadRgbaPng(std::string(TEST_DATA_DIR) + "/gfx/" + c.file, px)) << c.file;
        ASSERT_EQ(px.width, 4) << c.file;
        ASSERT_EQ(px.height, 2) << c.file;
        // 28 bytes are the first seven pixels, which must agree in all files. The eighth is
        // compared by alpha alone, because a file without alpha cannot hold a clear pixel.
        EXPECT_EQ(std::vector<uint8_t>(px.rgba.begin(), px.rgba.begin() + 28),
                  std::vector<uint8_t>(rgba.begin(), rgba.begin() + 28))
            << c.file;
        EXPECT_EQ(px.At(3, 1)[3], c.clearAlpha) << c.file;
    }
    toolkit::RgbaPixels grey;
    ASSERT_TRUE(toolkit::ReadRgbaPng(std::string(TEST_DATA_DIR) + "/gfx/grey2.png", grey));
    // Four evenly spaced levels, 255 / 3 = 85 apart, so the darkest and lightest reach full black
    // and white. Each is repeated in red, green and blue.
    const uint8_t levels[4] = {0, 85, 170, 255};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(std::vector<uint8_t>(grey.At(x, 0), grey.At(x, 0) + 4),
                  (std::vector<uint8_t>{levels[x], levels[x], levels[x], 255}));
    toolkit::RgbaPixels ga;
    ASSERT_TRUE(toolkit::ReadRgbaPng(std::string(TEST_DATA_DIR) + "/gfx/greyalpha16.png", ga));
    EXPECT_EQ(std::vector<uint8_t>(ga.At(0, 0), ga.At(0, 0) + 4), (std::vector<uint8_t>{255, 255, 255, 255}));
    EXPECT_EQ(ga.At(3, 1)[3], 0);
}

TEST(ToolkitPng, RefusesBrokenFilesQuietly) {
    for (const char* file :
         {"empty.png", "truncated.png", "garbage.png", "badcrc.png", "huge.png", "missing.png"}) {
        toolkit::RgbaPixels px;
        // A stale width set beforehand shows that a failed read resets the result and does not
        // just leave it alone.
        px.width = 9;
        EXPECT_FALSE(toolkit::ReadRgbaPng(std::string(TEST_DATA_DIR) + "/gfx/" + file, px)) << file;
        EXPECT_EQ(px.width, 0) << file;
        EXPECT_TRUE(px.rgba.empty()) << file;
    }
}

TEST(ToolkitPng, ReplacesAnOldFileAndFailsCleanly) {
    fs::path p = Scratch("old.png");
    // The unnamed stream closes at the end of this statement, so the old content is on disk before
    // the writer replaces it.
    std::ofstream(p) << "not a picture";
    ASSERT_TRUE(toolkit::WriteRgbPng(p.string(), 5, 3, Pattern));
    // A PNG file starts with a byte that is no letter, followed by these three.
    EXPECT_EQ(Bytes(p).substr(1, 3), "PNG");

    fs::path missing = Scratch("no such folder") / "x.png";
    EXPECT_FALSE(toolkit::WriteRgbPng(missing.string(), 5, 3, Pattern));
    // The writer must fail without creating the folder.
    EXPECT_FALSE(fs::exists(missing.parent_path()));
    // A zero-sized picture is refused by libpng: no file, no temporary left.
    fs::path empty = Scratch("empty.png");
    EXPECT_FALSE(toolkit::WriteRgbPng(empty.string(), 0, 0, Pattern));
    EXPECT_FALSE(fs::exists(empty));
    EXPECT_FALSE(fs::exists(empty.string() + ".tmp"));
}

TEST(ToolkitNoise, StaysInRangeAndWrapsOnItsPeriod) {
    // Starts below zero, so rounding of negative coordinates to cells is covered as well.
    for (int y = -40; y < 40; y += 3)
        for (int x = -40; x < 40; x += 3) {
            double h = toolkit::Hash(x, y, 7);
            EXPECT_GE(h, 0.0);
            // The hash stays below 1, while noise may reach 1 itself.
            EXPECT_LT(h, 1.0);
            double n = toolkit::Noise(x + 0.25, y + 0.5, 2.5, 3);
            EXPECT_GE(n, 0.0);
            EXPECT_LE(n, 1.0);
            // A tile of 48 x 32 with 8-pixel cells repeats both ways.
            double w = toolkit::Noise(x, y, 8, 5, 48, 32);
            // The period must hold whole cells for the edges to join: 48 / 8 = 6 across and 32 / 8
            // = 4 down.
            EXPECT_DOUBLE_EQ(w, toolkit::Noise(x + 48, y, 8, 5, 48, 32));
            EXPECT_DOUBLE_EQ(w, toolkit::Noise(x, y - 32, 8, 5, 48, 32));
        }
    // On a lattice point the noise is the hash of that point.
    EXPECT_DOUBLE_EQ(toolkit::Noise(24, 16, 8, 5), toolkit::Hash(3, 2, 5));
    // Changing only the last argument, the seed, must change the value.
    EXPECT_NE(toolkit::Hash(3, 2, 5), toolkit::Hash(3, 2, 6));
}

TEST(ToolkitText, CutsCommentsButKeepsSharps) {
    // A # opens a comment at the start of the line or after a space or tab; after any other
    // character, as in C#4, it is part of the word. The first such # cuts the line, and the blank
    // before it stays in the result.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"# a whole comment", ""},
        {"note C#4 1 # the tonic", "note C#4 1 "},
        {"note F#3\t# after a tab", "note F#3\t"},
        {"chord C#4 D#4", "chord C#4 D#4"},
        {"gain 3 #one # two", "gain 3 "},
        {"", ""},
    };
    for (const auto& c : cases) {
        // StripComment edits its argument in place, so each case works on its own copy.
        std::string line = c.in;
        toolkit::StripComment(line);
        EXPECT_EQ(line, c.out) << "from: " << c.in;
    }
}

}  // namespace
