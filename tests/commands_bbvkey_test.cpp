// The key-code table: its values, shared codes, dead and out-of-range scan
// codes, and the once-only initialiser.
#include <gtest/gtest.h>

#include <map>

#include "commands/bbvkey.h"
#include "platform/display.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/system.h"

namespace {

class VKeyTable : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        plat::SelectBackend(plat::Backend::Headless);
        InitVKeyTable();
    }
};

TEST(VKeyBeforeInit, EmptyTableReadsNoKey) {
    // Runs first in this program: the table is not built yet.
    if (VKEY.Size() != 0) GTEST_SKIP() << "table already built";
    // With a size of 0 even scan code 28 is out of range, so it reads as key code 0 and the two
    // queries report nothing.
    EXPECT_EQ(VKEY[28], 0);
    EXPECT_EQ(VKeyDown(28), 0);
    EXPECT_EQ(VKeyHit(28), 0);
}

TEST_F(VKeyTable, EveryEntry) {
    std::map<int, int> want;
    // Fills consecutive codes: range(2, 10, 49) maps scan code 2 to 49 and scan code 10 to 57.
    auto range = [&](int scan0, int scan1, int key0) {
        for (int s = scan0; s <= scan1; ++s) want[s] = key0 + (s - scan0);
    };
    // Gives each listed key the next scan code: list(12, {189, 187, 8, 9}) ends with scan code 15
    // as 9.
    auto list = [&](int scan0, std::initializer_list<int> keys) {
        int s = scan0;
        for (int k : keys) want[s++] = k;
    };
    want[1] = 27;
    range(2, 10, 49);
    want[11] = 48;
    list(12, {189, 187, 8, 9});
    list(16, {81, 87, 69, 82, 84, 89, 85, 73, 79, 80, 219, 221, 13, 162});
    list(30, {65, 83, 68, 70, 71, 72, 74, 75, 76, 186, 222, 192, 160, 226});
    list(44, {90, 88, 67, 86, 66, 78, 77, 188, 190, 191, 161, 106});
    want[57] = 32;
    range(59, 68, 112);
    list(71, {103, 104, 105, 109, 100, 101, 102, 107, 97, 98, 99, 96, 110});
    list(85, {122, 123});
    list(141, {187});
    list(156, {13, 163});
    want[181] = 111;
    want[183] = 44;
    list(199, {36, 38, 33});
    want[203] = 37;
    want[205] = 39;
    list(207, {35, 40, 34, 45, 46});
    // Overlapping ranges above would overwrite each other in the map and bring the count below 96.
    ASSERT_EQ(want.size(), 96u);
    ASSERT_EQ(VKEY.Size(), 238);
    for (int s = 0; s < 238; ++s) {
        auto it = want.find(s);
        EXPECT_EQ(VKEY[s], it == want.end() ? 0 : it->second) << "scan code " << s;
    }
}

TEST_F(VKeyTable, SharedAndDeadCodes) {
    EXPECT_EQ(VKEY[28], VKEY[156]);  // Return and keypad Enter
    EXPECT_EQ(VKEY[13], VKEY[141]);  // Equals and keypad equals
    EXPECT_EQ(VKEY[43], 226);        // the platform's backslash
    for (int s : {0, 56, 58, 69, 70, 84, 87, 88, 184, 197, 212, 220, 237}) EXPECT_EQ(VKEY[s], 0) << s;
    for (int s : {-1, 238, 255, -100000, 1 << 30}) {
        EXPECT_EQ(VKEY[s], 0) << s;
        EXPECT_EQ(VKeyDown(s), 0) << s;
        EXPECT_EQ(VKeyHit(s), 0) << s;
    }
    // An out-of-range index can still be assigned to; reading it back shows that the value does
    // not linger for the next out-of-range read.
    VKEY[300] = 5;  // dropped
    EXPECT_EQ(VKEY[300], 0);
}

// The suite setup made the first call, so this one must leave the storage alone. Comparing the
// data pointer can also catch a rebuild that yields equal values.
TEST_F(VKeyTable, SecondInitKeepsTheTable) {
    const int* data = VKEY.Data();
    EXPECT_EQ(InitVKeyTable(), 0);
    EXPECT_EQ(VKEY.Data(), data);
    EXPECT_EQ(VKEY.Size(), 238);
}

