// The polled input, the clock and the timers on the headless backend, driven
// by scripted events; the SDL scancode table; the value registry.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/inspect.h"
#include "platform/sdl_keys.h"
#include "platform/system.h"

namespace {

namespace hl = plat::headless;
using plat::KeyDown;
using plat::KeyHit;

// These are the codes that KeyHit, KeyDown and WaitKey take, not SDL scancodes. Letters use their
// upper-case ASCII value, so A is 65.
constexpr int kReturn = 13, kEscape = 27, kSpace = 32, kA = 65, kB = 66;

// Shared fixture of the headless tests: the aliases Keys, Typing, Mouse, Joystick and Clock name
// this same class and just group the tests by subject. The tests rely on Reset for starting at
// frame 0 and 0 ms with no held keys or counts, since they script events by absolute frame number.
class Headless : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::SelectBackend(plat::Backend::Headless);
        plat::StartServices();
        hl::Reset();
        hl::SetFrameHook(nullptr);
    }
    // The hooks set in these tests are lambdas that capture a local vector by reference. Once the
    // test body returns that vector is gone, so the hook must be removed before a later frame can
    // end and call it.
    void TearDown() override { hl::SetFrameHook(nullptr); }
    // Ends n frames, which is how scripted events of later frames become due. With n = 0 it does
    // nothing, which the clock test relies on for its first entry.
    static void Flips(int n) {
        for (int i = 0; i < n; i++) plat::Flip(-1);
    }
    // Down and up fall in the same frame, so afterwards the key reads as released while its press
    // is still counted. The order of the two calls matters, because events of one frame are
    // applied as queued.
    static void Press(long frame, int key) {
        hl::QueueKeyDown(frame, key);
        hl::QueueKeyUp(frame, key);
    }
};

using Keys = Headless;

TEST_F(Keys, HitCountsPressesUntilReadAndDownFollowsTheKey) {
    Press(0, kA);
    Press(0, kA);  // twice between two queries
    EXPECT_EQ(KeyHit(kA), 2);
    EXPECT_EQ(KeyHit(kA), 0);
    EXPECT_EQ(KeyDown(kA), 0);

    hl::QueueKeyDown(1, kSpace);
    EXPECT_EQ(KeyDown(kSpace), 0) << "an event of frame 1 is not seen during frame 0";
    Flips(1);
    EXPECT_EQ(KeyDown(kSpace), 1);
    // The current frame is 1 here. The next flip reaches frame 2, where the key is still down, and
    // the one after it reaches frame 3 and the release. The press of frame 1 was not queried by
    // KeyHit in between, so its count is still 1 at the end.
    hl::QueueKeyUp(3, kSpace);
    Flips(1);
    EXPECT_EQ(KeyDown(kSpace), 1);
    Flips(1);
    EXPECT_EQ(KeyDown(kSpace), 0);
    EXPECT_EQ(KeyHit(kSpace), 1);
}

TEST_F(Keys, HeldKeyCountsOnceWhateverRepeats) {
    hl::QueueKeyDown(0, kReturn);
    for (int f = 1; f < 5; f++) hl::QueueKeyDown(f, kReturn);  // the key reported down again
    EXPECT_EQ(KeyHit(kReturn), 1);
    for (int f = 1; f < 5; f++) {
        Flips(1);
        EXPECT_EQ(KeyHit(kReturn), 0) << "frame " << f;
        EXPECT_EQ(KeyDown(kReturn), 1) << "frame " << f;
    }
    // The loop above ended at frame 4, so two flips reach frame 6 and apply both the release of
    // frame 5 and the new press. Without the release in between, the key-down would be one more
    // repeat and count nothing.
    hl::QueueKeyUp(5, kReturn);
    hl::QueueKeyDown(6, kReturn);
    Flips(2);
    EXPECT_EQ(KeyHit(kReturn), 1) << "released and pressed again";
}

TEST_F(Keys, HitClearsOnlyItsOwnCode) {
    Press(0, kA);
    Press(0, kB);
    EXPECT_EQ(KeyHit(kA), 1);
    EXPECT_EQ(KeyHit(kB), 1);
}

