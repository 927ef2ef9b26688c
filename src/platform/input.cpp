// Polled input: the held states and press counts of keys, mouse buttons and
// joystick buttons, and the queue of typed characters. The backends feed it
// from their event pumps; every query takes in the pending events first.
#include "platform/input.h"

#include <algorithm>
#include <array>
#include <deque>

#include "platform/backend.h"
#include "platform/gfx.h"
#include "platform/system.h"

namespace plat {
namespace {

// Key codes index the arrays directly, and ValidKey leaves entry 0 unused.
constexpr int kKeys = 256;
constexpr int kMouseButtons = 4;  // 1 left, 2 right, 3 middle
constexpr int kJoyButtons = 32;
// Bounds the queue when nobody reads it: once it is full, new characters are dropped and the older
// ones stay.
constexpr size_t kMaxTyped = 256;

// Held states and press counts are separate so that a key pressed and released between two queries
// is not lost: it reads as up but still has a hit.
struct InputState {
    std::array<bool, kKeys> keyHeld{};
    std::array<int, kKeys> keyHits{};
    std::deque<uint8_t> typed;
    std::array<bool, kMouseButtons> mouseHeld{};
    std::array<int, kMouseButtons> mouseHits{};
    int mouseX = 0, mouseY = 0;
    std::array<bool, kJoyButtons> joyHeld{};
    std::array<int, kJoyButtons> joyHits{};
    int joyX = 0, joyY = 0;
};

InputState g_in;

bool ValidKey(int key) {
    return key > 0 && key < kKeys;
}
bool ValidButton(int b) {
    return b > 0 && b < kMouseButtons;
}

void ClearKeys() {
    g_in.keyHeld.fill(false);
    g_in.keyHits.fill(0);
}

}  // namespace

namespace internal {

// A key counts one hit per press, however long it is held, because a repeat or a second down
// without an up returns before the count. The typed character is queued before that test.
void InputKey(int code, bool down, bool repeat) {
    if (!ValidKey(code)) return;
    if (down) {
        // Keys that type a control character do so at every repeat too.
        if (code == 8 || code == 9 || code == 13 || code == 27) InputChar(code);
        if (repeat || g_in.keyHeld[code]) return;
        g_in.keyHeld[code] = true;
        g_in.keyHits[code]++;
    } else {
        g_in.keyHeld[code] = false;
    }
}

void InputChar(int latin1) {
    // 0 is refused because GetChar returns 0 for an empty queue.
    if (latin1 <= 0 || latin1 > 255) return;
    if (g_in.typed.size() < kMaxTyped) g_in.typed.push_back(static_cast<uint8_t>(latin1));
}

void InputFocusChanged() {
    // The release of a held key may go to another window, which would leave the key stuck down.
    // Typed characters and mouse state are kept.
    ClearKeys();
}

void InputMouseMoved(int x, int y) {
    g_in.mouseX = std::clamp(x, 0, kScreenW - 1);
    g_in.mouseY = std::clamp(y, 0, kScreenH - 1);
}

void InputMouseButton(int button, bool down) {
    if (!ValidButton(button)) return;
    // Counts only the change from up to down, so this must run before the held state is
    // overwritten.
    if (down && !g_in.mouseHeld[button]) g_in.mouseHits[button]++;
    g_in.mouseHeld[button] = down;
}

void InputJoyButton(int button, bool down) {
    // Joystick buttons count from 0, unlike keys and mouse buttons, which start at 1.
    if (button < 0 || button >= kJoyButtons) return;
    if (down && !g_in.joyHeld[button]) g_in.joyHits[button]++;
    g_in.joyHeld[button] = down;
}

void InputJoyDir(int x, int y) {
    g_in.joyX = std::clamp(x, -1, 1);
    g_in.joyY = std::clamp(y, -1, 1);
}

void ResetInput() {
    g_in = InputState{};
}

// Converts typed text to one byte per character and drops what Latin-1 cannot hold. The bytes C3
// A9 give (3 << 6) | 0x29 = 0xE9, one byte; a code point above 0xFF leaves nothing.
std::string Utf8ToLatin1(const std::string& utf8) {
    std::string out;
    size_t i = 0, n = utf8.size();
    while (i < n) {
        unsigned char c = utf8[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            i++;
            continue;
        }
        int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > n) {  // stray continuation byte or cut sequence
            i++;
            continue;
        }
        // Strips the length marker from the lead byte: the mask is 0x1F for two bytes, 0x0F for
        // three and 0x07 for four.
        uint32_t cp = c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; k++) {
            unsigned char cc = utf8[i + k];
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            // Skips only the lead byte, so the byte that broke the sequence is read afresh: C3 41
            // still yields the letter A.
            i++;
            continue;
        }
        // Overlong two-byte forms (0xC0, 0xC1) would decode below 0x80.
        if (cp >= 0x80 && cp <= 0xFF) out.push_back(static_cast<char>(cp));
        i += len;
    }
    return out;
}

}  // namespace internal

