// Stand-in for the frame of play until the renderer is built: the current
// room's blocks and the status bar, Escape noted for the quit dialog, and the
// paced present, so play never runs without a frame.
#include "commands/commands.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "records/handles.h"
#include "render/borders.h"
#include "render/panel.h"
#include "render/play_frame.h"
#include "render/render_game.h"
#include "stage/stage.h"

int RenderGame(int flag, int) {
    if (flag == 0) RenderOverBorders();
    plat::Cls();
    for (int r = 0; r < kRoomRows; ++r) {
        for (int c = 0; c < kRoomCols; ++c) {
            int code = RoomCell(RoomX, roomy, c, r);
            if (code >= 1 && code <= 3) DrawBlock(Bricks, c * 24, r * 24, code - 1 + 3 * Worldtheme);
            if (code == 4) DrawBlock(Bricks, c * 24, r * 24, 18);
        }
    }
    RenderPanel();
    if (plat::KeyHit(27)) {
        // The play state opens the quit dialog over this frame and presents it.
        QuitKeyPending = 1;
        return 0;
    }
    PresentPlayFrame();
    return 0;
}
