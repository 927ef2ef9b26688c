// The player's crossing from room to room through the four edges of the
// current room, and the room search every mover uses to find the room it
// enters.
#pragma once

// The room entered when leaving room index `i` (0..5) along a row
// (horizontal) or a column: toward the smaller index when `lower`, else
// toward the greater one. `other` is the fixed index (the row of a
// horizontal search, the column of a vertical one). The neighbour when it
// exists, otherwise the farthest existing room at the other end; -1 when the
// line holds no existing room at all (a start room outside the stage's
// rooms), and the mover then stays where it is.
int RoomSearch(int i, int other, bool horizontal, bool lower);

// Which crossings are asked for in this frame: the held direction controls
// (and, during a replay, the recorded direction), and whether the player falls.
struct RoomCrossing {
    bool left = false, right = false, up = false, down = false;
    bool falling = false;
};

// Carries the player out of the current room when the box has left it
// through an edge whose crossing is asked for: X to 760 or 4, Y to 571 or 4,
// and the current room to the one the search finds. The left (or right)
// edge first, then the top (or bottom) in the column that step left.
void CrossPlayerRoom(const RoomCrossing& ask);
