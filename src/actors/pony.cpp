// The pony: appears, hops toward the player along the jump tables, steps up
// onto ledges late in a hop, turns at walls, drifts while it falls and climbs
// a ladder toward the player after a landing.
#include "actors/actor_parts.h"

using namespace actors;
using namespace BlockCode;

namespace {

// Block codes around the 48 px pony, read once at the start of a step. HopStep goes on using them
// after it has moved x and y, so they describe the old position.
struct PonyProbes {
    int leftTop = 0, leftLow = 0, rightTop = 0, rightLow = 0;
    int cornerTopLeft = 0, cornerTopRight = 0, cornerLowLeft = 0, cornerLowRight = 0;
    int footLeft = 0, footRight = 0, footMid = 0;
    int ladderUp = 0, ladderDown = 0;
};

// Above the stage's top (y at 0 or less) every probe reads 0.
PonyProbes ReadProbes(const bbEnemies& e) {
    PonyProbes p;
    if (e.y <= 0) return p;
    const int x = e.x, y = e.y;
    // The side probes look just outside the picture, the corner probes just inside it. Keeping
    // them apart lets a hop tell a wall ahead from one already reached.
    p.leftTop = Probe(x - 3, y);
    p.leftLow = Probe(x - 3, y + 47);
    p.rightTop = Probe(x + 48, y);
    p.rightLow = Probe(x + 48, y + 47);
    p.cornerTopLeft = Probe(x, y);
    p.cornerTopRight = Probe(x + 47, y);
    p.cornerLowLeft = Probe(x, y + 47);
    p.cornerLowRight = Probe(x + 47, y + 47);
    p.footLeft = Probe(x + 12, y + 48);
    p.footRight = Probe(x + 42, y + 48);
    p.footMid = Probe(x + 24, y + 48);
    p.ladderUp = Probe(x, y + 3);
    // Four pixels below the feet, so the cell under the pony is read even before a landing rounds
    // y.
    p.ladderDown = Probe(x + 3, y + 52);
    return p;
}

// A landing beside a ladder toward the player starts a climb; false when the
// probe holds no ladder code.
bool StartClimb(bbEnemies& e, int probe, int ys) {
    if (probe == BlockLadder || probe == BlockTrapLadder) {
        // With x = 130 a left ladder column puts the pony at 120. If the probe met the right
        // column, the ladder starts one block earlier and x becomes 96.
        e.x = (e.x / 24) * 24;
    } else if (probe == BlockLadderRight) {
        e.x = (e.x / 24) * 24 - 24;
    } else {
        return false;
    }
    e.State = EnemyState::Climbing;
    e.Frame = 18;
    e.ys = ys;
    return true;
}

// Advances the hop by one table entry, with JumpCounter as the index 0 to 17. UpdatePony calls it
// every third step, so a whole hop takes about 54 steps. Any LifeSpan it adds is checked by the
// caller straight afterwards.
void HopStep(bbEnemies& e, const PonyProbes& p) {
    e.FrameRate = 0;
    const int j = e.JumpCounter;
    // The left side first, so a pony that has just turned right is tested on
    // the right at once (boxed in, it turns twice).
    if (e.Direction == Facing::FacingLeft && !IsWall(p.cornerLowLeft)) {
        e.x -= PlayerJumpX.Get(j);
        e.Frame = 15;
    } else if (e.Direction == Facing::FacingLeft && IsWall(p.cornerLowLeft) && IsWall(p.leftTop) && j == 0) {
        // Turning needs a wall both low and high at the very start of a hop. A wall that is only
        // low does not turn the pony, which may still get over it by the ledge step; later in the
        // hop a wall merely stops the sideways motion.
        e.Direction = Facing::FacingRight;
        e.LifeSpan += 1;
        e.x += 3;
    }
    if (e.Direction == Facing::FacingRight && !IsWall(p.cornerLowRight)) {
        e.x += PlayerJumpX.Get(j);
        e.Frame = 16;
    } else if (e.Direction == Facing::FacingRight && IsWall(p.cornerLowRight) && IsWall(p.rightTop) &&
               j == 0) {
        e.Direction = Facing::FacingLeft;
        e.LifeSpan += 1;
        e.x -= 3;
    }
    if (j < 10) {
        // The first ten entries apply without a foot test, so the floor the pony stands on cannot
        // hold it back.
        e.y += PlayerJump.Get(j);
    } else {
        // Coming down: a wall under the feet holds the pony at its height.
        if (!IsWall(p.footLeft) && !IsWall(p.footRight) && !IsWall(p.footMid)) e.y += PlayerJump.Get(j);
        // The ledge step, on 576-pixel room rows.
        if (e.y - e.roomy * 576 > 1) {
            // The way is free at head height but blocked at the feet: move 4 px in and lift y to
            // its block line, for example 110 to 96.
            if (e.Direction == Facing::FacingLeft) {
                if (!IsWall(p.leftTop) && IsWall(p.leftLow)) {
                    e.x -= 4;
                    e.y = (e.y / 24) * 24;
                }
            } else if (e.Direction == Facing::FacingRight) {
                if (!IsWall(p.rightTop) && IsWall(p.rightLow)) {
                    e.x += 4;
                    e.y = (e.y / 24) * 24;
                }
            }
        }
    }
    e.JumpCounter += 1;
    if (e.JumpCounter >= 14) e.Frame = e.Direction == Facing::FacingLeft ? 14 : 17;
    if (e.JumpCounter >= 18) {
        e.y = (e.y / 24) * 24;
        e.JumpCounter = 0;
        // A non-empty cell at a top corner also leads to Falling, even above solid floor. Falling
        // is the one state that calls StartClimb, so this is how a pony in front of a ladder gets
        // to climb.
        if ((p.footLeft == BlockEmpty && p.footRight == BlockEmpty) || p.cornerTopLeft != BlockEmpty ||
            p.cornerTopRight != BlockEmpty)
            e.State = EnemyState::Falling;
    }
}

}  // namespace

