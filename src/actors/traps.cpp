// The trap walk and the three simple traps: the wall trap that grows a wall
// behind the player, the collapsing floor and the vanishing ladder, which
// give way after two contacts; and the drawing of every trap kind.
#include "actors/actor_parts.h"

using namespace actors;
using namespace BlockCode;

namespace {

bool OnGrid(int rx, int ry, int64_t c, int64_t r) {
    const int64_t col = int64_t(rx) * kRoomCols + c, row = int64_t(ry) * kRoomRows + r;
    return col >= 0 && row >= 0 && col < kStageCols && row < kStageRows;
}

// Whether every cell the trap works on lies on the grid: a trap read from a
// level file whose cells leave it does nothing at all.
bool TrapOnGrid(const bbTraps& t) {
    const int64_t x = t.X, y = t.Y, h = t.height;
    auto rect = [&](int64_t c0, int64_t r0, int64_t c1, int64_t r1) {
        return OnGrid(t.RoomX, t.roomy, c0, r0) && OnGrid(t.RoomX, t.roomy, c1, r1);
    };
    switch (t.kind) {
        case TrapKind::WallTrap: return rect(x, y - h, x, y + 1);
        case TrapKind::FloorTrap: return rect(x, y + 1, x + 3, y + 1);
        case TrapKind::PushStone: return rect(x, y, x + 1, y + 1);
        case TrapKind::LadderTrap: return rect(x, y, x + 1, y + std::max<int64_t>(h - 1, 0));
        default: return t.kind < 0 || rect(x, y, x + 1, y + std::max<int64_t>(h - 2, 0));
    }
}

int PlayerTouches(int image, int x, int y, int frame) {
    return Collide(PlayerSprite, Player->X, Player->Y, Player->Frame, image, x, y, frame);
}

// The wall trap: triggered by a player on foot within 8 px of its trigger
// cell, it writes its column one diggable brick after another, wherever the
// player then is, and goes when the wall is whole.
void WallTrapStep(bbTraps& t) {
    if (PlayerTouches(Bricks, t.X * 24, t.Y * 24, 1) && TrapInCurrentRoom(t) &&
        Player->Action == PlayerAction::OnFoot && t.State == TrapState::TrapIdle &&
        std::abs(Player->X - t.X * 24) <= 8)
        t.State = TrapState::TrapActive;
    if (t.State != TrapState::TrapActive) return;
    t.FrameRate += 1;
    if (t.FrameRate == 2) PlayEffect(sndCreateWall);
    if (t.FrameRate > 40) {
        t.FrameRate = 0;
        t.framecounter += 1;
    }
    if (t.framecounter == t.height + 2) {
        t.framecounter = 0;
        t.Remove();
        return;
    }
    // Written every frame, so a brick dug away while it is the newest comes back.
    SetCell(t.RoomX, t.roomy, t.X, int64_t(t.Y) - t.height + t.framecounter, BlockDig);
}

// Contacts are latched until the walking player's next trap test clears the
// latch; a floor counts only a player standing on its strip.
void FloorTrapStep(bbTraps& t) {
    if (PlayerTouches(XDoor, t.X * 24, t.Y * 24, 1) && TrapInCurrentRoom(t) && t.Passing == 0) {
        t.Passing = 1;
        if (t.Y * 24 - Player->Y == 24) t.NumOfPass += 1;
    }
}

void LadderTrapStep(bbTraps& t) {
    if (PlayerTouches(Bricks, t.X * 24, t.Y * 24, 1) && t.Passing == 0 && TrapInCurrentRoom(t)) {
        t.Passing = 1;
        t.NumOfPass += 1;
    }
}

}  // namespace

int UpdateTraps() {
    if (!Player) return 0;
    for (plat::Walk w(Traps_list); w.Next(Trap);) {
        bbTraps& t = *Trap;
        if (!TrapOnGrid(t)) continue;
        switch (t.kind) {
            case TrapKind::WallTrap: WallTrapStep(t); break;
            case TrapKind::FloorTrap: FloorTrapStep(t); break;
            case TrapKind::PushStone: PushStoneStep(); break;
            case TrapKind::LadderTrap: LadderTrapStep(t); break;
            default:
                if (t.kind > TrapKind::LadderTrap) DoorStep();
                break;
        }
    }
    return 0;
}

int ActivateTrap() {
    if (!Player) return 0;
    for (plat::Walk w(Traps_list); w.Next(Trap);) {
        bbTraps& t = *Trap;
        if (!TrapOnGrid(t)) continue;
        if (t.kind == TrapKind::FloorTrap) {
            // Gives way once the player walks outside its picture's box, in any room.
            if (ImagesOverlap(PlayerSprite, Player->X, Player->Y, XDoor, t.X * 24, t.Y * 24)) continue;
            t.Passing = 0;
            if (t.NumOfPass >= 2) {
                PlayEffect(sndFloor);
                for (int c = 0; c < 4; ++c)
                    SetCell(t.RoomX, t.roomy, int64_t(t.X) + c, int64_t(t.Y) + 1, BlockEmpty);
                t.Remove();
            }
        } else if (t.kind == TrapKind::LadderTrap) {
            // Every qualifying step, anywhere, re-arms the contact.
            t.Passing = 0;
            if (t.NumOfPass >= 2) {
                PlayEffect(sndLadder);
                for (int64_t r = int64_t(t.Y) + 1; r <= int64_t(t.Y) + t.height - 1; ++r) {
                    SetCell(t.RoomX, t.roomy, t.X, r, BlockEmpty);
                    SetCell(t.RoomX, t.roomy, int64_t(t.X) + 1, r, BlockEmpty);
                }
                SetCell(t.RoomX, t.roomy, t.X, t.Y, BlockDig);
                SetCell(t.RoomX, t.roomy, int64_t(t.X) + 1, t.Y, BlockDig);
                t.Remove();
            }
        }
    }
    return 0;
}

int Rendertraps() {
    for (plat::Walk w(Traps_list); w.Next(Trap);) {
        const bbTraps& t = *Trap;
        if (!TrapInCurrentRoom(t)) continue;
        const int x = t.X * 24, y = t.Y * 24;
        if (t.kind == TrapKind::WallTrap && EditMode != 0) {
            // The editor shows the column the wall will fill; the colour stays set.
            Color(0, 0, 200);
            Rect(x, y, 24, t.height * 24 + 48, 1);
        }
        switch (t.kind) {
            case TrapKind::WallTrap: DrawImage(Bricks, x, y, 19); break;
            case TrapKind::FloorTrap: DrawImage(XDoor, x, y, 31); break;
            case TrapKind::PushStone: DrawImage(ItemSprite, x, y, 63); break;
            case TrapKind::LadderTrap: DrawImage(Bricks, x, y, 18); break;
            case TrapKind::RevolvingDoorLeft:
            case TrapKind::RevolvingDoorRight:
            case TrapKind::SwingDoorLeft:
            case TrapKind::SwingDoorRight: DrawImage(Doors, x, y, t.Frame); break;
            default: break;
        }
    }
    return 0;
}
