/*
 * Draws text one glyph at a time from a sheet of pictures. The blinking message and the count
 * overlay capitalise their text first, since the glyphs stop at code 90 and lower-case letters
 * would come out blank.
 */
#include "render/text.h"

#include "commands/commands.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/handles.h"
#include "stage/stage.h"

int DisplayText(const std::string& text, int x, int y, int centre, int font2) {
    int n = static_cast<int>(text.size());
    if (centre != 0) x = 400 - ((n + 4) * 16) / 2;
    int sheet = font2 != 0 ? optAlpha2 : optAlpha;
    for (int i = 1; i <= n; ++i) {
        int frame = static_cast<unsigned char>(text[static_cast<size_t>(i - 1)]) - 32;
        if (frame < 0 || frame > 58) continue;  // no glyph: a blank of one advance
        DrawImage(sheet, x + 16 * i, y, frame);
    }
    return 0;
}

int FlashingMsg(const std::string& text, int period, int x, int y, int centre, int font2) {
    if (period <= 0) return 0;
    // With a period of 1000 the text shows for counts 0 to 974, then stays blank for 25 calls.
    pausecounter = (pausecounter + 1) % period;
    if (pausecounter < period - 25) DisplayText(plat::Upper(text), x, y, centre, font2);
    return 0;
}

int DisplayStats(int x) {
    const int counts[6] = {NumOfRooms, numofenemies, numofitems, numofstatus, numoftraps, NumOfGold};
    for (int i = 0; i < 6; ++i)
        DisplayText(plat::Upper(Lang[125 + i]) + std::to_string(counts[i]), x, 10 + 20 * i, 0, 1);
    return 0;
}
