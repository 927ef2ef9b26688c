// The level editor's operations on the stage model: deleting rooms, walling
// a room in, and the load and save actions with their questions.
#pragma once
#include <string>

// Frames to wait before a held mouse button paints again in the editor.
extern int ddelay;

// Empties room (x, y) (0..5 each) and takes it and everything in it out of
// the stage; the last room gone leaves room (0, 0) flagged.
int DeleteRoom(int x, int y);
// Asks (language line 60) and on yes deletes the current room.
int DeleteOneRoom();
// Asks (language line 121) and on yes deletes every room.
int DeleteAll();
// The palette at (641, 0) and the button bar at (0, 490).
int ShowPanel();
// Walls in the current room: one ring, or two when double is above 0; hard
// bricks for brush 1, diggable bricks for any other brush. A room that does
// not exist is left alone.
int DrawBorder(int twoRings, int brush);
// Loads the stage chosen in the open dialog (nothing for ""), then empties
// the mouse state and holds painting off for a few frames.
int Load(const std::string& chosen);
// Saves under the name chosen in the save dialog ("" saves nothing), asking
// first when that file exists.
int Save(const std::string& chosen);

// Whether a typed answer confirms a question: "y" or "Y", or the letter of
// the language's own yes key.
bool AnswerIsYes(const std::string& answer);
// Sets gold count and the exit door's frame from the gold items on the stage.
void RecountGold();
// The number of flagged rooms.
int CountRooms();

// Language lines of the editor's questions and dialog titles.
constexpr int kLangDeleteRoom = 60, kLangDeleteAll = 121, kLangLoadTitle = 122, kLangSaveTitle = 123,
              kLangOverwrite = 124;
