// Room crossing of the movers other than the player: the enemy held in
// `Enemy`, the weapon held in `Weapon` and the push stone held in `Trap`.
// Each goes to the neighbouring room across the edge it passed, or to the
// far end of its row or column of rooms when that neighbour is missing; when
// no room at all lies that way it stays where it is on that axis.
#pragma once

int FindEnemyRoom();
int FindWeaponRoom();
int FindTrapRoom();

namespace rooms {
// The room entered leaving (rx, ry) toward each side; -1 when there is none.
int SearchLeft(int rx, int ry);
int SearchRight(int rx, int ry);
int SearchUp(int rx, int ry);
int SearchDown(int rx, int ry);
}  // namespace rooms
