// What the platform's own parts share about the two backends (not for the game).
#pragma once
#include <cstdint>
#include <string>

#include "platform/present.h"

namespace plat::internal {

// Time is kept in units of 1/60000 s so that a frame (1/60 s) is exactly
// 1000 units and a millisecond exactly 60.
constexpr int64_t kUnitsPerSecond = 60000;
constexpr int64_t kUnitsPerFrame = 1000;
constexpr int64_t kUnitsPerMs = 60;

// The clock of the current backend: real time for sdl, virtual for headless.
int64_t NowUnits();
// Waits until the clock reads at least t (headless: moves the clock there).
void WaitUntilUnits(int64_t t);

// Runs the frame hook set with SetFrameHook.
void RunFrameHook();

// The polled input state, fed by the backends' event pumps.
void InputKey(int code, bool down, bool repeat);
void InputChar(int latin1);
void InputFocusChanged();
void InputMouseMoved(int x, int y);
void InputMouseButton(int button, bool down);
void InputJoyButton(int button, bool down);
void InputJoyDir(int x, int y);  // headless: the scripted stick position
void ResetInput();

// UTF-8 to Latin-1 bytes; characters above 255 and broken sequences are dropped.
std::string Utf8ToLatin1(const std::string& utf8);

// sdl backend.
bool SdlStartVideo();  // false when SDL cannot start or finds no display
// True when SDL chose an invisible video driver that nobody asked for.
bool NoVisibleDisplay(const char* driver, const char* requested);
void SdlPumpEvents();
void SdlWaitEvents(int ms);  // blocks up to ms for an event, then pumps
void SdlGraphics(int w, int h, bool fullscreen);
void SdlEndGraphics();
void SdlFlip(bool paced);
// The first half of a Flip: the rows of the framebuffer that changed since
// the last present go to the texture and back buffer, or to the window
// surface; false when nothing changed and the present is skipped.
bool SdlUpload();
void SdlPresent();  // the second half: the upload to the screen
PresentPath SdlPresentPath();
void SdlSetTitle(const std::string& title);
void SdlShowPointer(bool show);
void SdlWarpMouse(int x, int y);     // picture pixels
int SdlJoyDir(int axis);             // -1, 0, +1 of the first joystick
void SdlWindowSize(int& w, int& h);  // window pixels, 0 x 0 without a window
void SdlShutdown();

// headless backend.
void HeadlessStart();
void HeadlessPumpEvents();  // delivers the scripted events that are due
void HeadlessFlip();
// Lets virtual time pass while the game waits for a key press; returns
// false when the script holds no further press (the run then stalls).
bool HeadlessWaitForInput();
[[noreturn]] void HeadlessStall(const char* what);
void HeadlessMilliDelay(int64_t units);  // moves the clock on, with the sound
int64_t HeadlessNow();
// Counts a read of the input (true) or the clock made by the game.
void HeadlessBusyRead(bool input);

// Real time for the sdl backend, from SDL's performance counter.
int64_t SdlNow();
void SdlWaitUntil(int64_t t);

}  // namespace plat::internal
