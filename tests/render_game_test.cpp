// The frame of play: the layers' order, the replay step and caption, the
// door flash, the hot keys of live play with the pause, help and map loops,
// the replay key, the minimap and the quit key's request.
#include "render/render_game.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "player/replay.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "render/map.h"
#include "render/play_frame.h"
#include "render/room.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"
#include "stage/stage.h"
#include "support/headless.h"
#include "support/marked_sheets.h"
#include "support/play_sheets.h"
#include "support/stage_model.h"
#include "support/started_game.h"

namespace {

namespace hl = plat::headless;
using testsupport::Mark;
using testsupport::Marks;
using testsupport::PixelAt;

using enum testsupport::PlaySheet;
enum Sheet { kPlayer = testsupport::kFont2 + 1, kHelp };

struct Runaway : std::runtime_error {
    Runaway() : std::runtime_error("the frame did not end") {}
};

class PlayFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::StartHeadlessGame();
        testsupport::ClearStageModel();
        testsupport::UseMarkedRoomSheets();
        testsupport::UseMarkedMapSheets();
        if (!player) {
            player = testsupport::MarkedSheet(kPlayer, 48, 72, 130);
            help = testsupport::MarkedSheet(kHelp, 200, 200, 1);
            HandleImage(player, 0, 24);
            // An opaque grey status bar, so the flash shows against it.
            plat::ImageRef bar = plat::CreateImage(768, 24);
            bar->pixels[0].assign(768 * 24, 0xFF404040u);
            plat::ImageChanged(bar);
            scoreBar = HandleFromObject(bar);
        }
        PlayerSprite = player, F1_Help = help;
        ScoreBar = scoreBar, tip = Replay = 0;
        for (int i = 0; i < Lang.Size(); ++i) Lang[i] = "";
        Lang[55] = "replay";
        Lang[56] = "pause";
        RoomX = 1, roomy = 0;
        Rooms(1, 0) = 1, Rooms(0, 0) = 1;
        Worldtheme = 0, BackGround = 0;
        DemoMode = Tutorial = User = CantFly = EditMode = 0;
        Difficulity = Difficulty::DifficultyNormal;
        ShowGrid = 0, DoorOpened = 0, FlashCounter = 0, pausecounter = 0, ShowTip = 0;
        QuitKeyPending = 0;
        ActionNo = ActionCount = 0;
        *Player = bbPlayers{};
        Player->X = 100, Player->Y = 200, Player->Lives = 3;
        Game->State = GameState::Playing;
        Game->Stage = 5;
        plat::ResetDrawState();
        plat::SetViewport(16, 0, 768, 600);
        plat::SetOrigin(16, 0);
        start_ = hl::FrameNumber();
        hl::SetFrameHook([this] {
            if (hl::FrameNumber() > start_ + 5000) throw Runaway();
        });
    }
    void TearDown() override { hl::SetFrameHook(nullptr); }
    // Frame f counted from the start of the test.
    long F(long f) const { return start_ + f; }
    void Press(long f, int key) { testsupport::PressKeyAt(F(f), key); }
    long Frames() const { return hl::FrameNumber() - start_; }
    // One frame of play; false when a loop inside it ran away.
    bool Frame() {
        try {
            RenderGame(0, 0);
            return true;
        } catch (const Runaway&) {
            return false;
        }
    }
    static inline int player = 0, help = 0;
    static inline int scoreBar = 0;
    long start_ = 0;
};

constexpr int kEscape = 27;
constexpr int Key(int digit) {
    return '0' + digit;
}