// Two ways of clearing the keyboard are tried: an explicit flush in frame 0 and a focus change in
// frame 1. In both cases A is held with no release queued, so its held state can be cleared by
// nothing but the flush or the focus change.
TEST_F(Keys, FlushAndFocusClearHeldStatesAndCounts) {
    hl::QueueKeyDown(0, kA);
    Press(0, kB);
    hl::QueueText(0, "xy");
    plat::FlushKeys();
    EXPECT_EQ(KeyDown(kA), 0);
    EXPECT_EQ(KeyHit(kA), 0);
    EXPECT_EQ(KeyHit(kB), 0);
    EXPECT_EQ(plat::GetChar(), 0) << "FlushKeys drops typed characters too";

    hl::QueueKeyDown(1, kA);
    Press(1, kB);
    // Queued after the presses of the same frame, so that it finds a held key and two counts to
    // clear. Queued before them, it would leave both presses standing.
    hl::QueueFocusChange(1);
    Flips(1);
    EXPECT_EQ(KeyDown(kA), 0);
    EXPECT_EQ(KeyHit(kA), 0);
    EXPECT_EQ(KeyHit(kB), 0);
    // The key still held counts again once it is pressed anew.
    hl::QueueKeyDown(2, kA);
    Flips(1);
    EXPECT_EQ(KeyHit(kA), 1);
    EXPECT_EQ(KeyDown(kA), 1);
}

// Usable codes run from 1 to 255. Events with 0, 256 or -1 must be dropped without touching a
// neighbouring entry, and queries outside the range return 0 instead of indexing past the table.
TEST_F(Keys, CodeZeroAndCodesOutsideTheTableReadAsNoKey) {
    Press(0, 0);
    hl::QueueKeyDown(0, 256);
    hl::QueueKeyDown(0, -1);
    for (int code : {0, -1, 256, 1000}) {
        EXPECT_EQ(KeyHit(code), 0) << code;
        EXPECT_EQ(KeyDown(code), 0) << code;
    }
}

// B is queued first, yet Return is returned, because among presses arriving in one frame the
// lowest code wins: 13 before 27 before 66. The clock reads 50 because three frames have passed: 3
// * 1000 / 60 = 50.
TEST_F(Keys, WaitKeyDropsPendingPressesAndReturnsTheLowestOfSimultaneous) {
    Press(0, kA);  // pending before the wait: dropped
    Press(3, kB);
    Press(3, kReturn);
    Press(3, kEscape);
    EXPECT_EQ(plat::WaitKey(), kReturn);
    EXPECT_EQ(hl::FrameNumber(), 3) << "the wait lets frames pass until the press";
    EXPECT_EQ(plat::MilliSecs(), 50);
    EXPECT_EQ(KeyHit(kA), 0);
    EXPECT_EQ(KeyHit(kReturn), 0) << "the press WaitKey returned is taken";
    EXPECT_EQ(KeyHit(kEscape), 1) << "the others stay counted";
    EXPECT_EQ(KeyHit(kB), 1);
}

// Space has no release between its two key-downs, so the second one at frame 2 is no new press and
// the wait goes on to A at frame 4.
TEST_F(Keys, WaitKeyIgnoresAKeyAlreadyHeld) {
    hl::QueueKeyDown(0, kSpace);
    hl::QueueKeyDown(2, kSpace);  // still held: no press
    Press(4, kA);
    EXPECT_EQ(plat::WaitKey(), kA);
    EXPECT_EQ(hl::FrameNumber(), 4);
}

// The press is due in frame 2, so frames 0 and 1 end during the wait and are reported. Frame 2 is
// still current when WaitKey returns, so the hook has not run for it.
TEST_F(Keys, WaitKeyRunsTheFrameHookForFramesThatPass) {
    std::vector<long> ended;
    hl::SetFrameHook([&] { ended.push_back(hl::FrameNumber()); });
    Press(2, kA);
    EXPECT_EQ(plat::WaitKey(), kA);
    EXPECT_EQ(ended, (std::vector<long>{0, 1}));
}

// With no press left in the script the wait could not finish, so the process exits with
// kStallStatus and a message naming WaitKey. EXPECT_EXIT runs the call in a child process and
// matches the message against its stderr, so the test program itself goes on.
TEST_F(Keys, WaitKeyWithoutFurtherScriptedPressEndsTheRun) {
    hl::QueueKeyUp(5, kA);  // releases are no presses
    EXPECT_EXIT(plat::WaitKey(), ::testing::ExitedWithCode(hl::kStallStatus), "WaitKey");
}

