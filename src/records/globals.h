// The state every subsystem shares: the constant and text tables, the
// progress table and the run modes.
//
// Arrays are empty until the start-up allocates them; every index is checked
// (reads outside give 0 or "", writes outside are dropped). arrKeyMap is used
// as arrKeyMap(row, col). The block grid and the rooms are kept by the
// stage (stage/stage.h).
#pragma once
#include <string>

#include "records/garray.h"

extern GArray<std::string> file_list;   // 1000
extern GArray<int> file_type;           // 1000
extern GArray<int> file_size;           // 1000
extern GArray2<std::string> arrKeyMap;  // 101 x 2
extern GArray<int> KNO;                 // 5
extern GArray<std::string> KN;          // 5
extern GArray<int> PlayerJump;          // 19
extern GArray<int> PlayerJumpX;         // 19
extern GArray<int> Boom;                // 29
extern GArray<int> Bounce;              // 19
extern GArray<int> Songs;               // 61
extern GArray<int> SolidRoll;           // 9
extern GArray<std::string> ItemName;    // 31
extern GArray<std::string> Option;      // 16
extern GArray<int> W;                   // 26
extern GArray<int> H;                   // 26
extern GArray<int> Played;              // 71
extern GArray<std::string> txt;         // 31
extern GArray<std::string> Tut;         // 12
extern GArray<std::string> Lang;        // 186
extern GArray<int> TimeOfLevel;         // 71

// The constant block's read position: ResetConstants puts it at the start.
void ResetConstants();
// Fills the jump, bounce, boom, cursor-size, song and time tables from the
// constant block and copies the tool names ItemName[i] = Lang[146 + i].
// Runs once, after "Played.Bin" has been read.
void FillConstantTables();

namespace Difficulty {
constexpr int DifficultyNormal = 1, DifficultyHard = 2;
}

// Run-mode globals shared by the shell, the stage, the player, the actors,
// the renderer and the screens.
extern int DemoMode;  // replay playback
extern int Tutorial;  // the tutorial series is running
extern int TutNo;     // tutorial number
extern int User;      // a stage loaded by name
extern int Difficulity;
extern int Control;  // keyboard or joystick
extern int EditMode;
extern int CantFly;
extern int ShowGrid;    // 1: play draws the minimap
extern float MusicVol;  // 1.0 at start
extern float SfxVol;    // 0.3 at start
extern int song;        // handle of the music channel
extern int Sfx;         // handle of the last effect's channel
// The five control keys as scan codes.
extern int rightarrow, leftarrow, uparrow, downarrow, SpaceBar;

// The replay: the action codes of its runs, the buffer (Demo(0, i) the action,
// Demo(1, i) the run length; empty until the start-up allocates it) and, in
// playback, the current run. Kept by the replay code; the doors and push
// stones read the recorded action of the frame.
namespace ReplayAction {
constexpr int ActIdle = 0, ActLeft = 1, ActRight = 2, ActDown = 3, ActUp = 4, ActJump = 5, ActJumpLeft = 6,
              ActJumpRight = 7, ActThrow = 8, ActDigSideways = 9, ActDigDown = 10, ActFall = 11,
              ActExit = 100;
}
constexpr int kDemoRuns = 6001;
extern GArray2<int> Demo;  // 2 x 6001
extern int ActionCount;    // recording: finished runs; playback: the current run
