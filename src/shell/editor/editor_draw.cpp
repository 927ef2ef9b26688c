// What the editor draws each frame: the current room with everything placed
// in it (enemies, traps and the start in their editor forms, at their block
// positions), then the strips, the level counts, the help
// card, the hint line, the panels with the room map and the tool's
// highlight, the cursor rectangle, the status line and the pointer.
#include "actors/actors.h"
#include "commands/commands.h"
#include "platform/gfx.h"
#include "platform/list.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "render/room.h"
#include "render/text.h"
#include "shell/editor/editor_state.h"
#include "shell/shell_globals.h"
#include "stage/editor_ops.h"
#include "stage/stage.h"

namespace {

bool InCurrentRoom(int x, int y) {
    return x == RoomX && y == roomy;
}

void DrawPlayerStart() {
    if (Player->Exist != 1 || !InCurrentRoom(Player->RoomX, Player->roomy)) return;
    DrawImage(PlayerSprite, Player->X * kBlock, Player->Y * kBlock, Player->Frame);
}

void DrawRoomMap() {
    Color(100, 100, 100);
    for (int y = 0; y < kRoomGrid; ++y)
        for (int x = 0; x < kRoomGrid; ++x)
            if (RoomExists(x, y)) Rect(645 + 14 * x, 472 + 14 * y, 13, 13, 1);
    RoomBlink = -RoomBlink;
    if (RoomBlink > 0)
        Color(255, 0, 0);
    else
        Color(255, 255, 255);
    Rect(645 + 14 * RoomX, 472 + 14 * roomy, 13, 13, 1);
}

void DrawHighlight() {
    FramePulse += FramePulseStep;
    if (FramePulse >= 255 || FramePulse <= 0) FramePulseStep = -FramePulseStep;
    Color(10, FramePulse, 40);
    Rect(PaletteFrameX + 19, PaletteFrameY + 2, 52, 52, 0);
    Rect(PaletteFrameX + 20, PaletteFrameY + 3, 50, 50, 0);
}

}  // namespace

void DrawEditorView() {
    Viewport(0, 0, 800, 600);
    Origin(0, 0);
    RenderBack();
    RenderDecoration();
    RenderBlocks(RoomX * kRoomCols, roomy * kRoomRows, Worldtheme);
    RenderExitDoor();
    RenderItems();
    RenderEnemies();
    Rendertraps();
    DrawPlayerStart();
}

void DrawEditorOverlays(int mx, int my) {
    Color(0, 0, 0);
    Rect(0, 576, 800, 32, 1);
    Rect(768, 0, 32, 600, 1);
    Color(255, 255, 255);

    if (EditLegend == 1) DisplayStats(Show == 1 ? 495 : 656);
    if (EditHelp == 1) {
        plat::SetBlend(plat::kAlphaBlend);
        plat::SetAlpha(0.7f);
        DrawImage(F1_Edit, 300, 175, 0);
        plat::SetAlpha(1.0f);
        Color(255, 255, 255);
    }
    FlashingMsg(Lang[kLangHelpHint], 1000, 0, 580, 1, 0);

    if (Show == 1) {
        ShowPanel();
        DrawRoomMap();
        DrawHighlight();
        Color(255, 255, 255);
        Text(760, 480, plat::FromInt(CursorX));
        Text(760, 515, plat::FromInt(CursorY));
        Text(473, 513, ItemName[CurrentTool]);
        Text(650, 575, SN);
    }

    const bool cursorShown = (mx < 640 && my < 450) || (Show == 0 && (mx > 640 || my > 450));
    if (cursorShown) {
        Color(255, 100, 255);
        Rect(CursorX, CursorY, W[CurrentTool - 1], H[CurrentTool - 1], 0);
    } else {
        Color(255, 255, 255);
    }

    const std::string& status = StatusLineText();
    if (MsgTimer > 1) --MsgTimer;
    pausecounter = (pausecounter + 1) % 1000;
    if (Show == 1 && pausecounter < 975) Text(90, 552, status);
    Color(255, 255, 255);
    DrawImage(ItemSprite, mx, my, 62);
}
