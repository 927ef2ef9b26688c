// Block painting with held mouse buttons: the left button paints the block
// tools' cells, the right one erases them; ladders are two cells wide.
#include "records/globals.h"
#include "records/handles.h"
#include "shell/editor/editor_state.h"
#include "shell/shell_globals.h"
#include "stage/editor_ops.h"
#include "stage/stage.h"

using namespace BlockCode;

void PaintStep(int mx, int my, bool leftHeld, bool rightHeld) {
    CursorX = (mx / kBlock) * kBlock;
    CursorY = (my / kBlock) * kBlock;
    --ddelay;
    if (ddelay > 0) return;
    ddelay = 0;
    if (CurrentTool > EditorTool::Ladder || !RoomExists(RoomX, roomy)) return;
    const bool inRoom = mx / kBlock < kRoomCols && my / kBlock < kRoomRows && mx >= 0 && my >= 0;

    if (leftHeld && (Show == 0 || (CursorX < 641 && CursorY < 490)) && inRoom) {
        // Both cells of a ladder stay in the room.
        if (CurrentTool == EditorTool::Ladder && CursorX == (kRoomCols - 1) * kBlock)
            CursorX = (kRoomCols - 2) * kBlock;
        const int c = CursorX / kBlock, r = CursorY / kBlock;
        if (RoomCell(RoomX, roomy, c, r) < BlockTrapLadder) SetRoomCell(RoomX, roomy, c, r, CurrentTool);
        if (CurrentTool == EditorTool::Ladder) SetRoomCell(RoomX, roomy, c + 1, r, BlockLadderRight);
    }

    if (rightHeld && (Show == 0 || CursorX < 641) && mx < 768 && my < 568 && mx >= 0 && my >= 0) {
        const int c = CursorX / kBlock, r = CursorY / kBlock;
        const int v = RoomCell(RoomX, roomy, c, r);
        if (v < BlockTrapLadder) SetRoomCell(RoomX, roomy, c, r, BlockEmpty);
        // A ladder's right cell goes with it, unless it would be the first
        // column of the next room (a ladder in the last column comes only
        // from a foreign file).
        if (v == BlockLadder && c + 1 < kRoomCols) SetRoomCell(RoomX, roomy, c + 1, r, BlockEmpty);
    }
}
