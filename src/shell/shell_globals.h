// Globals of the game shell that the stage model and the player read and
// write: the folder of player-made stages and the editor's file name and
// notice. (The rest of the shell's globals are in shell/globals.h.)
#pragma once
#include <string>

// The folder of player-made stages and their replays: the start folder
// without a trailing separator, followed by "\PlayerLevels\".
extern std::string filepath;
// The file name (without folder) of the stage in the editor; "" when none.
extern std::string SN;
// The editor's notice text, a language line or "".
extern std::string MSG;

// ---------------------------------------------------------------------------
// The rest of the shell's own state, kept for the whole run: settings read at
// start-up, the language of the run, the fonts, the asset catalogue's handles
// and the flags the title menu sets for the states after it.
#include "platform/gfx.h"

namespace Difficulty {
constexpr int DifficultyNormal = 1, DifficultyHard = 2;
}
namespace LanguageNumber {
constexpr int LanguageEnglish = 1, LanguageFrench = 2, LanguageGerman = 3, LanguageItalian = 4;
}
namespace DisplayMode {
constexpr int DisplayFullScreen = 0, DisplayWindowed = 1;
}

// Display and language.
extern int mode;                // byte of "prefs.ini": 0 full screen, else a window
extern int GraphicsFullScreen;  // 1 when the display was opened full screen
extern int CurrentLanguage;     // 1..4 once start-up has chosen it
extern int LanguageCursor;      // flag under the picker's box, 1..4
extern int FlagsImage;          // "Pics\Flags.png"

// Texts taken from the language folder.
extern std::string yes, no;  // decimal key codes that answer the quit dialog
extern std::string Cont;     // label of the current control mode

// Folders.
extern std::string AppPath;  // the program's folder

// Fonts: the embedded TrueType font at 14 and 11 pixels.
extern plat::FontRef fntBig, fntSmall;

// Volumes restored at every arrival at the title menu.
extern float tmpMusicVol, tmpSfxVol;

// Flags of the title menu and the modal screens.
extern int MainMenu;    // 1: the stage start goes back to the title
extern int quit;        // result of the modal screens
extern int ShowGrid;    // 1: play draws the minimap
extern int DoorOpened;  // 1 after the last gold piece opened the exit door

// Starting values of the pulse steps and the jump direction.
extern int reddisp, greendisp, Statusdisp, RectJump;
extern int FramePulseStep;
// The editor's pointer and pulse state kept across visits.
extern int FramePulse, CursorX, CursorY, MsgTimer;

// The title menu's cursor and the menu arrow's animation (shared with the
// options screen).
extern int MenuCursor;
extern int ArrowSubCounter, ArrowFrame;

// Level clock and stage-start values read by the status bar.
extern int LevelTime, NewTime, NewClock;
extern int SongNumber;
extern std::string Sng, UserStage;  // ReplayName is the replay file's (player/replay.h)

// Image handles, loaded at start-up.
extern int Back, optAlpha, optAlpha2, ItemSprite, logo;
extern int tip, ScoreBar, Hammer, Drill, Shovel, Pick, Knife, Replay, Editor, Editor2;
extern int Options1, Options2, F1_Help, ESC_Quit, F1_Edit;
extern int Buttons, Mappy, Mappy2, PlayerSprite, Bricks, Enemiesprite, HDigBlock, VDigBlock;
extern int XDoor, Doors, Statusprite, Arrow, Title;
// Sound handles, loaded at start-up.
extern int sndGold, sndOptions, jumpsound, HitFloor, sndDrill, sndPick, sndFall, sndItem, sndKnife;
extern int sndBoome, sndScoop, sndHammer, sndLadder, sndFloor, sndCreateWall, sndCloseCoffine;
extern int sndKilled, sndKillEnemy, sndPonyJump, sndCreatePony, sndDoor, sndPushStone, sndRollStop;
extern int sndAllGold, sndExiting;

// Registers the shell's values with the inspection registry (tools read them
// by name while the game runs).
void RegisterShellValues();
