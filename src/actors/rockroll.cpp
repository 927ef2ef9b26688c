// The rolling rock: appears, halts, rolls toward the player, stands as a
// 2 x 2 block of stone when a wall stops it, falls, bounces after a long
// fall, and crumbles after meeting too many walls.
#include "actors/actor_parts.h"

using namespace actors;
using namespace BlockCode;

namespace {

bool IsRockWall(int code) {
    return code == BlockHard || code == BlockDig || code == BlockStone;
}

// The four cells of the rock's block, in the order Block1..Block4 keep them.
void BlockCells(const bbEnemies& e, int64_t col[4], int64_t row[4]) {
    const int64_t c = e.x / 24, r = e.y / 24;
    const int64_t cs[4] = {c, c + 1, c, c + 1}, rs[4] = {r, r, r + 1, r + 1};
    for (int i = 0; i < 4; ++i) {
        col[i] = cs[i];
        row[i] = rs[i];
    }
}

void SaveBlock(bbEnemies& e) {
    int64_t col[4], row[4];
    BlockCells(e, col, row);
    int* saved[4] = {&e.Block1, &e.Block2, &e.Block3, &e.Block4};
    for (int i = 0; i < 4; ++i) *saved[i] = StageCell(col[i], row[i]);
    for (int i = 0; i < 4; ++i) SetStageCell(col[i], row[i], BlockStone);
}

void RestoreBlock(const bbEnemies& e) {
    int64_t col[4], row[4];
    BlockCells(e, col, row);
    const int saved[4] = {e.Block1, e.Block2, e.Block3, e.Block4};
    for (int i = 0; i < 4; ++i) SetStageCell(col[i], row[i], saved[i]);
}

}  // namespace

int UpdateRockRoll() {
    bbEnemies& e = *Enemy;
    const int leftTop = Probe(e.x - 3, e.y), leftLow = Probe(e.x - 3, e.y + 47);
    const int rightTop = Probe(e.x + 48, e.y), rightLow = Probe(e.x + 48, e.y + 47);
    const int footLeft = Probe(e.x + 3, e.y + 48), footRight = Probe(e.x + 42, e.y + 48);
    const bool wallLeft = IsRockWall(leftTop) || IsRockWall(leftLow);
    const bool wallRight = IsRockWall(rightTop) || IsRockWall(rightLow);
    // Not opposites: a ladder lets the rock fall through, and an empty left
    // half over a ladder's left column neither starts nor ends a fall.
    const bool noFloor = (footLeft == BlockEmpty || footLeft == BlockLadder || footLeft == BlockTrapLadder) &&
                         (footRight == BlockEmpty || footRight == BlockLadderRight);
    const bool lands = footLeft == BlockHard || footLeft == BlockDig || footLeft == BlockStone ||
                       footLeft == BlockLadderRight || IsRockWall(footRight);
    const bool walledIn = IsWall(leftTop) && IsWall(rightTop);
    const bool here = EnemyInCurrentRoom(e);

    switch (e.State) {
        case EnemyState::Spawning:
            if (e.CoffineCounter == 0 && e.FrameRate == 0 && here) PlayEffect(sndCreatePony);
            e.visible = 1;
            e.FrameRate += 1;
            if (e.FrameRate == 20) {
                e.framecounter = (e.framecounter + 1) % 2;
                e.FrameRate = 0;
                e.CoffineCounter += 1;
            }
            if (here) e.Frame = 28;
            if (e.CoffineCounter >= 7) {
                e.State = EnemyState::Halting;
                if (noFloor) {
                    e.State = EnemyState::Falling;
                    e.Frame = 12;
                }
            }
            break;

        case EnemyState::Halting:
            // A player in the air close by is crushed (767 and 575 here), without
            // losing a life.
            if (bld == BlockEmpty && brd == BlockEmpty && std::abs(Player->X + RoomX * 767 - e.x) <= 24 &&
                std::abs(Player->Y + roomy * 575 - e.y) <= 24)
                Player->Action = PlayerAction::Dying;
            e.FrameRate += 1;
            if (e.FrameRate == 30) {
                e.FrameRate = 0;
                e.HaltingCounter += 1;
                e.Frame = 26;
                if (e.HaltingCounter == 4) {
                    e.State = EnemyState::Moving;
                    e.HaltingCounter = 0;
                    // Toward the player (768 here), walls first: a wall on the left
                    // wins over one on the right; each wall met counts.
                    const int px = Player->X + RoomX * 768;
                    if (px > e.x) e.Direction = Facing::FacingRight;
                    if (wallRight) {
                        e.Direction = Facing::FacingLeft;
                        e.LifeSpan += 1;
                    }
                    if (px <= e.x) e.Direction = Facing::FacingLeft;
                    if (wallLeft) {
                        e.Direction = Facing::FacingRight;
                        e.LifeSpan += 1;
                    }
                    if (walledIn) e.LifeSpan = 10;
                    if (e.LifeSpan >= 10) {
                        e.LifeSpan = 0;
                        e.State = EnemyState::Dying;
                        e.HaltingCounter = 0;
                    }
                }
                e.framecounter = (e.framecounter + 1) % 2;
            }
            break;

        case EnemyState::Moving: {
            e.Frame = 12;
            bool stop = false;
            if (e.Direction == Facing::FacingLeft) {
                e.xs = -6;
                stop = wallLeft;
            } else if (e.Direction == Facing::FacingRight) {
                e.xs = 6;
                stop = wallRight;
            }
            if (stop) {
                PlayEffect(sndRollStop);  // heard in every room
                e.State = EnemyState::Stopped;
                e.x = (e.x / 24) * 24;
                e.Block1 = e.Block2 = e.Block3 = e.Block4 = 0;
            }
            if (noFloor) e.State = EnemyState::Falling;
            break;
        }

        case EnemyState::Stopped:
            if (e.HaltingCounter == 0) SaveBlock(e);
            e.HaltingCounter += 1;
            if (noFloor) e.HaltingCounter = 500;
            if (e.HaltingCounter >= 400) {
                RestoreBlock(e);
                e.State = EnemyState::Halting;
                if (e.HaltingCounter == 500) e.State = EnemyState::Falling;
                e.HaltingCounter = 0;
            }
            break;

        case EnemyState::Falling:
            if (lands) {
                if (here) PlayEffect(sndCloseCoffine);
                e.State = EnemyState::Stopped;
                e.y = (e.y / 24) * 24;
                e.HaltingCounter = 0;
                // Short falls add up until one bounce uses them.
                if (e.FallCounter >= 4) {
                    e.State = EnemyState::Bouncing;
                    e.FallCounter = 0;
                }
            } else {
                e.y += 8;
                e.FallCounter += 1;
            }
            break;

        case EnemyState::Bouncing:
            e.FrameRate += 1;
            if (e.FrameRate >= 2) {
                e.FrameRate = 0;
                e.y += Bounce.Get(e.JumpCounter);
                e.JumpCounter += 1;
            }
            if (e.JumpCounter >= 18) {
                e.State = EnemyState::Stopped;
                e.y = (e.y / 24) * 24;
                e.HaltingCounter = 0;
                e.JumpCounter = 0;
            }
            break;

        case EnemyState::Dying: EnemyDying(); break;
        default: break;
    }

    // Rolling: 6 px every second frame, a new picture every twelve.
    if (e.State == EnemyState::Moving) {
        e.FrameRate += 1;
        if (e.FrameRate % 2 == 0) e.x += e.xs;
        if (e.FrameRate == 12) {
            e.FrameRate = 0;
            e.framecounter = (e.framecounter + 1) % 2;
        }
    }
    return 0;
}
