// The logo slide and the loading bar, watched frame by frame on the headless
// backend in folders that hold only what each case needs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "commands/commands.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "records/handles.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"
#include "support/shell_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace hl = plat::headless;

class Loading : public ::testing::Test {
  protected:
    void SetUp() override {
        StartHeadlessShell();
        dir_ = fs::temp_directory_path() / ("kelmoria-loading-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Pics");
        old_ = fs::current_path();
        fs::current_path(dir_);
        plat::ResetDrawState();
        plat::SetViewport(0, 0, 800, 600);
        plat::Cls();
    }
    void TearDown() override {
        hl::SetFrameHook(nullptr);
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    // A plain opaque logo of the given size.
    static void MakeLogo(int w, int h) {
        std::vector<uint32_t> px(static_cast<size_t>(w * h), 0xFFC08020u);
        ASSERT_TRUE(plat::SavePixelsPNG("Pics/BigLogo.png", px.data(), w, h));
    }
    static uint32_t At(int x, int y) { return plat::Framebuffer()[y * 800 + x] & 0xFFFFFF; }
    fs::path dir_, old_;
};

// Per present: the logo's top and bottom rows inside its rectangle.
struct SlideFrame {
    int top = -1, bottom = -1;
};

std::vector<SlideFrame> WatchLogo() {
    std::vector<SlideFrame> frames;
    hl::SetFrameHook([&frames] {
        SlideFrame f;
        for (int y = 140; y < 400; ++y)
            if ((plat::Framebuffer()[y * 800 + 260] & 0xFFFFFF) == 0xC08020) {
                if (f.top < 0) f.top = y;
                f.bottom = y;
            }
        frames.push_back(f);
    });
    ShowLogo();
    hl::SetFrameHook(nullptr);
    return frames;
}

TEST_F(Loading, LogoSlidesFiveRowsPerFrameIntoPlace) {
    MakeLogo(40, 200);
    std::vector<SlideFrame> frames = WatchLogo();
    // One black frame, 41 slide frames (y = 0 .. 200), the first bar picture.
    ASSERT_EQ(frames.size(), 43u);
    EXPECT_EQ(frames[0].top, -1);
    EXPECT_EQ(frames[1].top, -1);  // y = 0 shows none of it
    EXPECT_EQ(frames[2].top, 150);
    EXPECT_EQ(frames[2].bottom, 154);
    EXPECT_EQ(frames[21].bottom, 150 + 5 * 20 - 1);
    EXPECT_EQ(frames[41].top, 150);
    EXPECT_EQ(frames[41].bottom, 349);  // all of it in place
    EXPECT_EQ(frames[42].bottom, 349);
    // Under it the bar: a white frame with blue in columns 346 and 347.
    EXPECT_EQ(At(345, 439), 0xFFFFFFu);
    EXPECT_EQ(At(445, 452), 0xFFFFFFu);
    EXPECT_EQ(At(346, 445), 0x0000FFu);
    EXPECT_EQ(At(347, 445), 0x0000FFu);
    EXPECT_EQ(At(348, 445), 0u);
}

TEST_F(Loading, LogoOfAHeightNotAMultipleOfFive) {
    MakeLogo(40, 203);
    std::vector<SlideFrame> frames = WatchLogo();
    ASSERT_EQ(frames.size(), 43u);
    // The last slide frame (y = 200) shows it 3 rows short of its place; the
    // bar picture after it shows it in place.
    EXPECT_EQ(frames[41].top, 150);
    EXPECT_EQ(frames[41].bottom, 349);
    EXPECT_EQ(frames[42].bottom, 352);
}

TEST_F(Loading, BarEndsAtTheFivePresentsWithEveryAssetMissing) {
    CurrentLanguage = 1;
    LoadingBarPresent(2);
    std::vector<int> ends;
    hl::SetFrameHook([&ends] {
        int end = -1;
        for (int x = 340; x < 470; ++x)
            if ((plat::Framebuffer()[445 * 800 + x] & 0xFFFFFF) == 0x0000FF) end = x;
        ends.push_back(end);
    });
    LoadAssets();
    hl::SetFrameHook(nullptr);
    EXPECT_EQ(ends, (std::vector<int>{365, 379, 409, 433, 457}));
    // The blue bar has no gaps from 346 to its end.
    for (int x = 346; x <= 457; ++x) EXPECT_EQ(At(x, 445), 0x0000FFu) << x;
    EXPECT_EQ(Title, 0);
    EXPECT_NE(tip, 0);  // the empty status-bar picture is made, not loaded
    int r, g, b;
    plat::GetColor(r, g, b);
    EXPECT_EQ(r + g, 0);
    EXPECT_EQ(b, 255);
}

}  // namespace
