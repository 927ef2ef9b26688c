#include "shell/shell_globals.h"

#include "platform/inspect.h"
#include "player/replay.h"
#include "records/globals.h"
#include "records/records.h"
#include "render/play_frame.h"
#include "screens/choosers.h"
#include "screens/quit.h"
#include "stage/stage.h"

int mode = 0;
int GraphicsFullScreen = 0;
int CurrentLanguage = 0;
int LanguageCursor = 0;

std::string Cont;
std::string AppPath;

int FramePulseStep = 0;
int FramePulse = 0, CursorX = 0, CursorY = 0, MsgTimer = 0;

int MenuCursor = 0;
int ArrowSubCounter = 0, ArrowFrame = 0;

std::string UserStage;

void AllocateGlobalArrays() {
    file_list.Allocate(1000);
    file_type.Allocate(1000);
    file_size.Allocate(1000);
    arrKeyMap.Allocate(101, 2);
    KNO.Allocate(5);
    KN.Allocate(5);
    PlayerJump.Allocate(19);
    PlayerJumpX.Allocate(19);
    Boom.Allocate(29);
    Bounce.Allocate(19);
    Songs.Allocate(61);
    SolidRoll.Allocate(9);
    Stage.Allocate(kStageCols, kStageRows);
    Rooms.Allocate(7, 7);
    ItemName.Allocate(31);
    Option.Allocate(16);
    W.Allocate(26);
    H.Allocate(26);
    Demo.Allocate(2, kDemoRuns);
    Played.Allocate(71);
    txt.Allocate(31);
    Tut.Allocate(12);
    Lang.Allocate(186);
    TimeOfLevel.Allocate(71);
}

void RegisterShellValues() {
    struct {
        const char* name;
        const int* value;
    } ints[] = {{"CurrentLanguage", &CurrentLanguage},
                {"LanguageCursor", &LanguageCursor},
                {"mode", &mode},
                {"GraphicsFullScreen", &GraphicsFullScreen},
                {"Tutorial", &Tutorial},
                {"TutNo", &TutNo},
                {"User", &User},
                {"Control", &Control},
                {"EditMode", &EditMode},
                {"CantFly", &CantFly},
                {"ShowGrid", &ShowGrid},
                {"MainMenu", &MainMenu},
                {"MenuCursor", &MenuCursor},
                {"quit", &quit},
                {"rightarrow", &rightarrow},
                {"leftarrow", &leftarrow},
                {"uparrow", &uparrow},
                {"downarrow", &downarrow},
                {"SpaceBar", &SpaceBar}};
    for (const auto& v : ints) plat::RegisterInt(v.name, v.value);
    plat::RegisterFloat("tmpMusicVol", &tmpMusicVol);
    plat::RegisterFloat("tmpSfxVol", &tmpSfxVol);
    plat::RegisterString("yes", &yes);
    plat::RegisterString("no", &no);
    plat::RegisterString("AppPath", &AppPath);
    plat::RegisterString("filepath", &filepath);
    plat::RegisterValue("Lang.0", [] { return Lang.Get(0); });
}