TEST(InertCommands, AllAnswerZero) {
    EXPECT_EQ(Locate(90, 552), 0);
    EXPECT_EQ(MouseZSpeed(), 0);
    EXPECT_EQ(FreeBank(3), 0);
    EXPECT_EQ(LoopSound(4), 0);
    EXPECT_EQ(ChannelPitch(1, 22050), 0);
    EXPECT_EQ(PlayCDTrack(2, 1), 0);
    EXPECT_EQ(SoundVolume(1, 0.5f), 0);
}

}  // namespace

namespace {

namespace hl = plat::headless;

class VKeyInput : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::SelectBackend(plat::Backend::Headless);
        plat::StartServices();
        hl::Reset();
        InitVKeyTable();
    }
    // Down and up in one frame leave a hit to be counted but no held key.
    static void Press(long frame, int key) {
        hl::QueueKeyDown(frame, key);
        hl::QueueKeyUp(frame, key);
    }
    // The first scan code 0..212 that reports a hit, as the key screen finds it.
    static int Scan() {
        // Reading a hit uses it up, and the lowest scan code wins where several share a key: 13 is
        // found at 28, not at 156.
        for (int s = 0; s <= 212; ++s)
            if (VKeyHit(s)) return s;
        return -1;
    }
};

TEST_F(VKeyInput, SharedCodesShareStateAndCount) {
    hl::QueueKeyDown(0, 13);
    // Both scan codes lead to key code 13, so the first read takes the only hit for both; asking
    // whether the key is down takes nothing.
    EXPECT_EQ(VKeyHit(156), 1);
    EXPECT_EQ(VKeyHit(28), 0);  // the same count, already read
    EXPECT_EQ(VKeyDown(28), 1);
    EXPECT_EQ(VKeyDown(156), 1);
    EXPECT_EQ(plat::KeyHit(13), 0);
}

TEST_F(VKeyInput, HeldKeyHitsOnceAndTwoPressesCountTwo) {
    hl::QueueKeyDown(0, 39);
    EXPECT_EQ(VKeyHit(205), 1);
    for (int f = 1; f < 4; ++f) {
        hl::QueueKeyDown(f, 39);  // repeats
        plat::Flip(-1);
        EXPECT_EQ(VKeyHit(205), 0);
        EXPECT_EQ(VKeyDown(205), 1);
    }
    hl::QueueKeyUp(hl::FrameNumber(), 39);
    Press(hl::FrameNumber(), 32);
    Press(hl::FrameNumber(), 32);
    EXPECT_EQ(VKeyHit(57), 2);
    EXPECT_EQ(VKeyDown(57), 0);
    EXPECT_EQ(VKeyDown(205), 0);
}

TEST_F(VKeyInput, FunctionKeysBackslashAndTheKeyScreenScan) {
    struct Case {
        int keyCode, found;
    } cases[] = {{122, 85}, {123, 86}, {13, 28}, {226, 43}, {187, 13}, {37, 203}};
    for (auto c : cases) {
        Press(hl::FrameNumber(), c.keyCode);
        EXPECT_EQ(Scan(), c.found) << "key code " << c.keyCode;
        plat::Flip(-1);
    }
    Press(hl::FrameNumber(), 122);
    // Scan code 87 has no key in the table, so asking it leaves the hit of 122 for scan code 85.
    EXPECT_EQ(VKeyHit(87), 0);
    EXPECT_EQ(VKeyHit(85), 1);
}

TEST_F(VKeyInput, FocusLossClearsHeldKeysAndHits) {
    hl::QueueKeyDown(0, 38);
    Press(0, 65);
    // Shows that the queued events have arrived. The hit of key 65 is left unread, since reading
    // scan code 30 here would clear it and hide the effect of the focus change.
    EXPECT_EQ(VKeyDown(200), 1);
    hl::QueueFocusChange(1);
    plat::Flip(-1);
    EXPECT_EQ(VKeyDown(200), 0);
    EXPECT_EQ(VKeyHit(30), 0);
}

}  // namespace
