// Marked sheets (see marked_sheets.h) as the pictures of play: the rooms'
// sheets and the map screen's, made once per test program and set into the
// picture handles, each sheet numbered as PlaySheet lists.
#pragma once
#include "marked_sheets.h"
#include "records/handles.h"

namespace testsupport {

enum PlaySheet { kBack = 1, kBricks, kDoors, kXDoor, kStatues, kMappy, kMappy2, kItems, kFont1, kFont2 };

// The back, which the rooms and the map screen share.
inline int MarkedBack() {
    static const int back = MarkedSheet(kBack, 192, 96, 12);
    return back;
}

// The back, bricks, doors, exit door and statues.
inline void UseMarkedRoomSheets() {
    const int back = MarkedBack();
    static const int bricks = MarkedSheet(kBricks, 48, 24, 21);
    static const int doors = MarkedSheet(kDoors, 48, 96, 30);
    static const int xdoor = MarkedSheet(kXDoor, 96, 96, 32);
    static const int statues = MarkedSheet(kStatues, 96, 96, 24);
    Back = back, Bricks = bricks, Doors = doors, XDoor = xdoor, Statusprite = statues;
}

// The back, the map's two symbol sheets, the items and the two fonts.
inline void UseMarkedMapSheets() {
    const int back = MarkedBack();
    static const int mappy = MarkedSheet(kMappy, 32, 32, 36);
    static const int mappy2 = MarkedSheet(kMappy2, 64, 64, 2);
    static const int items = MarkedSheet(kItems, 48, 48, 64);
    static const int font1 = MarkedSheet(kFont1, 16, 16, 59);
    static const int font2 = MarkedSheet(kFont2, 16, 16, 59);
    Back = back, Mappy = mappy, Mappy2 = mappy2, ItemSprite = items, optAlpha = font1, optAlpha2 = font2;
}

}  // namespace testsupport
