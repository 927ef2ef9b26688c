// The help pages: a legend of pictures and two pages of text, turned with the
// fire key or a click until Escape.
#include "screens/help.h"

#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/handles.h"
#include "render/text.h"
#include "screens/screen_parts.h"

namespace {

// One picture of the legend and the language line beside it.
struct LegendRow {
    const int* image;
    int frame, px, py, line, lx, ly;
};

// The rows after the seven items: the floor trap and the doors on the left
// (the floor trap's picture half off the screen), the enemies, the push
// stone, the vanishing ladder and the blocks of theme 0 on the right.
const LegendRow kLegend[] = {
    {&XDoor, 31, -50, 400, 75, 50, 430},         {&Doors, 0, 0, 468, 76, 50, 488},
    {&Doors, 12, 0, 520, 77, 50, 540},           {&Enemiesprite, 22, 450, 70, 78, 490, 90},
    {&Enemiesprite, 24, 450, 118, 79, 490, 138}, {&Enemiesprite, 26, 450, 166, 80, 490, 182},
    {&Enemiesprite, 17, 450, 215, 81, 490, 230}, {&ItemSprite, 63, 450, 265, 82, 490, 278},
    {&Bricks, 18, 450, 325, 83, 490, 330},       {&Bricks, 0, 450, 375, 84, 490, 380},
    {&Bricks, 1, 450, 425, 85, 490, 425},        {&Bricks, 2, 450, 473, 86, 490, 475},
};

void DrawHeader() {
    struct {
        int line, x, y, font2;
    } const rows[] = {{62, 5, 10, 1},   {63, 5, 30, 0},   {64, 5, 50, 0},
                      {65, 360, 10, 1}, {66, 360, 30, 0}, {67, 360, 50, 0}};
    for (const auto& r : rows) DisplayText(plat::Upper(Lang[r.line]), r.x, r.y, 0, r.font2);
}

void DrawLegend() {
    // The seven item kinds head the left column, 48 pixels apart, each shown
    // by the first frame of its kind; the lines of the first two stand 20
    // pixels below the top of their picture, the others 16.
    for (int k = 0; k < 7; ++k) {
        int y = 70 + 48 * k;
        DrawImage(ItemSprite, 5, y, 8 * k + 1);
        DisplayText(plat::Upper(Lang[68 + k]), 50, y + (k < 2 ? 20 : 16), 0, 1);
    }
    for (const LegendRow& r : kLegend) {
        DrawImage(*r.image, r.px, r.py, r.frame);
        DisplayText(plat::Upper(Lang[r.line]), r.lx, r.ly, 0, 1);
    }
}

// The y of text line i (from 1) of a text page.
int TextLineY(int page, int i) {
    if (page == 1) return 120 + 25 * (i - 1);
    if (i <= 11) return 140 + 25 * (i - 1);
    return i == 12 ? 450 : 470;
}

void DrawTextPage(int page) {
    int first = page == 1 ? 87 : 106;
    int count = page == 1 ? 19 : 14;  // title and lines
    for (int i = 0; i < count; ++i) txt[i] = Lang[first + i];
    DisplayText(plat::Upper(txt[0]), 0, 90, 1, 1);
    plat::SetImageFont(fntBig);
    Color(0, 0, 0);
    for (int i = 1; i < count; ++i) Text(6, TextLineY(page, i) + 1, txt[i]);
    // The last two lines of page 2 and lines 13 and 14 of page 1 stand out.
    int yellowFrom = page == 1 ? 13 : 12, yellowTo = page == 1 ? 14 : 13;
    for (int i = 1; i < count; ++i) {
        if (i >= yellowFrom && i <= yellowTo)
            Color(255, 255, 0);
        else
            Color(255, 255, 255);
        Text(5, TextLineY(page, i), txt[i]);
    }
}

}  // namespace

int Instructions() {
    int page = 0;
    while (VKeyHit(1) == 0) {
        DrawDimmedBack(9, 0);
        DrawHeader();

        int fire = VKeyHit(SpaceBar);
        int click = plat::MouseHit(1);
        if (fire != 0 || click != 0) page = (page + 1) % 3;

        if (page == 0)
            DrawLegend();
        else
            DrawTextPage(page);

        FlashingMsg(Lang[120], 1000, 5, 580, 1, 0);
        plat::Flip(-1);
    }
    return 0;
}
