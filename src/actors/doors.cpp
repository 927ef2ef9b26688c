// Doors: 40 frames of pushing against one open it when the key of its own
// direction is held without the other; a revolving door then turns (it
// opens the other way next time), a swing door only swings. The player's
// own motion carries the passage out and closes the door.
#include "actors/actor_parts.h"

using namespace actors;
using namespace BlockCode;

namespace {

void EmptyColumn(const bbTraps& t, int64_t column) {
    for (int64_t r = t.Y; r <= int64_t(t.Y) + t.height - 2; ++r)
        SetCell(t.RoomX, t.roomy, column, r, BlockEmpty);
}

}  // namespace

namespace actors {

void DoorStep() {
    bbTraps& t = *Trap;
    // The player looked at 12 px ahead in his last walking direction.
    if (!Collide(PlayerSprite, Player->X + dx, Player->Y, Player->Frame, Doors, t.X * 24, t.Y * 24, t.Frame))
        return;
    if (!TrapInCurrentRoom(t) || Player->Action != PlayerAction::OnFoot) return;
    // Either key counts; in a replay only the recorded action does.
    bool left = false, right = false;
    PushKeys(left, right);
    if (!left && !right) {
        t.NumOfPass = 0;
        return;
    }
    t.NumOfPass += 1;
    Player->FrameRate += 1;
    if (t.NumOfPass < 40) return;
    t.NumOfPass = 0;
    const bool openLeft = left && !right, openRight = right && !left;
    switch (t.kind) {
        case TrapKind::RevolvingDoorLeft:
            if (!openLeft) break;
            PlayEffect(sndDoor);
            t.State = TrapState::TrapPassage;
            t.kind = TrapKind::RevolvingDoorRight;
            Player->Action = PlayerAction::PassRevolvingLeft;
            EmptyColumn(t, int64_t(t.X) + 1);
            break;
        case TrapKind::RevolvingDoorRight:
            if (!openRight) break;
            PlayEffect(sndDoor);
            t.State = TrapState::TrapPassage;
            t.kind = TrapKind::RevolvingDoorLeft;
            Player->Action = PlayerAction::PassRevolvingRight;
            EmptyColumn(t, t.X);
            break;
        case TrapKind::SwingDoorLeft:
            if (!openLeft) break;
            t.State = TrapState::TrapPassage;
            Player->Action = PlayerAction::PassSwingLeft;
            PlayEffect(sndDoor);
            break;
        case TrapKind::SwingDoorRight:
            if (!openRight) break;
            t.State = TrapState::TrapPassage;
            Player->Action = PlayerAction::PassSwingRight;
            PlayEffect(sndDoor);
            break;
        default: break;  // other kinds count and never open
    }
}

}  // namespace actors
