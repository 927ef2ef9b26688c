// The run-length replay: the recorder, the replay file and its playback.
//
// A run is one action kind and a length, kept in Demo(0, i) and Demo(1, i).
// While recording, a run's length is its recorder calls minus 1 (run 0: its
// calls); after LoadReplay it is the number of frames the run lasts.
//
// The replay file ("<ReplayName>.SOL"), little-endian: N (4 bytes, signed),
// then N + 1 records of kind (1 byte) and stored length (4 bytes, signed).
// Record N is a filler that the reader replaces with a copy of record N - 1.
#pragma once
#include <string>

#include "records/globals.h"

// The action codes, the buffer Demo and ActionCount are declared with the
// shared state (records/globals.h), since the movers read them too.

// At most 6000 finished runs (slots 0..5999); the filler then fits slot 6000.
constexpr int kMaxReplayRuns = kDemoRuns - 1;

extern int ActionType;          // kind of the recorder call about to be made
extern int LastActionType;      // kind of the run being accumulated
extern int ActionNo;            // recording: calls beyond the run's first; playback: frames spent in the run
extern int TotalActionCount;    // playback: N as read
extern std::string ReplayName;  // the replay file's name without folder and extension
// 1 once a recording needed more runs than the buffer holds; it is then
// neither extended nor saved. Cleared by ResetReplayCounters.
extern int ReplayOverflow;

// Sets the recorder's and the playback's counters back (not ReplayName nor
// Demo); runs with the stage reset before each attempt.
void ResetReplayCounters();

// Adds one call of kind ActionType to the recording (live play only).
int RecordAction();
// The recorder of play: one call per frame of live play with the code that
// replays that frame. Every run is stored with its frames minus 1, the first
// run too, so that each run is current in playback for exactly the frames it
// was recorded in; a left or right jump code held 37 frames is stored as 36
// frames and 1, since playback shortens a run of 37 in which a jump ends.
void RecordFrame(int code);
// Writes the recording to filepath + ReplayName + ".SOL" (not when it overflowed).
int SaveReplay();
// Reads the stage's replay into Demo; DemoMode becomes 0 when there is no
// usable file (missing, or a run count outside 1..6000).
int LoadReplay();
// LoadReplay's reading of one file by its game path.
int LoadReplayFrom(const std::string& path);
// The playback step, once per frame after the player's motion.
int ReplayStep();
// The recorded action of the current run; ActIdle past the buffer.
int CurrentReplayAction();
// The loaded length of the current run; 0 past the buffer.
int CurrentReplayLength();
