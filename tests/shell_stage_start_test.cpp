// The stage start: the names, tunes and clock of each kind of stage, and the
// handler run over scripted input on a scratch folder of level files.
#include "commands/bbvkey.h"
#include "player/replay.h"
#include "screens/choosers.h"
#include "shell/states/stage_start.h"
#include "shell/states/states.h"
#include "stage/level_data.h"
#include "stage/stage.h"
#include "support/screens_fixture.h"

namespace {

using namespace screens_test;
using namespace stagestart;

// The cases sit on both sides of each change of tune, 25 to 26 and 50 to 51. With the user flag
// set, stage 60 gets the first tune although its number alone would give the third.
TEST(StageStartTables, TunesByStageNumber) {
    struct Case {
        int user, stage;
        const char* tune;
    } cases[] = {{0, 1, "Song1.ogg"},  {0, 25, "Song1.ogg"}, {0, 26, "Song2.ogg"}, {0, 50, "Song2.ogg"},
                 {0, 51, "Song3.ogg"}, {0, 70, "Song3.ogg"}, {1, 60, "Song1.ogg"}};
    for (const Case& c : cases) EXPECT_EQ(TuneFor(c.user, c.stage), c.tune) << c.user << " " << c.stage;
}

class StageStart : public ScreenTest {
  protected:
    // The constant tables supply the stage clocks the tests expect, 30 for stage 1 and 40 for
    // stage 5. The trailing space in the label matters, since "Stage " plus the number forms both
    // the replay name and the level's file name.
    void SetUp() override {
        ScreenTest::SetUp();
        FillConstantTables();
        Lang[43] = "Stage ";
        Lang[42] = "Tutorial ";
        std::filesystem::create_directory("Levels");
        std::filesystem::create_directory("PlayerLevels");
        filepath = dir_ + "\\PlayerLevels\\";
        EditMode = 0;
        Game->State = GameState::StageStart;
        Sng = ReplayName = UserStage = "";
        LevelTime = SongNumber = 0;
    }
    // A one-room level with its player start at column `px`.
    void WriteStage(const std::string& path, int px) {
        level::Level l;
        l.roomList = {{0, 0}};
        level::Cells cells{};
        // Cells are stored row by row, 32 to a row, so this fills indices 736 to 767: row 23, the
        // bottom of the room, which serves as the floor.
        for (int c = 0; c < 32; ++c) cells[23 * 32 + c] = 1;
        l.rooms[{0, 0}] = cells;
        // The start column is given in cells and becomes 24 times that in Player->X, so a test can
        // tell from the player's place that its level was loaded.
        l.playerX = px;
        l.playerY = 20;
        l.doorX = 20;
        l.doorY = 19;
        std::vector<uint8_t> bytes;
        std::string error;
        // A failed assertion here returns from this helper only; the calling test runs on without
        // the file.
        ASSERT_TRUE(level::WriteLevel(l, bytes, error)) << error;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    bool RunHandler() { return Run(StageStartHandler); }
};

// Game->Stage holds the stage before the one about to start, so 4 leads to "Stage 5" and to the
// clock of stage 5. User stages get 999 whatever their number, and their replay names are
// capitalised.
TEST_F(StageStart, NamesAndClockOfEachKind) {
    struct Case {
        int user, tutorial, tutNo, stage;
        const char* userStage;
        Kind kind;
        const char* replayName;
        const char* stageAfter;
        int levelTime;
    } cases[] = {
        {0, 0, 0, 4, "", kBuiltIn, "Stage 5", "", 40},
        {0, 1, 3, 0, "", kBuiltIn, "Stage 1", "", 30},  // the tutorial flag alone names no tutorial
        {1, 1, 4, 9, "", kTutorial, "TUT4", "Tut4", 999},
        {1, 0, 0, 9, "myStage", kNamed, "MYSTAGE", "myStage", 999},
    };
    for (const Case& c : cases) {
        User = c.user;
        Tutorial = c.tutorial;
        TutNo = c.tutNo;
        Game->Stage = c.stage;
        // SetStageNames rewrites UserStage for a tutorial, so the inputs are set afresh for each
        // case and nothing carries over.
        UserStage = c.userStage;
        EXPECT_EQ(CurrentKind(), c.kind);
        SetStageNames();
        EXPECT_EQ(ReplayName, c.replayName);
        EXPECT_EQ(UserStage, c.stageAfter);
        EXPECT_EQ(LevelTimeFor(User, Game->Stage + 1), c.levelTime);
    }
}

TEST_F(StageStart, NewGameChoosesAShowsTheIntroAndLoads) {
    WriteStage("Levels/Stage 1", 7);
    Click(2, 40, 70);    // button 1
    Press(10, kReturn);  // the intro's start
    ASSERT_TRUE(RunHandler());
    EXPECT_EQ(Game->State, GameState::Playing);
    EXPECT_EQ(Game->Stage, 1);
    EXPECT_EQ(SongNumber, 1);
    EXPECT_EQ(Sng, "Song1.ogg");
    EXPECT_EQ(ReplayName, "Stage 1");
    EXPECT_EQ(LevelTime, 30);
    EXPECT_EQ(NewClock, 30);
    EXPECT_EQ(Player->X, 7 * 24);
    EXPECT_EQ(MSG, Lang[58]);
    EXPECT_EQ(Frames(), 10);  // 3 chooser frames, then the intro until Return
}

TEST_F(StageStart, ReplayOfAStageSkipsTheChooserAndThePendingClickSkipsTheIntro) {
    WriteStage("Levels/Stage 5", 3);
    // A stage number other than 0 means a game is already under way, so no chooser opens and the
    // handler moves on to stage 5.
    Game->Stage = 4;
    DemoMode = 1;
    Click(0, 100, 100);
    ASSERT_TRUE(RunHandler());
    EXPECT_EQ(Frames(), 0);
    EXPECT_EQ(Game->State, GameState::Playing);
    EXPECT_EQ(Game->Stage, 5);
    EXPECT_EQ(DemoMode, 0);  // no recording beside it: played live
    EXPECT_EQ(LevelTime, 40);
}

TEST_F(StageStart, EscapeInTheChooserOrTheIntroGoesToTheTitle) {
    Press(2, kEscape);
    ASSERT_TRUE(RunHandler());
    EXPECT_EQ(Game->State, GameState::TitleMenu);
    EXPECT_EQ(MainMenu, 0);
    EXPECT_EQ(Frames(), 3);

    // Scripted frames and Frames() count from here, so the second run must take a new starting
    // point or its key press would be scheduled in the past.
    start_ = hl::FrameNumber();
    Game->State = GameState::StageStart;
    // Escape in the intro must leave the stage at 2, not 3, so that the same stage can be started
    // again; the tune and clock also stay unset.
    Game->Stage = 2;
    Press(4, kEscape);
    ASSERT_TRUE(RunHandler());
    EXPECT_EQ(Game->State, GameState::TitleMenu);
    EXPECT_EQ(MainMenu, 1);
    EXPECT_EQ(Game->Stage, 2);
    EXPECT_EQ(Sng, "");
    EXPECT_EQ(LevelTime, 0);
    EXPECT_EQ(Frames(), 5);  // the frame that read Escape is shown
}

TEST_F(StageStart, TutorialSeriesOpensTheTutorialChooserFirstOnly) {
    WriteStage("Levels/Tut4", 2);
    WriteStage("Levels/Tut5", 2);
    // Tutorial 4's recording, beside it under the capitalised name: one run
    // of 10 frames walking right, and the filler record.
    std::string sol = {1, 0, 0, 0, 2, 10, 0, 0, 0, 0, 0, 0, 0, 0};
    std::ofstream("Levels/TUT4.SOL", std::ios::binary) << sol;
    User = 1;
    Tutorial = 1;
    TutNo = 0;
    // The chooser's buttons are 75 pixels apart starting at 40, so the fourth is at x = 265.
    Click(1, 40 + 75 * 3, 70);  // tutorial 4
    Press(3, kSpace);
    ASSERT_TRUE(RunHandler());
    EXPECT_EQ(TutNo, 4);
    EXPECT_EQ(UserStage, "Tut4");
    EXPECT_EQ(ReplayName, "TUT4");
    EXPECT_EQ(LevelTime, 999);
    EXPECT_EQ(Sng, "Song1.ogg");
    EXPECT_EQ(Game->State, GameState::Playing);
    EXPECT_EQ(DemoMode, 1);  // the recording was found: it plays
    // Only the run of ten frames counts as an action; the filler record does not.
    EXPECT_EQ(TotalActionCount, 1);

    start_ = hl::FrameNumber();
    Game->State = GameState::StageStart;
    // TutNo is now 4, so the handler goes straight to tutorial 5 without a chooser, and one frame
    // of the intro is shown before Return.
    Press(1, kReturn);
    ASSERT_TRUE(RunHandler());
    EXPECT_EQ(TutNo, 5);
    EXPECT_EQ(Game->State, GameState::Playing);
    EXPECT_EQ(Frames(), 1);
}

TEST_F(StageStart, AStageThatDoesNotLoadIsNotPlayed) {
    Game->Stage = 4;
    Press(1, kReturn);
    ASSERT_TRUE(RunHandler());
    EXPECT_EQ(Game->State, GameState::TitleMenu);
    EXPECT_EQ(MSG, Lang[59]);
    // One intro frame is shown before Return, and then the failure message stays up for
    // kLoadFailureFrames.
    EXPECT_EQ(Frames(), 1 + kLoadFailureFrames);
}

TEST_F(StageStart, NoStageAfterTheLast) {
    Game->Stage = kLastStage;
    // With no next stage the handler must leave before drawing a frame or setting the clock.
    ASSERT_TRUE(RunHandler());
    EXPECT_EQ(Game->State, GameState::TitleMenu);
    EXPECT_EQ(Frames(), 0);
    EXPECT_EQ(LevelTime, 0);
}

}  // namespace
