// The player's controlled step: the room change, the probes, the controls
// (keyboard, joystick or the replay), walking and climbing, and the fire
// branch (jump take-off, throw, dig start).
#include "player/player.h"

#include <cstdint>

#include "actors/actors.h"
#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/input.h"
#include "player/play_state.h"
#include "player/replay.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "stage/player_room.h"
#include "stage/stage.h"

using namespace BlockCode;
using namespace PlayerAction;
using namespace CarriedTool;
using namespace Facing;
using namespace ReplayAction;

namespace {

bool Solid(int c) {
    return c == BlockHard || c == BlockDig || c == BlockStone;
}
// Stone is not among these: it stops a sideways step through Solid, but neither ends a climb in
// ClimbUp nor forbids a take-off.
bool Brick(int c) {
    return c == BlockHard || c == BlockDig;
}
bool Ladder(int c) {
    return c == BlockLadder || c == BlockTrapLadder;
}
bool LadderOrRight(int c) {
    return Ladder(c) || c == BlockLadderRight;
}

int Probe(int px, int py) {
    return CellAtPixel(int64_t(Player->X) + px, int64_t(Player->Y) + py);
}

// Takes the codes around the 48 by 48 box: 0 and 47 are its edges, 48 and 49 lie under the feet,
// -3 above the head, and 3 and 42 are set in from the sides. They are one snapshot: the steps that
// follow move X and Y but still test the blocks of the old place.
void TakeProbes() {
    tl = Probe(0, 0);
    tr = Probe(47, 0);
    bl = Probe(0, 47);
    br = Probe(47, 47);
    bld = Probe(0, 49);
    brd = Probe(47, 49);
    jltb = Probe(-9, -3);
    jrtb = Probe(48, -3);
    jlt = Probe(3, -3);
    jrt = Probe(42, -3);
    ml = Probe(0, 24);
    mr = Probe(47, 24);
    flt = Probe(3, 0);
    frt = Probe(42, 0);
    flb = Probe(3, 48);
    frb = Probe(42, 48);
    mup1 = Probe(24, -3);
    mup2 = Probe(24, 47);
    mdown1 = Probe(24, 0);
    mdown2 = Probe(24, 49);
    fall = Probe(24, 48);
}

bool Held(int scanCode) {
    return VKeyDown(scanCode) != 0;
}

// The room change: the held arrow keys, in live play the joystick when it is
// the control, and during a replay the recorded direction.
void FindRoom() {
    RoomCrossing ask;
    ask.left = Held(leftarrow);
    ask.right = Held(rightarrow);
    ask.up = Held(uparrow);
    ask.down = Held(downarrow);
    if (DemoMode == 0 && Control == PlayerControl::ControlJoystick) {
        int jx = plat::JoyXDir(), jy = plat::JoyYDir();
        ask.left = ask.left || jx < 0;
        ask.right = ask.right || jx > 0;
        ask.up = ask.up || jy < 0;
        ask.down = ask.down || jy > 0;
    }
    if (DemoMode != 0) {
        int a = CurrentReplayAction();
        ask.left = ask.left || a == ActLeft;
        ask.right = ask.right || a == ActRight;
        ask.up = ask.up || a == ActUp;
        ask.down = ask.down || a == ActDown;
    }
    ask.falling = Player->Action == Falling;
    CrossPlayerRoom(ask);
}

// Twelve pictures a tool and four a facing: State 2 with Direction 1 starts at 28, and
// AnimatePlayer adds the phase, 0 to 3.
void FacingFrame() {
    Player->Frame = Player->State * 12 + Player->Direction * 4;
}

void WalkSideways(bool left) {
    if (Brick(flb) && Brick(frb)) ActivateTrap();
    // Four empty corners mean that no ladder is touched there any more, so a climber who walks off
    // it is on foot again, which the fall test below requires.
    if (tl == BlockEmpty && bl == BlockEmpty && tr == BlockEmpty && br == BlockEmpty) Player->Action = OnFoot;
    bool free = left ? !Solid(tl) && !Solid(bl) && !Solid(ml) : !Solid(tr) && !Solid(br) && !Solid(mr);
    if (free) {
        Player->Direction = left ? FacingLeft : FacingRight;
        Player->FrameRate += 1;
        dx = left ? -12 : 12;
        Player->X += left ? -Player->XS : Player->XS;
        FacingFrame();
        // Direction turns to FacingLadder in a climb, so the last side is kept here for standing
        // up, throwing and digging.
        Player->LastDirection = Player->Direction;
    }
    // The probes date from before the step just made, so the fall starts in the frame after the
    // one in which the feet lost their hold.
    if (flb == BlockEmpty && frb == BlockEmpty && fall == BlockEmpty && flt == BlockEmpty &&
        frt == BlockEmpty && Player->Action == OnFoot && Player->X > 3 && Player->X < 767)
        Player->Action = Falling;
}

// Climbs while a ladder is under or beside the player, starts a fall when the corners, the left
// side and the feet are all over empty cells, and stands up when the block under the middle of the
// feet is solid.
void ClimbDown() {
    if (Brick(mdown2)) Player->Y = (Player->Y / 24) * 24;
    if (tl == BlockEmpty && bl == BlockEmpty && ml == BlockEmpty && br == BlockEmpty && tr == BlockEmpty &&
        flb == BlockEmpty && frb == BlockEmpty && fall == BlockEmpty) {
        Player->Direction = Player->LastDirection;
        FacingFrame();
        Player->Action = Falling;
    }
    if (!Solid(mdown2)) {
        if (LadderOrRight(mdown1) || LadderOrRight(mdown2) || Ladder(tl) || Ladder(bl) || Ladder(ml)) {
            // X is fitted to the ladder's column once, on the first step of the climb: X 130
            // becomes 120 when the left foot is over a ladder block, otherwise 144.
            if (Player->Action != Climbing)
                Player->X = LadderOrRight(bld) ? (Player->X / 24) * 24 : (Player->X / 24) * 24 + 24;
            Player->Action = Climbing;
            Player->Direction = FacingLadder;
            Player->FrameRate += 1;
            FacingFrame();
            Player->Y += Player->YS;
        }
    } else {
        Player->Direction = Player->LastDirection;
        FacingFrame();
        Player->Action = OnFoot;
    }
}

void StandOnRow() {
    Player->Direction = Player->LastDirection;
    FacingFrame();
    Player->Action = OnFoot;
    // The 3 added lets a player just short of a row settle on it: Y 117 becomes 120, while 116
    // goes back to 96.
    Player->Y = ((Player->Y + 3) / 24) * 24;
}

void ClimbUp() {
    if (!Brick(mup1)) {
        if (Ladder(mup1) || Ladder(mup2) || Ladder(tl) || Ladder(bl) || Ladder(ml)) {
            if (Player->Action != Climbing)
                Player->X = Ladder(bl) ? (Player->X / 24) * 24 : (Player->X / 24) * 24 + 24;
            Player->Action = Climbing;
            Player->Direction = FacingLadder;
            Player->FrameRate += 1;
            Player->Y -= Player->YS;
            FacingFrame();
        }
    } else {
        StandOnRow();
    }
    if (bl == BlockEmpty && tl == BlockEmpty && ml == BlockEmpty && br == BlockEmpty && tr == BlockEmpty)
        StandOnRow();
}

// What the fire branch did in this frame, for the recorder.
enum class FireResult { None, TakeOff, Throw, Dig, Nothing };

FireResult TakeOff(int code) {
    PlayEffect(jumpsound);
    Player->Action = Jumping;
    RectJump = 2;
    // AnimatePlayer leaves the phase alone during a jump but still adds it to Frame, so a leftover
    // walking phase would show the wrong picture.
    Player->framecounter = 0;
    // Live play gives the plain direction code, a replay the jump code that FrameCode made of it;
    // any other code leaves the jump straight up.
    bool left = DemoMode == 0 ? code == ActLeft : code == ActJumpLeft;
    bool right = DemoMode == 0 ? code == ActRight : code == ActJumpRight;
    if (left) {
        Player->Direction = FacingLeft;
        RectJump = 0;
    } else if (right) {
        Player->Direction = FacingRight;
        RectJump = 1;
    }
    Player->Frame = Player->Direction == FacingLeft ? Player->JumpFrame : Player->JumpFrame + 1;
    return FireResult::TakeOff;
}

// Turns the tool in hand into a flying weapon. Its place counts across rooms, so the room's offset
// is added to the player's X and Y. State is emptied at the end, because kind is derived from it.
void Throw() {
    Weapon = bbWeapons::New();
    Weapon->kind = Player->State - 1;
    Weapon->Direction = Player->LastDirection;
    Weapon->Frame = Weapon->kind == WeaponKind::ItemKnife ? 56 : 59;
    Weapon->State = WeaponState::Flying;
    Weapon->RoomX = RoomX;
    Weapon->roomy = roomy;
    Weapon->x = Player->X + RoomX * kRoomStrideX;
    Weapon->y = Player->Y + roomy * kRoomStrideY;
    Player->State = ToolNone;
    Player->Frame = Player->LastDirection * 4;
}

int Cell(int c, int r) {
    return RoomCell(RoomX, roomy, c, r);
}
bool Diggable(int c, int r) {
    return Cell(c, r) == BlockDig;
}

// Starts a dig with the digging tool in hand when the facing side can be
// dug; whether it started.
bool DigStart() {
    int tool = Player->State;
    bool sideways = tool == ToolDrill || tool == ToolHammer;
    bool deepTool = tool == ToolDrill || tool == ToolPick;
    bool left = Player->LastDirection == FacingLeft;
    int c = Player->X / 24, r = Player->Y / 24;
    bool second;
    if (sideways) {
        if (left) {
            if (tl != BlockDig || bl != BlockDig) return false;
            second = Diggable(c - 1, r) && Diggable(c - 1, r + 1);
        } else {
            if (tr != BlockDig || br != BlockDig) return false;
            second = Diggable(c + 3, r) && Diggable(c + 3, r + 1);
        }
    } else {
        if (left) {
            if (!Diggable(c, r + 2) || !Diggable(c - 1, r + 2)) return false;
            second = Diggable(c, r + 3) && Diggable(c - 1, r + 3);
        } else {
            if (!Diggable(c + 2, r + 2) || !Diggable(c + 3, r + 2)) return false;
            second = Diggable(c + 2, r + 3) && Diggable(c + 3, r + 3);
        }
    }
    // Eight pictures a tool, four a side: for the tool next after ToolDrill, facing right, 84 + 8
    // + 4 = 96.
    Player->Frame = 84 + (tool - ToolDrill) * 8 + (left ? 0 : 4);
    Player->Action = sideways ? DiggingSideways : DiggingDown;
    Player->State = tool + 4;
    // A drill or a pick takes two blocks if the second is diggable as well; otherwise the dig
    // stops after one.
    Deep = deepTool && second ? 2 : 1;
    DigingCounter = 0;
    DigingTimer = 0;
    DigFrame = 0;
    return true;
}

FireResult FireBranch(int code) {
    if (Player->Action == OnFoot && Player->State == ToolNone && !Brick(jlt) && !Brick(jrt))
        return TakeOff(code);
    // Digging tools work on foot alone, while a knife or a boome can also be thrown from a ladder
    // or in the air.
    if (Player->Action != OnFoot && Player->State >= ToolDrill) return FireResult::Nothing;
    ShowTip = 0;
    if (DemoMode != 0) tip = CopyImage(Replay);
    if (Player->State == ToolKnife || Player->State == ToolBoome) {
        Throw();
        return FireResult::Throw;
    }
    if (Player->State >= ToolDrill && Player->State <= ToolShovel)
        return DigStart() ? FireResult::Dig : FireResult::Nothing;
    return FireResult::Nothing;
}

// The code that, fed to this same step during a replay, makes the frame go
// as it went live: a fire code only in the frame of a fire press (its side
// for a take-off), otherwise the direction code when it is a direction.
int FrameCode(int code, FireResult fire, int toolBefore) {
    switch (fire) {
        case FireResult::TakeOff:
            if (code == ActLeft) return ActJumpLeft;
            if (code == ActRight) return ActJumpRight;
            return ActJump;
        case FireResult::Throw: return ActThrow;
        case FireResult::Dig:
            // The tool from before the press is asked, since DigStart has changed State to the
            // working code by now.
            return toolBefore == ToolDrill || toolBefore == ToolHammer ? ActDigSideways : ActDigDown;
        // A press without effect is still recorded as fire, because it kept the player from
        // walking in that frame, and a direction code would make the replay walk.
        case FireResult::Nothing: return ActJump;
        case FireResult::None: break;
    }
    return code >= ActLeft && code <= ActUp ? code : ActIdle;
}

}  // namespace

