// What the movers' files share: the grid probe, the in-room tests, the effect
// sound, the picture tests with their frames bounded, and the few globals of
// the shell that the movers read.
#pragma once
#include <cstdint>
#include <cstdlib>

#include "actors/actors.h"
#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/gfx.h"
#include "records/bbtype.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "stage/mover_rooms.h"
#include "stage/stage.h"

namespace actors {

// Frames each sheet holds.
constexpr int kEnemyFrames = 30, kItemBaseFrames = 57;

// The cell under world pixel (px, py); 0 off the grid.
inline int Probe(int64_t px, int64_t py) {
    return CellAtWorld(px, py);
}
// Cell (c, r) of the room (rx, ry), guarded.
inline int Cell(int rx, int ry, int64_t c, int64_t r) {
    return RoomCell(rx, ry, c, r);
}
inline void SetCell(int rx, int ry, int64_t c, int64_t r, int v) {
    SetRoomCell(rx, ry, c, r, v);
}

inline bool IsWall(int code) {
    return code == BlockCode::BlockHard || code == BlockCode::BlockDig;
}

inline bool EnemyInCurrentRoom(const bbEnemies& e) {
    return e.RoomX == RoomX && e.roomy == roomy;
}
inline bool TrapInCurrentRoom(const bbTraps& t) {
    return t.RoomX == RoomX && t.roomy == roomy;
}

// An effect: a new channel, kept in Sfx, at the effects' volume.
inline void PlayEffect(int sound) {
    Sfx = PlaySound(sound);
    SetChannelVolume(Sfx, SfxVol);
}

// Pixel test of two frames placed as drawn; a frame the sheet does not hold
// (a value read from a level file) touches nothing.
inline int Collide(int image1, int x1, int y1, int frame1, int image2, int x2, int y2, int frame2) {
    auto a = FromHandle<plat::Image>(image1), b = FromHandle<plat::Image>(image2);
    if (!a || !b) return 0;
    if (frame1 < 0 || frame1 >= plat::ImageFrames(a) || frame2 < 0 || frame2 >= plat::ImageFrames(b))
        return 0;
    return plat::ImagesCollide(a, x1, y1, frame1, b, x2, y2, frame2);
}

// The dying sequence every enemy kind runs, with the respawn at its coffin.
void EnemyDying();

// One frame of the push stone and of a door held in `Trap`.
void PushStoneStep();
void DoorStep();

// The left and right push keys of the frame: the live keys, or in a replay
// the recorded action alone.
void PushKeys(bool& left, bool& right);

}  // namespace actors