TEST_F(PlayFrame, LaterLayersCoverEarlierOnesAtTheSamePlace) {
    Status = bbstatuses::New();
    Status->RoomX = 1, Status->x = 2, Status->y = 3;
    ASSERT_TRUE(Frame());
    auto at = [](int x, int y) {
        for (const Mark& m : Marks(kBack))
            if (m.x == x && m.y == y) return m.sheet;
        return 0;
    };
    EXPECT_EQ(at(48, 72), kStatues);
    SetRoomCell(1, 0, 2, 3, BlockCode::BlockHard);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(at(48, 72), kBricks);
    Exitdoor->State = ExitDoorState::ExitClosed, Exitdoor->RoomX = 1, Exitdoor->x = 2, Exitdoor->y = 3;
    ASSERT_TRUE(Frame());
    EXPECT_EQ(at(48, 72), kXDoor);
    EXPECT_EQ(Frames(), 3) << "one present per frame";
    // The side borders are black after the present.
    EXPECT_EQ(plat::Framebuffer()[10 * 800 + 3], 0u);
    EXPECT_EQ(plat::Framebuffer()[10 * 800 + 790], 0u);
}

TEST_F(PlayFrame, ReplayRunsLastTheirLengthInFrames) {
    DemoMode = 1;
    const int lengths[] = {3, 1, 0, -4, 2};
    for (int i = 0; i < 5; ++i) Demo(0, i) = i + 1, Demo(1, i) = lengths[i];
    std::vector<int> runs;
    for (int f = 0; f < 8; ++f) {
        runs.push_back(ActionCount);
        ASSERT_TRUE(Frame());
    }
    // A run of length 0 or less still lasts one frame.
    EXPECT_EQ(runs, (std::vector<int>{0, 0, 0, 1, 2, 3, 4, 4}));
    // A jump correction during the run shortens it by one.
    ActionCount = 0, ActionNo = 0;
    ActionNo += 1;
    ASSERT_TRUE(Frame());
    ASSERT_TRUE(Frame());
    EXPECT_EQ(ActionCount, 1);
    // In live play there is no step.
    DemoMode = 0;
    ActionCount = 0, ActionNo = 0;
    ASSERT_TRUE(Frame());
    EXPECT_EQ(ActionNo, 0);
}

TEST_F(PlayFrame, ReplayStripAndBlinkingCaption) {
    DemoMode = 1;
    Demo(1, 0) = 1000;
    int shown = 0;
    for (int f = 0; f < 80; ++f) {
        ASSERT_TRUE(Frame());
        bool caption = false;
        for (const Mark& m : Marks(kBack))
            if (m.y == 3 && m.sheet == kFont1) caption = true;
        if (caption) {
            ++shown;
            EXPECT_GT(pausecounter, 40);
        }
    }
    EXPECT_EQ(shown, 39);
    // The strip halves what is under it: the backdrop's blue 100 becomes 50.
    EXPECT_EQ(PixelAt(1, 1) & 0xFF, 50u);
    EXPECT_EQ(PixelAt(1, 24) & 0xFF, 100u);
    // In a tutorial the strip stays but the caption does not show.
    Tutorial = 1;
    shown = 0;
    for (int f = 0; f < 80; ++f) {
        ASSERT_TRUE(Frame());
        for (const Mark& m : Marks(kBack))
            if (m.y == 3 && m.sheet == kFont1) ++shown;
    }
    EXPECT_EQ(shown, 0);
}

TEST_F(PlayFrame, DoorFlashFillsTheBarOnEvenCountsThenEnds) {
    DoorOpened = 1;
    int filled = 0;
    for (int f = 1; f <= 150; ++f) {
        ASSERT_TRUE(Frame());
        // The colour the backdrop left: (redvalue, greenvalue, 100).
        uint32_t want = (uint32_t(redvalue) << 16) | (uint32_t(greenvalue) << 8) | 100u;
        bool lit = PixelAt(700, 590) == want;
        if (lit) ++filled;
        EXPECT_EQ(lit, f % 2 == 0) << f;
        if (f < 150) {
            EXPECT_EQ(FlashCounter, f);
        }
    }
    EXPECT_EQ(filled, 75);
    EXPECT_EQ(DoorOpened, 0);
    EXPECT_EQ(FlashCounter, 0);
    // With a statue in the room the flash takes its red.
    Status = bbstatuses::New();
    Status->RoomX = 1;
    DoorOpened = 1;
    ASSERT_TRUE(Frame());
    ASSERT_TRUE(Frame());
    EXPECT_EQ(PixelAt(700, 590), uint32_t(Statusred) << 16);
    // In a tutorial nothing flashes and the door stays open.
    DoorOpened = 1, FlashCounter = 0, Tutorial = 1;
    for (int f = 0; f < 200; ++f) ASSERT_TRUE(Frame());
    EXPECT_EQ(DoorOpened, 1);
    EXPECT_EQ(FlashCounter, 0);
}

