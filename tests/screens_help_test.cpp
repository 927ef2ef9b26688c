// The help pages: turning, leaving, and what each page writes and draws.
#include "commands/commands.h"
#include "platform/files.h"
#include "records/handles.h"
#include "screens/help.h"
#include "support/screens_fixture.h"

namespace {

using namespace screens_test;

class HelpPages : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        const uint8_t* data = nullptr;
        size_t size = 0;
        if (plat::EmbeddedFontData(data, size)) plat::RegisterEmbedded("Verdana.ttf", data, size);
        fntBig = plat::LoadImageFont("Incbin::Verdana.ttf", 14, 4);
        for (int i = 0; i < 31; ++i) txt[i] = "";
    }
    // Bright pixels in the band of the text pages' lines (x 5..400, y 140..400).
    static int LitTextPixels() {
        const uint32_t* fb = plat::Framebuffer();
        int lit = 0;
        for (int y = 140; y < 400; ++y)
            for (int x = 5; x < 400; ++x)
                if ((fb[y * 800 + x] & 0xff) > 200) ++lit;
        return lit;
    }
};

TEST_F(HelpPages, EscapeAlreadyPendingShowsNoFrame) {
    Press(0, kEscape);
    ASSERT_TRUE(Run(Instructions));
    EXPECT_EQ(Frames(), 0);
}

TEST_F(HelpPages, FireAndClickTurnOnePageTogether) {
    Press(1, kSpace);
    Click(1, 300, 300);
    Press(3, kEscape);
    ASSERT_TRUE(Run(Instructions));
    EXPECT_EQ(Frames(), 3);  // the frame in which Escape comes is shown
    EXPECT_EQ(txt[0], Lang[87]);
    EXPECT_EQ(txt[18], Lang[105]);
    int r, g, b;
    plat::GetColor(r, g, b);
    EXPECT_EQ(b, 255);  // page 1 ends on a white line
}

TEST_F(HelpPages, PagesGoRoundInThrees) {
    // Page 2 fills txt 0..13 and ends yellow; a third turn is page 0 again,
    // whose legend draws nowhere in the band of the text lines.
    Press(1, kSpace);
    Press(2, kSpace);
    Press(4, kEscape);
    ASSERT_TRUE(Run(Instructions));
    EXPECT_EQ(txt[0], Lang[106]);
    EXPECT_EQ(txt[13], Lang[119]);
    EXPECT_EQ(txt[14], Lang[101]);  // left from page 1, not drawn
    int r, g, b;
    plat::GetColor(r, g, b);
    EXPECT_EQ(b, 0);
    EXPECT_GT(LitTextPixels(), 100);

    start_ = hl::FrameNumber();
    Press(1, kSpace);
    Click(2, 10, 10);
    Press(3, kSpace);
    Press(5, kEscape);
    ASSERT_TRUE(Run(Instructions));
    EXPECT_EQ(LitTextPixels(), 0);
}

}  // namespace
