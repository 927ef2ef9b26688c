// The record types of the game world, their global lists, the current-record
// globals and the coded values of their fields.
//
// Creating a record:  Enemy = bbEnemies::New();   (zeroed, last in Enemies_list)
// Deleting a record:  Enemy->Remove();             (it stays readable through Enemy)
// Walking a list:     for (plat::Walk w(Enemies_list); w.Next(Enemy);) { ... }
#pragma once
#include <memory>

#include "platform/list.h"
#include "records/bbtype.h"

// The global lists, created once at start-up (a record type whose list does
// not exist yet creates it on first use).
extern plat::ListRef Frag_list;
extern plat::ListRef Games_list;
extern plat::ListRef ExitDoors_list;
extern plat::ListRef statuses_list;
extern plat::ListRef BackDrops_list;
extern plat::ListRef Weapons_list;
extern plat::ListRef Traps_list;
extern plat::ListRef Enemies_list;
extern plat::ListRef Items_list;
extern plat::ListRef Players_list;

// Creates the list if it does not exist yet.
void EnsureList(plat::ListRef& list);

// The part every record type shares: construction at the end of its list,
// and the neighbours of its own type.
template <class T, plat::ListRef* L>
struct bbRecord : TBBType {
    static std::shared_ptr<T> New() {
        EnsureList(*L);
        auto r = std::make_shared<T>();
        r->Add(*L);
        return r;
    }
    // The record after (before) this one when it is a T; null at the end of the
    // list, for a detached neighbour and for a neighbour of another type.
    std::shared_ptr<T> After() const {
        plat::NodeRef n = plat::List::NextNode(_link);
        return n ? plat::Downcast<T>(n->value) : nullptr;
    }
    std::shared_ptr<T> Before() const {
        plat::NodeRef n = plat::List::PrevNode(_link);
        return n ? plat::Downcast<T>(n->value) : nullptr;
    }
};

struct bbPlayers : bbRecord<bbPlayers, &Players_list> {
    int X = 0, Y = 0, XS = 0, YS = 0, Frame = 0, framecounter = 0, Exist = 0, JumpFrame = 0, FallCounter = 0,
        Score = 0, Lives = 0, ExtraLife = 0, Gravity = 0, LastDirection = 0, Direction = 0, State = 0,
        FrameRate = 0, Action = 0, RoomX = 0, roomy = 0, LastAction = 0, DyingCounter = 0;
};

struct bbItems : bbRecord<bbItems, &Items_list> {
    int X = 0, Y = 0, Frame = 0, framecounter = 0, FrameRate = 0, kind = 0, RoomX = 0, roomy = 0;
};

struct bbEnemies : bbRecord<bbEnemies, &Enemies_list> {
    int x = 0, y = 0, xs = 0, ys = 0, Frame = 0, framecounter = 0, kind = 0, CoffineX = 0, CoffineY = 0,
        CoffineCounter = 0, HaltingCounter = 0, FallCounter = 0, ID = 0, JumpCounter = 0, MovingCounter = 0,
        State = 0, FrameRate = 0, OriginRoomX = 0, OriginRoomY = 0, RoomX = 0, roomy = 0, Direction = 0,
        LifeSpan = 0, TempX = 0, CanClimb = 0, Block1 = 0, Block2 = 0, Block3 = 0, Block4 = 0, visible = 0;
};

struct bbTraps : bbRecord<bbTraps, &Traps_list> {
    int X = 0, Y = 0, kind = 0, Frame = 0, FrameRate = 0, framecounter = 0, timer = 0, Passing = 0,
        NumOfPass = 0, height = 0, RoomX = 0, roomy = 0, ID = 0, State = 0, Block1 = 0, Block2 = 0,
        Block3 = 0, Block4 = 0, MapX = 0, MapY = 0;
};

struct bbWeapons : bbRecord<bbWeapons, &Weapons_list> {
    int x = 0, y = 0, xs = 0, ys = 0, kind = 0, Frame = 0, FrameRate = 0, framecounter = 0, MapX = 0,
        MapY = 0, RoomX = 0, roomy = 0, timer = 0, State = 0, Direction = 0, SpiningCounter = 0,
        BoomCounter = 0, CollideCounter = 0;
};

