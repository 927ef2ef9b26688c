// Placement by a left click in the room: items and gold, statues, enemies,
// traps and doors with their cells in the grid, the player start and the
// exit door. Everything stays inside the current room.
#include <algorithm>

#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "shell/editor/editor_state.h"
#include "shell/shell_globals.h"
#include "stage/stage.h"

using namespace BlockCode;

namespace {

int Cell(int c, int r) {
    return RoomCell(RoomX, roomy, c, r);
}
void SetCell(int c, int r, int v) {
    SetRoomCell(RoomX, roomy, c, r, v);
}
// Tested before Cell wherever a row may run past the bottom, because a cell outside these bounds
// belongs to another room.
bool InRoom(int c, int r) {
    return c >= 0 && r >= 0 && c < kRoomCols && r < kRoomRows;
}

void PlaceItem(int mx, int my) {
    // Gold has its own lower limit and is refused without a notice; the item limit below does
    // report itself.
    if (CurrentTool == EditorTool::Gold && NumOfGold >= kMaxGold) return;
    // The level file holds the item count in one byte.
    if (numofitems >= kMaxItems) {
        EditorNotice(Lang[kLangNotSavedOrFull]);
        return;
    }
    item = bbItems::New();
    // The cell comes from the click itself, while the other tools use the cursor cell that
    // PaintStep set in the frame before.
    item->X = mx / kBlock;
    item->Y = my / kBlock;
    item->RoomX = RoomX;
    item->roomy = roomy;
    item->kind = CurrentTool - EditorTool::FirstItem;
    // Each kind owns eight frames: the Gold tool, 10, gives kind 6 and so frame 48.
    item->Frame = item->kind * 8;
    ++numofitems;
    if (item->kind == ItemKind::ItemGold) {
        ++NumOfGold;
        Exitdoor->Frame = NumOfGold;
    }
}

void PlaceStatue() {
    if (numofstatus >= kMaxStatues) return;
    Status = bbstatuses::New();
    Status->x = CursorColumn();
    Status->y = CursorRow();
    Status->RoomX = RoomX;
    Status->roomy = roomy;
    Status->Frame = CurrentTool - EditorTool::FirstStatue;
    ++numofstatus;
}

void PlaceEnemy() {
    if (numofenemies >= kMaxEnemies) return;
    Enemy = bbEnemies::New();
    Enemy->x = CursorColumn();
    Enemy->y = CursorRow();
    // RemoveAt matches enemies by these origin fields, so they must name the room the enemy was
    // placed in.
    Enemy->OriginRoomX = RoomX;
    Enemy->OriginRoomY = roomy;
    Enemy->kind = CurrentTool - EditorTool::FirstEnemy;
    Enemy->Frame = Enemy->kind == EnemyKind::Pony ? 14 : Enemy->kind * 2 + 22;
    // x and y are cells, but these two are pixels, with CoffineY one block above the enemy's cell.
    Enemy->CoffineX = Enemy->x * kBlock;
    Enemy->CoffineY = Enemy->y * kBlock - kBlock;
    ++numofenemies;
}

// The rows a door's column fills from row cy down: up to four empty cells,
// ending at the first that is not empty. -1 when the column would run past
// the room's bottom row.
int DoorCells(int cx, int cy) {
    int n = 0;
    // With three empty cells above a filled one the result is 3; with three empty cells that end
    // at the room's edge it is -1, as the fourth step leaves the room.
    for (int r = cy; r < cy + 4; ++r) {
        if (!InRoom(cx, r)) return -1;
        if (Cell(cx, r) != BlockEmpty) break;
        ++n;
    }
    return n;
}

void PlaceTrap() {
    const int cx = CursorColumn(), cy = CursorRow();
    const int kind = CurrentTool - EditorTool::FirstTrap;
    if (numoftraps >= kMaxTraps) return;
    // Every kind needs the cursor cell and the one below it empty. InRoom comes first so that Cell
    // never reads below the room.
    if (!InRoom(cx, cy + 1) || Cell(cx, cy) != BlockEmpty || Cell(cx, cy + 1) != BlockEmpty) return;

    // Refusals that keep every cell and the record's picture in the room.
    int doorCells = 0;
    switch (kind) {
        case TrapKind::FloorTrap:
            // The trap spans columns cx to cx + 3 and is stored one row higher, so row 0 would
            // give it Y = -1.
            if (cx + 3 >= kRoomCols || cy < 1) return;
            break;
        case TrapKind::PushStone:
        case TrapKind::LadderTrap:
            if (cx + 1 >= kRoomCols) return;
            break;
        case TrapKind::RevolvingDoorLeft:
        case TrapKind::RevolvingDoorRight:
        case TrapKind::SwingDoorLeft:
        case TrapKind::SwingDoorRight:
            // Left doors are stored at cx - 1, which has to stay a column of this room.
            if ((kind == TrapKind::RevolvingDoorLeft || kind == TrapKind::SwingDoorLeft) && cx < 1) return;
            // Two empty cells are already certain here, so the result is 2, 3, 4 or -1, and the
            // test below turns away just the -1.
            doorCells = DoorCells(cx, cy);
            // A door under 3 blocks has no pictures.
            if (doorCells < 2) return;
            break;
        default: break;
    }

    // The record is made only after the last refusal, so a refused click changes no cell, count or
    // list.
    Trap = bbTraps::New();
    Trap->X = cx;
    Trap->Y = cy;
    Trap->RoomX = RoomX;
    Trap->roomy = roomy;
    Trap->kind = kind;
    Trap->Frame = kind + 23;
    ++numoftraps;
    Trap->ID = numoftraps + 5;

    switch (kind) {
        case TrapKind::WallTrap: {
            int h = 0;
            // Counts the empty cells from two rows below the trap, down to row 22 at most. With cy
            // = 10 and row 15 filled, rows 12 to 14 give height 3. No cell is written, and
            // ClearTrapCells likewise clears none for this kind.
            for (int r = cy + 2; r <= 22 && Cell(cx, r) == BlockEmpty; ++r) ++h;
            Trap->height = h;
            break;
        }
        case TrapKind::LadderTrap: {
            int h = 0;
            // The left column alone decides how far the ladder reaches. ClearTrapCells later
            // erases the same h rows in both columns, so height must equal the rows written here.
            for (int r = cy; r <= 22 && Cell(cx, r) == BlockEmpty; ++r) {
                SetCell(cx, r, BlockTrapLadder);
                SetCell(cx + 1, r, BlockLadderRight);
                ++h;
            }
            Trap->height = h;
            break;
        }
        case TrapKind::FloorTrap:
            // The stones lie in row cy, which is Y + 1 of the record; ClearTrapCells relies on
            // that offset.
            Trap->Y = cy - 1;
            for (int c = cx; c < cx + 4; ++c) SetCell(c, cy, BlockStone);
            break;
        case TrapKind::PushStone:
            for (int r = cy; r < cy + 2; ++r)
                for (int c = cx; c < cx + 2; ++c) SetCell(c, r, BlockHard);
            break;
        default: {
            for (int r = cy; r < cy + doorCells; ++r) SetCell(cx, r, BlockHard);
            // The height is one more than the cells filled, so ClearTrapCells stops at row Y + h -
            // 2. Three cells from row 5 give h = 4 and rows 5 to 7.
            const int h = 1 + doorCells;
            Trap->height = h;
            // Heights 3 to 5 select the picture, four frames apart: RevolvingDoorLeft gets 0, 4 or
            // 8, RevolvingDoorRight 3, 7 or 11, SwingDoorLeft 12, 16 or 20, and SwingDoorRight 15,
            // 19 or 23.
            switch (kind) {
                case TrapKind::RevolvingDoorLeft: Trap->Frame = h * 4 - 12; break;
                case TrapKind::RevolvingDoorRight: Trap->Frame = h * 4 - 9; break;
                case TrapKind::SwingDoorLeft: Trap->Frame = h * 4; break;
                default: Trap->Frame = h * 4 + 3; break;
            }
            // The filled column stays at cx, now X + 1 of the record, where ClearTrapCells looks
            // for it.
            if (kind == TrapKind::RevolvingDoorLeft || kind == TrapKind::SwingDoorLeft) Trap->X = cx - 1;
            break;
        }
    }
}

// Moves the stage's one door record instead of adding another, and empties the blocks it will
// cover.
void PlaceExitDoor() {
    // The door's 4 x 4 cells stay in the room.
    const int x = std::min(CursorColumn(), kRoomCols - 4), y = std::min(CursorRow(), kRoomRows - 4);
    Exitdoor->x = x;
    Exitdoor->y = y;
    Exitdoor->RoomX = RoomX;
    Exitdoor->roomy = roomy;
    // Picks up gold placed before the door; PlaceItem updates the frame for gold placed later.
    Exitdoor->Frame = NumOfGold;
    Exitdoor->State = ExitDoorState::ExitClosed;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) SetCell(x + i, y + j, BlockEmpty);
}

}  // namespace

