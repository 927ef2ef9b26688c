// The driver's saved frames hold exactly the picture of the frame they name.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gfx.h"

namespace {

namespace fs = std::filesystem;

// Runs the driver through the shell and returns its exit status, or -1 when the command did not
// exit normally, as after a signal. The shell splits `args`, so a script step with spaces needs
// its own quotes.
int RunDriver(const std::string& args) {
    std::string cmd = std::string(DRIVER) + " --quiet " + args + " >/dev/null 2>&1";
    int r = std::system(cmd.c_str());
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

TEST(DriverShots, EachShotHoldsTheFrameItNames) {
    fs::path out = fs::temp_directory_path() / ("kelmoria-driver-test-" + std::to_string(getpid()));
    fs::create_directories(out);
    // The probe fills frame n with red n * 4 (mod 256), green 0x40, blue 0x80.
    int status = RunDriver("--probe --out " + out.string() +
                           " -e '0 shot f0.png' -e '10 shot f10.png' -e '+53 shot f63.png' -e '64 stop'");
    EXPECT_EQ(status, 3);
    // The step `+53` counts on from the step before it: 10 + 53 = 63.
    for (int frame : {0, 10, 63}) {
        std::string png = (out / ("f" + std::to_string(frame) + ".png")).string();
        auto img = plat::LoadImage(png);
        ASSERT_TRUE(img) << png;
        EXPECT_EQ(plat::ImageWidth(img), 800);
        EXPECT_EQ(plat::ImageHeight(img), 600);
        const uint32_t* px = plat::ImagePixels(img, 0);
        ASSERT_TRUE(px);
        // Alpha is the top byte, then red, green and blue: frame 10 has red 40 (0x28), so
        // 0xFF284080.
        uint32_t want = 0xFF000000u | (uint32_t(frame * 4 % 256) << 16) | 0x4080u;
        EXPECT_EQ(px[0], want) << "frame " << frame;
        EXPECT_EQ(px[800 * 600 - 1], want) << "frame " << frame;
    }
    fs::remove_all(out);
}

TEST(DriverShots, AShotThatCannotBeWrittenIsAnError) {
    // Status 2 rather than the 3 of the stopped run above: the failed shot decides the result.
    EXPECT_EQ(RunDriver("--probe --out /nonexistent/folder -e '2 shot x.png' -e '5 stop'"), 2);
}

}  // namespace