struct bbBackDrops : bbRecord<bbBackDrops, &BackDrops_list> {
    int X = 0, Y = 0, Frame = 0, framecounter = 0, FrameRate = 0, RoomX = 0, roomy = 0;
};

struct bbstatuses : bbRecord<bbstatuses, &statuses_list> {
    int x = 0, y = 0, Frame = 0, RoomX = 0, roomy = 0;
};

struct bbExitDoors : bbRecord<bbExitDoors, &ExitDoors_list> {
    int x = 0, y = 0, Frame = 0, State = 0, RoomX = 0, roomy = 0, FrameRate = 0, framecounter = 0;
};

struct bbGames : bbRecord<bbGames, &Games_list> {
    int State = 0, Stage = 0;
};

struct bbFrag : bbRecord<bbFrag, &Frag_list> {
    float x = 0, y = 0, xs = 0, ys = 0;
    int r = 0, g = 0, b = 0;
};

// The record each type's code works on (the walk variables), and the three
// singletons the game shell creates at start-up.
extern std::shared_ptr<bbItems> item;
extern std::shared_ptr<bbEnemies> Enemy;
extern std::shared_ptr<bbTraps> Trap;
extern std::shared_ptr<bbWeapons> Weapon;
extern std::shared_ptr<bbstatuses> Status;
extern std::shared_ptr<bbBackDrops> BackDrop;  // declared, never used
extern std::shared_ptr<bbPlayers> Player;
extern std::shared_ptr<bbExitDoors> Exitdoor;
extern std::shared_ptr<bbGames> Game;

// Coded field values.
namespace GameState {
constexpr int TitleMenu = 31, StageStart = 27, Playing = 26, GameOver = 28, LevelEditor = 32,
              OptionsDone = 99;
}
namespace PlayerAction {
constexpr int OnFoot = 0, DiggingSideways = 9, DiggingDown = 11, Jumping = 13, Falling = 14, Climbing = 15,
              Dying = 16, PassRevolvingLeft = 22, PassRevolvingRight = 23, PassSwingLeft = 24,
              PassSwingRight = 25, Exiting = 26;
}
namespace CarriedTool {
constexpr int ToolNone = 0, ToolKnife = 1, ToolBoome = 2, ToolDrill = 3, ToolHammer = 4, ToolPick = 5,
              ToolShovel = 6, ToolDrillActive = 7, ToolHammerActive = 8, ToolPickActive = 9,
              ToolShovelActive = 10;
}
namespace Facing {
constexpr int FacingLeft = 0, FacingRight = 1, FacingLadder = 2;
}
namespace ItemKind {
constexpr int ItemKnife = 0, ItemBoome = 1, ItemDrill = 2, ItemHammer = 3, ItemPick = 4, ItemShovel = 5,
              ItemGold = 6;
}
namespace WeaponKind {
constexpr int ItemKnife = 0, ItemBoome = 1;
}
namespace WeaponState {
constexpr int Gone = 0, Flying = 1, Falling = 14, Stopped = 21;
}
namespace EnemyKind {
constexpr int Mummy = 0, HunterMummy = 1, RockRoll = 2, Pony = 3;
}
namespace EnemyState {
constexpr int Spawning = 0, Falling = 14, Climbing = 15, Dying = 16, Bouncing = 18, Halting = 19, Moving = 20,
              Stopped = 21;
}
namespace TrapKind {
constexpr int WallTrap = 0, FloorTrap = 1, PushStone = 2, LadderTrap = 3, RevolvingDoorLeft = 4,
              RevolvingDoorRight = 5, SwingDoorLeft = 6, SwingDoorRight = 7;
}
namespace TrapState {
constexpr int TrapIdle = 0, TrapActive = 1, TrapPassage = 2;
}
namespace ExitDoorState {
constexpr int ExitAbsent = 0, ExitClosed = 1, ExitOpen = 2, ExitEntered = 3;
}
