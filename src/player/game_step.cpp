// The game step: the stage's tune, the traps, the items and gold the player
// touches, the exit door, then the weapons, the enemies and the player.
#include "player/game_step.h"

#include "actors/actors.h"
#include "commands/commands.h"
#include "platform/list.h"
#include "player/play_state.h"
#include "player/player.h"
#include "player/replay.h"
#include "records/bbtype.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "stage/stage.h"

using namespace PlayerAction;
using namespace CarriedTool;

namespace {

// Starts the tune again once its channel has run out. The other tests keep it silent where
// DyingStep and EnterExitDoor stopped it, and after TakeGold paused it for the open door.
void KeepMusicPlaying() {
    if (ChannelPlaying(song) == 0 && Player->Action != Exiting && Player->Action != Dying &&
        DoorOpened == 0) {
        song = HandleFromObject(PlayMusic("Music\\" + Sng));
        SetChannelVolume(song, MusicVol);
    }
}

int TipPicture(int tool) {
    switch (tool) {
        case ToolKnife:
        case ToolBoome: return Knife;
        case ToolDrill: return Drill;
        case ToolHammer: return Hammer;
        case ToolPick: return Pick;
        case ToolShovel: return Shovel;
        default: return tip;
    }
}

void TakeGold() {
    Player->Score += 500;
    Player->ExtraLife += 500;
    // More gold than the door counts keeps it open at frame 0.
    if (Exitdoor->Frame > 0) {
        // Frame counts the gold still to be found: with 2 left, the first piece gives 1 and the
        // second gives 0, which opens the door.
        Exitdoor->Frame -= 1;
        if (Exitdoor->Frame == 0) {
            Exitdoor->State = ExitDoorState::ExitOpen;
            DoorOpened = 1;
            PauseChannel(song);
            PlayEffect(sndAllGold);
            return;
        }
    }
    PlayEffect(sndGold);
}

void TouchItems() {
    for (plat::Walk w(Items_list); w.Next(item);) {
        if (item->RoomX != RoomX || item->roomy != roomy) continue;
        if (!PicturesCollide(PlayerSprite, Player->X, Player->Y, Player->Frame, ItemSprite, item->X * 24,
                             item->Y * 24, 0))
            continue;
        if (item->kind == ItemKind::ItemGold) {
            TakeGold();
            item->Remove();
            continue;
        }
        // Scored before the tool is taken, because taking it fills State. With a full hand the
        // item is neither scored nor removed.
        if (item->kind > ItemKind::ItemBoome && Player->State == ToolNone) {
            Player->Score += 100;
            Player->ExtraLife += 100;
        }
        if (Player->State == ToolNone) {
            // Eight pictures a tool: an item with Frame 16 gives State 3, and the player's
            // pictures then start at 36 plus the facing.
            Player->State = item->Frame / 8 + 1;
            Player->Frame = Player->State * 12 + Player->Direction * 4;
            PlayEffect(sndItem);
            item->Remove();
            ShowTip = 1;
            tip = CopyImage(TipPicture(Player->State));
        }
        if (Player->ExtraLife >= 5000) {
            Player->Lives += 1;
            Player->ExtraLife = 0;
        }
    }
}

void EnterExitDoor() {
    auto& d = *Exitdoor;
    int offX = Player->X - d.x * 24, offY = Player->Y - d.y * 24;
    if (Player->Action == Exiting || d.State != ExitDoorState::ExitOpen || d.RoomX != RoomX ||
        d.roomy != roomy)
        return;
    // X must lie within 2 pixels of the door's edge plus 24: for a door in column 10, at pixel
    // 240, that is from 262 to 266.
    if (offX < 22 || offX > 26 || offY < 45) return;
    if (!PicturesCollide(PlayerSprite, Player->X, Player->Y, Player->Frame, XDoor, d.x * 24, d.y * 24,
                         d.Frame))
        return;
    d.State = ExitDoorState::ExitClosed;
    d.FrameRate = 29;
    Player->Action = Exiting;
    StopChannel(Sfx);
    StopChannel(song);
    if (DemoMode == 0) {
        ActionType = ReplayAction::ActExit;
        ExitEnteredThisFrame = 1;
    }
}

}  // namespace

// Items come before the door, so the last gold can open it and let the player in within one step.
// UpdatePlayer comes last: in live play it records the frame, and it clears the entry flag that
// EnterExitDoor sets.
int UpdateGame() {
    KeepMusicPlaying();
    UpdateTraps();
    TouchItems();
    EnterExitDoor();
    UpdateWeapons();
    UpdateEnemies();
    UpdatePlayer();
    return 0;
}
