/*
 * Holds the storage for the shell's run-long settings and counters, and sizes the global arrays.
 * AllocateGlobalArrays has to run before the start-up readers, which write straight into arrays
 * such as Played and Lang.
 */
#include "shell/shell_globals.h"

#include "player/replay.h"
#include "records/globals.h"
#include "render/play_frame.h"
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
    // ReadPlayedFile fills 1 to 70, so the index is the number itself and 0 is left over.
    Played.Allocate(71);
    txt.Allocate(31);
    Tut.Allocate(12);
    Lang.Allocate(186);
    TimeOfLevel.Allocate(71);
}