TEST_F(PlayFrame, GiveUpTakesALifeButNotFromADyingOrExitingPlayer) {
    const struct {
        int action, wantAction, wantLives;
    } cases[] = {
        {PlayerAction::OnFoot, PlayerAction::Dying, 2},
        {PlayerAction::Jumping, PlayerAction::Dying, 2},
        {PlayerAction::Dying, PlayerAction::Dying, 3},
        {PlayerAction::Exiting, PlayerAction::Exiting, 3},
    };
    long f = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        Player->Action = c.action, Player->Lives = 3;
        Press(f, Key(5));
        ASSERT_TRUE(Frame());
        ++f;
        EXPECT_EQ(Player->Action, c.wantAction);
        EXPECT_EQ(Player->Lives, c.wantLives);
    }
}

TEST_F(PlayFrame, MinimapAndDifficultyOfKeyFour) {
    Press(0, Key(4));
    ASSERT_TRUE(Frame());
    EXPECT_EQ(ShowGrid, 1);
    // The room squares: existing green, others an outline, the current red.
    EXPECT_EQ(PixelAt(696 + 3, 25 + 3), 0x00FF00u);
    EXPECT_EQ(PixelAt(696 + 8 + 3, 25 + 3), 0xFF0000u);
    EXPECT_EQ(PixelAt(696 + 16, 25), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(696 + 16 + 7, 25 + 7), 0xFFFFFFu);
    EXPECT_NE(PixelAt(696 + 16 + 3, 25 + 3), 0xFFFFFFu);
    // On the side away from the player once he reaches x 384.
    Player->X = 383;
    ASSERT_TRUE(Frame());
    EXPECT_EQ(PixelAt(696 + 3, 25 + 3), 0x00FF00u);
    Player->X = 384;
    ASSERT_TRUE(Frame());
    EXPECT_EQ(PixelAt(25 + 3, 25 + 3), 0x00FF00u);
    EXPECT_NE(PixelAt(696 + 3, 25 + 3), 0x00FF00u);
    // On the hard difficulty the key is read but changes nothing.
    Difficulity = Difficulty::DifficultyHard;
    NewTime = plat::MilliSecs(), LevelTime = 999;
    Press(3, Key(4));
    ASSERT_TRUE(Frame());
    EXPECT_EQ(ShowGrid, 1);
    Difficulity = Difficulty::DifficultyNormal;
    ASSERT_TRUE(Frame());
    EXPECT_EQ(ShowGrid, 1) << "the hit was used up";
}

TEST_F(PlayFrame, MusicAndEffectKeysMuteAndRestore) {
    const struct {
        int key;
        float volume, kept, want;
    } cases[] = {
        {6, 0.5f, 0.7f, 0.0f}, {6, 0.0f, 0.7f, 0.7f}, {6, 0.0f, 0.0f, 0.8f},
        {7, 0.3f, 0.6f, 0.0f}, {7, 0.0f, 0.6f, 0.6f}, {7, 0.0f, 0.0f, 0.8f},
    };
    long f = 0;
    for (const auto& c : cases) {
        float& volume = c.key == 6 ? MusicVol : SfxVol;
        (c.key == 6 ? tmpMusicVol : tmpSfxVol) = c.kept;
        volume = c.volume;
        Press(f++, Key(c.key));
        ASSERT_TRUE(Frame());
        EXPECT_FLOAT_EQ(volume, c.want) << "key " << c.key << " from " << c.volume;
    }
}

