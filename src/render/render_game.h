// One frame of play, presented. When Escape is hit in the frame it returns
// before presenting, with QuitKeyPending set (render/play_frame.h): the play
// state opens the quit dialog and ends the frame.
#pragma once

// flag 0 paints the side borders black before drawing; the second argument
// is not used.
int RenderGame(int flag = 0, int unused = 0);

// Draws the current room (RoomX, roomy) as play shows it, with its things,
// the status bar and, when asked, the player, without presenting and without
// any step of play; for pictures of a stage's rooms.
void DrawRoomView(bool withPlayer);

// 1 while the pause shows the help card instead of the pause veil.
extern int Help;