TEST_F(Keys, LoopsThatNeverFlipStillSeeTimeAndScriptPass) {
    Press(3, kA);
    // The empty body is deliberate: repeated queries must themselves make frames pass, or this
    // loop would spin forever at frame 0.
    while (!KeyHit(kA)) {
    }
    EXPECT_EQ(hl::FrameNumber(), 3);
    // Frame 3 stands at 50 ms, so the loop runs until 100 ms, which is the time of frame 6.
    int until = plat::MilliSecs() + 50;
    while (plat::MilliSecs() < until) {
    }
    EXPECT_GE(hl::FrameNumber(), 6);
    // The script holds no further press, so polling must end the run with the stall status instead
    // of hanging. The loop runs in the death test's child process.
    EXPECT_EXIT(
        {
            while (!KeyHit(kA)) {
            }
        },
        ::testing::ExitedWithCode(hl::kStallStatus), "without Flip");
}

using Typing = Headless;

// UTF-8 goes in and one code per character comes out, for characters up to U+00FF: the bytes C3 A9
// become 233. Characters beyond that vanish without a substitute. In the row of broken sequences,
// the stray 80, the C3 with no continuation byte and the overlong C0 AF give nothing, while the
// "(" after the broken lead byte and the final "k" survive.
TEST_F(Typing, TextArrivesAsLatin1BytesInOrder) {
    struct Case {
        const char* utf8;
        std::vector<int> codes;
    } cases[] = {
        {"ab", {97, 98}},
        {"caf\xc3\xa9", {99, 97, 102, 233}},
        {"\xc3\xbf\xc4\x80z", {255, 122}},  // U+0100 is beyond Latin-1
        {"\xe2\x82\xac!", {33}},            // the euro sign is dropped
        {"\xf0\x9f\x98\x80?", {63}},        // so is an emoji
        {"\x80\xc3(\xc0\xafk", {40, 107}},  // broken and overlong sequences
        {"x\xe2\x82", {120}},               // cut at the end
    };
    // Kept equal to the current frame number, so that each row's text is due at once. Reading
    // until 0 empties the queue before the next row starts.
    long frame = 0;
    for (const Case& c : cases) {
        hl::QueueText(frame, c.utf8);
        std::vector<int> got;
        for (int ch; (ch = plat::GetChar()) != 0;) got.push_back(ch);
        EXPECT_EQ(got, c.codes) << c.utf8;
        Flips(1);
        frame++;
    }
}

// Key presses and text share one queue in the order they were scripted, so Backspace (8) lands
// between "a" and "b". Left has key code 37, which as a character would be "%"; its absence shows
// that key codes are not simply passed on as characters.
TEST_F(Typing, ControlKeysTypeTheirCharactersAmongText) {
    hl::QueueText(0, "a");
    Press(0, 8);  // Backspace
    hl::QueueText(0, "b");
    Press(0, kReturn);
    Press(0, kEscape);
    Press(0, 9);   // Tab
    Press(0, 37);  // Left types nothing
    std::vector<int> got;
    for (int ch; (ch = plat::GetChar()) != 0;) got.push_back(ch);
    EXPECT_EQ(got, (std::vector<int>{97, 8, 98, 13, 27, 9}));
    EXPECT_EQ(KeyHit(kReturn), 1) << "typing and counting are independent";
}

// Of 300 characters 44 are dropped. They are all the same letter, so the test fixes the capacity
// but not which ones are lost. The read that ends the loop already returned 0; the last check
// shows that an empty queue keeps returning 0.
TEST_F(Typing, QueueKeepsAtMost256Characters) {
    hl::QueueText(0, std::string(300, 'q'));
    int n = 0;
    while (plat::GetChar() == 'q') n++;
    EXPECT_EQ(n, 256);
    EXPECT_EQ(plat::GetChar(), 0);
}

using Mouse = Headless;

