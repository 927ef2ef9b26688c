// Pieces of the options screen that the title menu and tests use.
#pragma once
#include <string>

// Label of the display mode (line 11, 12 or 13 of the language file).
extern std::string md;

// Values of Control, chosen on the options screen.
namespace ControlMode {
constexpr int ControlKeyboard = 0, ControlJoystick = 1;
}

namespace options {

// The whole number of tenths a volume shows (nearest to volume x 10).
int VolumeTenths(float volume);
// One step down (dir < 0) or up (dir > 0) within 0..10 tenths; a volume at
// the end of its range stays as it is.
float VolumeStep(float volume, int dir);
// The language of the flag under pointer x inside the flag strip, 1..4.
int FlagUnderPointer(int x);
// Whether the pointer is strictly inside the strip of flags.
bool InFlagStrip(int x, int y);
// Row of the entries under the pointer (0..6), or -1 outside the entries.
int EntryUnderPointer(int x, int y);
// The credits line that scrolls along the bottom row.
extern const char* const kTicker;

}  // namespace options
