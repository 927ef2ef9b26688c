// The enemy loop: the room edge, the step of each kind, the deadly contact
// with the player; the shared dying sequence; and the enemies' drawing.
#include "actors/actor_parts.h"

using namespace actors;

namespace {

// An enemy at its room's edge (767 and 575 strides) crosses into the next
// room. A pony that is not climbing waits until it is further out sideways
// and never leaves upward.
void EnemyRoomEdge() {
    bbEnemies& e = *Enemy;
    const int lx = e.x - e.RoomX * 767, ly = e.y - e.roomy * 575;
    if (!(lx < 3 || lx > 762 || ly < 3 || ly > 575)) return;
    if (e.kind != EnemyKind::Pony || lx < 1 || lx > 765 || ly > 575 || e.State == EnemyState::Climbing)
        FindEnemyRoom();
}

// The enemy kills a player close to it in the room on screen; one life a
// step at most, since a dying player is not killed again.
void EnemyContact() {
    bbEnemies& e = *Enemy;
    const int px = Player->X + RoomX * 767, py = Player->Y + roomy * 575;
    if (!ImagesOverlap(Enemiesprite, e.x, e.y, PlayerSprite, px, py)) return;
    if (!EnemyInCurrentRoom(e)) return;
    if (Player->Action == PlayerAction::Dying) return;
    if (e.State == EnemyState::Dying || e.State == EnemyState::Stopped) return;
    if (std::abs(px - e.x) > 24 || std::abs(py - e.y) > 24) return;
    Player->Action = PlayerAction::Dying;
    Player->Lives -= 1;
}

bool DrawableEnemyFrame(int frame) {
    return frame >= 0 && frame < kEnemyFrames;
}

}  // namespace

namespace actors {

void EnemyDying() {
    bbEnemies& e = *Enemy;
    if (e.HaltingCounter == 0) PlayEffect(sndKillEnemy);
    e.HaltingCounter += 1;
    if (e.HaltingCounter <= 9 && EnemyInCurrentRoom(e)) {
        e.Frame = 20;
    } else {
        e.visible = 0;
    }
    if (e.HaltingCounter == 400) {
        e.HaltingCounter = 0;
        e.State = EnemyState::Spawning;
        e.RoomX = e.OriginRoomX;
        e.roomy = e.OriginRoomY;
        e.x = e.CoffineX + e.RoomX * 768;
        e.y = e.CoffineY + 24 + e.roomy * 576;
        e.Frame = e.kind * 2 + 22;
        if (e.kind == EnemyKind::RockRoll) e.CoffineCounter = 0;
        if (e.kind == EnemyKind::Pony) {
            e.CoffineCounter = 0;
            e.JumpCounter = 0;
        }
    }
}

}  // namespace actors

int UpdateEnemies() {
    if (!Player) return 0;
    for (plat::Walk w(Enemies_list); w.Next(Enemy);) {
        EnemyRoomEdge();
        switch (Enemy->kind) {
            case EnemyKind::Mummy:
            case EnemyKind::HunterMummy: UpdateMummy(); break;
            case EnemyKind::RockRoll: UpdateRockRoll(); break;
            case EnemyKind::Pony: UpdatePony(); break;
            default: break;  // an unknown kind stands where the stage put it
        }
        EnemyContact();
    }
    return 0;
}

int RenderEnemiesG() {
    for (plat::Walk w(Enemies_list); w.Next(Enemy);) {
        const bbEnemies& e = *Enemy;
        if (!EnemyInCurrentRoom(e) || e.visible != 1) continue;
        const int frame = e.Frame + e.framecounter;
        if (!DrawableEnemyFrame(e.Frame) || !DrawableEnemyFrame(frame)) continue;
        DrawImage(Enemiesprite, e.x - e.RoomX * 768, e.y - e.roomy * 576, frame);
    }
    return 0;
}

int RenderEnemies() {
    for (plat::Walk w(Enemies_list); w.Next(Enemy);) {
        const bbEnemies& e = *Enemy;
        if (RoomX != e.OriginRoomX || roomy != e.OriginRoomY) continue;
        if (!DrawableEnemyFrame(e.Frame)) continue;
        DrawImage(Enemiesprite, e.x * 24, e.y * 24, e.Frame);
    }
    return 0;
}