// Button 1 goes down twice with one release between, so it counts two hits and is still held.
// Button 2 is left unread until the flush, which must clear both its held state and its count.
// Numbers outside 1 to 3 read as 0.
TEST_F(Mouse, PositionButtonsAndFlush) {
    hl::QueueMouseMove(0, 120, 340);
    hl::QueueMouseDown(0, 1);
    hl::QueueMouseUp(0, 1);
    hl::QueueMouseDown(0, 1);
    hl::QueueMouseDown(0, 2);
    EXPECT_EQ(plat::MouseX(), 120);
    EXPECT_EQ(plat::MouseY(), 340);
    EXPECT_EQ(plat::MouseDown(1), 1);
    EXPECT_EQ(plat::MouseHit(1), 2);
    EXPECT_EQ(plat::MouseHit(1), 0);
    EXPECT_EQ(plat::MouseHit(3), 0);
    plat::FlushMouse();
    EXPECT_EQ(plat::MouseDown(2), 0);
    EXPECT_EQ(plat::MouseHit(2), 0);
    EXPECT_EQ(plat::MouseHit(0), 0);
    EXPECT_EQ(plat::MouseHit(4), 0);
    plat::FlushKeys();
    // Button 1 was still held before FlushMouse. Its new key-down counts as a click because the
    // flush also forgot the held state.
    hl::QueueMouseDown(1, 1);
    Flips(1);
    plat::FlushKeys();
    EXPECT_EQ(plat::MouseHit(1), 1) << "FlushKeys leaves clicks alone";
}

// The picture is 800 by 600, so the largest coordinates are 799 and 599. The axes are clamped
// separately: (2000, 300) becomes (799, 300). The new position reads back without a flip.
TEST_F(Mouse, MoveMouseReportsAtOnceAndPositionsStayInThePicture) {
    plat::MoveMouse(405, 355);
    EXPECT_EQ(plat::MouseX(), 405);
    EXPECT_EQ(plat::MouseY(), 355);
    struct {
        int x, y, wantX, wantY;
    } cases[] = {{-5, -1, 0, 0}, {800, 600, 799, 599}, {2000, 300, 799, 300}};
    for (auto& c : cases) {
        plat::MoveMouse(c.x, c.y);
        EXPECT_EQ(plat::MouseX(), c.wantX);
        EXPECT_EQ(plat::MouseY(), c.wantY);
    }
}

using Joystick = Headless;

// A direction is -1, 0 or 1 on each axis. Button hits work like key hits: two presses with a
// release between count 2, and reading resets the count. Buttons 0 and -1 read as no button.
TEST_F(Joystick, DirectionAndButtonHits) {
    EXPECT_EQ(plat::JoyXDir(), 0);
    hl::QueueJoyDir(0, -1, 1);
    hl::QueueJoyButton(0, 1, true);
    hl::QueueJoyButton(0, 1, false);
    hl::QueueJoyButton(0, 1, true);
    EXPECT_EQ(plat::JoyXDir(), -1);
    EXPECT_EQ(plat::JoyYDir(), 1);
    EXPECT_EQ(plat::JoyHit(1), 2);
    EXPECT_EQ(plat::JoyHit(1), 0);
    EXPECT_EQ(plat::JoyHit(0), 0);
    EXPECT_EQ(plat::JoyHit(-1), 0);
    hl::QueueJoyDir(1, 5, -7);  // clamped to the three directions
    Flips(1);
    EXPECT_EQ(plat::JoyXDir(), 1);
    EXPECT_EQ(plat::JoyYDir(), -1);
}

using Clock = Headless;

// The time must come from an exact sixtieth rather than from adding rounded frame lengths: 60
// steps of 16 ms would give 960 at frame 60, where 1000 is expected. Frame 1 reads 16, frame 2
// reads 33 and frame 61 reads 1016.
TEST_F(Clock, EachFlipAdvancesExactlyOneSixtiethOfASecond) {
    // Frame n reads floor(n * 1000 / 60).
    const int frames[] = {0, 1, 2, 3, 59, 60, 61, 600, 3601};
    int done = 0;
    for (int n : frames) {
        Flips(n - done);
        done = n;
        EXPECT_EQ(plat::MilliSecs(), n * 1000 / 60) << "frame " << n;
        EXPECT_EQ(hl::FrameNumber(), n);
    }
}

// One frame gives 16 ms and the delay adds 200, making 216 while the frame number stays 1. Zero
// and negative delays change nothing, so the clock cannot be moved backwards this way.
TEST_F(Clock, DelayMovesTheClockWithoutFrames) {
    Flips(1);
    plat::Delay(200);
    EXPECT_EQ(plat::MilliSecs(), 216);
    EXPECT_EQ(hl::FrameNumber(), 1);
    plat::Delay(0);
    plat::Delay(-5);
    EXPECT_EQ(plat::MilliSecs(), 216);
}

