// Physical keys (SDL scancodes) to the game's key codes (Windows
// virtual-key numbering, with 226 for the backslash key).
#pragma once

namespace plat {

// 0 for keys the game has no code for.
int KeyCodeFromScancode(int scancode);

}  // namespace plat
