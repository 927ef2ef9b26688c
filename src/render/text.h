// Text in the 16 x 16 bitmap fonts, the blinking text and the editor's
// count overlay.
#pragma once
#include <string>

// Glyph i (from 1) at (x + 16 i, y); a centre flag replaces x by 368 - 8n,
// centring the text on column 384; a font flag selects the second sheet.
// Characters without a glyph (outside codes 32..90) keep their place blank.
int DisplayText(const std::string& text, int x, int y, int centre = 0, int font2 = 0);
// Advances pausecounter modulo the period and shows the upper-cased text
// while the count is below period - 25. A period of 0 or less draws nothing.
int FlashingMsg(const std::string& text, int period, int x, int y, int centre = 0, int font2 = 0);
// The six counts of the level at column x.
int DisplayStats(int x);
