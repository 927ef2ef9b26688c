#include "shell/shell_globals.h"

#include "platform/inspect.h"
#include "records/records.h"
#include "shell/globals.h"

std::string filepath;
std::string SN;
std::string MSG;

int mode = 0;
int GraphicsFullScreen = 0;
int CurrentLanguage = 0;
int LanguageCursor = 0;
int FlagsImage = 0;

std::string yes, no;
std::string Cont;
std::string AppPath;

plat::FontRef fntBig, fntSmall;

// The same as the live volumes at start, so the first arrival at the title
// does not silence the game.
float tmpMusicVol = 1.0f, tmpSfxVol = 0.3f;

int MainMenu = 0;
int quit = 0;
int ShowGrid = 0;
int DoorOpened = 0;

int reddisp = 0, greendisp = 0, Statusdisp = 0, RectJump = 0;
int FramePulseStep = 0;
int FramePulse = 0, CursorX = 0, CursorY = 0, MsgTimer = 0;

int MenuCursor = 0;
int ArrowSubCounter = 0, ArrowFrame = 0;

int LevelTime = 0, NewTime = 0, NewClock = 0;
int SongNumber = 0;
std::string Sng, UserStage;

int Back = 0, optAlpha = 0, optAlpha2 = 0, ItemSprite = 0, logo = 0;
int tip = 0, ScoreBar = 0, Hammer = 0, Drill = 0, Shovel = 0, Pick = 0, Knife = 0, Replay = 0, Editor = 0,
    Editor2 = 0;
int Options1 = 0, Options2 = 0, F1_Help = 0, ESC_Quit = 0, F1_Edit = 0;
int Buttons = 0, Mappy = 0, Mappy2 = 0, PlayerSprite = 0, Bricks = 0, Enemiesprite = 0, HDigBlock = 0,
    VDigBlock = 0;
int XDoor = 0, Doors = 0, Statusprite = 0, Arrow = 0, Title = 0;
int sndGold = 0, sndOptions = 0, jumpsound = 0, HitFloor = 0, sndDrill = 0, sndPick = 0, sndFall = 0,
    sndItem = 0, sndKnife = 0;
int sndBoome = 0, sndScoop = 0, sndHammer = 0, sndLadder = 0, sndFloor = 0, sndCreateWall = 0,
    sndCloseCoffine = 0;
int sndKilled = 0, sndKillEnemy = 0, sndPonyJump = 0, sndCreatePony = 0, sndDoor = 0, sndPushStone = 0,
    sndRollStop = 0;
int sndAllGold = 0, sndExiting = 0;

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
