// The tutorial and level choosers: grids of numbered buttons.
#pragma once

// 1: the player asked to go back to the title menu (Escape in a chooser or
// in the stage intro), cleared by the state that acts on it.
extern int MainMenu;

// Sets TutNo to the tutorial picked (1..11), or MainMenu to 1 on Escape.
int ChooseTutorial();
// Sets Game.Stage to the stage picked minus 1, or MainMenu to 1 on Escape.
int ChooseLevel();

namespace chooser {

// Top-left corner of button n (from 1).
int ButtonX(int n);
int ButtonY(int n);
// The button index (0-based) that the pointer names; any value, only
// 0..10 (tutorials) or 0..69 (stages) name a button.
int ButtonIndex(int mouseX, int mouseY);
// Top-left corner of the highlight for the pointer.
int HighlightX(int mouseX);
int HighlightY(int mouseY);
// Whether the highlight is drawn: the pointer strictly inside the region
// whose bottom edge is `bottom` (190 for tutorials, 555 for stages).
bool InHighlight(int mouseX, int mouseY, int bottom);

// What a pick on a stage button does.
enum PickResult { kPickIgnored = 0, kPickClosed, kPickChosen, kPickRefused };
// The unlock rule, on Played; lastSel is the visit's last pick above 1.
PickResult PickLevel(int idx, int& lastSel);

}  // namespace chooser
