#include "render/render_game.h"

#include <algorithm>
#include <string>

#include "actors/actors.h"
#include "commands/commands.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/text.h"
#include "player/player.h"
#include "player/replay.h"
#include "records/bbtype.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "render/borders.h"
#include "render/map.h"
#include "render/panel.h"
#include "render/play_frame.h"
#include "render/room.h"
#include "render/text.h"
#include "stage/stage.h"

int Help = 0;

namespace {

// Platform key codes read during play.
constexpr int kEscape = 27;
constexpr int Digit(int d) {
    return '0' + d;
}

// Frames of the status bar's flash after the exit door opens.
constexpr int kDoorFlash = 150;
// The replay caption shows for the counts 41..79 of every 80.
constexpr int kCaptionPeriod = 80, kCaptionHidden = 40;
// The volume unmuting gives when none was kept.
constexpr float kUnmuteVolume = 0.8f;
// The last frame that leaves room for the player's three animation phases
// within the 130 pictures of the sheet.
constexpr int kLastPlayerBase = 129 - 3;

// Darkens the screen from its top-left corner, w x h, by the black drawn at
// `alpha`; drawing goes on in opaque white.
void ShadeTopLeft(int w, int h, float alpha) {
    plat::SetColor(0, 0, 0);
    plat::SetBlend(plat::kAlphaBlend);
    plat::SetAlpha(alpha);
    plat::DrawRect(0, 0, w, h);
    plat::SetAlpha(1.0f);
    plat::SetColor(255, 255, 255);
}

// Keeps the stage's tune going while the logic step does not run (the pause
// with the help card and the map screen).
void MusicKeepAlive() {
    if (Player->Action == PlayerAction::Exiting || Player->Action == PlayerAction::Dying || DoorOpened != 0)
        return;
    song = HandleFromObject(PlayMusic("Music\\" + Sng));
    SetChannelVolume(song, MusicVol);
}

// The room grid in small squares on the side away from the player.
void Minimap() {
    const int x0 = Player->X < 384 ? 696 : 25;
    for (int y = 0; y < kRoomGrid; ++y) {
        for (int x = 0; x < kRoomGrid; ++x) {
            if (Rooms.Get(x, y) == 1) {
                Color(0, 255, 0);
                Rect(x0 + 8 * x, 25 + 8 * y, 7, 7, 1);
            } else {
                Color(255, 255, 255);
                Rect(x0 + 8 * x, 25 + 8 * y, 7, 7, 0);
            }
        }
    }
    Color(255, 0, 0);
    Rect(x0 + 8 * RoomX, 25 + 8 * roomy, 7, 7, 1);
}

void RenderRoom() {
    RenderBack();
    RenderDecoration();
    RenderBlocks(RoomX * kRoomCols, roomy * kRoomRows, Worldtheme);
    RenderExitDoor();
    RenderItems();
    Rendertraps();
    RenderWeapons();
    RenderEnemiesG();
}

// The carried tool's walking and climbing pictures, kept inside the sheet.
int PlayerBaseFrame() {
    return std::min(Player->State * 12 + Player->Direction * 4, kLastPlayerBase);
}

// The pause (Help 0) or the help card (Help 1) over the still scene, until
// 1, 2 or Escape. Nothing moves: the logic step does not run meanwhile.
void PauseHelpLoop() {
    plat::FlushKeys();
    if (Help == 0) PauseChannel(song);
    for (;;) {
        const int pause = plat::KeyHit(Digit(2)), help = plat::KeyHit(Digit(1)),
                  escape = plat::KeyHit(kEscape);
        if (pause != 0 || help != 0 || escape != 0) break;
        PresentPlayFrame();
        RenderRoom();
        RenderPanel();
        if (ShowGrid != 0) Minimap();
        Player->Frame = Player->Direction == Facing::FacingLeft ? 0 : 5;
        DrawImage(PlayerSprite, Player->X, Player->Y, Player->Frame);
        if (Help == 1) {
            MusicKeepAlive();
            plat::SetBlend(plat::kAlphaBlend);
            plat::SetAlpha(0.7f);
            DrawImage(F1_Help, 300, 175, 0);
            plat::SetAlpha(1.0f);
            plat::SetColor(255, 255, 255);
        } else {
            ShadeTopLeft(800, 600, 0.7f);
            FlashingMsg(Lang[56], 100, 0, 290, 1, 0);
        }
    }
    Help = 0;
    pausecounter = 0;
    ResumeChannel(song);
    Player->Frame = PlayerBaseFrame();
}

// The map screen until 1 or 3; it opens on the current room.
void MapViewLoop() {
    plat::FlushKeys();
    roomxx = RoomX;
    roomyy = roomy;
    for (;;) {
        const int help = plat::KeyHit(Digit(1)), map = plat::KeyHit(Digit(3));
        if (help != 0 || map != 0) break;
        MusicKeepAlive();
        DrawMap();
    }
}

// The status bar flashes in the colour the room drawing left (the statues'
// red, or the backdrop's) on every second frame, then the tune comes back.
void DoorFlash() {
    if (DoorOpened == 0 || Tutorial != 0) return;
    FlashCounter += 1;
    if (FlashCounter % 2 == 0) Rect(0, 576, 768, 600, 1);
    if (FlashCounter >= kDoorFlash) {
        DoorOpened = 0;
        FlashCounter = 0;
        ResumeChannel(song);
    }
}

// The dark strip along the top with the blinking replay caption.
void ReplayOverlay() {
    ShadeTopLeft(800, 24, 0.5f);
    pausecounter = (pausecounter + 1) % kCaptionPeriod;
    if (pausecounter > kCaptionHidden && Tutorial == 0) DisplayText(plat::Upper(Lang[55]), 0, 3, 1, 0);
}

// Muting a volume, or restoring the kept one.
float ToggledVolume(float volume, float kept) {
    if (volume != 0) return 0;
    return kept > 0 ? kept : kUnmuteVolume;
}

// The hot keys of live play, in their fixed order.
void HotKeys() {
    if (plat::KeyHit(Digit(1)) != 0) Help = 1;
    if (plat::KeyHit(Digit(2)) != 0 || Help == 1) PauseHelpLoop();
    if (plat::KeyHit(Digit(3)) != 0) MapViewLoop();
    if (plat::KeyHit(Digit(4)) != 0 && Difficulity == Difficulty::DifficultyNormal)
        ShowGrid = ShowGrid == 0 ? 1 : 0;
    // Giving up takes a life, but not from a player already dying or
    // walking out of a finished stage.
    if (plat::KeyHit(Digit(5)) != 0 && Player->Action != PlayerAction::Dying &&
        Player->Action != PlayerAction::Exiting) {
        Player->Action = PlayerAction::Dying;
        Player->Lives -= 1;
    }
    if (plat::KeyHit(Digit(6)) != 0) {
        MusicVol = ToggledVolume(MusicVol, tmpMusicVol);
        SetChannelVolume(song, MusicVol);
    }
    if (plat::KeyHit(Digit(7)) != 0) {
        SfxVol = ToggledVolume(SfxVol, tmpSfxVol);
        SetChannelVolume(Sfx, SfxVol);
    }
    if (CantFly == 0) {
        if (plat::KeyHit(Digit(9)) != 0) {
            Player->State = (Player->State + 1) % 7;
            Player->Frame = Player->State * 12 + Player->Direction * 4;
        }
        if (plat::KeyHit(Digit(0)) != 0) {
            Player->State = CarriedTool::ToolNone;
            Player->Frame = Player->Direction * 4;
        }
    }
}

// Key 8 restarts the stage in the other mode: a replay becomes live play
// and live play the stage's replay.
void ReplayKey() {
    if (plat::KeyHit(Digit(8)) == 0 || Tutorial != 0) return;
    ShowTip = ShowTip == 0 ? 1 : 0;
    if (DemoMode != 0) tip = Replay;
    DemoMode = DemoMode == 0 ? 1 : 0;
    Difficulity = Difficulty::DifficultyNormal;
    // The stage start adds the 1 back; a stage loaded by name keeps 0.
    if (User == 0 || Game->Stage > 0) Game->Stage -= 1;
    Game->State = GameState::StageStart;
}

}  // namespace

void DrawRoomView(bool withPlayer) {
    if (!Player || !Game || !Exitdoor) return;
    RenderRoom();
    RenderPanel();
    if (withPlayer) DrawImage(PlayerSprite, Player->X, Player->Y, Player->Frame);
}

int RenderGame(int flag, int) {
    if (flag == 0) RenderOverBorders();
    // Nothing to play before start-up has made the records.
    if (!Player || !Game || !Exitdoor) {
        PresentPlayFrame();
        return 0;
    }
    RenderRoom();
    AnimatePlayer();
    RenderPanel();
    DoorFlash();
    if (DemoMode != 0) {
        ReplayOverlay();
        ReplayStep();
    } else {
        HotKeys();
    }
    ReplayKey();
    if (ShowGrid != 0) Minimap();
    if (plat::KeyHit(kEscape) != 0) {
        // The play state opens the quit dialog over this frame and presents it.
        QuitKeyPending = 1;
        return 0;
    }
    PresentPlayFrame();
    return 0;
}
