// The replay recorder, the replay file and the playback step.
#include "player/replay.h"

#include <cstdint>

#include "commands/commands.h"
#include "records/globals.h"
#include "stage/stage.h"

GArray2<int> Demo;

int ActionType = 0;
int LastActionType = 0;
int ActionNo = 0;
int ActionCount = 0;
int TotalActionCount = 0;
std::string ReplayName;
int ReplayOverflow = 0;

namespace {

// Adds without the undefined behaviour of a signed overflow (wraps as the
// 32-bit arithmetic of the file format does).
int WrapAdd(int a, int b) {
    return int(int32_t(uint32_t(a) + uint32_t(b)));
}

}  // namespace

// 0 until the first frame of an attempt is recorded.
static int FramesRecorded = 0;

void ResetReplayCounters() {
    FramesRecorded = 0;
    ActionCount = 0;
    ActionNo = 0;
    ActionType = 0;
    LastActionType = 0;
    TotalActionCount = 0;
    ReplayOverflow = 0;
}

int RecordAction() {
    if (ReplayOverflow) return 0;
    if (ActionType == LastActionType) {
        ActionNo = WrapAdd(ActionNo, 1);
        return 0;
    }
    if (ActionCount >= kMaxReplayRuns) {
        // A 6001st finished run would leave no slot for the filler: the
        // recording could not play back to its end, so it stops here.
        ReplayOverflow = 1;
        return 0;
    }
    Demo(0, ActionCount) = LastActionType;
    Demo(1, ActionCount) = ActionNo;
    ActionCount += 1;
    LastActionType = ActionType;
    ActionNo = 0;
    return 0;
}

void RecordFrame(int code) {
    if (ReplayOverflow) return;
    if (FramesRecorded == 0) {
        FramesRecorded = 1;
        LastActionType = code;
        ActionNo = 0;
        return;
    }
    bool jumpRun =
        LastActionType == ReplayAction::ActJumpLeft || LastActionType == ReplayAction::ActJumpRight;
    if (code == LastActionType && !(jumpRun && ActionNo == 35)) {
        ActionNo = WrapAdd(ActionNo, 1);
        return;
    }
    if (ActionCount >= kMaxReplayRuns) {
        ReplayOverflow = 1;
        return;
    }
    Demo(0, ActionCount) = LastActionType;
    Demo(1, ActionCount) = ActionNo;
    ActionCount += 1;
    LastActionType = code;
    ActionNo = 0;
}

int SaveReplay() {
    if (ReplayOverflow) return 0;
    int f = WriteFile(filepath + ReplayName + ".SOL");
    if (f == 0) return 0;
    WriteInt(f, ActionCount);
    for (int i = 0; i <= ActionCount; ++i) {
        WriteByte(f, Demo.Get(0, i));
        WriteInt(f, Demo.Get(1, i));
    }
    CloseFile(f);
    return 0;
}

int LoadReplay() {
    std::string path =
        (User != 0 && Tutorial == 0) ? filepath + ReplayName + ".SOL" : "Levels\\" + ReplayName + ".SOL";
    return LoadReplayFrom(path);
}

int LoadReplayFrom(const std::string& path) {
    int f = ReadFile(path);
    if (f == 0) {
        DemoMode = 0;
        return 0;
    }
    int n = ReadInt(f);
    if (n < 1 || n > kMaxReplayRuns) {
        // Not a recording the game could have made: play the stage live.
        CloseFile(f);
        DemoMode = 0;
        return 0;
    }
    TotalActionCount = n;
    for (int i = 0; i <= n; ++i) {
        Demo(0, i) = ReadByte(f);
        Demo(1, i) = WrapAdd(ReadInt(f), 1);
    }
    Demo(0, n) = Demo(0, n - 1);
    Demo(1, n) = Demo(1, n - 1);
    CloseFile(f);
    return 0;
}

int ReplayStep() {
    ActionNo = WrapAdd(ActionNo, 1);
    if (ActionNo >= Demo.Get(1, ActionCount)) {
        // Past the last slot the count stays put, and the action reads idle.
        if (ActionCount < kDemoRuns) ActionCount += 1;
        ActionNo = 0;
    }
    return 0;
}

int CurrentReplayAction() {
    if (ActionCount < 0 || ActionCount >= kDemoRuns) return ReplayAction::ActIdle;
    return Demo.Get(0, ActionCount);
}

int CurrentReplayLength() {
    return Demo.Get(1, ActionCount);
}
