// The key screen: the key-name table, the ascending scan of one frame, the
// refused keys, Escape, and the control-key file.
#include "commands/bbvkey.h"
#include "platform/clock.h"
#include "screens/keys.h"
#include "screens/quit.h"
#include "support/screens_fixture.h"

namespace {

using namespace screens_test;

constexpr int kA = 65, kQ = 81, kZ = 90, kDigit1 = 49, kDigit0 = 48;

class KeyScreen : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        for (int r = 0; r <= 100; ++r) arrKeyMap(r, 0) = arrKeyMap(r, 1) = "";
        Prepare();
    }
    // What the options screen does before it opens the key screen.
    void Prepare() {
        RKey = 0;
        for (int i = 0; i < 5; ++i) {
            KN[i] = "PROMPT" + std::to_string(i) + ": ";
            KNO[i] = 0;
        }
        quit = 0;
    }
};

TEST_F(KeyScreen, KeyNameTableLines) {
    std::string lines = "Space,57\nReturn, 028\r\nnocomma\n,30\nA,1,2\n";
    for (int i = 0; i < 120; ++i) lines += "K" + std::to_string(i) + "," + std::to_string(300 + i) + "\n";
    PutText("keys.cfg", lines + "Last,999");
    fnLoadKeyMapData();
    struct Row {
        int row;
        const char *code, *name;
    } rows[] = {{0, "", ""},   {1, "57", "Space"}, {2, "28", "Return"}, {3, "0", ""},
                {4, "30", ""}, {5, "1", "A"},      {6, "300", "K0"},    {100, "394", "K94"}};
    for (const Row& r : rows) {
        EXPECT_EQ(arrKeyMap.Get(r.row, 0), r.code) << r.row;
        EXPECT_EQ(arrKeyMap.Get(r.row, 1), r.name) << r.row;
    }
    EXPECT_EQ(fnFindKey(28), "Return");
    EXPECT_EQ(fnFindKey(57), "Space");
    EXPECT_EQ(fnFindKey(999), "");  // line 126 is past the 100 read
    EXPECT_EQ(fnFindKey(77), "");

    // A shorter file overwrites its rows only; a missing file changes nothing.
    PutText("keys.cfg", "Gap,57\nGap,57\n");
    fnLoadKeyMapData();
    EXPECT_EQ(arrKeyMap.Get(1, 1), "Gap");
    EXPECT_EQ(arrKeyMap.Get(3, 0), "0");
    EXPECT_EQ(fnFindKey(57), "Gap");  // the first of two rows with one code
    std::filesystem::remove("keys.cfg");
    fnLoadKeyMapData();
    EXPECT_EQ(arrKeyMap.Get(1, 1), "Gap");
}

TEST_F(KeyScreen, OneScanTakesNewKeysInAscendingOrder) {
    PutText("keys.cfg", "Q,16\nA,30\nZ,44\n");
    fnLoadKeyMapData();
    // Pressed together: taken lowest scan code first (Q 16, A 30, Z 44).
    Press(0, kZ);
    Press(0, kA);
    Press(0, kQ);
    GoGetKey();
    EXPECT_EQ(RKey, 3);
    EXPECT_EQ(KNO[0], 16);
    EXPECT_EQ(KNO[1], 30);
    EXPECT_EQ(KNO[2], 44);
    EXPECT_EQ(KN[1], "PROMPT1: A");
}

TEST_F(KeyScreen, TakenKeyStopsTheRestOfTheScan) {
    KNO[0] = 30;  // A already taken
    RKey = 1;
    Press(0, kA);
    Press(0, kZ);  // higher scan code than A: lost
    GoGetKey();
    EXPECT_EQ(RKey, 1);
    Press(1, kZ);
    plat::Flip(-1);
    GoGetKey();
    EXPECT_EQ(RKey, 2);
    EXPECT_EQ(KNO[1], 44);
}

TEST_F(KeyScreen, RefusedKeys) {
    // Escape only cancels; digits are the hot keys of play; Return is taken
    // as 28, never as keypad Enter.
    Press(0, kEscape);
    Press(0, kDigit1);
    Press(0, kDigit0);
    Press(0, kReturn);
    GoGetKey();
    EXPECT_EQ(quit, 1);
    EXPECT_EQ(RKey, 1);
    EXPECT_EQ(KNO[0], 28);
    for (int code : {1, 2, 11, 213, 237}) EXPECT_FALSE(KeyCanBeChosen(code)) << code;
    for (int code : {12, 28, 57, 200, 212}) EXPECT_TRUE(KeyCanBeChosen(code)) << code;
}

TEST_F(KeyScreen, FiveKeysBecomeTheControlsAndAreSaved) {
    PutText("keys.cfg", "Q,16\n");
    int keys[] = {kQ, kA, kZ, kLeft, kSpace};
    for (int i = 0; i < 5; ++i) Press(1 + 2 * i, keys[i]);
    Press(3, kA);  // already taken: nothing
    ASSERT_TRUE(Run(RedfineKeys));
    EXPECT_EQ(rightarrow, 16);
    EXPECT_EQ(leftarrow, 30);
    EXPECT_EQ(uparrow, 44);
    EXPECT_EQ(downarrow, 203);
    EXPECT_EQ(SpaceBar, 57);
    EXPECT_EQ(FileBytes("dKeys.cfg"), (std::vector<uint8_t>{16, 30, 44, 203, 57}));
    EXPECT_EQ(KN[0], "PROMPT0: Q");
    EXPECT_EQ(Frames(), 10);  // ends with the frame of the fifth key
    // The full list stays up for the 200 ms pause after that frame.
    EXPECT_GE(plat::MilliSecs(), hl::FrameNumber() * 1000 / 60 + 200);
}

TEST_F(KeyScreen, EscapeDropsAllFive) {
    PutText("dKeys.cfg", "old");
    Press(0, kEscape);
    int keys[] = {kQ, kA, kZ, kLeft, kSpace};
    for (int i = 0; i < 5; ++i) Press(1 + i, keys[i]);
    ASSERT_TRUE(Run(RedfineKeys));
    EXPECT_EQ(quit, 0);
    EXPECT_EQ(rightarrow, 205);
    EXPECT_EQ(SpaceBar, 57);
    EXPECT_EQ(FileBytes("dKeys.cfg"), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

}  // namespace
