// The mummy and the hunter mummy: out of the coffin, halting, walking to and
// fro, falling from edges and climbing ladders toward the player.
#include "actors/actor_parts.h"

using namespace actors;
using namespace BlockCode;

namespace {

// BlockLadderRight is not accepted here, so a mummy lines up only on the other two ladder codes.
bool IsLadder(int code) {
    return code == BlockLadder || code == BlockTrapLadder;
}

// Whether this mummy climbs: a hunter always, a mummy on the hard difficulty.
bool MayClimb(const bbEnemies& e) {
    return e.kind == EnemyKind::HunterMummy ||
           (e.kind == EnemyKind::Mummy && Difficulity == Difficulty::DifficultyHard);
}

// Both positions must be world pixels on 768 strides. At equal x the answer is left.
int FacingPlayer(const bbEnemies& e, int playerWorldX) {
    return playerWorldX > e.x ? Facing::FacingRight : Facing::FacingLeft;
}

}  // namespace

// Works on the record that UpdateEnemies left in `Enemy`. The switch may change the state, and the
// walking code at the end tests the new one, so a step that turns from a wall into Halting no
// longer moves the mummy sideways.
int UpdateMummy() {
    bbEnemies& e = *Enemy;
    // Every test of the step uses the cells as they were at its start.
    const int leftTop = Probe(e.x - 3, e.y), leftLow = Probe(e.x - 3, e.y + 45);
    const int right45Top = Probe(e.x + 45, e.y), right45Low = Probe(e.x + 45, e.y + 45);
    const int right51Top = Probe(e.x + 51, e.y), right51Low = Probe(e.x + 51, e.y + 45);
    const int leftHead = Probe(e.x + 4, e.y);
    const int footLeft = Probe(e.x + 4, e.y + 48), footRight = Probe(e.x + 45, e.y + 48);
    // Both foot cells and both head cells must be empty, so a mummy whose head is still in a
    // ladder or wall cell is not counted as unsupported.
    const bool noSupport = footLeft == BlockEmpty && footRight == BlockEmpty && leftHead == BlockEmpty &&
                           right45Top == BlockEmpty;
    // The mummies look at the player on 768 and 576 strides.
    const int pxw = Player->X + RoomX * 768, pyw = Player->Y + roomy * 576;
    const bool here = EnemyInCurrentRoom(e);

    switch (e.State) {
        case EnemyState::Spawning:
            e.FrameRate += 1;
            // Counting from zero, the coffin passes steps 80 and 160 with the wall sound and step
            // 240 with the closing sound. The mummy shows from step 160 and halts at 240.
            if (e.FrameRate == 80) {
                if (here) PlayEffect(e.CoffineCounter < 2 ? sndCreateWall : sndCloseCoffine);
                e.FrameRate = 0;
                if (e.CoffineCounter == 2) {
                    e.State = EnemyState::Halting;
                    e.CoffineCounter = 0;
                } else {
                    e.CoffineCounter += 1;
                }
                e.Direction = FacingPlayer(e, pxw);
            }
            if (e.CoffineCounter >= 2) e.visible = 1;
            break;

        case EnemyState::Halting:
            e.FrameRate += 1;
            if (e.FrameRate == 20) {
                e.FrameRate = 0;
                e.HaltingCounter += 1;
                e.Frame = e.kind * 2 + 22;
                // Four rounds of 20 steps make a halt of about 80. HaltingCounter must go back to
                // 0 here because EnemyDying counts with the same field.
                if (e.HaltingCounter == 4) {
                    e.State = EnemyState::Moving;
                    e.HaltingCounter = 0;
                    // Only the hunter aims again after each halt. The plain mummy keeps the
                    // direction its last wall gave it, which makes it walk to and fro.
                    if (e.kind == EnemyKind::HunterMummy) e.Direction = FacingPlayer(e, pxw);
                    // The right-hand wall is looked for 51 px out here, 45 while walking.
                    if (e.Direction == Facing::FacingLeft) {
                        if (IsWall(leftTop) || IsWall(leftLow)) {
                            e.LifeSpan += 1;
                            e.Direction = Facing::FacingRight;
                        }
                    } else if (e.Direction == Facing::FacingRight) {
                        if (IsWall(right51Top) || IsWall(right51Low)) {
                            e.LifeSpan += 1;
                            e.Direction = Facing::FacingLeft;
                        }
                    }
                }
                e.framecounter = (e.framecounter + 1) % 2;
            }
            break;

        case EnemyState::Moving: {
            e.Frame = e.kind * 6 + e.Direction * 2;
            e.MovingCounter += 1;
            bool climbing = false;
            // MovingCounter is cleared by a climb but not by a halt, so after each climb 20
            // walking steps must pass before a ladder can be taken again.
            if (e.MovingCounter > 20 && MayClimb(e)) {
                const bool left = e.Direction == Facing::FacingLeft;
                if (pyw < e.y && IsLadder(leftTop)) {
                    e.State = EnemyState::Climbing;
                    // At x = 100 facing left, the probe at 97 finds a ladder in the column
                    // starting at 96, but this gives 72. The second probe below, at 72 + 45 = 117,
                    // meets the same column and moves x to 96.
                    e.x = left ? ((e.x - 24) / 24) * 24 : ((e.x + 4) / 24) * 24;
                    e.ys = e.kind == EnemyKind::Mummy ? -3 : -9;
                    climbing = true;
                }
                if (pyw > e.y && IsLadder(footLeft)) {
                    e.State = EnemyState::Climbing;
                    e.x = left ? (e.x / 24) * 24 : ((e.x + 24) / 24) * 24;
                    e.ys = e.kind == EnemyKind::Mummy ? 3 : 9;
                    climbing = true;
                }
            }
            if (climbing) {
                e.MovingCounter = 0;
                e.Frame = e.kind * 6 + 4;
                // The one cell read again: beside the ladder at the new x.
                if (IsLadder(Probe(e.x + 45, e.y))) e.x = ((e.x + 24) / 24) * 24;
                // The walking code at the end also runs while climbing, so a leftover xs would
                // carry the mummy off the ladder.
                e.xs = 0;
                if (Difficulity == Difficulty::DifficultyHard) e.LifeSpan = 0;
                break;
            }
            if (e.Direction == Facing::FacingLeft) {
                e.xs = -3;
                if (IsWall(leftLow) || IsWall(leftTop)) {
                    e.State = EnemyState::Halting;
                    e.LifeSpan += 1;
                    e.Direction = Facing::FacingRight;
                }
            } else if (e.Direction == Facing::FacingRight) {
                e.xs = 3;
                if (IsWall(right45Low) || IsWall(right45Top)) {
                    e.State = EnemyState::Halting;
                    e.LifeSpan += 1;
                    e.Direction = Facing::FacingLeft;
                }
            }
            // Tested after the walls, so falling wins over halting; the life count below wins over
            // both.
            if (noSupport) e.State = EnemyState::Falling;
            // LifeSpan grows by one for each wall met, here and at the end of a halt.
            if (e.LifeSpan >= 15) {
                e.LifeSpan = 0;
                e.State = EnemyState::Dying;
            }
            break;
        }

        case EnemyState::Climbing:
            e.y += e.ys;
            if (e.ys < 0) {
                // The feet have cleared the top of the ladder. With that top at 120, y = 69 probes
                // 117 and finds nothing; y is then already 66, and rounding to 48 + 24 = 72 sets
                // the feet back on 120.
                if (footLeft == BlockEmpty && footRight == BlockEmpty) {
                    e.State = EnemyState::Halting;
                    e.y = (e.y / 24) * 24 + 24;
                } else if (IsWall(leftHead) || IsWall(right45Top)) {
                    e.y = (e.y / 24) * 24 + 24;
                    // A wall overhead sends the mummy back down instead of stopping it.
                    e.ys = -e.ys;
                }
            } else if (e.ys > 0) {
                if (noSupport) {
                    e.State = EnemyState::Falling;
                } else if (IsWall(footLeft) || IsWall(footRight)) {
                    e.State = EnemyState::Halting;
                    // y has already moved past the floor line: from 96 to 99 for a mummy, or 105
                    // for a hunter. Rounding down restores 96.
                    e.y = (e.y / 24) * 24;
                }
            }
            break;

        case EnemyState::Falling:
            // One foot on any non-empty cell, a ladder included, ends the fall. Rounding then
            // removes the overshoot of the 6 px steps, for example 100 to 96.
            if (footLeft != BlockEmpty || footRight != BlockEmpty) {
                if (here) PlayEffect(HitFloor);
                e.State = EnemyState::Halting;
                e.y = (e.y / 24) * 24;
            } else {
                e.y += 6;
            }
            break;

        // A mummy worn out while walking arrives with HaltingCounter at 0, which EnemyDying needs
        // to play its sound and count its full 400 steps.
        case EnemyState::Dying: EnemyDying(); break;
        default: break;
    }

    // Walking and climbing: 3 px every second step, a new picture every ten.
    if (e.State == EnemyState::Moving || e.State == EnemyState::Climbing) {
        e.FrameRate += 1;
        // Five moves in ten steps, so 15 px for each change of picture.
        if (e.FrameRate % 2 == 0) e.x += e.xs;
        if (e.FrameRate == 10) {
            e.FrameRate = 0;
            e.framecounter = (e.framecounter + 1) % 2;
        }
    }
    return 0;
}
