// The options screen: volume steps, the pointer's places, and the entries
// run over scripted input, with the two files they rewrite.
#include "platform/files.h"
#include "render/play_frame.h"
#include "shell/states/options.h"
#include "shell/states/states.h"
#include "support/screens_fixture.h"

namespace {

using namespace screens_test;
using namespace options;

TEST(OptionsVolume, StepsInTenths) {
    struct Case {
        float from;
        int dir;
        int shown;
    } cases[] = {{1.0f, -1, 9}, {1.0f, +1, 10}, {0.0f, -1, 0},   {0.0f, +1, 1},
                 {0.3f, -1, 2}, {0.3f, +1, 4},  {0.94f, +1, 10}, {0.04f, -1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(VolumeTenths(VolumeStep(c.from, c.dir)), c.shown) << c.from << " " << c.dir;
    float v = 0.3f;
    EXPECT_EQ(VolumeTenths(v), 3);
    for (int i = 0; i < 4; ++i) v = VolumeStep(v, -1);
    EXPECT_EQ(v, 0.0f);
    for (int i = 0; i < 12; ++i) v = VolumeStep(v, +1);
    EXPECT_EQ(v, 1.0f);
}

TEST(OptionsPointer, FlagsAndEntries) {
    EXPECT_FALSE(InFlagStrip(288, 70));
    EXPECT_FALSE(InFlagStrip(480, 70));
    EXPECT_FALSE(InFlagStrip(300, 48));
    EXPECT_TRUE(InFlagStrip(289, 95));
    struct {
        int x, flag;
    } flags[] = {{289, 1}, {335, 1}, {336, 2}, {383, 2}, {384, 3}, {432, 4}, {479, 4}};
    for (auto f : flags) EXPECT_EQ(FlagUnderPointer(f.x), f.flag) << f.x;
    EXPECT_EQ(EntryUnderPointer(318, 228), 0);
    EXPECT_EQ(EntryUnderPointer(300, 484), 6);
    EXPECT_EQ(EntryUnderPointer(260, 300), -1);
    EXPECT_EQ(EntryUnderPointer(596, 300), -1);
    EXPECT_EQ(EntryUnderPointer(300, 220), -1);
}

class OptionsScreenTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        LanguageCursor = 1;
        mode = 1;
        MusicVol = 1.0f;
        SfxVol = 0.3f;
        Difficulity = 1;
        Control = 0;
        PutText("prefs.ini", std::string(1, '\1'));
    }
    bool RunScreen() { return Run(OptionsScreen); }
    // The pointer on entry c (as the cursor keys put it).
    static int EntryY(int c) { return 228 + 40 * c; }
};

TEST_F(OptionsScreenTest, EscapeLeavesWithTheVolumesKept) {
    Press(1, kEscape);
    tmpMusicVol = 0.5f;
    ASSERT_TRUE(RunScreen());
    EXPECT_EQ(Frames(), 1);  // Escape is seen by the test before frame 1
    EXPECT_EQ(Game->State, GameState::TitleMenu);
    EXPECT_EQ(tmpMusicVol, 1.0f);
    EXPECT_EQ(tmpSfxVol, SfxVol);
}

TEST_F(OptionsScreenTest, LanguageKeysOnlyMoveTheBox) {
    Press(1, kLeft);   // 1 -> 4
    Press(2, kRight);  // 4 -> 1
    Press(3, kRight);  // -> 2
    Press(5, kEscape);
    ASSERT_TRUE(RunScreen());
    EXPECT_EQ(LanguageCursor, 2);
    EXPECT_FALSE(std::filesystem::exists("Country.ini"));
}

TEST_F(OptionsScreenTest, SelectOnAFlagWritesTheLanguage) {
    Click(1, 289, 70);
    Press(3, kEscape);
    ASSERT_TRUE(RunScreen());
    EXPECT_EQ(FileBytes("Country.ini"), std::vector<uint8_t>{1});
    start_ = hl::FrameNumber();
    Click(1, 479, 70);  // on the flags with the cursor on difficulty: normal
    Difficulity = 2;
    Press(3, kEscape);
    ASSERT_TRUE(RunScreen());
    EXPECT_EQ(FileBytes("Country.ini"), std::vector<uint8_t>{4});
    EXPECT_EQ(LanguageCursor, 4);
    EXPECT_EQ(Difficulity, 1);
    EXPECT_EQ(ShowGrid, 1);
    start_ = hl::FrameNumber();
    Click(1, 480, 70);  // just outside the strip
    Press(3, kEscape);
    ASSERT_TRUE(RunScreen());
    EXPECT_EQ(FileBytes("Country.ini"), std::vector<uint8_t>{4});
}

TEST_F(OptionsScreenTest, Entries) {
    // Difficulty to hard, control to joystick, then the volumes by keys and
    // boxes, then the display mode; the back entry ends the screen.
    Press(1, kReturn);  // entry 0, pointer at (318, 228): hard
    Press(2, kDown);    // entry 1
    Press(3, kSpace);   // joystick
    Press(4, kDown);
    Press(5, kDown);                    // entry 3: music
    Press(6, 189);                      // minus key: 9
    Press(7, 109);                      // keypad minus: 8
    Click(8, 520, 345);                 // decrease box: 7
    Click(9, 540, 345);                 // between the boxes: nothing
    Click(10, 550, 345);                // increase box: 8
    Press(11, kDown);                   // entry 4: effects
    Click(12, 520, EntryY(4) - 8 + 4);  // decrease box of the effects: 2
    Move(13, 318, EntryY(5));
    Press(14, kReturn);  // entry 5: mode 1 -> 0
    Move(15, 318, EntryY(6));
    Press(16, kReturn);  // back
    ASSERT_TRUE(RunScreen());
    EXPECT_EQ(Difficulity, 2);
    EXPECT_EQ(ShowGrid, 0);
    EXPECT_EQ(Control, 1);
    EXPECT_EQ(Cont, Lang[35]);
    EXPECT_EQ(VolumeTenths(MusicVol), 8);
    EXPECT_EQ(VolumeTenths(SfxVol), 2);
    EXPECT_EQ(tmpMusicVol, MusicVol);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(md, Lang[11]);
    EXPECT_EQ(FileBytes("prefs.ini"), std::vector<uint8_t>{0});
    EXPECT_EQ(Game->State, GameState::TitleMenu);
    EXPECT_EQ(Frames(), 17);
}

TEST_F(OptionsScreenTest, CursorWrapsBothWays) {
    Press(1, kUp);      // 0 -> 6
    Press(3, kReturn);  // pointer moved onto entry 6: back
    ASSERT_TRUE(RunScreen());
    EXPECT_EQ(plat::MouseY(), EntryY(6));
    EXPECT_EQ(Frames(), 4);
}

TEST_F(OptionsScreenTest, KeyEntryOpensTheKeyScreen) {
    Move(1, 318, EntryY(2));
    Press(2, kReturn);
    int keys[] = {81, 65, 90, kLeft, kSpace};
    for (int i = 0; i < 5; ++i) Press(3 + i, keys[i]);
    Press(10, kEscape);
    ASSERT_TRUE(RunScreen());
    EXPECT_EQ(FileBytes("dKeys.cfg"), (std::vector<uint8_t>{16, 30, 44, 203, 57}));
    EXPECT_EQ(rightarrow, 16);
    EXPECT_EQ(KN[0], Lang[37]);  // no name: keys.cfg is missing here
}

}  // namespace
