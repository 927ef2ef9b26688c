/*
 * Defines the global record lists and the current-record pointers, which start out null. A list
 * comes into being through EnsureList, which bbRecord::New calls before each insertion and which
 * leaves an existing list untouched.
 */
#include "records/records.h"

plat::ListRef Frag_list;
plat::ListRef Games_list;
plat::ListRef ExitDoors_list;
plat::ListRef statuses_list;
plat::ListRef BackDrops_list;
plat::ListRef Weapons_list;
plat::ListRef Traps_list;
plat::ListRef Enemies_list;
plat::ListRef Items_list;
plat::ListRef Players_list;

void EnsureList(plat::ListRef& list) {
    if (!list) list = std::make_shared<plat::List>();
}

std::shared_ptr<bbItems> item;
std::shared_ptr<bbEnemies> Enemy;
std::shared_ptr<bbTraps> Trap;
std::shared_ptr<bbWeapons> Weapon;
std::shared_ptr<bbstatuses> Status;
std::shared_ptr<bbBackDrops> BackDrop;
std::shared_ptr<bbPlayers> Player;
std::shared_ptr<bbExitDoors> Exitdoor;
std::shared_ptr<bbGames> Game;
