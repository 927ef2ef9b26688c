// Drawing steps that several screens share.
#pragma once
#include <string>

// Clears the display, tiles frame `frame` of Back over it from (0, 0) and
// lays grey (`grey`, `grey`, `grey`) at alpha 0.5 over the whole 800 x 600,
// switching to alpha blending; the alpha is 1 again afterwards.
void DrawDimmedBack(int frame, int grey);

// A line of the current outline font centred on column 380 at height y,
// over a black box at alpha 0.5 (w + 10 wide, 17 high, from x 375 - w / 2,
// w the line's width), with a black copy `shadow` pixels right of and below
// it. The colour is white afterwards.
void DrawCaptionBox(const std::string& text, int y, int shadow);
