// The state handlers on the headless backend: the game-over screen's keys,
// play through the quit dialog, and the main loop's dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/bbvkey.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/system.h"
#include "records/globals.h"
#include "records/records.h"
#include "screens/quit.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"
#include "shell/states/states.h"
#include "support/shell_fixture.h"

namespace {

namespace hl = plat::headless;

constexpr int kReturn = 13, kEscape = 27, kSpace = 32, kA = 65;

class States : public ::testing::Test {
  protected:
    void SetUp() override {
        StartHeadlessShell();
        InitVKeyTable();
        CreateSingletons();
        plat::ResetDrawState();
        flips_ = 0;
        hl::SetFrameHook([this] { ++flips_; });
    }
    void TearDown() override { hl::SetFrameHook(nullptr); }
    static void Key(long frame, int key) {
        hl::QueueKeyDown(frame, key);
        hl::QueueKeyUp(frame, key);
    }
    static void Click(long frame) {
        hl::QueueMouseDown(frame, 1);
        hl::QueueMouseUp(frame, 1);
    }
    int flips_ = 0;
};

TEST_F(States, GameOverEndsOnEscapeOrTheJumpKeyOnly) {
    struct Case {
        const char* what;
        int endKey;
        int jumpKey;  // SpaceBar as a scan code
    } cases[] = {
        {"Escape", kEscape, 57}, {"Space as the jump key", kSpace, 57}, {"A as the jump key", kA, 30}};
    for (const Case& c : cases) {
        hl::Reset();
        flips_ = 0;
        SpaceBar = c.jumpKey;
        Lang[50] = "game over";
        Game->State = GameState::GameOver;
        User = 1;
        Key(2, kReturn);  // neither Return nor a click ends it
        Click(3);
        Key(5, c.endKey);
        Click(5);
        GameOverHandler();
        EXPECT_EQ(flips_, 5) << c.what;  // frames 0 to 4 were shown
        EXPECT_EQ(Game->State, GameState::TitleMenu) << c.what;
        EXPECT_EQ(User, 0) << c.what;
        EXPECT_EQ(plat::MouseHit(1), 2) << c.what;  // both clicks stay for the title
    }
    SpaceBar = 57;
    Lang[50] = "";
}

TEST_F(States, GameOverKeyPendingBeforeTheFirstFrame) {
    Game->State = GameState::GameOver;
    Key(0, kEscape);
    GameOverHandler();
    EXPECT_EQ(flips_, 0);
    EXPECT_EQ(Game->State, GameState::TitleMenu);
}

TEST_F(States, PlayRunsFramesUntilTheQuitDialogIsAnsweredYes) {
    yes = "89";
    no = "78";
    Game->State = GameState::Playing;
    // Escape opens the dialog from the frame of play; no goes on playing,
    // a second Escape and yes end play.
    Key(3, kEscape);
    Key(8, 78);
    Key(12, kEscape);
    Key(16, 89);
    PlayLoop();
    EXPECT_EQ(Game->State, GameState::TitleMenu);
    EXPECT_GE(flips_, 12);
    EXPECT_EQ(quit, 0);
}

TEST_F(States, MainLoopEndsAtStateZeroAndLeavesUnknownStatesForTheTitle) {
    Game->State = 0;
    MainLoop();  // returns at once
    EXPECT_EQ(flips_, 0);
    // A state without a handler goes to the title, whose quit dialog ends
    // the program with status 0.
    EXPECT_EXIT(
        {
            yes = "89";
            no = "78";
            AppPath = ".";
            Game->State = 12345;
            Key(5, kEscape);
            Key(9, 89);
            MainLoop();
            std::exit(9);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
