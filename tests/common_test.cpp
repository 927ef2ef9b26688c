// The pieces the content tools share: PNG writing, noise and comment cutting.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "noise.h"
#include "pngwrite.h"
#include "support/scratch.h"
#include "textscan.h"

namespace fs = std::filesystem;

namespace {

const fs::path& ScratchDir() {
    return testsupport::ScratchDirNamed("common_test_");
}

fs::path Scratch(const std::string& name) {
    return ScratchDir() / name;
}

std::string Bytes(const fs::path& p) {
    return testsupport::FileBytes(p);
}

// A 5 x 3 picture whose every pixel differs from its neighbours.
void Pattern(int y, uint8_t* row) {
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
    EXPECT_FALSE(fs::exists(a.string() + ".tmp"));
    EXPECT_EQ(Bytes(a), Bytes(b));

    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, a.string().c_str()));
    EXPECT_EQ(img.width, 5u);
    EXPECT_EQ(img.height, 3u);
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> got(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, got.data(), 0, nullptr));
    std::vector<uint8_t> want(5 * 3 * 3);
    for (int y = 0; y < 3; ++y) Pattern(y, &want[size_t(y) * 15]);
    EXPECT_EQ(got, want);
}

TEST(ToolkitPng, ReplacesAnOldFileAndFailsCleanly) {
    fs::path p = Scratch("old.png");
    std::ofstream(p) << "not a picture";
    ASSERT_TRUE(toolkit::WriteRgbPng(p.string(), 5, 3, Pattern));
    EXPECT_EQ(Bytes(p).substr(1, 3), "PNG");

    fs::path missing = Scratch("no such folder") / "x.png";
    EXPECT_FALSE(toolkit::WriteRgbPng(missing.string(), 5, 3, Pattern));
    EXPECT_FALSE(fs::exists(missing.parent_path()));
    // A zero-sized picture is refused by libpng: no file, no temporary left.
    fs::path empty = Scratch("empty.png");
    EXPECT_FALSE(toolkit::WriteRgbPng(empty.string(), 0, 0, Pattern));
    EXPECT_FALSE(fs::exists(empty));
    EXPECT_FALSE(fs::exists(empty.string() + ".tmp"));
}

TEST(ToolkitNoise, StaysInRangeAndWrapsOnItsPeriod) {
    for (int y = -40; y < 40; y += 3)
        for (int x = -40; x < 40; x += 3) {
            double h = toolkit::Hash(x, y, 7);
            EXPECT_GE(h, 0.0);
            EXPECT_LT(h, 1.0);
            double n = toolkit::Noise(x + 0.25, y + 0.5, 2.5, 3);
            EXPECT_GE(n, 0.0);
            EXPECT_LE(n, 1.0);
            // A tile of 48 x 32 with 8-pixel cells repeats both ways.
            double w = toolkit::Noise(x, y, 8, 5, 48, 32);
            EXPECT_DOUBLE_EQ(w, toolkit::Noise(x + 48, y, 8, 5, 48, 32));
            EXPECT_DOUBLE_EQ(w, toolkit::Noise(x, y - 32, 8, 5, 48, 32));
        }
    // On a lattice point the noise is the hash of that point.
    EXPECT_DOUBLE_EQ(toolkit::Noise(24, 16, 8, 5), toolkit::Hash(3, 2, 5));
    EXPECT_NE(toolkit::Hash(3, 2, 5), toolkit::Hash(3, 2, 6));
}

TEST(ToolkitText, CutsCommentsButKeepsSharps) {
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
        std::string line = c.in;
        toolkit::StripComment(line);
        EXPECT_EQ(line, c.out) << "from: " << c.in;
    }
}

}  // namespace
