/*
 * Holds state shared by the shell, stage, player and renderer, and fills the fixed tables among
 * it. The arrays are defined without a size here, so they must be allocated before
 * FillConstantTables runs, because writes outside an array are dropped. The fill goes through one
 * shared reader: Restore picks a run and rewinds it, then each ReadConstant call takes the next
 * value.
 */
#include "records/globals.h"

#include <vector>

GArray<std::string> file_list;
GArray<int> file_type;
GArray<int> file_size;
GArray2<std::string> arrKeyMap;
GArray<int> KNO;
GArray<std::string> KN;
GArray<int> PlayerJump;
GArray<int> PlayerJumpX;
GArray<int> Boom;
GArray<int> Bounce;
GArray<int> Songs;
GArray<int> SolidRoll;
GArray<std::string> ItemName;
GArray<std::string> Option;
GArray<int> W;
GArray<int> H;
GArray<int> Played;
GArray<std::string> txt;
GArray<std::string> Tut;
GArray<std::string> Lang;
GArray<int> TimeOfLevel;

int DemoMode = 0;
int Tutorial = 0;
int TutNo = 0;
int User = 0;
int Difficulity = 0;
int Control = 0;
int EditMode = 0;
int CantFly = 0;
int ShowGrid = 0;
float MusicVol = 1.0f;
float SfxVol = 0.3f;
int song = 0;
int Sfx = 0;
int rightarrow = 205, leftarrow = 203, uparrow = 200, downarrow = 208, SpaceBar = 57;

namespace {

// The constant block, one run per table group, read through a position.
// (A run of values that nothing reads is left out.)
const std::vector<int> kJumps = {
    // horizontal steps
    0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
    // vertical steps
    0, 0, 0, -12, -12, -6, -6, -6, -3, 0, 0, 0, 3, 6, 6, 6, 12, 12,
    // one more value that nothing reads
    12};
const std::vector<int> kBounce = {-12, -6, -3, -3, 0, 0, 3, 3, 6, 12, -12, -3, 0, 3, 12, -6, 0, 6};
const std::vector<int> kBoom = {24, 24, 18, 18, 18, 12, 12, 12, 9,  9,  9,  6,  6,  6,
                                3,  3,  3,  0,  0,  -3, -3, -3, -6, -6, -6, -9, -9, -9};
// Tool t sits at offset t - 1 in each half, so tool 12 is 96 wide and 24 high.
const std::vector<int> kCursor = {
    // widths for tools 1..26
    24, 24, 48, 48, 48, 48, 48, 48, 48, 48, 24, 96, 48, 48, 24, 24, 24, 24, 48, 48, 48, 48, 48, 96, 96, 96,
    // heights
    24, 24, 24, 48, 48, 48, 48, 48, 48, 48, 48, 24, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 96, 96, 96};
const std::vector<int> kSongs = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
                                 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                                 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
const std::vector<int> kTimes = {30,  35,  35,  35,  40,  40,  65,  40,  45,  45,  45,  45,  60,  120,
                                 180, 65,  45,  50,  60,  50,  50,  95,  90,  100, 70,  50,  150, 110,
                                 80,  175, 110, 180, 160, 150, 125, 130, 100, 320, 170, 150, 300, 150,
                                 110, 80,  120, 200, 350, 360, 120, 250, 120, 200, 150, 200, 250, 150,
                                 250, 150, 110, 200, 100, 160, 210, 250, 300, 175, 250, 375, 375, 800};

// Points at one of the runs above, which live as long as the program; a temporary passed to
// Restore would leave it dangling.
const std::vector<int>* g_run = &kJumps;
size_t g_pos = 0;

void Restore(const std::vector<int>& run) {
    g_run = &run;
    g_pos = 0;
}
int ReadConstant() {
    // Past the end of a run this gives 0 and the position stays put, so a loop that is too long
    // writes zeros instead of failing.
    return g_pos < g_run->size() ? (*g_run)[g_pos++] : 0;
}

}  // namespace

void ResetConstants() {
    Restore(kJumps);
}

void FillConstantTables() {
    Restore(kJumps);
    // Both loops read kJumps with no rewind between them, so the horizontal steps must be read
    // first.
    for (int i = 0; i <= 17; ++i) PlayerJumpX[i] = ReadConstant();
    for (int i = 0; i <= 17; ++i) PlayerJump[i] = ReadConstant();
    Restore(kBoom);
    for (int i = 0; i <= 27; ++i) Boom[i] = ReadConstant();
    Restore(kBounce);
    for (int i = 0; i <= 17; ++i) Bounce[i] = ReadConstant();
    // Copies Lang[147] to Lang[176], so the language lines have to be loaded before this call or
    // the names come out empty.
    for (int i = 1; i <= 30; ++i) ItemName[i] = Lang[146 + i];
    Restore(kCursor);
    for (int i = 0; i <= 25; ++i) W[i] = ReadConstant();
    for (int i = 0; i <= 25; ++i) H[i] = ReadConstant();
    Restore(kSongs);
    for (int i = 1; i <= 60; ++i) Songs[i] = ReadConstant();
    Restore(kTimes);
    // Index 0 is left unset; index 1 gets 30 and index 70 gets 800.
    for (int i = 1; i <= 70; ++i) TimeOfLevel[i] = ReadConstant();
}