int UpdatePlayer() {
    // The room change comes before the probes, which read the cells of the room now current. A
    // jump is left to finish first, even beyond the edge.
    if ((Player->X < 0 || Player->X > 760 || Player->Y < 0 || Player->Y > 575) && Player->Action != Jumping)
        FindRoom();
    TakeProbes();

    int code = 0;
    if (DemoMode != 0) {
        code = CurrentReplayAction();
        Fire = 0;
    } else if (Control == PlayerControl::ControlKeyboard) {
        code = VKeyDown(leftarrow) * 1 + VKeyDown(rightarrow) * 2 + VKeyDown(downarrow) * 3 +
               VKeyDown(uparrow) * 4;
        Fire = VKeyHit(SpaceBar);
    } else {
        if (plat::JoyXDir() < 0) code = ActLeft;
        if (plat::JoyXDir() > 0) code = ActRight;
        // The later tests win, so a slanted stick counts as up or down.
        if (plat::JoyYDir() > 0) code = ActDown;
        if (plat::JoyYDir() < 0) code = ActUp;
        Fire = plat::JoyHit(1);
    }

    // A fire press suspends walking for the frame, so FireBranch acts at the place where the
    // probes were taken.
    if ((Player->Action == OnFoot || Player->Action == Climbing) && Fire == 0) {
        switch (code) {
            case ActLeft: WalkSideways(true); break;
            case ActRight: WalkSideways(false); break;
            case ActDown: ClimbDown(); break;
            case ActUp: ClimbUp(); break;
            default: break;
        }
    }

    FireResult fire = FireResult::None;
    int toolBefore = Player->State;
    if ((Fire != 0 && DemoMode == 0) || (DemoMode != 0 && code >= ActJump && code <= ActDigDown))
        fire = FireBranch(code);

    if (DemoMode == 0) {
        // The exit sequence's frames after the entry play alike whatever the
        // controls, so they close the recording as one run of their own.
        bool exiting = Player->Action == Exiting && ExitEnteredThisFrame == 0;
        ActionType = exiting ? ActExit : FrameCode(code, fire, toolBefore);
        RecordFrame(ActionType);
    }
    // The flag lasts for one frame: the entry itself is recorded by its controls, the frames after
    // it as ActExit.
    ExitEnteredThisFrame = 0;
    return 0;
}
