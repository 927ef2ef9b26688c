// The replay recorder, the replay file and playback.
#include "player/replay.h"
#include "player/replay_text.h"
#include "support/stage_fixture.h"

using namespace ReplayAction;

namespace {

void Record(int kind, int calls) {
    for (int i = 0; i < calls; ++i) {
        ActionType = kind;
        RecordAction();
    }
}

// The action read in each playback frame, frame 1 first.
std::vector<int> Playback(int frames) {
    std::vector<int> out;
    for (int f = 0; f < frames; ++f) {
        out.push_back(CurrentReplayAction());
        ReplayStep();
    }
    return out;
}

std::vector<int> Repeat(int kind, int n) {
    return std::vector<int>(size_t(n), kind);
}
std::vector<int> Concat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class ReplayTest : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        ResetAll();
        ResetReplayCounters();
        ReplayName = "MYSTAGE";
    }
};

}  // namespace

TEST_F(ReplayTest, ResetReplayCountersSetsTheCountersBackAndKeepsTheReplay) {
    for (int* f : {&ActionCount, &ActionNo, &ActionType, &LastActionType, &TotalActionCount, &ReplayOverflow,
                   &DemoMode})
        *f = 7;
    Demo(1, 3) = 5;
    ResetReplayCounters();
    for (int v : {ActionCount, ActionNo, ActionType, LastActionType, TotalActionCount, ReplayOverflow})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(DemoMode, 7);
    EXPECT_EQ(Demo(1, 3), 5);
    EXPECT_EQ(ReplayName, "MYSTAGE");
}

TEST_F(ReplayTest, RecorderRuns) {
    Record(ActIdle, 10);
    Record(ActRight, 20);
    Record(ActExit, 1);
    EXPECT_EQ(ActionCount, 2);
    EXPECT_EQ(Demo(0, 0), ActIdle);
    EXPECT_EQ(Demo(1, 0), 10);  // run 0 holds its number of calls
    EXPECT_EQ(Demo(0, 1), ActRight);
    EXPECT_EQ(Demo(1, 1), 19);  // later runs their calls minus 1
    EXPECT_EQ(LastActionType, ActExit);
    EXPECT_EQ(ActionNo, 0);

    ResetAll();

    ResetReplayCounters();
    Record(ActRight, 3);
    EXPECT_EQ(ActionCount, 1);
    EXPECT_EQ(Demo(0, 0), ActIdle);
    EXPECT_EQ(Demo(1, 0), 0);  // a recording that starts moving begins with (idle, 0)
    EXPECT_EQ(ActionNo, 2);
}

TEST_F(ReplayTest, SaveLayoutAndLoadAddsOneAndCopiesTheFiller) {
    Demo(0, 2) = 9;  // what an earlier recording left in the filler's slot
    Demo(1, 2) = 77;
    Record(ActIdle, 10);
    Record(ActRight, 20);
    Record(ActExit, 1);
    SaveReplay();
    Bytes want = {2, 0, 0, 0, 0, 10, 0, 0, 0, 2, 19, 0, 0, 0, 9, 77, 0, 0, 0};
    EXPECT_EQ(FileBytes(Mine("MYSTAGE.SOL")), want);

    // Loaded back for a player-made stage.
    User = 1;
    DemoMode = 1;
    ResetAll();
    ResetReplayCounters();
    LoadReplay();
    EXPECT_EQ(DemoMode, 1);
    EXPECT_EQ(TotalActionCount, 2);
    EXPECT_EQ(Demo(1, 0), 11);
    EXPECT_EQ(Demo(1, 1), 20);
    EXPECT_EQ(Demo(0, 2), ActRight);  // the filler copies the last run, loaded length included
    EXPECT_EQ(Demo(1, 2), 20);
    EXPECT_EQ(ActionCount, 0);
    EXPECT_EQ(ActionNo, 0);

    // Playback: the walk begins in frame 12 and lasts 20 frames.
    auto frames = Playback(31);
    EXPECT_EQ(frames, Concat({Repeat(ActIdle, 11), Repeat(ActRight, 20)}));
}

TEST_F(ReplayTest, WhereTheReplayIsRead) {
    replay::Recording r;
    r.runs = {{ActIdle, 4}, {ActLeft, 2}};
    Bytes bytes = replay::WriteReplay(r);
    PutFile(Levels("TUT2.SOL"), bytes);
    struct Case {
        int user, tutorial;
        std::string name;
        bool found;
    } cases[] = {
        {1, 1, "TUT2", true},
        {0, 0, "TUT2", true},
        {1, 0, "TUT2", false},
        {0, 0, "tut2", true},
    };
    for (const auto& c : cases) {
        User = c.user, Tutorial = c.tutorial, ReplayName = c.name;
        DemoMode = 1;
        TotalActionCount = 0;
        LoadReplay();
        EXPECT_EQ(DemoMode, c.found ? 1 : 0) << c.name << " user " << c.user;
        EXPECT_EQ(TotalActionCount, c.found ? 2 : 0);
    }
}

