// Polled input. Keys are platform key codes (Windows virtual-key numbering,
// backslash 226). Every query first takes in the pending events.
#pragma once

namespace plat {

int KeyHit(int key);   // presses since last cleared; clears them
int KeyDown(int key);  // 1 while held
void FlushKeys();      // clears held states, counts and typed characters
int WaitKey();         // drops pending presses, waits for one, returns its code
int GetChar();         // next typed character as a Latin-1 byte, 0 when none
void PollSystem();

int MouseX();  // in the 800 x 600 picture's pixels
int MouseY();
int MouseHit(int button);  // 1 left, 2 right, 3 middle
int MouseDown(int button);
void FlushMouse();
void MoveMouse(int x, int y);

int JoyXDir();  // -1, 0, +1 of the first joystick
int JoyYDir();
int JoyHit(int button);  // presses since the last query; buttons from 0 as the pad numbers them

}  // namespace plat