// The usual path is Spawning, one step of Halting to pick a side, then hops in Moving. A hop may
// end in Falling, which leads back to Moving or on to Climbing, and a finished climb halts again.
int UpdatePony() {
    bbEnemies& e = *Enemy;
    const PonyProbes p = ReadProbes(e);
    const bool here = EnemyInCurrentRoom(e);

    switch (e.State) {
        case EnemyState::Spawning:
            if (e.CoffineCounter == 0 && e.FrameRate == 0 && here) PlayEffect(sndCreatePony);
            e.FrameRate += 1;
            e.visible = 1;
            if (e.FrameRate == 20) {
                e.framecounter = (e.framecounter + 1) % 2;
                e.FrameRate = 0;
                e.CoffineCounter += 1;
            }
            if (here) e.Frame = 28;
            // Seven rounds of 20 steps, so 140 from a cleared counter.
            if (e.CoffineCounter >= 7) e.State = EnemyState::Halting;
            break;

        case EnemyState::Halting:
            // Turns toward the player's world x on 768 strides.
            if (Player->X + RoomX * 768 < e.x) {
                e.Frame = 15;
                e.Direction = Facing::FacingLeft;
            } else {
                e.Frame = 16;
                e.Direction = Facing::FacingRight;
            }
            e.State = EnemyState::Moving;
            break;

        case EnemyState::Moving:
            // Heard on every frame that starts a hop: three times per hop.
            if (e.JumpCounter == 0 && here) PlayEffect(sndPonyJump);
            e.FrameRate += 1;
            // Drawing adds framecounter to Frame, and the hop pictures 14 to 17 are chosen singly,
            // so the phase left by spawning or climbing must go.
            e.framecounter = 0;
            // Climbing can hand over a FrameRate of up to 9, so an exact test for 3 could be
            // missed.
            if (e.FrameRate >= 3) HopStep(e, p);
            // Checked after HopStep, so dying replaces a fall begun in the same step.
            if (e.LifeSpan >= 15) {
                e.LifeSpan = 0;
                e.State = EnemyState::Dying;
            }
            break;

        case EnemyState::Climbing:
            e.y += e.ys;
            e.FrameRate += 1;
            if (e.FrameRate >= 10) {
                e.FrameRate = 0;
                e.framecounter = (e.framecounter + 1) % 2;
            }
            if (e.ys < 0) {
                if (p.footLeft == BlockEmpty && p.footRight == BlockEmpty) {
                    e.State = EnemyState::Halting;
                    // With the ladder top at 240, y = 189 probes 237 and finds it empty; y is by
                    // then 186 and becomes 168 + 24 = 192, feet on 240.
                    e.y = (e.y / 24) * 24 + 24;
                } else if (IsWall(p.cornerTopLeft) || IsWall(p.cornerTopRight)) {
                    e.y = (e.y / 24) * 24 + 24;
                    e.ys = -e.ys;
                }
            } else if (e.ys > 0) {
                // The top corners must be clear too, so the pony does not drop while its upper
                // part is still on the ladder.
                if (p.footLeft == BlockEmpty && p.footRight == BlockEmpty && p.cornerTopLeft == BlockEmpty &&
                    p.cornerTopRight == BlockEmpty) {
                    e.State = EnemyState::Falling;
                } else if (IsWall(p.footLeft) || IsWall(p.footRight)) {
                    e.State = EnemyState::Halting;
                    e.y = (e.y / 24) * 24;
                }
            }
            break;

        case EnemyState::Falling: {
            // Besides walls, the ladder codes count by side: BlockLadder under the left foot,
            // BlockTrapLadder under the right, BlockLadderRight only under both.
            const bool lands = IsWall(p.footLeft) || IsWall(p.footRight) || IsWall(p.footMid) ||
                               p.footLeft == BlockLadder || p.footRight == BlockTrapLadder ||
                               (p.footLeft == BlockLadderRight && p.footRight == BlockLadderRight);
            if (lands) {
                e.State = EnemyState::Moving;
                e.JumpCounter = 0;
                // Rounded before the comparison with the player, so one standing at the same
                // height starts no climb.
                e.y = (e.y / 24) * 24;
                const int py = Player->Y + roomy * 576;
                if (py < e.y) {
                    // The result is not needed: without a ladder the record stays as set above,
                    // and the pony begins a new hop.
                    StartClimb(e, p.ladderUp, -3);
                } else if (py > e.y) {
                    StartClimb(e, p.ladderDown, 3);
                }
            } else {
                e.y += 6;
                e.FrameRate += 1;
                if (e.FrameRate >= 4) {
                    e.FrameRate = 0;
                    if (e.Direction == Facing::FacingLeft) {
                        // One pixel for every four steps, or 24 px of fall, unless a wall stands
                        // beside the head.
                        if (!IsWall(p.leftTop)) e.x -= 1;
                    } else if (e.Direction == Facing::FacingRight) {
                        if (!IsWall(p.rightTop)) e.x += 1;
                    }
                }
            }
            break;
        }

        case EnemyState::Dying: EnemyDying(); break;
        default: break;
    }
    return 0;
}
