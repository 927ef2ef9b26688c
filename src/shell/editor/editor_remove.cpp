// Removal by a right click: every item, enemy, statue and trap under the
// cursor cell goes, a trap with the cells it put into the grid; on the room
// map the click selects a room and asks whether to delete it.
#include <algorithm>
#include <cstdlib>

#include "commands/commands.h"
#include "platform/gfx.h"
#include "platform/list.h"
#include "records/bbtype.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "shell/editor/editor_state.h"
#include "shell/shell_globals.h"
#include "stage/editor_ops.h"
#include "stage/stage.h"

namespace {

constexpr int kPointerFrame = 62;

// Whether the pointer picture at the cursor cell's corner touches the
// record's picture. A frame outside its sheet (only a foreign level file
// holds one) is tested by its box instead.
bool UnderPointer(int image, int x, int y, int frame) {
    plat::ImageRef pointer = FromHandle<plat::Image>(ItemSprite);
    plat::ImageRef picture = FromHandle<plat::Image>(image);
    if (!pointer || !picture) return false;
    if (frame < 0 || frame >= plat::ImageFrames(picture))
        return ImagesOverlap(ItemSprite, CursorX, CursorY, image, x, y) != 0;
    return plat::ImagesCollide(pointer, CursorX, CursorY, kPointerFrame, picture, x, y, frame) != 0;
}

// Empties the cell of the trap's room; a cell past the room's edge belongs
// to another room and stays.
void ClearTrapCell(int c, int r) {
    if (c < 0 || r < 0 || c >= kRoomCols || r >= kRoomRows) return;
    SetRoomCell(Trap->RoomX, Trap->roomy, c, r, BlockCode::BlockEmpty);
}

void ClearTrapCells() {
    const int X = Trap->X, Y = Trap->Y, h = Trap->height;
    switch (Trap->kind) {
        case TrapKind::WallTrap: break;
        case TrapKind::FloorTrap:
            for (int c = X; c <= X + 3; ++c) ClearTrapCell(c, Y + 1);
            break;
        case TrapKind::PushStone:
            for (int r = Y; r <= Y + 1; ++r)
                for (int c = X; c <= X + 1; ++c) ClearTrapCell(c, r);
            break;
        case TrapKind::LadderTrap:
            for (int r = Y; r <= Y + std::max(h - 1, 0); ++r) {
                ClearTrapCell(X, r);
                ClearTrapCell(X + 1, r);
            }
            break;
        case TrapKind::RevolvingDoorLeft:
        case TrapKind::SwingDoorLeft:
            for (int r = Y; r <= Y + h - 2; ++r) ClearTrapCell(X + 1, r);
            break;
        case TrapKind::RevolvingDoorRight:
        case TrapKind::SwingDoorRight:
            for (int r = Y; r <= Y + h - 2; ++r) ClearTrapCell(X, r);
            break;
        default: break;
    }
}

bool TrapUnderCursor() {
    if (std::abs(CursorX - Trap->X * kBlock) > kBlock) return false;
    const int x = Trap->X * kBlock, y = Trap->Y * kBlock;
    return ImagesOverlap(ItemSprite, CursorX, CursorY, Doors, x, y) != 0 ||
           ImagesOverlap(ItemSprite, CursorX, CursorY, Bricks, x, y) != 0 ||
           ImagesOverlap(ItemSprite, CursorX, CursorY, XDoor, x, y) != 0;
}

}  // namespace

void RemoveAt(int mx, int my) {
    if (!RoomExists(RoomX, roomy)) return;
    if (Show != 0 && mx > 646 && mx < 730 && my > 472 && my < 553) {
        RoomX = (mx - 646) / 14;
        roomy = (my - 472) / 14;
        DeleteOneRoom();
        ArmNotice();
    }

    bool goldGone = false;
    for (plat::Walk w(Items_list); w.Next(item);) {
        if (item->RoomX != RoomX || item->roomy != roomy) continue;
        if (!UnderPointer(ItemSprite, item->X * kBlock, item->Y * kBlock, item->Frame)) continue;
        if (item->kind == ItemKind::ItemGold) goldGone = true;
        --numofitems;
        item->Remove();
    }
    // The gold count and the door's frame follow the gold left on the stage.
    if (goldGone) RecountGold();
    for (plat::Walk w(Enemies_list); w.Next(Enemy);) {
        if (Enemy->OriginRoomX != RoomX || Enemy->OriginRoomY != roomy) continue;
        if (!UnderPointer(Enemiesprite, Enemy->x * kBlock, Enemy->y * kBlock, Enemy->Frame)) continue;
        --numofenemies;
        Enemy->Remove();
    }
    for (plat::Walk w(statuses_list); w.Next(Status);) {
        if (Status->RoomX != RoomX || Status->roomy != roomy) continue;
        if (!UnderPointer(Statusprite, Status->x * kBlock, Status->y * kBlock, Status->Frame)) continue;
        --numofstatus;
        Status->Remove();
    }
    for (plat::Walk w(Traps_list); w.Next(Trap);) {
        if (Trap->RoomX != RoomX || Trap->roomy != roomy || !TrapUnderCursor()) continue;
        ClearTrapCells();
        --numoftraps;
        Trap->Remove();
    }
}
