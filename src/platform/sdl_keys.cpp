/*
 * Translates a physical key position into a key code with one array lookup. The array is filled
 * once during static initialization, first from consecutive runs and then from a list of single
 * keys, and is only read afterwards. Several keys may share a code, as Return and keypad Enter
 * both give 13, so a code can't be turned back into one key.
 */
#include "platform/sdl_keys.h"

#include <SDL2/SDL_scancode.h>

#include <array>

namespace plat {
namespace {

struct Pair {
    SDL_Scancode sc;
    // Must lie in 1..255: the table stores it as an unsigned char, and 0 there means no code.
    int code;
};

// Keys whose codes are not a plain run (letters and digits are filled below).
constexpr Pair kPairs[] = {
    {SDL_SCANCODE_0, 48},
    {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    // The key beside Return and the extra key of ISO keyboards sit where
    // the backslash key is read from, so all three report it.
    {SDL_SCANCODE_BACKSLASH, 226},
    {SDL_SCANCODE_NONUSHASH, 226},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_KP_0, 96},
    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_EQUALS, 187},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_LCTRL, 162},
    {SDL_SCANCODE_LSHIFT, 160},
    {SDL_SCANCODE_LALT, 164},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RCTRL, 163},
    {SDL_SCANCODE_RSHIFT, 161},
    {SDL_SCANCODE_RALT, 165},
    {SDL_SCANCODE_RGUI, 92},
};

std::array<unsigned char, SDL_NUM_SCANCODES> BuildTable() {
    // Zeroed first, so a scancode that no step below fills reads as 0.
    std::array<unsigned char, SDL_NUM_SCANCODES> t{};
    for (int i = 0; i < 26; i++) t[SDL_SCANCODE_A + i] = static_cast<unsigned char>('A' + i);
    // SDL puts 0 after 9, so this run covers only 1 to 9 and 0 comes from kPairs; the keypad run
    // below is split the same way.
    for (int i = 0; i < 9; i++) t[SDL_SCANCODE_1 + i] = static_cast<unsigned char>('1' + i);
    for (int i = 0; i < 12; i++) t[SDL_SCANCODE_F1 + i] = static_cast<unsigned char>(112 + i);
    for (int i = 0; i < 12; i++) t[SDL_SCANCODE_F13 + i] = static_cast<unsigned char>(124 + i);
    for (int i = 0; i < 9; i++) t[SDL_SCANCODE_KP_1 + i] = static_cast<unsigned char>(97 + i);
    // Runs last, so a pair would replace a run's entry for the same scancode.
    for (const Pair& p : kPairs) t[p.sc] = static_cast<unsigned char>(p.code);
    return t;
}

const std::array<unsigned char, SDL_NUM_SCANCODES> kTable = BuildTable();

}  // namespace

int KeyCodeFromScancode(int scancode) {
    // The array's operator[] checks no bounds, so out-of-range values must stop here.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return kTable[scancode];
}

}  // namespace plat
