/*
 * Draws the map screen one frame at a time and lets the mouse pick the room it previews. DrawMap
 * paints the backdrop and black surround, then the header and chooser, and layers blocks, items,
 * traps and start points into the preview. ChooseRoom changes roomxx and roomyy, and Chosen
 * filters the records by them. The walks run through the shared globals item, Trap and Enemy, so a
 * caller can't rely on those afterwards.
 */
#include "render/map.h"

#include <string>

#include "commands/commands.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "render/borders.h"
#include "render/room.h"
#include "render/text.h"
#include "stage/stage.h"

int roomxx = 0, roomyy = 0;

namespace {

// The preview: cell (c, r) of the chosen room at (16 c, 185 + 16 r).
constexpr int kCell = 16, kPreviewTop = 185;
// The room chooser's squares.
constexpr int kChooserX = 520, kChooserY = 250, kChooserPitch = 40;

int CellX(int c) {
    return kCell * c;
}
int CellY(int r) {
    return kPreviewTop + kCell * r;
}
bool Chosen(int x, int y) {
    return x == roomxx && y == roomyy;
}

void Header() {
    auto up = [](int line) { return plat::Upper(Lang[line]); };
    DisplayText(up(134), 10, 10, 1, 0);
    DisplayText("&&&&&&&&&&&&&&&&&&&&", 10, 30, 1, 1);
    DisplayText(Lang[135], 270, 65, 0, 0);
    DisplayText(User != 0 ? up(136) : std::to_string(Game->Stage), 385, 65, 0, 1);
    // Each entry is a Lang line, its value and the label's position; the value goes 260 pixels
    // right of the label. The last value is read from the exit door's Frame.
    const struct {
        int line, value, x, y;
    } counts[] = {{137, NumOfRooms, 10, 100},  {138, numofitems, 400, 100}, {139, numofenemies, 10, 130},
                  {140, numoftraps, 400, 130}, {141, NumOfGold, 10, 160},   {142, Exitdoor->Frame, 400, 160}};
    for (const auto& c : counts) {
        DisplayText(up(c.line), c.x, c.y, 0, 0);
        DisplayText(std::to_string(c.value), c.x + 260, c.y, 0, 1);
    }
    DisplayText(up(143), 540, 230, 0, 0);
    DisplayText(up(144), 530, 505, 0, 1);
    DisplayText(up(145), 555, 530, 0, 1);
    DisplayText(up(146), 10, 578, 1, 0);
}

void RoomChooser() {
    for (int y = 0; y < kRoomGrid; ++y) {
        for (int x = 0; x < kRoomGrid; ++x) {
            int sx = kChooserX + kChooserPitch * x, sy = kChooserY + kChooserPitch * y;
            if (Rooms.Get(x, y) == 1) {
                Color(0, 255, 0);
                Rect(sx, sy, 39, 39, 1);
            } else {
                Color(255, 255, 255);
                Rect(sx, sy, 39, 39, 0);
            }
        }
    }
    Color(255, 0, 0);
    Rect(kChooserX + kChooserPitch * roomxx, kChooserY + kChooserPitch * roomyy, 39, 39, 1);
}

void ChooseRoom() {
    if (plat::MouseHit(1) == 0) return;
    int mx = plat::MouseX(), my = plat::MouseY();
    // Both edges are excluded, which keeps cx and cy within 0 to 5.
    if (mx <= kChooserX || mx >= kChooserX + 6 * kChooserPitch || my <= kChooserY ||
        my >= kChooserY + 6 * kChooserPitch)
        return;
    // The one-pixel gap after a 39-pixel square counts as part of it: x 600 gives (600 - 520) / 40
    // = 2.
    int cx = (mx - kChooserX) / kChooserPitch, cy = (my - kChooserY) / kChooserPitch;
    if (Rooms.Get(cx, cy) == 1) roomxx = cx, roomyy = cy;
}

void Blocks(int theme) {
    using namespace BlockCode;
    const int firstCol = roomxx * kRoomCols, firstRow = roomyy * kRoomRows;
    for (int r = 0; r < kRoomRows; ++r) {
        for (int c = 0; c < kRoomCols; ++c) {
            int v = StageCell(firstCol + c, firstRow + r);
            // Each theme takes three pictures of the sheet, so theme 2 starts 6 frames further on.
            if (v >= BlockHard && v <= BlockLadder) DrawImage(Mappy, CellX(c), CellY(r), v - 1 + 3 * theme);
            if (v == BlockTrapLadder) DrawImage(Mappy, CellX(c), CellY(r), 18);
            // A right-hand ladder cell with no ladder to its left stands out.
            if (CantFly == 0 && v == BlockLadderRight) {
                int left = firstCol + c - 1;
                // Columns count across the whole stage, so the check can reach into the room on
                // the left; before the stage's first column there is no cell to ask for, and -1
                // stands for that.
                int lv = left < 0 ? -1 : StageCell(left, firstRow + r);
                if (lv != BlockLadder && lv != BlockTrapLadder) {
                    Color(255, 0, 0);
                    Rect(CellX(c), CellY(r), kCell, kCell, 1);
                }
            }
        }
    }
}

void Items() {
    for (plat::Walk w(Items_list); w.Next(item);)
        if (Chosen(item->RoomX, item->roomy))
            DrawImage(Mappy, CellX(item->X), CellY(item->Y), 27 + item->kind);
}

void Traps() {
    for (plat::Walk w(Traps_list); w.Next(Trap);) {
        const bbTraps& t = *Trap;
        if (!Chosen(t.RoomX, t.roomy)) continue;
        switch (t.kind) {
            case TrapKind::WallTrap:
                // The wall's whole column: its top row down to the row below
                // the trigger cell.
                if (CantFly == 0) {
                    // With Y 10 and height 3 the column starts at row 7 and is 5 cells tall,
                    // ending with row 11.
                    Color(0, 0, 255);
                    Rect(CellX(t.X), CellY(t.Y - t.height), kCell, kCell * (t.height + 2), 1);
                }
                break;
            case TrapKind::FloorTrap: DrawImage(Mappy2, CellX(t.X), CellY(t.Y), 1); break;
            case TrapKind::PushStone: DrawImage(Mappy, CellX(t.X), CellY(t.Y), 34); break;
            case TrapKind::LadderTrap: DrawImage(Mappy, CellX(t.X), CellY(t.Y), 18); break;
            // Kinds 4 to 7 use frames 19 to 22. A height of 3 gives two segments, at rows Y and Y
            // + 1.
            case TrapKind::RevolvingDoorLeft:
            case TrapKind::RevolvingDoorRight:
            case TrapKind::SwingDoorLeft:
            case TrapKind::SwingDoorRight:
                // One segment per cell the door blocks (height - 1 of them).
                for (int i = 0; i <= t.height - 2; ++i)
                    DrawImage(Mappy, CellX(t.X), CellY(t.Y + i), 19 + t.kind - TrapKind::RevolvingDoorLeft);
                break;
            default: break;
        }
    }
}

void StartPoints() {
    if (Chosen(Exitdoor->RoomX, Exitdoor->roomy))
        DrawImage(Mappy2, CellX(Exitdoor->x), CellY(Exitdoor->y), 0);
    if (Chosen(Player->RoomX, Player->roomy)) DrawImage(Mappy, CellX(playerx), CellY(playery), 35);
    // Enemies where they start: one cell below their coffin's top cell.
    for (plat::Walk w(Enemies_list); w.Next(Enemy);) {
        // Coffin positions are in play pixels, 24 to a cell, so they are divided down first:
        // CoffineX 96 and CoffineY 48 give column 4 and row 2, drawn at x 64 and y 185 + 16 + 32 =
        // 233. The origin room is tested, not RoomX and roomy.
        const bbEnemies& e = *Enemy;
        if (Chosen(e.OriginRoomX, e.OriginRoomY))
            DrawImage(Mappy, kCell * (e.CoffineX / 24), kPreviewTop + kCell + kCell * (e.CoffineY / 24),
                      23 + e.kind);
    }
}

}  // namespace

int DrawMap() {
    // Without these records nothing is drawn or presented; Header and StartPoints dereference them
    // unchecked.
    if (!Player || !Game || !Exitdoor) return 0;
    const int theme = DrawnTheme(Worldtheme);
    RenderBack();
    // The three black rectangles leave the backdrop showing only in the 512 x 384 preview area at
    // (0, 185).
    Color(0, 0, 0);
    Rect(0, 0, 800, 185, 1);
    Rect(512, 0, 300, 600, 1);
    Rect(0, 569, 800, 40, 1);
    Header();
    RoomChooser();
    // Runs after the chooser is drawn, so on the frame of a click the red square still marks the
    // old room while the preview already shows the new one.
    ChooseRoom();
    Blocks(theme);
    Items();
    Traps();
    StartPoints();
    DrawImage(ItemSprite, plat::MouseX(), plat::MouseY(), 62);
    plat::Flip(-1);
    RenderOverBorders();
    return 0;
}
