// The push stone: a 2 x 2 stone that falls a block a frame over an empty row
// and moves a block sideways after 30 frames of pushing, taking over the
// cells it enters and giving back those it leaves.
#include "actors/actor_parts.h"

using namespace actors;
using namespace BlockCode;

namespace actors {

void PushKeys(bool& left, bool& right) {
    if (DemoMode == 0) {
        left = VKeyDown(leftarrow) != 0;
        right = VKeyDown(rightarrow) != 0;
    } else {
        const int action = Demo.Get(0, ActionCount);
        left = action == ReplayAction::ActLeft;
        right = action == ReplayAction::ActRight;
    }
}

}  // namespace actors

namespace {

void SetStone(bbTraps& t) {
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) SetCell(t.RoomX, t.roomy, int64_t(t.X) + c, int64_t(t.Y) + r, BlockHard);
}

// Fall one block when both cells under the stone are empty; otherwise rest
// (and land, with its sound, wherever the player is).
void FallOrRest(bbTraps& t) {
    const int64_t x = t.X, y = t.Y;
    if (Cell(t.RoomX, t.roomy, x, y + 2) == BlockEmpty &&
        Cell(t.RoomX, t.roomy, x + 1, y + 2) == BlockEmpty) {
        t.State = TrapState::TrapActive;
        // The cells fallen from become empty, not what the stone saved.
        SetCell(t.RoomX, t.roomy, x, y, BlockEmpty);
        SetCell(t.RoomX, t.roomy, x + 1, y, BlockEmpty);
        t.Y += 1;
        SetStone(t);
        if (t.Y - 1 > 23) FindTrapRoom();
        return;
    }
    if (Cell(t.RoomX, t.roomy, x, y) == BlockEmpty && Cell(t.RoomX, t.roomy, x + 1, y) == BlockEmpty &&
        TrapInCurrentRoom(t)) {
        SetCell(t.RoomX, t.roomy, x, y, BlockHard);
        SetCell(t.RoomX, t.roomy, x + 1, y, BlockHard);
    }
    if (t.State == TrapState::TrapActive) {
        PlayEffect(sndCloseCoffine);
        t.State = TrapState::TrapIdle;
    }
}

// Frames of pushing: a player on foot against the stone, on its floor or one
// block higher, holding the key of his last walking direction. While the
// stone falls the key counts wherever he is.
void CountPush(bbTraps& t) {
    const bool against =
        ImagesOverlap(PlayerSprite, Player->X + dx + 2, Player->Y, ItemSprite, t.X * 24, t.Y * 24) &&
        TrapInCurrentRoom(t) && Player->Action == PlayerAction::OnFoot &&
        (Player->Y == t.Y * 24 || Player->Y == t.Y * 24 - 24);
    if (!against && t.State != TrapState::TrapActive) {
        t.NumOfPass = 0;
        return;
    }
    bool left = false, right = false;
    PushKeys(left, right);
    const bool key = (Player->LastDirection == Facing::FacingLeft && left) ||
                     (Player->LastDirection == Facing::FacingRight && right);
    if (!key) return;
    Player->Y = (Player->Y / 24) * 24;
    t.NumOfPass += 1;
    Player->FrameRate += 1;
}

void Push(bbTraps& t) {
    t.NumOfPass = 0;
    if (t.X - 1 < 0 || t.X + 1 > 30) FindTrapRoom();
    const int64_t x = t.X, y = t.Y;
    const int left1 = Cell(t.RoomX, t.roomy, x - 1, y), left2 = Cell(t.RoomX, t.roomy, x - 1, y + 1);
    const int right1 = Cell(t.RoomX, t.roomy, x + 2, y), right2 = Cell(t.RoomX, t.roomy, x + 2, y + 1);
    if (Player->LastDirection == Facing::FacingLeft && !IsWall(left1) && !IsWall(left2)) {
        PlayEffect(sndPushStone);
        SetCell(t.RoomX, t.roomy, x + 1, y, t.Block2);
        SetCell(t.RoomX, t.roomy, x + 1, y + 1, t.Block4);
        t.Block2 = t.Block1;
        t.Block4 = t.Block3;
        t.Block1 = left1;
        t.Block3 = left2;
        SetCell(t.RoomX, t.roomy, x - 1, y, BlockHard);
        SetCell(t.RoomX, t.roomy, x - 1, y + 1, BlockHard);
        t.X -= 1;
    } else if (Player->LastDirection == Facing::FacingRight && !IsWall(right1) && !IsWall(right2)) {
        PlayEffect(sndPushStone);
        SetCell(t.RoomX, t.roomy, x, y, t.Block1);
        SetCell(t.RoomX, t.roomy, x, y + 1, t.Block3);
        t.Block1 = t.Block2;
        t.Block3 = t.Block4;
        t.Block2 = right1;
        t.Block4 = right2;
        SetCell(t.RoomX, t.roomy, x + 2, y, BlockHard);
        SetCell(t.RoomX, t.roomy, x + 2, y + 1, BlockHard);
        t.X += 1;
    }
}

}  // namespace

namespace actors {

void PushStoneStep() {
    bbTraps& t = *Trap;
    FallOrRest(t);
    CountPush(t);
    if (t.NumOfPass >= 30 && t.State == TrapState::TrapIdle) Push(t);
}

}  // namespace actors
