// Thrown weapons: a knife or boomerang flies 9 px a frame until a wall stops
// it, spins in place, falls and lands as an item again; the empty-handed
// player can catch it, and it kills or stops the enemies it touches. Also
// the drawing of weapons and items.
#include "actors/actor_parts.h"

using namespace actors;
using namespace BlockCode;

int itemframeRate = 0, itemframecounter = 0;

namespace {

// The empty-handed player on foot catches a weapon that has flown at least
// nine steps and is not stuck (767 and 575 here).
void Catch(bbWeapons& w) {
    if (!Collide(PlayerSprite, Player->X + RoomX * 767, Player->Y + roomy * 575, Player->Frame, ItemSprite,
                 w.x, w.y, w.Frame))
        return;
    if (Player->State != CarriedTool::ToolNone || w.CollideCounter <= 8) return;
    if (w.State == WeaponState::Stopped || Player->Action != PlayerAction::OnFoot) return;
    Player->State = w.kind + 1;
    w.State = WeaponState::Gone;
    Player->Frame = Player->State * 12 + Player->Direction * 4;
}

void Land(bbWeapons& w) {
    item = bbItems::New();
    item->kind = w.kind;
    item->RoomX = w.RoomX;
    item->roomy = w.roomy;
    item->Frame = w.kind * 8;
    item->X = (w.x - w.RoomX * 768) / 24;
    item->Y = (w.y - w.roomy * 576) / 24;
    w.State = WeaponState::Gone;
    w.BoomCounter = 0;
}

void Move(bbWeapons& w) {
    const int topLeft = Probe(w.x + 3, w.y), topRight = Probe(w.x + 47, w.y);
    const int lowLeft = Probe(w.x + 3, w.y + 47), lowRight = Probe(w.x + 47, w.y + 47);
    const int footLeft = Probe(w.x + 3, w.y + 48), footRight = Probe(w.x + 42, w.y + 48);
    switch (w.State) {
        case WeaponState::Flying:
            if (w.Direction == Facing::FacingLeft) {
                if (IsWall(lowLeft) || IsWall(topLeft) || IsWall(lowRight) || IsWall(topRight)) {
                    w.State = WeaponState::Stopped;
                    w.x = (w.x / 24) * 24 + 24;
                } else {
                    w.x -= 9;
                }
            } else {
                // Flying right only two diagonal corners are looked at.
                if (IsWall(lowRight) || IsWall(topLeft)) {
                    w.State = WeaponState::Stopped;
                    w.x = (w.x / 24) * 24;
                } else {
                    w.x += 9;
                }
            }
            if (w.BoomCounter == 0) {
                w.BoomCounter = 1;
                PlayEffect(w.kind == WeaponKind::ItemKnife ? sndKnife : sndBoome);
            }
            break;
        case WeaponState::Stopped:
            w.SpiningCounter += 1;
            if (w.SpiningCounter > 40) {
                w.SpiningCounter = 0;
                w.State = WeaponState::Falling;
            }
            break;
        case WeaponState::Falling:
            if (IsWall(footLeft) || IsWall(footRight) ||
                (footLeft == BlockLadderRight && footRight == BlockLadderRight)) {
                Land(w);
            } else {
                w.y += 12;
            }
            break;
        default: break;
    }
}

// A weapon kills the mummies and ponies it touches at nearly its height and
// stops a rolling rock. A weapon already caught or landed touches nothing.
void Hits(bbWeapons& w) {
    if (w.State == WeaponState::Gone) return;
    for (plat::Walk walk(Enemies_list); walk.Next(Enemy);) {
        bbEnemies& e = *Enemy;
        if (e.State == EnemyState::Dying || e.State == EnemyState::Spawning) continue;
        if (!Collide(Enemiesprite, e.x, e.y, e.Frame, ItemSprite, w.x, w.y, w.Frame)) continue;
        if (e.kind != EnemyKind::RockRoll) {
            if (std::abs(e.y - w.y) <= 10) {
                e.State = EnemyState::Dying;
                e.framecounter = 0;
                e.LifeSpan = 0;
                w.State = WeaponState::Stopped;
            }
        } else if (e.State == EnemyState::Moving) {
            e.x = (e.x / 24) * 24;
            e.State = EnemyState::Stopped;
            e.LifeSpan += 1;
            w.State = WeaponState::Stopped;
        }
    }
}

}  // namespace

int UpdateWeapons() {
    if (!Player) return 0;
    for (plat::Walk walk(Weapons_list); walk.Next(Weapon);) {
        bbWeapons& w = *Weapon;
        w.FrameRate += 1;
        const int lx = w.x - w.RoomX * 767, ly = w.y - w.roomy * 575;
        if (lx < 4 || lx > 765 || ly > 575) FindWeaponRoom();
        if (w.FrameRate == 6) {
            w.FrameRate = 0;
            w.framecounter = (w.framecounter + 1) % 3;
        }
        w.CollideCounter += 1;
        Catch(w);
        Move(w);
        Hits(w);
        if (w.State == WeaponState::Gone) w.Remove();
    }
    return 0;
}

int RenderWeapons() {
    for (plat::Walk walk(Weapons_list); walk.Next(Weapon);) {
        const bbWeapons& w = *Weapon;
        if (w.RoomX != RoomX || w.roomy != roomy || w.State == WeaponState::Gone) continue;
        DrawImage(ItemSprite, w.x - w.RoomX * 768, w.y - w.roomy * 576, w.Frame + w.framecounter);
    }
    return 0;
}

int RenderItems() {
    itemframeRate += 1;
    if (itemframeRate == 8) {
        itemframeRate = 0;
        itemframecounter = (itemframecounter + 1) % 8;
    }
    for (plat::Walk walk(Items_list); walk.Next(item);) {
        const bbItems& i = *item;
        if (i.RoomX != RoomX || i.roomy != roomy) continue;
        // A frame from a level file beyond the item animations is not drawn.
        if (i.Frame < 0 || i.Frame >= kItemBaseFrames) continue;
        DrawImage(ItemSprite, i.X * 24, i.Y * 24, i.Frame + itemframecounter);
    }
    return 0;
}
