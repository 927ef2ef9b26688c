// Room crossing of enemies, thrown weapons and push stones. Each mover keeps
// its own thresholds and room strides (767 and 575 for the enemies' tests and
// for every new position, 768 and 576 for the weapons' tests, blocks for the
// stones), exactly as replays expect them.
#include "stage/mover_rooms.h"

#include "records/records.h"
#include "stage/stage.h"

namespace rooms {

// The scan starts at the rightmost column, not at the nearest room beyond a gap. With rooms 0, 2
// and 4 in the row, leaving 2 to the left finds 1 missing and enters 4. The scan covers rx too, so
// a lone room leads back into itself.
int SearchLeft(int rx, int ry) {
    if (rx > 0 && RoomExists(rx - 1, ry)) return rx - 1;
    for (int c = kRoomGrid - 1; c >= 0; --c)
        if (RoomExists(c, ry)) return c;
    return -1;
}
int SearchRight(int rx, int ry) {
    if (rx < kRoomGrid - 1 && RoomExists(rx + 1, ry)) return rx + 1;
    for (int c = 0; c < kRoomGrid; ++c)
        if (RoomExists(c, ry)) return c;
    return -1;
}
int SearchUp(int rx, int ry) {
    if (ry > 0 && RoomExists(rx, ry - 1)) return ry - 1;
    for (int r = kRoomGrid - 1; r >= 0; --r)
        if (RoomExists(rx, r)) return r;
    return -1;
}
int SearchDown(int rx, int ry) {
    if (ry < kRoomGrid - 1 && RoomExists(rx, ry + 1)) return ry + 1;
    for (int r = 0; r < kRoomGrid; ++r)
        if (RoomExists(rx, r)) return r;
    return -1;
}

}  // namespace rooms

int FindEnemyRoom() {
    if (!Enemy) return 0;
    bbEnemies& e = *Enemy;
    // Position inside the room, on strides of 767 and 575. In room column 1, x = 768 gives lx = 1,
    // which counts as past the left edge.
    const int lx = e.x - e.RoomX * 767, ly = e.y - e.roomy * 575;
    if (lx < 3) {
        int c = rooms::SearchLeft(e.RoomX, e.roomy);
        if (c >= 0) {
            e.RoomX = c;
            // Uses the column just stored, so RoomX must be set first. lx is then 762, which the
            // right-edge test does not take, so the next call does not send the enemy straight
            // back.
            e.x = 762 + e.RoomX * 767;
        }
    } else if (lx > 762) {
        int c = rooms::SearchRight(e.RoomX, e.roomy);
        if (c >= 0) {
            e.RoomX = c;
            e.x = 3 + e.RoomX * 767;
        }
    }
    // Upward from 6 here, though the enemy loop hands over from 3.
    if (ly < 6) {
        // Searches the column the horizontal step left in RoomX, so passing a corner can change
        // both room indices in one call.
        int r = rooms::SearchUp(e.RoomX, e.roomy);
        if (r >= 0) {
            e.roomy = r;
            e.y = 573 + e.roomy * 575;
        }
    } else if (ly > 575) {
        int r = rooms::SearchDown(e.RoomX, e.roomy);
        if (r >= 0) {
            e.roomy = r;
            e.y = 4 + e.roomy * 575;
        }
    }
    return 0;
}

int FindWeaponRoom() {
    if (!Weapon) return 0;
    bbWeapons& w = *Weapon;
    // Tested on 768 and 576, placed on 767 and 575.
    const int lx = w.x - w.RoomX * 768, ly = w.y - w.roomy * 576;
    if (lx < 4) {
        int c = rooms::SearchLeft(w.RoomX, w.roomy);
        if (c >= 0) {
            w.RoomX = c;
            w.x = 766 + w.RoomX * 767;
        }
    } else if (lx > 766) {
        int c = rooms::SearchRight(w.RoomX, w.roomy);
        if (c >= 0) {
            w.RoomX = c;
            w.x = 4 + w.RoomX * 767;
        }
    }
    // A weapon never crosses upward.
    if (ly > 575) {
        int r = rooms::SearchDown(w.RoomX, w.roomy);
        if (r >= 0) {
            w.roomy = r;
            w.y = 4 + w.roomy * 575;
        }
    }
    return 0;
}

int FindTrapRoom() {
    if (!Trap) return 0;
    bbTraps& t = *Trap;
    // Puts back the four cells the stone was covering while X, Y and the room still name its old
    // place. Done after the crossing, they would land in the wrong room.
    SetRoomCell(t.RoomX, t.roomy, t.X, t.Y, t.Block1);
    SetRoomCell(t.RoomX, t.roomy, int64_t(t.X) + 1, t.Y, t.Block2);
    SetRoomCell(t.RoomX, t.roomy, t.X, int64_t(t.Y) + 1, t.Block3);
    SetRoomCell(t.RoomX, t.roomy, int64_t(t.X) + 1, int64_t(t.Y) + 1, t.Block4);
    if (t.X < 1) {
        int c = rooms::SearchLeft(t.RoomX, t.roomy);
        if (c >= 0) {
            // The stone is two cells wide, so at 28 it covers columns 28 and 29.
            t.X = 28;
            t.RoomX = c;
        }
    } else if (t.X > 28) {
        int c = rooms::SearchRight(t.RoomX, t.roomy);
        if (c >= 0) {
            t.X = 1;
            t.RoomX = c;
        }
    }
    if (t.Y + 1 > 23) {
        int r = rooms::SearchDown(t.RoomX, t.roomy);
        if (r >= 0) {
            t.Y = 1;
            t.roomy = r;
        }
    }
    // Saves what lies under the new place before the loop below makes it hard. Read after that
    // loop, the blocks would hold the stone's own cells and the ground would be lost at the next
    // move.
    t.Block1 = RoomCell(t.RoomX, t.roomy, t.X, t.Y);
    t.Block2 = RoomCell(t.RoomX, t.roomy, int64_t(t.X) + 1, t.Y);
    t.Block3 = RoomCell(t.RoomX, t.roomy, t.X, int64_t(t.Y) + 1);
    t.Block4 = RoomCell(t.RoomX, t.roomy, int64_t(t.X) + 1, int64_t(t.Y) + 1);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            SetRoomCell(t.RoomX, t.roomy, int64_t(t.X) + c, int64_t(t.Y) + r, BlockCode::BlockHard);
    return 0;
}
