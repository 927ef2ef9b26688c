// The word-picture tool reads PNG sheets back (and any PNG given to its
// --zoom review aid): a cut-off or lying file is refused with its usage
// status, never a crash, a runaway allocation or leaked buffers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "pngwrite.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

const fs::path& ScratchDir() {
    return testsupport::ScratchDirNamed("wordpics_input_test_");
}

std::string Bytes(const fs::path& p) {
    return testsupport::FileBytes(p);
}

void Put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// The exit status of `wordpics --zoom <in> <out> 2`, or -1 when it did not exit normally.
int Zoom(const fs::path& in, const fs::path& out) {
    std::string cmd = std::string("'") + WORDPICS + "' --zoom '" + in.string() + "' '" + out.string() +
                      "' 2 >/dev/null 2>&1";
    int st = std::system(cmd.c_str());
    return (st != -1 && WIFEXITED(st)) ? WEXITSTATUS(st) : -1;
}

uint32_t Crc(const std::string& s) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : s) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

std::string Be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

TEST(WordpicsInput, RefusesCutOffAndLyingPictures) {
    const fs::path good = ScratchDir() / "good.png", out = ScratchDir() / "out.png";
    ASSERT_TRUE(toolkit::WriteRgbPng(good.string(), 64, 48, [](int y, uint8_t* row) {
        for (int x = 0; x < 64; ++x) {
            row[3 * x] = uint8_t(x * 37 + y * 11);  // busy pixels: a long IDAT to cut into
            row[3 * x + 1] = uint8_t(x * y);
            row[3 * x + 2] = uint8_t(y * 53 + x);
        }
    }));
    ASSERT_EQ(Zoom(good, out), 0);
    EXPECT_TRUE(fs::exists(out));

    const std::string whole = Bytes(good);
    ASSERT_GT(whole.size(), 200u);
    const size_t cuts[] = {0, 8, 20, 33, 60, whole.size() / 2, whole.size() - 40};
    for (size_t cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const fs::path bad = ScratchDir() / "cut.png";
        const fs::path none = ScratchDir() / "none.png";
        Put(bad, whole.substr(0, cut));
        EXPECT_EQ(Zoom(bad, none), 2);
        EXPECT_FALSE(fs::exists(none));
    }

    // A well-formed header claiming a million by a million pixels, then an
    // empty data chunk: reading the header succeeds, the pixels never come.
    std::string ihdr = "IHDR" + Be32(1000000) + Be32(1000000) + std::string("\x08\x02\x00\x00\x00", 5);
    std::string huge = std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + ihdr + Be32(Crc(ihdr)) + Be32(0) +
                       "IDAT" + Be32(Crc("IDAT"));
    const fs::path liar = ScratchDir() / "liar.png", none = ScratchDir() / "liar_out.png";
    Put(liar, huge);
    EXPECT_EQ(Zoom(liar, none), 2);
    EXPECT_FALSE(fs::exists(none));
}

}  // namespace