TEST_F(PlayFrame, ToolKeysOnlyWhileFlyingIsAllowed) {
    Player->Direction = Facing::FacingRight;
    const struct {
        int key, state, wantState;
    } cases[] = {
        {9, CarriedTool::ToolNone, CarriedTool::ToolKnife},
        {9, CarriedTool::ToolShovel, CarriedTool::ToolNone},
        {9, CarriedTool::ToolShovelActive, CarriedTool::ToolHammer},  // 11 mod 7
        {0, CarriedTool::ToolPick, CarriedTool::ToolNone},
    };
    long f = 0;
    for (const auto& c : cases) {
        Player->State = c.state;
        Press(f++, Key(c.key));
        ASSERT_TRUE(Frame());
        EXPECT_EQ(Player->State, c.wantState);
        EXPECT_EQ(Player->Frame, c.wantState * 12 + 4);
    }
    // With CantFly the keys are not even read: their hits wait.
    CantFly = 1;
    Player->State = CarriedTool::ToolNone;
    Press(f, Key(9));
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Player->State, CarriedTool::ToolNone);
    CantFly = 0;
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Player->State, CarriedTool::ToolKnife);
}

TEST_F(PlayFrame, ReplayModeLeavesTheHotKeysUnreadButTakesEightAndEscape) {
    DemoMode = 1;
    Demo(1, 0) = 1000;
    Press(0, Key(5));
    Press(0, Key(4));
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Player->Action, PlayerAction::OnFoot);
    EXPECT_EQ(ShowGrid, 0);
    // Escape asks the play state for the quit dialog, before the present.
    Press(1, kEscape);
    long before = Frames();
    ASSERT_TRUE(Frame());
    EXPECT_EQ(QuitKeyPending, 1);
    EXPECT_EQ(Frames(), before) << "the play state presents after the dialog";
    QuitKeyPending = 0;
    PresentPlayFrame();
    // The waiting hits act once live play reads them.
    DemoMode = 0;
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Player->Action, PlayerAction::Dying);
    EXPECT_EQ(ShowGrid, 1);
}

TEST_F(PlayFrame, ReplayKeyRestartsTheStageInTheOtherMode) {
    Replay = 4242;
    const struct {
        int demo, user, tutorial, stage;
        int wantDemo, wantStage, wantState;
        bool wantTip;
    } cases[] = {
        {1, 0, 0, 5, 0, 4, GameState::StageStart, true},   // leaving a replay
        {0, 0, 0, 5, 1, 4, GameState::StageStart, false},  // into the replay
        {1, 0, 0, 1, 0, 0, GameState::StageStart, true},   // stage 1: the chooser next
        {0, 1, 0, 0, 1, 0, GameState::StageStart, false},  // a stage loaded by name keeps 0
        {1, 1, 0, 3, 0, 2, GameState::StageStart, true},
        {1, 1, 1, 0, 1, 0, GameState::Playing, false},  // not in the tutorial series
    };
    long f = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "demo " << c.demo << " user " << c.user << " stage " << c.stage);
        DemoMode = c.demo, User = c.user, Tutorial = c.tutorial;
        Game->Stage = c.stage, Game->State = GameState::Playing;
        Difficulity = Difficulty::DifficultyHard;
        NewTime = plat::MilliSecs(), LevelTime = 999;
        tip = 0;
        Demo(1, 0) = 1000, ActionCount = 0;
        Press(f++, Key(8));
        ASSERT_TRUE(Frame());
        EXPECT_EQ(DemoMode, c.wantDemo);
        EXPECT_EQ(Game->Stage, c.wantStage);
        EXPECT_EQ(Game->State, c.wantState);
        EXPECT_EQ(tip, c.wantTip ? 4242 : 0);
        if (c.wantState == GameState::StageStart)
            EXPECT_EQ(Difficulity, Difficulty::DifficultyNormal);
        else
            EXPECT_EQ(Difficulity, Difficulty::DifficultyHard);
    }
}

