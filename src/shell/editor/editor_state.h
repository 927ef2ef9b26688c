// The level editor's state kept from frame to frame and its steps, each
// callable on its own (the tests drive them with chosen pointer positions).
#pragma once
#include <string>

// Editor tools (the palette cells 1..26).
namespace EditorTool {
constexpr int HardBrick = 1, DigBrick = 2, Ladder = 3, FirstItem = 4, Gold = 10, FirstTrap = 11,
              LastTrap = 18, FirstEnemy = 19, LastEnemy = 22, PlayerStart = 23, ExitDoor = 24,
              FirstStatue = 25, LastStatue = 26;
}

extern int CurrentTool;                   // 1..26
extern int PaletteFrameX, PaletteFrameY;  // base of the highlight frame
extern int RoomBlink;                     // +1 or -1: colour of the current room's square
extern int Show;                          // 1: the panels are shown
extern int EditHelp;                      // 1: the help card is shown
extern int EditLegend;                    // 1: the level counts are shown
extern int Test;                          // 1: leave the editor to test-play

// Limits of a stage made in the editor.
constexpr int kMaxGold = 16, kMaxStatues = 36, kMaxEnemies = 36, kMaxTraps = 72, kMaxItems = 255;
constexpr int kNoticeFrames = 500;
// Language lines of the editor's texts.
constexpr int kLangEditorHint = 51, kLangNotSavedOrFull = 52, kLangHelpHint = 53, kLangStatusHint = 54;

// The cell of the current room under the cursor, clamped into the room.
int CursorColumn();
int CursorRow();

// Shows a notice on the status line for its full time.
void EditorNotice(const std::string& text);
// Gives the notice a stage operation left in MSG its full time; a question
// left there, or nothing, is no notice and ends the one running.
void ArmNotice();
// What the status line shows: the running notice, else the hint.
const std::string& StatusLineText();

// The set-up on entering the editor (stage emptied, one room, tool 1).
void EditorSetUp();
// One frame of the editor; the loop runs it until quit or a test play.
void EditorFrame();

// Whether a left click at (mx, my) falls on the shown panels.
bool ClickOnPanels(int mx, int my);
// The palette and room-map command of a left click on the panels.
void PaletteClick(int mx, int my);
// The button bar's command of a left click (it acts only on the bar).
void ButtonBarClick(int mx, int my);
// The test-play action: needs a stage name; saves first.
void RequestTestPlay();
// The hot keys of the frame.
void EditorHotKeys();

// Placement of the current tool's object by a left click at (mx, my), at
// the cursor cell of the frame before.
void PlaceAt(int mx, int my);
// Removal of the objects under the cursor cell by a right click at (mx, my),
// with the room map's room deletion.
void RemoveAt(int mx, int my);
// Block painting with held buttons: left paints, right erases.
void PaintStep(int mx, int my, bool leftHeld, bool rightHeld);

// Drawing of one frame: the room, then the overlays, panels and pointer.
void DrawEditorView();
void DrawEditorOverlays(int mx, int my);
