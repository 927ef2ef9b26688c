// The button grid's arithmetic, the unlock rule of the level chooser and the
// two choosers run over scripted input.
#include "commands/bbvkey.h"
#include "screens/choosers.h"
#include "screens/quit.h"
#include "support/screens_fixture.h"

namespace {

using namespace screens_test;
using namespace chooser;

TEST(ButtonGrid, IndexUnderThePointer) {
    struct Case {
        int x, y, idx;
    } cases[] = {
        {10, 40, 0},
        {84, 114, 0},
        {85, 40, 1},
        {759, 40, 9},
        {760, 40, 10},  // right of row 1: button
                        // 11
        {0, 0, 0},
        {-64, 40, 0},
        {10, -34, 0},
        {10, 115, 10},
        {759, 564, 69},
        {10, 565, 70},
        {760, 500, 70},
        {100, 200, 21},
    };
    for (const Case& c : cases) EXPECT_EQ(ButtonIndex(c.x, c.y), c.idx) << c.x << "," << c.y;
}

TEST(ButtonGrid, ButtonsAndHighlight) {
    EXPECT_EQ(ButtonX(1), 10);
    EXPECT_EQ(ButtonY(1), 40);
    EXPECT_EQ(ButtonX(10), 685);
    EXPECT_EQ(ButtonX(11), 10);
    EXPECT_EQ(ButtonY(11), 115);
    EXPECT_EQ(ButtonY(70), 490);
    // The highlight lands on the button under the pointer.
    EXPECT_EQ(HighlightX(100), ButtonX(2));
    EXPECT_EQ(HighlightY(120), ButtonY(11));
    EXPECT_EQ(HighlightY(41), ButtonY(1));
    // Region edges: strictly inside, and 10 pixels short of the grid's right
    // and (for stages) bottom edges.
    EXPECT_FALSE(InHighlight(10, 100, 555));
    EXPECT_TRUE(InHighlight(11, 41, 555));
    EXPECT_FALSE(InHighlight(750, 100, 555));
    EXPECT_TRUE(InHighlight(749, 554, 555));
    EXPECT_FALSE(InHighlight(749, 555, 555));
    EXPECT_FALSE(InHighlight(100, 190, 190));
}

class UnlockRule : public ::testing::Test {
  protected:
    void SetUp() override {
        AllocateGlobalArrays();
        for (int i = 0; i <= 70; ++i) Played[i] = 0;
    }
    void Complete(int from, int to) {
        for (int n = from; n <= to; ++n) Played[n] = n;
    }
};

TEST_F(UnlockRule, NothingCompletedOpensOnlyStageOne) {
    for (int idx = 0; idx < 70; ++idx) {
        int lastSel = 0;
        EXPECT_EQ(PickLevel(idx, lastSel), idx == 0 ? kPickChosen : kPickClosed) << idx;
    }
    int lastSel = 0;
    EXPECT_EQ(PickLevel(-1, lastSel), kPickIgnored);
    EXPECT_EQ(PickLevel(70, lastSel), kPickIgnored);
    EXPECT_EQ(lastSel, 0);
}

TEST_F(UnlockRule, TwentyCompletedOpensTwentyOne) {
    Complete(1, 20);
    int lastSel = 0;
    EXPECT_EQ(PickLevel(20, lastSel), kPickChosen);  // button 21
    EXPECT_EQ(lastSel, 20);
    lastSel = 0;
    EXPECT_EQ(PickLevel(21, lastSel), kPickClosed);  // button 22
    lastSel = 0;
    EXPECT_EQ(PickLevel(13, lastSel), kPickChosen);
}

TEST_F(UnlockRule, LaterStagesWaitForTheFirstFourteen) {
    Complete(2, 16);  // stage 1 missing
    int lastSel = 0;
    EXPECT_EQ(PickLevel(15, lastSel), kPickRefused);  // button 16: open, refused
    EXPECT_EQ(lastSel, 15);
    // Right after, button 2 opens on the refused pick's entry.
    EXPECT_EQ(PickLevel(1, lastSel), kPickChosen);
    EXPECT_EQ(lastSel, 15);
    // A new visit starts with lastSel 0: button 2 is closed again.
    lastSel = 0;
    EXPECT_EQ(PickLevel(1, lastSel), kPickClosed);
    Complete(1, 1);
    lastSel = 0;
    EXPECT_EQ(PickLevel(15, lastSel), kPickChosen);
}

class Choosers : public ScreenTest {};

TEST_F(Choosers, PickingButtonOneLeavesStageZero) {
    Game->Stage = 33;
    Move(0, 400, 400);
    Click(3, 40, 70);
    ASSERT_TRUE(Run(ChooseLevel));
    EXPECT_EQ(Game->Stage, 0);
    EXPECT_EQ(quit, 0);
    EXPECT_EQ(MainMenu, 0);
    EXPECT_EQ(Frames(), 4);  // the frame of the pick is still presented
}

TEST_F(Choosers, ClosedAndRefusedPicksKeepTheChooserOpen) {
    Played[15] = 15;
    Game->Stage = 7;
    Click(1, 40 + 75, 70);       // button 2: closed
    Click(2, 40 + 75 * 5, 145);  // button 16: refused
    Press(3, kReturn);           // pointer still there: refused again
    Press(10, kEscape);
    ASSERT_TRUE(Run(ChooseLevel));
    EXPECT_EQ(Game->Stage, 7);
    EXPECT_EQ(MainMenu, 1);
    EXPECT_EQ(quit, 0);
}

TEST_F(Choosers, ArrowKeysStepThePointerByAButton) {
    for (int n = 1; n <= 3; ++n) Played[n] = n;
    Move(0, 40, 70);
    Press(1, kRight);
    Press(2, kRight);
    Press(3, kDown);
    Press(4, kLeft);
    Press(5, kUp);
    Press(6, kSpace);  // pointer back in row 1, column 2: stage 2
    ASSERT_TRUE(Run(ChooseLevel));
    EXPECT_EQ(Game->Stage, 1);
    EXPECT_EQ(plat::MouseX(), 115);
    EXPECT_EQ(plat::MouseY(), 70);
}

TEST_F(Choosers, PickAndEscapeInOneFrameBothCount) {
    Click(2, 40, 70);
    Press(2, kEscape);
    ASSERT_TRUE(Run(ChooseLevel));
    EXPECT_EQ(Game->Stage, 0);
    EXPECT_EQ(MainMenu, 1);
}

TEST_F(Choosers, TutorialRightOfTheFirstRowIsEleven) {
    TutNo = 1;
    Click(1, 770, 60);
    ASSERT_TRUE(Run(ChooseTutorial));
    EXPECT_EQ(TutNo, 11);
    EXPECT_EQ(quit, 0);
}

TEST_F(Choosers, TutorialClickLeavesReturnPending) {
    TutNo = 1;
    Click(1, 40 + 75 * 3, 70);
    Press(1, kReturn);
    ASSERT_TRUE(Run(ChooseTutorial));
    EXPECT_EQ(TutNo, 4);
    EXPECT_EQ(VKeyHit(28), 1);
}

TEST_F(Choosers, TutorialEscapeKeepsTheNumber) {
    TutNo = 1;
    Move(0, 400, 500);  // under the grid: no button
    Press(2, kReturn);
    Press(4, kEscape);
    ASSERT_TRUE(Run(ChooseTutorial));
    EXPECT_EQ(TutNo, 1);
    EXPECT_EQ(MainMenu, 1);
    EXPECT_EQ(quit, 0);
}

}  // namespace
