// The game shell's own state, kept for the whole run: settings read at
// start-up, the language of the run, the title menu's and the editor's
// counters. The state the other folders share lives with them (records/,
// stage/, and each subsystem's own folder).
#pragma once
#include <string>

namespace LanguageNumber {
constexpr int LanguageEnglish = 1, LanguageFrench = 2, LanguageGerman = 3, LanguageItalian = 4;
}
namespace DisplayMode {
constexpr int DisplayFullScreen = 0, DisplayWindowed = 1;
}

// Allocates the 24 global arrays in their fixed order (the tables of
// records/globals.h, the block grid and rooms, the replay buffer); later
// calls change nothing.
void AllocateGlobalArrays();

// Display and language.
extern int mode;                // byte of "prefs.ini": 0 full screen, else a window
extern int GraphicsFullScreen;  // 1 when the display was opened full screen
extern int CurrentLanguage;     // 1..4 once start-up has chosen it
extern int LanguageCursor;      // flag under the picker's box, 1..4

// Texts taken from the language folder.
extern std::string Cont;  // label of the current control mode

// Folders.
extern std::string AppPath;  // the program's folder

// The editor's pulse step, set once per run.
extern int FramePulseStep;
// The editor's pointer and pulse state kept across visits.
extern int FramePulse, CursorX, CursorY, MsgTimer;

// The title menu's cursor and the menu arrow's animation (shared with the
// options screen).
extern int MenuCursor;
extern int ArrowSubCounter, ArrowFrame;

// The stage loaded by name; ReplayName is the replay file's (player/replay.h).
extern std::string UserStage;
