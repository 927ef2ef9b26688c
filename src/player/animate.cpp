// The player's automatic motion inside the frame of play: the jump and the
// fall, the dig, the door passages, the exit sequence and dying, then the
// walking phase and the player's picture.
#include <cstdint>
#include <cstdlib>

#include "actors/actors.h"
#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/input.h"
#include "platform/list.h"
#include "player/play_state.h"
#include "player/player.h"
#include "player/replay.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "stage/stage.h"

using namespace BlockCode;
using namespace PlayerAction;
using namespace CarriedTool;
using namespace Facing;

namespace {

bool Solid(int c) {
    return c == BlockHard || c == BlockDig || c == BlockStone;
}

// Plays one table step on every second call and ends after 18 of them, or earlier on a ledge. The
// block codes it tests were taken by UpdatePlayer, so moving X or Y here does not change them.
void JumpStep() {
    auto& p = *Player;
    p.FrameRate += 1;
    if (p.FrameRate >= 2) {
        int j = jcounter;
        if (RectJump == 0 && !Solid(bl) && !Solid(ml))
            p.X -= PlayerJumpX.Get(j);
        else if (RectJump == 1 && !Solid(br) && !Solid(mr))
            p.X += PlayerJumpX.Get(j);
        // Steps 0 to 9 move Y whatever is underfoot, or the floor of the take-off would hold the
        // player down; from step 10 on a solid block under the feet holds Y.
        if (j < 10 || (!Solid(flb) && !Solid(frb) && !Solid(fall))) p.Y += PlayerJump.Get(j);
        p.FrameRate = 0;
        jcounter += 1;
    }
    if (jcounter > 5) {
        // A ledge on the left: the block beside the feet is solid, those at mid-height and above
        // the head are not. Setting jcounter to 30 ends the jump in this same call, and as 30 is
        // not below 30 the landing sound is skipped.
        if (RectJump == 0 && !Solid(jltb) && Solid(bl) && !Solid(ml)) {
            jcounter = 30;
            p.X -= 9;
            p.Y = (p.Y / 24) * 24;
            RectJump = 2;
        }
        if (RectJump == 1 && !Solid(jrtb) && Solid(br) && !Solid(mr)) {
            jcounter = 30;
            p.X += 9;
            p.Y = (p.Y / 24) * 24;
            RectJump = 2;
        }
    }
    // The jump hands over to Falling even on firm ground; FallingStep then finds the floor and
    // puts the player on foot. Y is rounded down to a row, for example 130 to 120.
    if (jcounter >= 18) {
        p.Action = Falling;
        if (p.Direction == FacingLeft) p.Frame = 0;
        if (p.Direction == FacingRight) p.Frame = 4;
        if (jcounter < 30 && (flb != BlockEmpty || frb != BlockEmpty || fall != BlockEmpty)) {
            PlayEffect(HitFloor);
            RectJump = 2;
        }
        p.Y = (p.Y / 24) * 24;
        jcounter = 0;
        int run = CurrentReplayAction();
        if (DemoMode != 0 && (run == ReplayAction::ActJumpLeft || run == ReplayAction::ActJumpRight) &&
            CurrentReplayLength() == 37)
            ActionNo += 1;
    }
}

void FallingStep() {
    auto& p = *Player;
    p.FallCounter += 1;
    if (p.FallCounter == 20) PlayEffect(sndFall);
    // Any block other than empty ends the fall, a ladder too, not just those that Solid accepts.
    if (flb == BlockEmpty && frb == BlockEmpty && fall == BlockEmpty) {
        p.Y += 12;
    } else {
        PlayEffect(HitFloor);
        p.Action = OnFoot;
        jcounter = 0;
        p.Y = (p.Y / 24) * 24;
        p.FallCounter = 0;
        RectJump = 2;
    }
}

// A block takes three phases of 15 calls, 45 in all; with Deep 2 the phases 3 to 5 take the second
// block, so the dig lasts 90 calls. The cells are emptied from the first call on, not at the end.
void Digging() {
    auto& p = *Player;
    bool sideways = p.Action == DiggingSideways;
    bool left = p.LastDirection == FacingLeft;
    int c = p.X / 24, r = p.Y / 24;
    bool theme = Worldtheme >= 0 && Worldtheme <= 5;
    if (DigingCounter < 3 || Deep == 2) {
        if (sideways) {
            int col = left ? c : c + 2;
            SetRoomCell(RoomX, roomy, col, r, BlockEmpty);
            SetRoomCell(RoomX, roomy, col, r + 1, BlockEmpty);
            // Six pictures a theme, three for each side: theme 2, digging right, DigFrame 1 gives
            // 12 + 3 + 1 = 16.
            if (theme) DrawImage(HDigBlock, 24 * col, 24 * r, 6 * Worldtheme + (left ? 0 : 3) + DigFrame);
        } else {
            int q = DigingCounter < 3 ? r + 2 : r + 3;
            int col = left ? c - 1 : c + 2;
            SetRoomCell(RoomX, roomy, col, q, BlockEmpty);
            SetRoomCell(RoomX, roomy, col + 1, q, BlockEmpty);
            if (theme) DrawImage(VDigBlock, 24 * col, 24 * q, 3 * Worldtheme + DigFrame);
        }
    }
    if (DigingTimer == 0 && (DigingCounter == 0 || DigingCounter == 3)) {
        if (sideways) {
            if (p.State == ToolDrillActive) PlayEffect(sndDrill);
            if (p.State == ToolHammerActive) PlayEffect(sndHammer);
        } else {
            if (p.State == ToolPickActive) PlayEffect(sndPick);
            if (p.State == ToolShovelActive) PlayEffect(sndScoop);
        }
    }
    DigingTimer += 1;
    if (DigingTimer >= 15) {
        DigingTimer = 0;
        DigingCounter += 1;
        DigFrame = (DigFrame + 1) % 3;
        // The columns above are reckoned from X, so a step of one cell brings the second block
        // under the same formulas. With Deep 1 the step is made too, into the opened cells.
        if (DigingCounter == 3 && sideways) p.X += p.Direction == FacingLeft ? -24 : 24;
    }
    if (DigingCounter >= 6 || (DigingCounter >= 3 && Deep != 2)) {
        p.State = ToolNone;
        p.Action = OnFoot;
        DigingCounter = 0;
        DigFrame = 0;
        p.Frame = p.Direction * 4;
    }
    // Two a call, so that AnimatePlayer's limit of 8 changes the picture every fourth call.
    p.FrameRate += 2;
}

// Fills rows TY .. TY + height - 2 of a door's column with bricks.
void FillDoorColumn(const bbTraps& t, int column) {
    for (int row = t.Y; row <= t.Y + t.height - 2; ++row)
        SetRoomCell(t.RoomX, t.roomy, column, row, BlockHard);
}

// Moves the player through a door in steps of 3 while the door turns through three pictures of 10
// calls each. After these 30 calls the passage ends whatever the gap, so a door carries the player
// 90 pixels at most.
void DoorPassage() {
    auto& p = *Player;
    int action = p.Action;
    bool leftward = action == PassRevolvingLeft || action == PassSwingLeft;
    for (plat::Walk w(Traps_list); w.Next(Trap);) {
        auto& t = *Trap;
        if (t.State != TrapState::TrapPassage) continue;
        t.FrameRate += 1;
        int64_t px = p.X, door = int64_t(t.X) * 24, gap = 0;
        // The gap is zero where the player comes to rest: a door in column 10 starts at pixel 240,
        // so revolving ends at X 192 on the left or 288 on the right, swinging at 216 or 264.
        switch (action) {
            case PassRevolvingLeft: gap = px + 48 - door; break;
            case PassRevolvingRight: gap = px - (door + 48); break;
            case PassSwingLeft: gap = px + 24 - door; break;
            default: gap = px - (door + 24); break;
        }
        if (std::llabs(gap) > 1) {
            p.X += leftward ? -3 : 3;
            if (t.FrameRate % 5 == 0) p.FrameRate += 1;
        }
        if (t.FrameRate >= 10) {
            t.FrameRate = 0;
            t.Frame += leftward ? 1 : -1;
            t.framecounter += 1;
        }
        if (t.framecounter == 3) {
            if (action == PassRevolvingLeft) FillDoorColumn(t, t.X);
            if (action == PassRevolvingRight) FillDoorColumn(t, t.X + 1);
            // A swing door gets back the three pictures it turned, while a revolving one keeps its
            // new picture and has one column bricked up.
            if (action == PassSwingLeft) t.Frame -= 3;
            if (action == PassSwingRight) t.Frame += 3;
            t.State = TrapState::TrapIdle;
            t.NumOfPass = 0;
            t.framecounter = 0;
            p.Action = OnFoot;
            if (action == PassSwingLeft || action == PassSwingRight) PlayEffect(sndCloseCoffine);
        }
    }
}

void WritePlayedFile() {
    int f = WriteFile("Played.Bin");
    if (f == 0) return;
    for (int n = 1; n <= 70; ++n) WriteByte(f, Played.Get(n));
    CloseFile(f);
}

void ExitSequence() {
    auto& d = *Exitdoor;
    // EnterExitDoor leaves ExitClosed and a FrameRate of 29 behind, so the first call restarts the
    // count and sets picture 17 at once. The others follow every 15 calls up to 30, which makes
    // the 196th call the last.
    if (d.State == ExitDoorState::ExitClosed) d.framecounter = 0;
    d.State = ExitDoorState::ExitEntered;
    DoorOpened = 0;
    d.FrameRate += 1;
    if (d.framecounter <= 1) {
        for (plat::Walk w(Enemies_list); w.Next(Enemy);) {
            auto& e = *Enemy;
            // Only a stopped rock holds the cells under it as stone; a moving
            // one gives nothing back.
            if (e.kind == EnemyKind::RockRoll && e.State == EnemyState::Stopped) {
                int64_t c = e.x / 24, r = e.y / 24;
                SetStageCell(c, r, e.Block1);
                SetStageCell(c + 1, r, e.Block2);
                SetStageCell(c, r + 1, e.Block3);
                SetStageCell(c + 1, r + 1, e.Block4);
            }
            Enemy->Remove();
        }
    }
    if (d.FrameRate >= 15) {
        d.FrameRate = 0;
        d.Frame = d.framecounter + 17;
        d.framecounter += 1;
    }
    if (d.framecounter == 1 && d.FrameRate == 1) PlayEffect(sndExiting);
    if (d.framecounter >= 14) {
        d.framecounter = 0;
        d.FrameRate = 0;
        for (plat::Walk w(Weapons_list); w.Next(Weapon);) Weapon->Remove();
        // Must come before DemoMode is cleared below, or a replay that reached the exit would pass
        // as live play and could be saved.
        if (DemoMode == 0 && User == 1) SaveReplay();
        Game->State = GameState::StageStart;
        DemoMode = 0;
        if (Tutorial != 0 && TutNo >= 11) Game->State = GameState::TitleMenu;
        if (Game->Stage >= 1 && Game->Stage <= 70) Played[Game->Stage] = Game->Stage;
        WritePlayedFile();
        plat::FlushKeys();
    }
}

void DyingStep() {
    auto& p = *Player;
    p.Frame = 126;
    if (p.DyingCounter == 0) {
        PlayEffect(sndKilled);
        StopChannel(song);
    }
    // The remainder keeps FrameRate below 8, so AnimatePlayer's own phase change stays out of the
    // way and the picture advances once every 8 calls.
    p.FrameRate = (p.FrameRate + 1) % 8;
    if (p.FrameRate == 0) p.framecounter = (p.framecounter + 1) % 4;
    p.DyingCounter += 1;
    if (p.DyingCounter >= 100) {
        p.Frame = 123;
        p.framecounter = 0;
    }
    if (p.DyingCounter > 150) {
        p.DyingCounter = 0;
        Game->Stage -= 1;
        Game->State = GameState::StageStart;
        p.Frame = 123;
        if (p.Lives <= 0 && Difficulity == Difficulty::DifficultyHard) {
            Game->State = GameState::GameOver;
            User = 0;
        } else {
            p.Lives = 1;
        }
    }
}

bool Moving() {
    if (VKeyDown(leftarrow) || VKeyDown(rightarrow) || VKeyDown(uparrow) || VKeyDown(downarrow)) return true;
    if (Control == PlayerControl::ControlJoystick && (plat::JoyXDir() != 0 || plat::JoyYDir() != 0))
        return true;
    // A player hanging still on a ladder counts as moving too, but the picture rests, because
    // FrameRate does not rise without a step.
    if (Player->Action != OnFoot) return true;
    return DemoMode != 0 && CurrentReplayAction() > 0;
}

}  // namespace

// The action's step runs first because it may change Action, Frame and X; the phase and the
// drawing then use the new values. A jump skips the phase, as JumpStep needs FrameRate for its own
// two-call rhythm.
int AnimatePlayer() {
    switch (Player->Action) {
        case PlayerAction::Jumping: JumpStep(); break;
        case Falling: FallingStep(); break;
        case DiggingSideways:
        case DiggingDown: Digging(); break;
        case PassRevolvingLeft:
        case PassRevolvingRight:
        case PassSwingLeft:
        case PassSwingRight: DoorPassage(); break;
        case Exiting: ExitSequence(); break;
        case Dying: DyingStep(); break;
        default: break;
    }
    auto& p = *Player;
    if (p.Action != PlayerAction::Jumping) {
        if (Moving()) {
            if (p.FrameRate >= 8) {
                p.framecounter = (p.framecounter + 1) % 4;
                p.FrameRate = 0;
            }
        } else {
            p.framecounter = p.Direction == FacingRight ? 1 : 0;
        }
    }
    if (p.Action != Exiting) DrawImage(PlayerSprite, p.X, p.Y, p.Frame + p.framecounter);
    return 0;
}
