// The stage model: the block grid `Stage` of 6 x 6 rooms of 32 x 24 blocks,
// the room table `Rooms`, the level counters and the level file.
//
// Cells are read and written through the guarded accessors below: a cell
// outside the 197 x 147 grid reads as 0 and is never written, so positions
// taken from a level file or a stray mover can never index outside it.
#pragma once
#include <cstdint>
#include <string>

#include "records/garray.h"

// Block codes of a cell.
namespace BlockCode {
constexpr int BlockEmpty = 0, BlockHard = 1, BlockDig = 2, BlockLadder = 3, BlockTrapLadder = 4,
              BlockStone = 88, BlockLadderRight = 99;
}

constexpr int kStageCols = 197, kStageRows = 147;

// The block grid, used as Stage(column, row), and the room table, used as
// Rooms(x, y). Both are empty until the start-up allocates them.
extern GArray2<int> Stage;  // 197 x 147
extern GArray2<int> Rooms;  // 7 x 7

// The folder of player-made stages and their replays: the start folder
// without a trailing separator, followed by "\PlayerLevels\".
extern std::string filepath;
// The file name (without folder) of the stage in the editor; "" when none.
extern std::string SN;
// The editor's notice text, a language line or "".
extern std::string MSG;
// The decimal key codes that answer yes and no (from the language folder):
// the quit dialog and the editor's questions read them.
extern std::string yes, no;

constexpr int kRoomCols = 32, kRoomRows = 24;          // blocks per room
constexpr int kBlock = 24;                             // pixels per block
constexpr int kRoomStrideX = 768, kRoomStrideY = 576;  // world pixels per room
constexpr int kRoomGrid = 6;                           // rooms per row and column

// Level globals.
extern int NumOfRooms;
extern int numofenemies, numoftraps, numofitems, numofstatus;
extern int NumOfGold;
extern int Worldtheme, BackGround;
extern int playerx, playery;  // the player's start cell as read
extern int RoomX, roomy;      // the current room
// Level clock and stage-start values, set by the stage start.
extern int LevelTime, NewTime, NewClock;
extern int SongNumber;
extern std::string Sng;  // the stage's tune
extern int DoorOpened;   // 1 after the last gold piece opened the exit door

// Globals of play and drawing that the stage reset sets back.
extern int jcounter;      // step of the jump in progress
extern int pausecounter;  // blink counter of captions and flashing texts
extern int FlashCounter;  // frames of the door-open flash
extern int ShowTip;       // 1: the status bar shows the tip picture

// The cell at grid column `col`, row `row`; 0 outside the grid.
inline int StageCell(int64_t col, int64_t row) {
    if (col < 0 || row < 0 || col >= kStageCols || row >= kStageRows) return 0;
    return Stage.Get(int(col), int(row));
}
// Writes the cell; a cell outside the grid is left alone.
inline void SetStageCell(int64_t col, int64_t row, int value) {
    if (col < 0 || row < 0 || col >= kStageCols || row >= kStageRows) return;
    Stage(int(col), int(row)) = value;
}
// Cell (c, r) of room (x, y).
inline int RoomCell(int64_t x, int64_t y, int64_t c, int64_t r) {
    return StageCell(x * kRoomCols + c, y * kRoomRows + r);
}
inline void SetRoomCell(int64_t x, int64_t y, int64_t c, int64_t r, int value) {
    SetStageCell(x * kRoomCols + c, y * kRoomRows + r, value);
}
// The cell under pixel (px, py) of the current room (divisions truncate
// toward zero, so -3 reads row 0 of the current room).
inline int CellAtPixel(int64_t px, int64_t py) {
    return StageCell(px / kBlock + int64_t(RoomX) * kRoomCols, py / kBlock + int64_t(roomy) * kRoomRows);
}
// The cell under world pixel (wx, wy).
inline int CellAtWorld(int64_t wx, int64_t wy) {
    return StageCell(wx / kBlock, wy / kBlock);
}
// Whether room (x, y) exists; false outside 0..5.
inline bool RoomExists(int64_t x, int64_t y) {
    if (x < 0 || y < 0 || x >= kRoomGrid || y >= kRoomGrid) return false;
    return Rooms.Get(int(x), int(y)) != 0;
}

// Reads a level file into the stage model (see stage_file.cpp for where the
// file is looked for). Returns whether it loaded; the notice goes to MSG.
bool LoadStage(const std::string& name);
// Writes the stage into filepath + the file part of name. Returns whether the
// file was written; an empty name writes nothing.
bool SaveStage(const std::string& name);
// Sets the run-time state of play back before each attempt at a stage (the
// replay's counters are set back beside it, by ResetReplayCounters).
int ResetAll();
// Removes every enemy, item, trap, statue and weapon record.
void RemoveStageRecords();

// The level file's signature as the game writes it; any four bytes summing
// to 21 are accepted when reading.
constexpr int kStageSignature[4] = {4, 7, 9, 1};
constexpr int kStageSignatureSum = 21;
// Language lines of the level-file notices.
constexpr int kLangSaved = 57, kLangLoaded = 58, kLangNotLoaded = 59, kLangNotSaved = 52;