TEST_F(Clock, FrameHookSeesTheFrameThatEnds) {
    std::vector<long> ended;
    hl::SetFrameHook([&] { ended.push_back(hl::FrameNumber()); });
    Flips(3);
    EXPECT_EQ(ended, (std::vector<long>{0, 1, 2}));
}

// At 120 ticks a second, ticks fall at 8.33, 16.67, 25 and 33.33 ms. WaitTimer returns the number
// of ticks since the last wait. The flip adds a full sixtieth to 8.33 and lands exactly on 25; a
// clock kept in whole milliseconds would reach 8 + 16 = 24 and miss tick 3.
TEST_F(Clock, TimerWaitReturnsAtOnceWhenTickedElseBlocksUntilTheNextTick) {
    auto t = plat::CreateTimer(120);
    ASSERT_TRUE(t);
    EXPECT_EQ(plat::WaitTimer(t), 1) << "no tick yet: waits for the first";
    EXPECT_EQ(plat::MilliSecs(), 8);
    Flips(1);  // to 25 ms: ticks 2 and 3 have passed
    EXPECT_EQ(plat::WaitTimer(t), 2);
    EXPECT_EQ(plat::MilliSecs(), 25) << "returning at once leaves the clock alone";
    EXPECT_EQ(plat::WaitTimer(t), 1);
    EXPECT_EQ(plat::MilliSecs(), 33);
    // A null timer returns 0 at once, so code can pass on the result of a CreateTimer call that
    // failed, as it does for a rate of 0.
    EXPECT_EQ(plat::WaitTimer(nullptr), 0);
    EXPECT_EQ(plat::CreateTimer(0), nullptr);
}

// A seventh of a second is 142.857 ms, so rounding shows up quickly: 70 periods of 142 ms would
// end at 9940, while 70 exact periods end at 10000.
TEST_F(Clock, TimerTicksDoNotDrift) {
    auto t = plat::CreateTimer(7);
    int ticks = 0;
    for (int i = 0; i < 70; i++) ticks += plat::WaitTimer(t);
    EXPECT_EQ(ticks, 70);
    EXPECT_EQ(plat::MilliSecs(), 10000);
}

// The table maps key positions to codes, and several keys may share one: Return and keypad Enter
// both give 13, and both equals keys give 187. Left and right Shift and Ctrl, in contrast, have
// codes of their own. A scancode without a key code gives 0, which the input queries read as no
// key.
TEST(ScancodeTable, PhysicalKeysGiveTheirKeyCodes) {
    struct {
        SDL_Scancode sc;
        int code;
    } cases[] = {
        {SDL_SCANCODE_A, 65},
        {SDL_SCANCODE_Q, 81},
        {SDL_SCANCODE_Z, 90},
        {SDL_SCANCODE_1, 49},
        {SDL_SCANCODE_9, 57},
        {SDL_SCANCODE_0, 48},
        {SDL_SCANCODE_F1, 112},
        {SDL_SCANCODE_F10, 121},
        {SDL_SCANCODE_F11, 122},
        {SDL_SCANCODE_F12, 123},
        {SDL_SCANCODE_RETURN, 13},
        {SDL_SCANCODE_KP_ENTER, 13},
        {SDL_SCANCODE_ESCAPE, 27},
        {SDL_SCANCODE_SPACE, 32},
        {SDL_SCANCODE_BACKSPACE, 8},
        {SDL_SCANCODE_TAB, 9},
        {SDL_SCANCODE_LSHIFT, 160},
        {SDL_SCANCODE_RSHIFT, 161},
        {SDL_SCANCODE_LCTRL, 162},
        {SDL_SCANCODE_RCTRL, 163},
        {SDL_SCANCODE_MINUS, 189},
        {SDL_SCANCODE_EQUALS, 187},
        {SDL_SCANCODE_KP_EQUALS, 187},
        {SDL_SCANCODE_LEFTBRACKET, 219},
        {SDL_SCANCODE_RIGHTBRACKET, 221},
        {SDL_SCANCODE_SEMICOLON, 186},
        {SDL_SCANCODE_APOSTROPHE, 222},
        {SDL_SCANCODE_GRAVE, 192},
        {SDL_SCANCODE_BACKSLASH, 226},
        {SDL_SCANCODE_COMMA, 188},
        {SDL_SCANCODE_PERIOD, 190},
        {SDL_SCANCODE_SLASH, 191},
        {SDL_SCANCODE_HOME, 36},
        {SDL_SCANCODE_END, 35},
        {SDL_SCANCODE_PAGEUP, 33},
        {SDL_SCANCODE_PAGEDOWN, 34},
        {SDL_SCANCODE_INSERT, 45},
        {SDL_SCANCODE_DELETE, 46},
        {SDL_SCANCODE_PRINTSCREEN, 44},
        {SDL_SCANCODE_UP, 38},
        {SDL_SCANCODE_DOWN, 40},
        {SDL_SCANCODE_LEFT, 37},
        {SDL_SCANCODE_RIGHT, 39},
        {SDL_SCANCODE_KP_0, 96},
        {SDL_SCANCODE_KP_1, 97},
        {SDL_SCANCODE_KP_5, 101},
        {SDL_SCANCODE_KP_9, 105},
        {SDL_SCANCODE_KP_MULTIPLY, 106},
        {SDL_SCANCODE_KP_PLUS, 107},
        {SDL_SCANCODE_KP_MINUS, 109},
        {SDL_SCANCODE_KP_PERIOD, 110},
        {SDL_SCANCODE_KP_DIVIDE, 111},
        {SDL_SCANCODE_UNKNOWN, 0},
        {SDL_SCANCODE_MUTE, 0},
    };
    for (auto& c : cases) EXPECT_EQ(plat::KeyCodeFromScancode(c.sc), c.code) << "scancode " << int(c.sc);
    // Both values lie just outside the valid range, so the lookup has to check its bounds before
    // indexing.
    EXPECT_EQ(plat::KeyCodeFromScancode(-1), 0);
    EXPECT_EQ(plat::KeyCodeFromScancode(SDL_NUM_SCANCODES), 0);
    // Sweeps the whole scancode range, because a code above 255 would fall outside the key table
    // and its key could not be read.
    for (int sc = 0; sc < SDL_NUM_SCANCODES; sc++) {
        int code = plat::KeyCodeFromScancode(sc);
        EXPECT_TRUE(code >= 0 && code <= 255) << sc;
    }
}

