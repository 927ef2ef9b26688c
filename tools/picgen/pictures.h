// The picture makers: each returns one finished picture of the game folder.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "canvas.h"

namespace picgen {

// Carved signs and lettering read from content/pictures.
struct Library {
    PixelFont font;
    std::map<std::string, std::vector<std::string>> signs;
    const std::vector<std::string>& Sign(const std::string& name) const;
};
// Loads font.txt and glyphs.txt from the folder; throws on a malformed file.
Library LoadLibrary(const std::string& dir);

// Draws a carved sign at (x, y), scale s: lit cells in `c`, with an optional
// one-pixel shadow below-right in `shadow` (kClear for none).
void DrawSign(Img& img, const std::vector<std::string>& sign, int x, int y, int s, Color c,
              Color shadow = kClear);

// One world theme: the colours of its bricks and its ladder.
struct Theme {
    Color hard, dig, mortar, ladder, rung;
    int seed;
};
const Theme& ThemeOf(int t);  // t 0..5; 6 is the spare grey theme

// Single cells used by several pictures.
Img HardBrick(int theme);                 // 24 x 24
Img DigBrick(int theme, int var);         // 24 x 24; var picks the crack pattern
Img Ladder(int theme);                    // 48 x 24
Img TrapLadder();                         // 48 x 24
Img BackTile(const Library& lib, int b);  // 192 x 96

Img MakeBricks(const Library& lib);
Img MakeHDig(const Library& lib);
Img MakeVDig(const Library& lib);
Img MakeBack(const Library& lib);
Img MakeMap(const Library& lib);
Img MakeMap2(const Library& lib);
Img MakePlayer(const Library& lib);
Img MakeEnemies(const Library& lib);
Img MakeItems(const Library& lib);
Img MakeDoors(const Library& lib);
Img MakeXDoor(const Library& lib);
Img MakeStatues(const Library& lib);
Img MakeFont(const Library& lib, int which);  // 1 optAlpha, 2 optAlpha2
Img MakeFlags(const Library& lib);
Img MakeLogo(const Library& lib);
Img MakeTitle(const Library& lib);
Img MakeScoreBar(const Library& lib);
Img MakeButtons(const Library& lib);
Img MakeArrow(const Library& lib);

// Shared small drawings.
Img ExitDoorFrame(const Library& lib, int frame);  // 96 x 96, XDoor frame
Img StatueFrame(const Library& lib, int frame);    // 96 x 96
Img EnemyFrame(int frame);                         // 48 x 48
Img ItemFrame(const Library& lib, int frame);      // 48 x 48
Img ItemIcon(int kind);                            // 48 x 48, the item alone
Img PlayerFrame(int frame);                        // 48 x 72
Img PlayerFromBehind(int phase);                   // 48 x 72, walking away

}  // namespace picgen
