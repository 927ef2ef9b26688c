// The tutorial chooser (11 buttons with captions) and the level chooser
// (70 buttons with completed badges and the unlock rule). Both draw in the
// play viewport with the mouse position used as a drawing position as it is.
#include "screens/choosers.h"

#include <string>

#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "render/borders.h"
#include "render/text.h"
#include "screens/quit.h"
#include "screens/screen_parts.h"

int MainMenu = 0;

namespace chooser {

// Ten buttons to a row, 75 pixels apart: button 11 wraps to x 10, y 115.
int ButtonX(int n) {
    return 75 * ((n - 1) % 10) + 10;
}
int ButtonY(int n) {
    return 75 * ((n - 1) / 10) + 40;
}
// Inverts ButtonX and ButtonY without clamping: (90, 120) gives 1 + 10 * 1 = 11, which is button
// 12. Callers must check the range, and an x of 760 or more runs on into column 10, the first
// index of the next row.
int ButtonIndex(int mouseX, int mouseY) {
    return (mouseX - 10) / 75 + 10 * ((mouseY - 40) / 75);
}
int HighlightX(int mouseX) {
    return 75 * ((mouseX - 10) / 75) + 10;
}
// mouseY + 35 is mouseY - 40 plus one row, and the final - 35 takes that row off again: y 120
// gives 150 - 35 = 115, the top of the second row.
int HighlightY(int mouseY) {
    return 75 * ((mouseY + 35) / 75) - 35;
}
bool InHighlight(int mouseX, int mouseY, int bottom) {
    return mouseX > 10 && mouseX < 750 && mouseY > 40 && mouseY < bottom;
}

// Played counts stages from 1 while idx counts from 0, so Played.Get(idx) asks about the stage
// before the picked one: button 6 has idx 5 and needs stage 5 completed. Index 0 is open from the
// start. lastSel is updated before the test, so it can differ from idx only for index 0 or 1.
PickResult PickLevel(int idx, int& lastSel) {
    if (idx < 0 || idx > 69) return kPickIgnored;
    if (idx > 1) lastSel = idx;
    bool open = Played.Get(idx) != 0 || Played.Get(lastSel) != 0 || idx == 0;
    if (!open) return kPickClosed;
    if (idx < 14) return kPickChosen;
    // From button 15 (idx 14) on, an open stage also needs stages 1 to 14 all completed.
    for (int n = 1; n <= 14; ++n)
        if (Played.Get(n) == 0) return kPickRefused;
    return kPickChosen;
}

}  // namespace chooser

namespace {

using namespace chooser;

void DrawButton(int n, int frame) {
    DrawImage(Buttons, ButtonX(n), ButtonY(n), frame);
}

// DisplayText puts its first glyph 16 pixels right of the x it gets, so the number starts 21
// pixels inside the button.
void DrawNumber(int n, int x, int y, int font2) {
    DisplayText(plat::FromInt(n), x + 5, y + 29, 0, font2);
}

// The arrow keys move the pointer by one button.
void MovePointerByKeys() {
    if (VKeyHit(leftarrow)) plat::MoveMouse(plat::MouseX() - 75, plat::MouseY());
    if (VKeyHit(rightarrow)) plat::MoveMouse(plat::MouseX() + 75, plat::MouseY());
    if (VKeyHit(uparrow)) plat::MoveMouse(plat::MouseX(), plat::MouseY() - 75);
    if (VKeyHit(downarrow)) plat::MoveMouse(plat::MouseX(), plat::MouseY() + 75);
}

void DrawHighlight(int mx, int my, int idx) {
    int hx = HighlightX(mx), hy = HighlightY(my);
    DrawImage(Buttons, hx, hy, 0);
    DrawNumber(idx + 1, hx, hy, 1);
}

// The pointer picture is drawn last so that it lies over the buttons and text.
void EndFrame() {
    DrawImage(ItemSprite, plat::MouseX(), plat::MouseY(), 62);
    plat::Flip(-1);
    RenderOverBorders();
}

}  // namespace

// quit is the loop flag here and must be 0 on entry, or the chooser returns without a frame or a
// pick. It is cleared on the way out because other screens use the same flag.
int ChooseTutorial() {
    plat::SetImageFont(fntSmall);
    while (quit == 0) {
        plat::Cls();
        TileImage(Back, 0, 0, 3);
        for (int n = 1; n <= 11; ++n) {
            DrawButton(n, 1);
            DrawNumber(n, ButtonX(n), ButtonY(n), 0);
        }
        MovePointerByKeys();
        int mx = plat::MouseX(), my = plat::MouseY();
        int idx = ButtonIndex(mx, my);
        // Keeps Tut and TutNo within the 11 tutorials. The caption and the pick go by this index
        // alone, while the highlight also needs the pointer inside its region.
        bool named = idx >= 0 && idx <= 10;
        if (named) {
            if (InHighlight(mx, my, 190)) DrawHighlight(mx, my, idx);
            DrawCaptionBox(Tut[idx + 1], 350, 1);
        }
        // The first input that reports a pick stops the others being asked.
        int pick = plat::MouseHit(1);
        if (pick == 0) pick = VKeyHit(28);
        if (pick == 0) pick = VKeyHit(SpaceBar);
        if (pick != 0 && named) {
            TutNo = idx + 1;
            quit = 1;
        }
        DisplayText(plat::Upper(Lang[131]), 0, 155, 1, 0);
        DisplayText(plat::Upper(Lang[132]), 0, 580, 1, 1);
        if (VKeyHit(1)) {
            MainMenu = 1;
            quit = 1;
        }
        EndFrame();
    }
    quit = 0;
    return 0;
}

int ChooseLevel() {
    int lastSel = 0;
    std::string refusal;
    int refusalFrames = 0;
    while (quit == 0) {
        plat::Cls();
        TileImage(Back, 0, 0, 3);
        for (int n = 1; n <= 70; ++n) {
            DrawButton(n, 1);
            if (Played.Get(n) != 0) DrawButton(n, 2);
            DrawNumber(n, ButtonX(n), ButtonY(n), 0);
        }
        MovePointerByKeys();
        int mx = plat::MouseX(), my = plat::MouseY();
        int idx = ButtonIndex(mx, my);
        if (InHighlight(mx, my, 555)) DrawHighlight(mx, my, idx);

        int click = plat::MouseHit(1);
        int ret = VKeyHit(28);
        int fire = VKeyHit(SpaceBar);
        if (click != 0 || ret != 0 || fire != 0) {
            switch (PickLevel(idx, lastSel)) {
                case kPickChosen:
                    Game->Stage = idx;
                    quit = 1;
                    break;
                case kPickRefused:
                    refusal = Lang[133];
                    // Counted in frames, so the message is drawn 250 times, and another refused
                    // pick starts the count again. A closed stage gives no message.
                    refusalFrames = 250;
                    break;
                default: break;
            }
        }
        DisplayText(plat::Upper(Lang[132]), 0, 580, 1, 1);
        if (VKeyHit(1)) {
            MainMenu = 1;
            quit = 1;
        }
        if (refusalFrames > 0) {
            --refusalFrames;
            DisplayText(refusal, 0, 15, 1, 0);
        }
        EndFrame();
    }
    quit = 0;
    return 0;
}