TEST(ProgramDir, BecomesTheExecutablesFolder) {
    auto before = std::filesystem::current_path();
    // Starting from the root folder makes a call that does nothing fail the comparison below.
    ASSERT_EQ(chdir("/"), 0);
    plat::ChangeToProgramDir("ignored");
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical("/proc/self/exe").parent_path());
    // The working directory belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    std::filesystem::current_path(before);
}

TEST(Inspect, RegisteredValuesReadTheirCurrentText) {
    // Static because the registry reads through these pointers at lookup time, as the changed
    // values below show, and the entries outlive the test body. Pointers to ordinary locals would
    // dangle.
    static int number = 5;
    static float volume = 0.3f;
    static std::string name = "first";
    plat::RegisterInt("test.number", &number);
    plat::RegisterFloat("test.volume", &volume);
    plat::RegisterString("test.name", &name);
    number = -12;
    name = "second";
    EXPECT_EQ(plat::LookupValue("test.number"), "-12");
    EXPECT_EQ(plat::LookupValue("test.volume"), "0.3");
    EXPECT_EQ(plat::LookupValue("test.name"), "second");
    EXPECT_EQ(plat::LookupValue("test.missing"), std::nullopt);
    // Registering a name again replaces the earlier entry, and the function is called to produce
    // the text.
    plat::RegisterValue("test.number", [] { return std::string("replaced"); });
    EXPECT_EQ(plat::LookupValue("test.number"), "replaced");
    auto names = plat::ValueNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "test.name"), names.end());
}

}  // namespace

