// Stand-in until input lands.
#include "platform/input.h"
namespace plat {
int KeyHit(int) { return 0; }
int KeyDown(int) { return 0; }
void FlushKeys() {}
int WaitKey() { return 0; }
int GetChar() { return 0; }
void PollSystem() {}
int MouseX() { return 0; }
int MouseY() { return 0; }
int MouseHit(int) { return 0; }
int MouseDown(int) { return 0; }
void FlushMouse() {}
void MoveMouse(int, int) {}
int JoyXDir() { return 0; }
int JoyYDir() { return 0; }
int JoyHit(int) { return 0; }
}  // namespace plat
