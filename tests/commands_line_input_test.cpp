// The one-line text input, driven by scripted headless input.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "commands/commands.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/system.h"
#include "support/headless.h"

namespace {

namespace hl = plat::headless;
constexpr int kBackspace = 8, kTab = 9, kReturn = 13, kEscape = 27, kSpace = 32;

// Thrown by the frame hook when an input runs far longer than its script.
struct Runaway : std::runtime_error {
    Runaway() : std::runtime_error("input did not return") {}
};

class LineInput : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::StartHeadless();
        start_ = hl::FrameNumber();
        hl::SetFrameHook([this] {
            if (hl::FrameNumber() > start_ + 600) throw Runaway();
        });
    }
    void TearDown() override { hl::SetFrameHook(nullptr); }
    // Frame f of the input (0 is the frame in which Input is called).
    long F(int f) const { return start_ + f; }
    void Press(int f, int key) { testsupport::PressKeyAt(F(f), key); }
    void Type(int f, const std::string& text) { hl::QueueText(F(f), text); }
    std::string Run(const std::string& prompt = "? ") {
        try {
            return Input(prompt);
        } catch (const Runaway&) {
            ADD_FAILURE() << "Input never returned";
            return "<runaway>";
        }
    }
    long start_ = 0;
};

TEST_F(LineInput, ReturnAtOnceGivesEmptyText) {
    Press(0, kReturn);
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(hl::FrameNumber(), F(0));  // the frame that saw Return is not presented
}

TEST_F(LineInput, TypingEditingAndDroppedCharacters) {
    struct Step {
        int frame;
        int key;           // a key press, or 0
        const char* text;  // typed text, or nullptr
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string want;
    } cases[] = {
        {"a b backspace c",
         {{0, 0, "a"}, {1, 0, "b"}, {2, kBackspace, nullptr}, {3, 0, "c"}, {4, kReturn, nullptr}},
         "ac"},
        {"backspace on empty", {{0, kBackspace, nullptr}, {1, 0, "x"}, {2, kReturn, nullptr}}, "x"},
        {"space tab escape dropped",
         {{0, 0, "y"},
          {1, kSpace, " "},
          {2, kTab, nullptr},
          {3, kEscape, nullptr},
          {4, 0, "e s"},
          {9, kReturn, nullptr}},
         "yes"},
        {"latin-1 letter", {{0, 0, "\xC3\xA9"}, {1, kReturn, nullptr}}, std::string(1, char(233))},
        {"two backspaces in one frame remove one",
         {{0, 0, "abc"}, {4, kBackspace, nullptr}, {4, kBackspace, nullptr}, {5, kReturn, nullptr}},
         "ab"},
        {"backspace acts before the frame's character",
         {{0, 0, "a"}, {1, kBackspace, "b"}, {2, kReturn, nullptr}},
         "b"},
        {"character of the Return frame counts", {{0, 0, "a"}, {1, kReturn, "b"}}, "ab"},
        {"one character per frame", {{0, 0, "abc"}, {1, kReturn, nullptr}}, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Within a frame the text is typed before the key goes down.
        for (const Step& s : c.steps) {
            if (s.text) Type(s.frame, s.text);
            if (s.key) Press(s.frame, s.key);
        }
        EXPECT_EQ(Run(), c.want);
        plat::FlushKeys();
    }
}

TEST_F(LineInput, ReturnPressedBeforeTheCallEndsItAtOnce) {
    Type(0, "q");
    Press(0, kReturn);
    plat::PollSystem();
    EXPECT_EQ(Run(), "q");
}

TEST_F(LineInput, OtherKeysStayCountedAndColourComesBack) {
    Press(1, kEscape);
    Type(2, "no");
    Press(5, kReturn);
    plat::SetColor(12, -3, 400);
    EXPECT_EQ(Run(), "no");
    int r, g, b;
    plat::GetColor(r, g, b);
    EXPECT_EQ(r, 12);
    EXPECT_EQ(g, -3);
    EXPECT_EQ(b, 400);
    EXPECT_EQ(plat::KeyHit(kEscape), 1);
}

TEST_F(LineInput, DrawsThePromptBarOverTheFrozenScreen) {
    std::fill(plat::Framebuffer(), plat::Framebuffer() + 800 * 600, 0x336699u);
    Press(2, kReturn);
    Run("Delete room?");
    const uint32_t* fb = plat::Framebuffer();
    const int barH = plat::TextHeight("|");
    ASSERT_GT(barH, 0);
    // The bar is black where no text is drawn, 512 wide; the snapshot shows below and right of it.
    EXPECT_EQ(fb[(barH - 1) * 800 + 511], 0u);
    EXPECT_EQ(fb[0 * 800 + 512], 0x336699u);
    EXPECT_EQ(fb[barH * 800 + 100], 0x336699u);
    int white = 0;
    for (int y = 0; y < barH; ++y)
        for (int x = 0; x < 200; ++x) white += fb[y * 800 + x] == 0xFFFFFFu;
    EXPECT_GT(white, 10);  // the prompt's glyphs
}

}  // namespace