TEST_F(ReplayTest, RefusedAndShortFiles) {
    Demo(0, 0) = 42;
    for (const char* name : {"runs_zero", "runs_negative", "runs_6001", "missing"}) {
        if (std::string(name) != "missing")
            PutFile(Levels(std::string(name) + ".SOL"), FileBytes(DataFile(std::string(name) + ".SOL")));
        ReplayName = name;
        DemoMode = 1;
        LoadReplay();
        EXPECT_EQ(DemoMode, 0) << name;  // played live instead
        EXPECT_EQ(TotalActionCount, 0) << name;
        EXPECT_EQ(Demo(0, 0), 42) << name;
    }

    // N = 3 with two records: the missing ones load as (idle, 1).
    Demo(0, 2) = Demo(1, 2) = Demo(0, 3) = Demo(1, 3) = 5;
    PutFile(Levels("SHORT.SOL"), FileBytes(DataFile("runs_short.SOL")));
    ReplayName = "SHORT";
    DemoMode = 1;
    LoadReplay();
    EXPECT_EQ(DemoMode, 1);
    EXPECT_EQ(TotalActionCount, 3);
    EXPECT_EQ(Demo(1, 0), 10);
    EXPECT_EQ(Demo(0, 1), ActRight);
    EXPECT_EQ(Demo(1, 1), 5);
    EXPECT_EQ(Demo(0, 2), ActIdle);
    EXPECT_EQ(Demo(1, 2), 1);
    EXPECT_EQ(Demo(0, 3), ActIdle);
    EXPECT_EQ(Demo(1, 3), 1);

    // A stored length of 2^31 - 1 wraps when one is added, without undefined behaviour.
    PutFile(Levels("HUGE.SOL"), FileBytes(DataFile("runs_huge_length.SOL")));
    ReplayName = "HUGE";
    LoadReplay();
    EXPECT_EQ(Demo(1, 0), int(-2147483647 - 1));
    ActionCount = 0, ActionNo = 0;
    Playback(3);  // a run whose length is below 1 lasts one frame
    EXPECT_EQ(ActionCount, 3);
}

TEST_F(ReplayTest, PlaybackHoldsIdlePastTheBuffer) {
    for (int i = 0; i < kDemoRuns; ++i) {
        Demo(0, i) = ActLeft;
        Demo(1, i) = 1;
    }
    Playback(kDemoRuns);
    EXPECT_EQ(ActionCount, kDemoRuns);
    for (int f = 0; f < 5; ++f) {
        EXPECT_EQ(CurrentReplayAction(), ActIdle);
        ReplayStep();
    }
    EXPECT_EQ(ActionCount, kDemoRuns);  // it stays there
}

TEST_F(ReplayTest, TheRecorderStopsAt6000Runs) {
    PutFile(Mine("MYSTAGE.SOL"), Bytes{1, 2, 3});
    // Run 0 (idle, 0) and 5998 runs finished by 5999 calls of alternating kinds.
    for (int i = 0; i < 5999; ++i) Record(i % 2 ? ActLeft : ActRight, 1);
    EXPECT_EQ(ActionCount, 5999);
    Record(ActUp, 1);  // finishes run 5999: 6000 finished runs still fit
    EXPECT_EQ(ActionCount, 6000);
    EXPECT_EQ(ReplayOverflow, 0);
    Record(ActDown, 1);  // a 6001st finished run does not
    EXPECT_EQ(ActionCount, 6000);
    EXPECT_EQ(ReplayOverflow, 1);
    SaveReplay();
    EXPECT_EQ(FileBytes(Mine("MYSTAGE.SOL")), (Bytes{1, 2, 3}));  // not saved
    ResetAll();
    ResetReplayCounters();
    EXPECT_EQ(ReplayOverflow, 0);

    // 6000 finished runs save and load back.
    for (int i = 0; i < 5999; ++i) Record(i % 2 ? ActLeft : ActRight, 1);
    Record(ActUp, 1);
    SaveReplay();
    EXPECT_EQ(FileBytes(Mine("MYSTAGE.SOL")).size(), 4u + 5 * 6001);
    User = 1;
    DemoMode = 1;
    LoadReplay();
    EXPECT_EQ(DemoMode, 1);
    EXPECT_EQ(TotalActionCount, 6000);
}

TEST_F(ReplayTest, RecordedFramesPlayBackInOrder) {
    // One call per frame: playback shows each run one frame after it was recorded.
    std::vector<int> recorded = Concat(
        {Repeat(ActIdle, 5), Repeat(ActRight, 7), Repeat(ActUp, 3), Repeat(ActLeft, 9), Repeat(ActIdle, 2)});
    for (int a : recorded) Record(a, 1);
    Record(ActExit, 1);
    SaveReplay();
    User = 1;
    DemoMode = 1;
    ResetAll();
    ResetReplayCounters();
    LoadReplay();
    auto played = Playback(int(recorded.size()) + 1);
    std::vector<int> want = Concat({{ActIdle}, recorded});
    EXPECT_EQ(played, want);
}
