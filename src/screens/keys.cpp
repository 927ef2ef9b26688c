// The key screen and its two files.
#include "screens/keys.h"

#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/handles.h"
#include "render/text.h"
#include "screens/quit.h"

int RKey = 0;

bool KeyCanBeChosen(int code) {
    // 0 is no key, 1 is Escape and 2..11 are the digit keys 1..9 and 0.
    return code >= 12 && code <= kHighestKeyCode;
}

// Each line reads name,code, as in A,30; a line without a comma is all code and gets an empty
// name. When the file cannot be opened the table stays as it was.
int fnLoadKeyMapData() {
    int f = ReadFile("keys.cfg");
    if (f == 0) return 0;
    int row = 1;
    while (Eof(f) == 0 && row <= 100) {
        std::string line = ReadLine(f);
        int comma = plat::Instr(line, ",");
        std::string name, code;
        if (comma == 0) {
            code = line;
        } else {
            name = plat::Left(line, comma - 1);
            code = plat::Mid(line, comma + 1);
        }
        // Going through a number gives the code the plain decimal form that fnFindKey compares as
        // text, so 030 is stored as 30.
        arrKeyMap(row, 0) = plat::FromInt(plat::ToInt(code));
        arrKeyMap(row, 1) = name;
        ++row;
    }
    CloseFile(f);
    return 0;
}

std::string fnFindKey(int code) {
    std::string text = plat::FromInt(code);
    for (int row = 0; row <= 100; ++row)
        if (arrKeyMap.Get(row, 0) == text) return arrKeyMap.Get(row, 1);
    return "";
}

// Keys hit in the same frame take their slots in scan code order, not in the order pressed.
int GoGetKey() {
    bool found = false;
    for (int code = 0; code <= kHighestKeyCode; ++code) {
        if (VKeyHit(1)) quit = 1;
        if (VKeyHit(code) == 0) continue;
        for (int i = 0; i < 5; ++i)
            if (KNO.Get(i) == code) found = true;
        if (!found && RKey < 5 && KeyCanBeChosen(code)) {
            KNO[RKey] = code;
            KN[RKey] = KN.Get(RKey) + fnFindKey(code);
            ++RKey;
        }
    }
    return 0;
}

int RedfineKeys() {
    fnLoadKeyMapData();
    // Only the fifth key ends the loop; Escape just sets quit, which is looked at afterwards.
    while (RKey < 5) {
        plat::Cls();
        TileImage(Back, 0, 0, 0);
        GoGetKey();
        // The row after the taken ones is drawn too, for the key being asked; the i < 5 bound
        // matters once the fifth key has made RKey 5.
        for (int i = 0; i <= RKey && i < 5; ++i) DisplayText(plat::Upper(KN.Get(i)), 130, 150 + 40 * i, 0, 1);
        plat::Flip(-1);
    }
    if (quit != 0) {
        quit = 0;
    } else {
        rightarrow = KNO.Get(0);
        leftarrow = KNO.Get(1);
        uparrow = KNO.Get(2);
        downarrow = KNO.Get(3);
        SpaceBar = KNO.Get(4);
        int f = WriteFile("dKeys.cfg");
        if (f != 0) {
            // The file holds five bytes in slot order: right, left, up, down, fire. The highest
            // code, 212, fits in a byte.
            for (int i = 0; i < 5; ++i) WriteByte(f, KNO.Get(i));
            CloseFile(f);
        }
    }
    plat::Delay(200);
    return 0;
}
