// The player's room crossing and the room search.
#include "stage/player_room.h"

#include "records/records.h"
#include "stage/stage.h"

namespace {

bool Exists(int i, int other, bool horizontal) {
    return horizontal ? RoomExists(i, other) : RoomExists(other, i);
}

}  // namespace

// The fallback scan includes i itself, so the result can be the room just left: with room 3 alone
// in its row, leaving it to either side returns 3.
int RoomSearch(int i, int other, bool horizontal, bool lower) {
    if (lower) {
        if (i > 0 && Exists(i - 1, other, horizontal)) return i - 1;
        for (int k = kRoomGrid - 1; k >= 0; --k)
            if (Exists(k, other, horizontal)) return k;
    } else {
        if (i < kRoomGrid - 1 && Exists(i + 1, other, horizontal)) return i + 1;
        for (int k = 0; k < kRoomGrid; ++k)
            if (Exists(k, other, horizontal)) return k;
    }
    return -1;
}

void CrossPlayerRoom(const RoomCrossing& ask) {
    bool crossed = false;
    if (Player->X < 0 && ask.left) {
        int to = RoomSearch(RoomX, roomy, true, true);
        if (to >= 0) {
            Player->X = 760;
            RoomX = to;
        }
        // Set even when no room was found, so the left edge settles the horizontal axis for this
        // call.
        crossed = true;
    }
    if (!crossed && Player->X > 760 && ask.right) {
        int to = RoomSearch(RoomX, roomy, true, false);
        if (to >= 0) {
            Player->X = 4;
            RoomX = to;
        }
    }
    if (Player->Y < 0 && ask.up) {
        // RoomX may be the column entered just above, so leaving through a corner searches the new
        // column for its row.
        int to = RoomSearch(roomy, RoomX, false, true);
        if (to >= 0) {
            Player->Y = 571;
            roomy = to;
        }
        return;
    }
    // A falling player drops through the bottom edge without down being asked for.
    if (Player->Y > 575 && (ask.down || ask.falling)) {
        int to = RoomSearch(roomy, RoomX, false, false);
        if (to >= 0) {
            Player->Y = 4;
            roomy = to;
        }
    }
}
