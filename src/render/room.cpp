#include "render/room.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "commands/commands.h"
#include "platform/gfx.h"
#include "records/bbtype.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "render/play_frame.h"
#include "stage/stage.h"

int redvalue = 0, greenvalue = 0, Statusred = 0;

namespace {

// Bricks frames: three per theme, then the vanishing ladder.
constexpr int kLastTheme = 6;
constexpr int kLastBackground = 11;
constexpr int kTrapLadderFrame = 18;

// One step of a pulse that turns at 0 and 255.
void Pulse(int& value, int& step) {
    value += step;
    if (value >= 255 || value <= 0) step = -step;
}

bool InCurrentRoom(int x, int y) {
    return x == RoomX && y == roomy;
}

// Whether a frame has no transparent pixel (pictures never change once
// loaded, so the answer is kept).
bool Opaque(const plat::ImageRef& image, int frame) {
    static std::map<std::pair<const plat::Image*, int>, bool> known;
    auto key = std::make_pair(image.get(), frame);
    auto it = known.find(key);
    if (it != known.end()) return it->second;
    const uint32_t* px = plat::ImagePixels(image, frame);
    bool opaque = px != nullptr;
    for (size_t i = 0, n = px ? size_t(image->width) * size_t(image->height) : 0; i < n && opaque; ++i)
        opaque = (px[i] >> 24) == 0xFF;
    known[key] = opaque;
    return opaque;
}

// Whether tiling the frame covers every pixel of the viewport as drawing
// is set now (an untinted picture at full alpha that blends by its alpha).
bool TileCoversViewport(const plat::ImageRef& image, int frame) {
    int blend = plat::GetBlend();
    bool covering = blend == plat::kMaskBlend || blend == plat::kSolidBlend || blend == plat::kAlphaBlend;
    return image && covering && plat::GetAlpha() == 1.0f && frame < plat::ImageFrames(image) &&
           Opaque(image, frame);
}

}  // namespace

int DrawnTheme(int theme) {
    return std::clamp(theme, 0, kLastTheme);
}
int DrawnBackground(int background) {
    return std::clamp(background, 0, kLastBackground);
}

int RenderBack() {
    Pulse(redvalue, reddisp);
    Pulse(greenvalue, greendisp);
    Color(redvalue, greenvalue, 100);
    // The backdrop shows only through a background with holes; under an
    // opaque one filling it would be overdrawn pixel for pixel.
    const plat::ImageRef back = FromHandle<plat::Image>(Back);
    const int frame = DrawnBackground(BackGround);
    if (!TileCoversViewport(back, frame)) Rect(0, 0, 800, 600, 1);
    ::TileImage(back, 0.0f, 0.0f, frame);
    return 0;
}

int RenderDecoration() {
    Pulse(Statusred, Statusdisp);
    int base = DrawnBackground(BackGround) * 2;
    for (plat::Walk w(statuses_list); w.Next(Status);) {
        if (!InCurrentRoom(Status->RoomX, Status->roomy)) continue;
        Color(Statusred, 0, 0);
        Rect(24 * Status->x + 21, 24 * Status->y + 15, 60, 58, 1);
        DrawImage(Statusprite, 24 * Status->x, 24 * Status->y, base + Status->Frame);
    }
    return 0;
}

int RenderBlocks(int column, int row, int theme) {
    using namespace BlockCode;
    const int t = DrawnTheme(theme);
    const int ladder = 3 * t + 2;
    const plat::ImageRef bricks = FromHandle<plat::Image>(Bricks);
    // A saved cell of code `code` drawn at (x, y) when it is a ladder of
    // either kind.
    auto savedLadder = [&](int code, int wanted, int x, int y) {
        if (code != wanted) return;
        DrawBlock(bricks, x, y, wanted == BlockLadder ? ladder : kTrapLadderFrame);
    };

    // Push stones: the ladders under their right column.
    for (plat::Walk w(Traps_list); w.Next(Trap);) {
        if (Trap->kind != TrapKind::PushStone || !InCurrentRoom(Trap->RoomX, Trap->roomy)) continue;
        int x = 24 * (Trap->X + 1), y = 24 * Trap->Y;
        savedLadder(Trap->Block2, BlockLadder, x, y);
        savedLadder(Trap->Block4, BlockLadder, x, y + 24);
        savedLadder(Trap->Block2, BlockTrapLadder, x, y);
        savedLadder(Trap->Block4, BlockTrapLadder, x, y + 24);
    }

    // Coffins in their origin room; the ladders under a stopped rock.
    for (plat::Walk w(Enemies_list); w.Next(Enemy);) {
        const bbEnemies& e = *Enemy;
        if ((e.kind == EnemyKind::Mummy || e.kind == EnemyKind::HunterMummy) &&
            InCurrentRoom(e.OriginRoomX, e.OriginRoomY)) {
            DrawImage(Doors, e.CoffineX, e.CoffineY, 24 + 3 * e.kind + e.CoffineCounter);
        }
        if (e.kind == EnemyKind::RockRoll && e.State == EnemyState::Stopped &&
            InCurrentRoom(e.RoomX, e.roomy)) {
            // Wrapping arithmetic: positions come from the movers and a file.
            int lx = int(unsigned(e.x) - 768u * unsigned(e.RoomX));
            int ly = int(unsigned(e.y) - 576u * unsigned(e.roomy));
            savedLadder(e.Block1, BlockLadder, lx, ly);
            savedLadder(e.Block3, BlockLadder, lx, ly + 24);
            savedLadder(e.Block1, BlockTrapLadder, lx, ly);
            savedLadder(e.Block3, BlockTrapLadder, lx, ly + 24);
            savedLadder(e.Block2, BlockLadder, lx + 24, ly);
            savedLadder(e.Block4, BlockLadder, lx + 24, ly + 24);
            savedLadder(e.Block2, BlockTrapLadder, lx + 24, ly);
            savedLadder(e.Block4, BlockTrapLadder, lx + 24, ly + 24);
        }
    }

    // The grid, row by row, so each cell's picture covers the right half of
    // its left neighbour's.
    for (int j = 0; j < kRoomRows; ++j) {
        for (int i = 0; i < kRoomCols; ++i) {
            int v = StageCell(int64_t(column) + i, int64_t(row) + j);
            if (v >= BlockHard && v <= BlockLadder)
                DrawBlock(bricks, 24 * i, 24 * j, v - 1 + 3 * t);
            else if (v == BlockTrapLadder)
                DrawBlock(bricks, 24 * i, 24 * j, kTrapLadderFrame);
        }
    }
    return 0;
}

int RenderExitDoor() {
    if (Exitdoor && Exitdoor->State > 0 && InCurrentRoom(Exitdoor->RoomX, Exitdoor->roomy))
        DrawImage(XDoor, 24 * Exitdoor->x, 24 * Exitdoor->y, Exitdoor->Frame);
    return 0;
}
