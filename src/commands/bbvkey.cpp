/*
 * Translates scan codes into the platform's key codes, so that keyboard questions asked in one
 * numbering can be answered in the other. InitVKeyTable starts the platform services and fills the
 * shared table from a constant list of pairs; the two query functions then index it and pass the
 * result on. It has to run first, since an empty table reads 0 for each scan code. The remaining
 * functions ignore their arguments and answer 0.
 */
#include "commands/bbvkey.h"

#include <utility>
#include <vector>

#include "platform/input.h"
#include "platform/system.h"

GArray<int> VKEY;

namespace {

// Must stay above the highest scan code listed below, 211, because the build loop uses the scan
// codes as indexes.
constexpr int kTableSize = 238;

// Scan code -> key code; every scan code not listed is a dead key (0).
constexpr std::pair<int, int> kKeys[] = {
    {1, 27},    {2, 49},   {3, 50},    {4, 51},    {5, 52},   {6, 53},   {7, 54},   {8, 55},   {9, 56},
    {10, 57},   {11, 48},  {12, 189},  {13, 187},  {14, 8},   {15, 9},   {16, 81},  {17, 87},  {18, 69},
    {19, 82},   {20, 84},  {21, 89},   {22, 85},   {23, 73},  {24, 79},  {25, 80},  {26, 219}, {27, 221},
    {28, 13},   {29, 162}, {30, 65},   {31, 83},   {32, 68},  {33, 70},  {34, 71},  {35, 72},  {36, 74},
    {37, 75},   {38, 76},  {39, 186},  {40, 222},  {41, 192}, {42, 160}, {43, 226}, {44, 90},  {45, 88},
    {46, 67},   {47, 86},  {48, 66},   {49, 78},   {50, 77},  {51, 188}, {52, 190}, {53, 191}, {54, 161},
    {55, 106},  {57, 32},  {59, 112},  {60, 113},  {61, 114}, {62, 115}, {63, 116}, {64, 117}, {65, 118},
    {66, 119},  {67, 120}, {68, 121},  {71, 103},  {72, 104}, {73, 105}, {74, 109}, {75, 100}, {76, 101},
    {77, 102},  {78, 107}, {79, 97},   {80, 98},   {81, 99},  {82, 96},  {83, 110}, {85, 122}, {86, 123},
    {141, 187}, {156, 13}, {157, 163}, {181, 111}, {183, 44}, {199, 36}, {200, 38}, {201, 33}, {203, 37},
    {205, 39},  {207, 35}, {208, 40},  {209, 34},  {210, 45}, {211, 46},
};

}  // namespace

int InitVKeyTable() {
    static bool done = false;
    static bool built = false;
    if (done) return 0;
    // Set before the services start, so a second call, even one made during that start, returns at
    // once.
    done = true;
    plat::StartServices();
    if (!built) {
        // Build completely, then publish, so VKEY is never half written.
        GArray<int> table;
        table.Allocate(kTableSize);
        for (auto [scan, key] : kKeys) table[scan] = key;
        VKEY = std::move(table);
        built = true;
    }
    return 0;
}

int VKeyDown(int scanCode) {
    // Scan code 30 reads 65 from the table, so 65 is the key asked for.
    return plat::KeyDown(VKEY.Get(scanCode));
}
int VKeyHit(int scanCode) {
    return plat::KeyHit(VKEY.Get(scanCode));
}

int Locate(int, int) {
    return 0;
}
int MouseZSpeed() {
    return 0;
}
int FreeBank(int) {
    return 0;
}
int LoopSound(int) {
    return 0;
}
int ChannelPitch(int, int) {
    return 0;
}
int PlayCDTrack(int, int) {
    return 0;
}
int SoundVolume(int, float) {
    return 0;
}