// In the headless backend a poll also counts as a read, and enough of them without a Flip let a
// frame pass. A query can therefore move the virtual clock.
void PollSystem() {
    if (CurrentBackend() == Backend::Headless)
        internal::HeadlessPumpEvents();
    else
        internal::SdlPumpEvents();
}

// Returns the presses since the last call and resets the count, so a second call right after
// normally gives 0.
int KeyHit(int key) {
    PollSystem();
    if (!ValidKey(key)) return 0;
    int n = g_in.keyHits[key];
    g_in.keyHits[key] = 0;
    return n;
}

int KeyDown(int key) {
    PollSystem();
    return ValidKey(key) && g_in.keyHeld[key] ? 1 : 0;
}

// Polls first so that events already waiting are thrown away too. A key still held then reads as
// up until a new press arrives that is not a repeat.
void FlushKeys() {
    PollSystem();
    ClearKeys();
    g_in.typed.clear();
}

int WaitKey() {
    PollSystem();
    // Presses from before the call do not count, including those the poll above has just taken in.
    // Typed characters stay queued.
    g_in.keyHits.fill(0);
    for (;;) {
        // Several presses taken in by one poll count as arriving together:
        // the lowest code wins and the others stay counted.
        for (int k = 1; k < kKeys; k++) {
            if (g_in.keyHits[k] > 0) {
                g_in.keyHits[k] = 0;
                return k;
            }
        }
        if (CurrentBackend() == Backend::Headless) {
            // Lets one frame pass while the script still has a key press queued. Without one the
            // wait could never end, so the stall handler takes over and must not return.
            if (!internal::HeadlessWaitForInput()) internal::HeadlessStall("WaitKey");
        } else {
            internal::SdlWaitEvents(10);
        }
        PollSystem();
    }
}

int GetChar() {
    PollSystem();
    if (g_in.typed.empty()) return 0;
    int c = g_in.typed.front();
    g_in.typed.pop_front();
    return c;
}

int MouseX() {
    PollSystem();
    return g_in.mouseX;
}

int MouseY() {
    PollSystem();
    return g_in.mouseY;
}

int MouseHit(int button) {
    PollSystem();
    if (!ValidButton(button)) return 0;
    int n = g_in.mouseHits[button];
    g_in.mouseHits[button] = 0;
    return n;
}

int MouseDown(int button) {
    PollSystem();
    return ValidButton(button) && g_in.mouseHeld[button] ? 1 : 0;
}

void FlushMouse() {
    PollSystem();
    g_in.mouseHeld.fill(false);
    g_in.mouseHits.fill(0);
}

void MoveMouse(int x, int y) {
    PollSystem();
    // The new position is reported at once, before the window system
    // confirms the move.
    internal::InputMouseMoved(x, y);
    // Passes on the stored position, which InputMouseMoved has clamped to the picture, rather than
    // the raw arguments.
    if (CurrentBackend() == Backend::Sdl) internal::SdlWarpMouse(g_in.mouseX, g_in.mouseY);
}

int JoyXDir() {
    PollSystem();
    // The scripted direction is stored by InputJoyDir; with SDL the direction is asked for at each
    // call. Argument 0 is the x axis, 1 the y axis.
    return CurrentBackend() == Backend::Headless ? g_in.joyX : internal::SdlJoyDir(0);
}

int JoyYDir() {
    PollSystem();
    return CurrentBackend() == Backend::Headless ? g_in.joyY : internal::SdlJoyDir(1);
}

int JoyHit(int button) {
    PollSystem();
    if (button < 0 || button >= kJoyButtons) return 0;
    int n = g_in.joyHits[button];
    g_in.joyHits[button] = 0;
    return n;
}

}  // namespace plat