// The sdl backend's translation of window-system events, on SDL's dummy
// video driver with events pushed into SDL's queue.
namespace sdl {

class SdlEvents : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, since SDL reads these variables when it
    // initialises its video and audio. The dummy drivers let the tests run without a display or
    // sound device.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void SetUp() override {
        plat::SelectBackend(plat::Backend::Sdl);
        plat::Graphics(800, 600, false);
        // Flushing after the window opens discards key and mouse state left by an earlier test or
        // by events of the opening itself.
        plat::FlushKeys();
        plat::FlushMouse();
    }
    void TearDown() override {
        plat::EndGraphics();
        plat::SelectBackend(plat::Backend::Headless);
    }
    // Just the scancode is filled in and the keysym's own key value stays 0, so translation has to
    // go by the physical key. SDL_PushEvent copies the event, which is why a local is enough here
    // and in the helpers below.
    static void Key(SDL_Scancode sc, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = sc;
        SDL_PushEvent(&e);
    }
    static void Window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        SDL_PushEvent(&e);
    }
    // The coordinates are window pixels, which differ from picture pixels once the picture is
    // scaled.
    static void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlEvents, RepeatsAddNoPressesAndTwoKeysOfOneCodeShareIt) {
    Key(SDL_SCANCODE_A, true);
    Key(SDL_SCANCODE_A, true, true);
    Key(SDL_SCANCODE_A, true, true);
    EXPECT_EQ(KeyHit(kA), 1);
    EXPECT_EQ(KeyDown(kA), 1);
    Key(SDL_SCANCODE_A, false);
    EXPECT_EQ(KeyDown(kA), 0);

    // Return and keypad Enter: one held state and one count for code 13.
    Key(SDL_SCANCODE_RETURN, true);
    // Enter goes down while Return already holds code 13, so no second press is counted. The code
    // is released when the last of its keys goes up, which requires tracking held state by
    // physical key.
    Key(SDL_SCANCODE_KP_ENTER, true);
    EXPECT_EQ(KeyHit(kReturn), 1);
    Key(SDL_SCANCODE_RETURN, false);
    EXPECT_EQ(KeyDown(kReturn), 1) << "keypad Enter is still held";
    Key(SDL_SCANCODE_KP_ENTER, false);
    EXPECT_EQ(KeyDown(kReturn), 0);
    // Each typed its character, repeats included.
    Key(SDL_SCANCODE_BACKSPACE, true);
    Key(SDL_SCANCODE_BACKSPACE, true, true);
    Key(SDL_SCANCODE_BACKSPACE, false);
    // The A key left nothing here, because ordinary characters arrive as SDL text input events and
    // not as key events. Control characters come from the key-downs: one 13 from each Enter key,
    // then 8 for Backspace and 8 for its repeat.
    std::vector<int> typed;
    for (int c; (c = plat::GetChar()) != 0;) typed.push_back(c);
    EXPECT_EQ(typed, (std::vector<int>{13, 13, 8, 8}));
}

TEST_F(SdlEvents, FocusChangesClearKeysAndQuitRequestsAreIgnored) {
    Key(SDL_SCANCODE_SPACE, true);
    Key(SDL_SCANCODE_B, true);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(KeyDown(kSpace), 0);
    EXPECT_EQ(KeyHit(kB), 0);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    // No release of Space was pushed since its first press. It counts again because the focus
    // change cleared the held state.
    Key(SDL_SCANCODE_SPACE, true);
    EXPECT_EQ(KeyHit(kSpace), 1) << "a key held through the focus change counts when pressed anew";

    Window(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The flip processes the pushed close and quit events. The window must stay open and Space
    // must remain held afterwards.
    plat::Flip(0);
    EXPECT_TRUE(plat::GraphicsOpen());
    EXPECT_EQ(KeyDown(kSpace), 1);
}

TEST_F(SdlEvents, TextInputArrivesAsLatin1) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The literal is split before the "a" because a hex escape takes in as many hex digits as
    // follow: "\xaca" would be read as one oversized escape. The euro sign in the middle is
    // dropped, leaving 233 and "a".
    std::snprintf(e.text.text, sizeof e.text.text, "%s",
                  "\xc3\xa9\xe2\x82\xac"
                  "a");
    SDL_PushEvent(&e);
    EXPECT_EQ(plat::GetChar(), 233);
    EXPECT_EQ(plat::GetChar(), 'a');
    EXPECT_EQ(plat::GetChar(), 0);
}