TEST_F(PlayFrame, PauseHoldsTheSceneUntilTwoAndRestoresThePlayerPicture) {
    Player->State = CarriedTool::ToolHammer, Player->Direction = Facing::FacingRight, Player->Frame = 77;
    Press(0, Key(2));
    Press(3, Key(5));  // pressed during the pause: acts when it ends
    Press(10, Key(2));
    ASSERT_TRUE(Frame());
    // The pause presented a frame per pass: 10 passes, then the frame's own.
    EXPECT_EQ(Frames(), 11);
    EXPECT_EQ(Player->Frame, CarriedTool::ToolHammer * 12 + 4);
    EXPECT_EQ(Player->Action, PlayerAction::Dying);
    EXPECT_EQ(Player->Lives, 2);
    EXPECT_EQ(pausecounter, 0);
}

TEST_F(PlayFrame, PauseVeilsTheSceneUnderItsCaption) {
    Press(0, Key(2));
    Press(60, Key(2));
    // Look at a pass in the middle, through the frame hook.
    std::vector<Mark> seen;
    uint32_t under = 0;
    hl::SetFrameHook([&] {
        if (hl::FrameNumber() == start_ + 30) seen = Marks(kBack), under = PixelAt(1, 100);
        if (hl::FrameNumber() > start_ + 5000) throw Runaway();
    });
    ASSERT_TRUE(Frame());
    bool caption = false;
    for (const Mark& m : seen)
        if (m.sheet == kFont1 && m.y == 290) caption = true;
    EXPECT_TRUE(caption);
    // Black at 0.7 over the backdrop's blue 100.
    EXPECT_NEAR(int(under & 0xFF), 30, 1);
    // Past the last picture of the sheet the kept frame stops at the last
    // one that leaves room for the walking phases.
    Player->State = CarriedTool::ToolShovelActive, Player->Direction = Facing::FacingLadder;
    Press(Frames(), Key(2));
    Press(Frames() + 2, Key(2));
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Player->Frame, 126);
}

TEST_F(PlayFrame, HelpCardOverTheStandingPlayerOpensWithOneAndAlsoWithBoth) {
    Player->Direction = Facing::FacingRight, Player->State = CarriedTool::ToolPick;
    for (int both = 0; both < 2; ++both) {
        long f = Frames();
        Press(f, Key(1));
        if (both) Press(f, Key(2));
        Press(f + 5, Key(1));
        std::vector<Mark> seen;
        uint32_t card = 0;
        hl::SetFrameHook([&] {
            if (hl::FrameNumber() == start_ + f + 2) seen = Marks(kBack), card = PixelAt(300, 175);
            if (hl::FrameNumber() > start_ + 5000) throw Runaway();
        });
        ASSERT_TRUE(Frame());
        // The card's marker at 0.7 over the backdrop's blue 100.
        EXPECT_NEAR(int(card & 0xFF), 170, 2) << both;
        // The empty-handed standing picture facing right, whatever the tool.
        bool player = false;
        for (const Mark& m : seen)
            if (m.sheet == kPlayer) player = m.x == 100 && m.y == 176 && m.frame == 5;
        EXPECT_TRUE(player) << both;
        EXPECT_EQ(Help, 0);
        EXPECT_EQ(Player->Frame, CarriedTool::ToolPick * 12 + 4);
    }
}

TEST_F(PlayFrame, MapOpensOnTheCurrentRoomAndEscapeOnItWaitsForTheFrame) {
    roomxx = roomyy = 4;
    Press(0, Key(3));
    Press(4, kEscape);
    Press(8, Key(3));
    std::vector<Mark> seen;
    hl::SetFrameHook([&] {
        if (hl::FrameNumber() == start_ + 2) seen = Marks(kBack);
        if (hl::FrameNumber() > start_ + 5000) throw Runaway();
    });
    ASSERT_TRUE(Frame());
    EXPECT_EQ(roomxx, 1);
    EXPECT_EQ(roomyy, 0);
    EXPECT_EQ(Frames(), 8) << "one map frame per pass; the frame itself waits for the dialog";
    EXPECT_EQ(QuitKeyPending, 1);
    bool pointer = false;
    for (const Mark& m : seen)
        if (m.sheet == kItems && m.frame == 62) pointer = true;
    EXPECT_TRUE(pointer);
}

}  // namespace
