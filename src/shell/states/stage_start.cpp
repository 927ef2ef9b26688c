// The stage start: reset, the choosers, the intro caption, the level clock,
// the stage and its recording, and the tune of the stage.
#include "shell/states/stage_start.h"

#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/text.h"
#include "player/replay.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "render/borders.h"
#include "render/text.h"
#include "screens/choosers.h"
#include "screens/screen_parts.h"
#include "shell/shell_globals.h"
#include "shell/states/states.h"
#include "stage/stage.h"

namespace stagestart {

Kind CurrentKind() {
    if (User == 0) return kBuiltIn;
    return Tutorial != 0 ? kTutorial : kNamed;
}

std::string BuiltInName(int n) {
    return Lang.Get(43) + plat::FromInt(n);
}

void SetStageNames() {
    switch (CurrentKind()) {
        case kTutorial:
            UserStage = "Tut" + plat::FromInt(TutNo);
            ReplayName = plat::Upper(UserStage);
            break;
        case kNamed: ReplayName = plat::Upper(UserStage); break;
        case kBuiltIn: ReplayName = BuiltInName(Game->Stage + 1); break;
    }
}

std::string TuneFor(int user, int stage) {
    if (user != 0 || stage <= 25) return "Song1.ogg";
    return stage <= 50 ? "Song2.ogg" : "Song3.ogg";
}

int LevelTimeFor(int user, int stage) {
    return user != 0 ? 999 : TimeOfLevel.Get(stage);
}

}  // namespace stagestart

namespace {

using namespace stagestart;

// Any of the four start inputs; all four are asked.
bool StartPressed() {
    int fire = VKeyHit(SpaceBar);
    int ret = VKeyHit(28);
    int enter = VKeyHit(156);
    int click = plat::MouseHit(1);
    return fire != 0 || ret != 0 || enter != 0 || click != 0;
}

// After a frame: the click first, keypad Enter only without a click, Return
// only without either.
bool StartPressedAfterFrame() {
    if (plat::MouseHit(1) != 0) return true;
    if (VKeyHit(156) != 0) return true;
    return VKeyHit(28) != 0;
}

void StageIntro() {
    while (!StartPressed() && MainMenu == 0) {
        plat::Cls();
        if (VKeyHit(1)) {
            MainMenu = 1;
            Game->State = GameState::TitleMenu;
        }
        switch (CurrentKind()) {
            case kBuiltIn:
                DisplayText(plat::Upper(Lang[43]) + plat::FromInt(Game->Stage + 1), 0, 250, 1, 1);
                DisplayText("&&&&&&&&&&", 0, 270, 1, 1);
                break;
            case kTutorial:
                DisplayText(plat::Upper(Lang[42]) + plat::FromInt(TutNo), 0, 250, 1, 1);
                DrawCaptionBox(Tut[TutNo], 350, 2);
                break;
            case kNamed: DisplayText(plat::Upper(Lang[43]) + plat::Upper(UserStage), 0, 250, 1, 1); break;
        }
        FlashingMsg(Lang[44], 1000, 0, 580, 1, 0);
        plat::Flip(-1);
        RenderOverBorders();
        if (StartPressedAfterFrame()) break;
    }
}

// A stage that did not load is not played: its notice blinks for two
// seconds over black and the game goes back to the title. The notice is a
// line for the outline font, so it is drawn in fntBig, centred.
void ShowLoadFailure() {
    plat::SetImageFont(fntBig);
    const std::string& notice = Lang[59];
    for (int frame = 0; frame < kLoadFailureFrames; ++frame) {
        plat::Cls();
        if (frame % 40 < 30) {
            Color(255, 255, 255);
            Text(384 - StringWidth(notice) / 2, 290, notice);
        }
        plat::Flip(-1);
        RenderOverBorders();
    }
    plat::FlushMouse();
    Game->State = GameState::TitleMenu;
}

}  // namespace

void StageStartHandler() {
    Viewport(16, 0, 768, 600);
    Origin(16, 0);
    ResetAll();
    ResetReplayCounters();

    // There is no built-in stage after the last one: the game goes back to
    // the title rather than look for a stage beyond the tables.
    if (User == 0 && (Game->Stage < 0 || Game->Stage >= kLastStage)) {
        Game->State = GameState::TitleMenu;
        plat::FlushKeys();
        return;
    }

    if (Game->Stage == 0 && User == 0 && DemoMode == 0) ChooseLevel();
    if (Tutorial != 0) {
        DemoMode = 1;
        ++TutNo;
        if (TutNo == 1) ChooseTutorial();
    }
    if (MainMenu != 0) {
        MainMenu = 0;
        Game->State = GameState::TitleMenu;
        plat::FlushKeys();
        return;
    }
    SetStageNames();
    StageIntro();
    if (MainMenu == 1) {
        plat::FlushKeys();
        return;
    }

    LevelTime = LevelTimeFor(User, Game->Stage + 1);
    NewClock = LevelTime;
    NewTime = plat::MilliSecs();
    StopChannel(Sfx);

    bool loaded;
    if (User != 0) {
        loaded = LoadStage(UserStage);
    } else {
        ++Game->Stage;
        loaded = LoadStage(BuiltInName(Game->Stage));
        SongNumber = Game->Stage;
    }
    if (!loaded) {
        ShowLoadFailure();
        plat::FlushKeys();
        return;
    }
    if (DemoMode != 0) LoadReplay();
    Sng = TuneFor(User, Game->Stage);
    plat::FlushKeys();
}