TEST_F(SdlEvents, MouseReadsInPicturePixelsWhateverTheScale) {
    Motion(310, 220);
    EXPECT_EQ(plat::MouseX(), 310);
    EXPECT_EQ(plat::MouseY(), 220);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    // SDL numbers the right button 3 and the middle one 2, while here the right button is read as
    // 2. The event also carries a position, which moves the mouse without a motion event.
    b.button.button = SDL_BUTTON_RIGHT;
    b.button.x = 10;
    b.button.y = 20;
    SDL_PushEvent(&b);
    EXPECT_EQ(plat::MouseHit(2), 1);
    EXPECT_EQ(plat::MouseDown(2), 1);
    EXPECT_EQ(plat::MouseX(), 10);

    // Desktop full screen scales the picture to the display's size.
    plat::Graphics(800, 600, true);
    int w = 0, h = 0;
    plat::internal::SdlWindowSize(w, h);
    ASSERT_GT(w, 0);
    // The picture keeps its proportions and is centred, so the smaller ratio decides. On a 1920 by
    // 1080 display the scale is min(2.4, 1.8) = 1.8, the picture is 1440 wide, ox is 240 and oy is
    // 0.
    double scale = std::min(w / 800.0, h / 600.0);
    double ox = (w - 800 * scale) / 2, oy = (h - 600 * scale) / 2;
    struct {
        int px, py;
    } points[] = {{0, 0}, {400, 300}, {799, 599}, {123, 456}};
    for (auto& p : points) {
        // The added half aims at the middle of the scaled pixel, so that truncating to int stays
        // inside it. With scale 1.8 and ox 240, x = 123 gives 462, and (462 - 240) / 1.8 = 123.3
        // reads back as 123; without the half it would give 461 and read back as 122.
        Motion(int(ox + (p.px + 0.5) * scale), int(oy + (p.py + 0.5) * scale));
        EXPECT_EQ(plat::MouseX(), p.px);
        EXPECT_EQ(plat::MouseY(), p.py);
    }
    Motion(0, 0);  // in the letterbox border: the picture's nearest edge
    EXPECT_EQ(plat::MouseX(), 0);
    EXPECT_EQ(plat::MouseY(), 0);
    Motion(w - 1, h - 1);
    EXPECT_EQ(plat::MouseX(), 799);
    EXPECT_EQ(plat::MouseY(), 599);
}

TEST_F(SdlEvents, FlipKeepsTheFramebufferAndPacesTo60) {
    // The pointer is fetched once and used again after the flips, so flipping must neither move
    // the buffer nor clear it. The first and last pixels stand for the whole picture.
    uint32_t* fb = plat::Framebuffer();
    fb[0] = 0x123456;
    fb[800 * 600 - 1] = 0xABCDEF;
    // As the first flip only starts the pacing, 11 full intervals are certain, about 183 ms; the
    // limit of 175 leaves a little room for timer rounding.
    int start = plat::MilliSecs();
    for (int i = 0; i < 12; i++) plat::Flip(-1);
    int took = plat::MilliSecs() - start;
    EXPECT_EQ(fb[0], 0x123456u);
    EXPECT_EQ(fb[800 * 600 - 1], 0xABCDEFu);
    // Twelve paced frames take about 200 ms (the first one starts the grid).
    EXPECT_GE(took, 175);
}

// A joystick plugged in while the game runs is found within half a second
// and then read at every frame: its stick, its buttons, its letting go.
TEST_F(SdlEvents, AJoystickPluggedInIsFoundAndReadEachFrame) {
    // SDL drops a stick's input while no window of the program has the
    // keyboard, as on this invisible driver.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Attaches a virtual stick with two axes, two buttons and no hats. A negative index means that
    // SDL cannot provide one, and the test is then skipped rather than failed.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 2, 0);
    if (index < 0) GTEST_SKIP() << "no virtual joysticks in this SDL: " << SDL_GetError();
    // The test needs a handle of its own to set the stick's axes and buttons; the backend has to
    // find the device by itself.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, 0, 32767);
    SDL_JoystickSetVirtualButton(stick, 1, SDL_PRESSED);
    int frames = 0;
    // The limit of 60 frames ends the loop if the stick is not found. The check below is stricter:
    // 30 frames are half a second at 60 a second.
    while (frames < 60 && plat::JoyXDir() != 1) {
        plat::Flip();
        frames++;
    }
    EXPECT_EQ(plat::JoyXDir(), 1);
    EXPECT_LE(frames, 30) << "frames until the stick was found";
    EXPECT_EQ(plat::JoyHit(1), 1);
    SDL_JoystickSetVirtualAxis(stick, 0, 0);
    SDL_JoystickSetVirtualAxis(stick, 1, -32768);
    plat::Flip();
    EXPECT_EQ(plat::JoyXDir(), 0) << "read at the next frame";
    EXPECT_EQ(plat::JoyYDir(), -1);
    // The stick is detached while axis 1 is still pushed fully up, so the direction can return to
    // 0 only because the backend notices the removal.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    for (int f = 0; f < 20; f++) plat::Flip();
    EXPECT_EQ(plat::JoyYDir(), 0) << "gone with the stick";
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
}

}  // namespace sdl
