// Drawing steps that several screens share: the dimmed backdrop of the help
// pages and the options, and the boxed caption of the choosers, the stage
// intro and the options' help line.
#include "screens/screen_parts.h"

#include "commands/commands.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "records/handles.h"

void DrawDimmedBack(int frame, int grey) {
    plat::Cls();
    TileImage(Back, 0, 0, frame);
    plat::SetBlend(plat::kAlphaBlend);
    plat::SetAlpha(0.5f);
    plat::SetColor(grey, grey, grey);
    plat::DrawRect(0, 0, 800, 600);
    plat::SetAlpha(1.0f);
}

void DrawCaptionBox(const std::string& text, int y, int shadow) {
    int w = StringWidth(text);
    int h = w / 2;
    Color(0, 0, 0);
    plat::SetBlend(plat::kAlphaBlend);
    plat::SetAlpha(0.5f);
    plat::DrawRect(float(375 - h), float(y), float(w + 10), 17);
    plat::SetAlpha(1.0f);
    Text(380 - h + shadow, y + shadow, text);
    Color(255, 255, 255);
    Text(380 - h, y, text);
}