void PlaceAt(int mx, int my) {
    // The selected room can be absent: at 36 rooms, PaletteClick still moves the selection but
    // creates nothing.
    if (!RoomExists(RoomX, roomy)) return;
    // The tool ranges do not overlap, so one click places at most one object. Tools 1 to 3 match
    // no branch, as PaintStep handles the blocks.
    const int t = CurrentTool;
    const bool inX = mx > 24 && mx < 756;
    if (t >= EditorTool::FirstItem && t <= EditorTool::Gold && mx > 8 && mx < 756 && my > 8 && my < 510)
        PlaceItem(mx, my);
    if (t >= EditorTool::FirstStatue && t <= EditorTool::LastStatue && mx > 8 && mx < 756 && my > 16 &&
        my < 510)
        PlaceStatue();
    if (t >= EditorTool::FirstEnemy && t <= EditorTool::LastEnemy && inX && my > 48 && my < 510) PlaceEnemy();
    if (t >= EditorTool::FirstTrap && t <= EditorTool::LastTrap && inX && my > 24 && my < 510) PlaceTrap();
    if (t == EditorTool::PlayerStart && inX && my > 48 && my < 510) {
        Player->X = CursorColumn();
        Player->Y = CursorRow();
        Player->RoomX = RoomX;
        Player->roomy = roomy;
        // Until this is set, DrawPlayerStart draws nothing; a later click just moves the same
        // start.
        Player->Exist = 1;
    }
    if (t == EditorTool::ExitDoor && mx > 24 && mx < 672 && my > 24 && my < 472) PlaceExitDoor();
}
