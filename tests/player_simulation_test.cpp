// The simulation of play, live and replayed. Replays replay: a live run driven by keys is recorded, saved
// when the stage is completed, and its replay played back gives the same game frame for frame.
#include "shell/shell_globals.h"
#include "support/play_fixture.h"

using namespace playtest;
using namespace PlayerAction;

namespace {

class LiveAndReplay : public PlayTest {
  protected:
    // Gold, a two-block pit to jump with a knife above it, a shovel, a patch
    // of diggable floor in front of the exit door's pit.
    std::string RouteStage() {
        Room room;
        room.Put(10, 22, "..");
        // The mummy paces its own box up in the room.
        room.Put(1, 6, "##########").Column(1, 1, 6, '#').Column(10, 1, 6, '#');
        room.Column(20, 18, 21, '#');
        room.Put(26, 22, "%%").Put(26, 23, "%%");
        return room.Source() +
               "player 2 20\n"
               "item gold 5 20\n"
               "item knife 10 16\n"
               "item shovel 17 20\n"
               "door 25 18 gold 1\n"
               "enemy mummy 4 4\n"
               "trap revolvingdoorright 20 18 height 5\n";
    }
};

// Keys: walk right, jump the pit (the knife is taken in mid-jump), throw it,
// take the shovel on the way, push through the revolving door, dig the floor
// in front of the exit door, walk into the hole and so into the open door.
void RouteKeys() {
    HoldKey(1, 56, rightarrow);
    PressKey(57, SpaceBar);
    HoldKey(57, 232, rightarrow);
    PressKey(101, SpaceBar);
    PressKey(235, SpaceBar);
    HoldKey(281, 400, rightarrow);
}

TEST_F(LiveAndReplay, ASavedLiveRunPlaysBackFrameForFrame) {
    Start(RouteStage());
    RouteKeys();
    long end = 0;
    for (long f = 1; f <= 800 && end == 0; ++f) {
        PlayTo(f);
        if (Game->State != GameState::Playing) end = f;
    }
    ASSERT_EQ(Game->State, GameState::StageStart) << "the live run does not complete";
    std::vector<Snapshot> live = trace_;
    // The route did what it is for.
    bool knifeInTheAir = false, thrown = false, dug = false, fell = false, passed = false;
    for (size_t i = 1; i < live.size(); ++i) {
        knifeInTheAir |= live[i].Action == Jumping && live[i].State == CarriedTool::ToolKnife;
        thrown |= live[i - 1].State == CarriedTool::ToolKnife && live[i].State == CarriedTool::ToolNone;
        dug |= live[i].Action == DiggingDown;
        fell |= live[i].Action == Falling && live[i - 1].Action == OnFoot;
        passed |= live[i].Action == PassRevolvingRight;
    }
    EXPECT_TRUE(knifeInTheAir && thrown && dug && fell && passed);
    EXPECT_EQ(Enemies_list->Count(), 0);  // the mummy went with the exit sequence
    ASSERT_TRUE(std::filesystem::exists(dir_ + "/STAGE.SOL"));

    plat::headless::Reset();
    sim::NewGame();
    ASSERT_TRUE(sim::StartAttempt(dir_ + "/stage", dir_ + "/STAGE.SOL"));
    ASSERT_EQ(DemoMode, 1);
    frame_ = 0;
    trace_.clear();
    PlayTo(end);
    for (long f = 1; f <= end; ++f) {
        const Snapshot &a = live[size_t(f - 1)], &b = At(f);
        ASSERT_TRUE(a.X == b.X && a.Y == b.Y && a.Action == b.Action && a.Score == b.Score)
            << "frame " << f << ": live " << a.X << "," << a.Y << " action " << a.Action << " score "
            << a.Score << ", replay " << b.X << "," << b.Y << " action " << b.Action << " score " << b.Score;
    }
    EXPECT_EQ(Game->State, GameState::StageStart);
    EXPECT_EQ(Player->Action, Exiting);
}

// The recorder's runs, played back, give back the code of every frame: the
// first run is not a frame longer, and a left or right jump code held for 37
// frames is not cut short by the playback's jump correction.
TEST(FrameRecorder, PlaybackReadsEveryRecordedFrameBack) {
    AllocateGlobalArrays();
    using namespace ReplayAction;
    std::vector<std::vector<int>> recordings = {
        {ActIdle, ActIdle, ActRight, ActRight, ActRight, ActJumpRight, ActRight},
        {ActRight, ActRight, ActLeft},
        std::vector<int>(37, ActJumpRight),
        std::vector<int>(80, ActJumpLeft),
    };
    for (auto codes : recordings) {
        codes.push_back(ActExit);
        Demo.Clear();
        ResetReplayCounters();
        for (int c : codes) RecordFrame(c);
        // The playback as the game runs it: a jump that ends in every frame
        // asks for the correction of a 37-frame jump run.
        int n = ActionCount;
        for (int i = 0; i < n; ++i) Demo(1, i) += 1;
        ActionCount = ActionNo = 0;
        for (size_t f = 0; f + 1 < codes.size(); ++f) {
            EXPECT_EQ(CurrentReplayAction(), codes[f]) << "frame " << f + 1;
            int run = CurrentReplayAction();
            if ((run == ActJumpLeft || run == ActJumpRight) && CurrentReplayLength() == 37) ActionNo += 1;
            ReplayStep();
        }
    }
}

}  // namespace
