// Everything that moves besides the player: enemies, traps (doors and push
// stones among them) and thrown weapons. They read and change the Player
// record and the block grid; they never call the player's code.
#pragma once

// The player's push look-ahead (-12 after a step to the left, +12 after one
// to the right) and foot probes, written by the player's step every frame
// and read by the doors, push stones and rolling rocks.
extern int dx;
extern int bld, brd, flb, frb;

// One step of every trap, door and push stone, in list order.
int UpdateTraps();
// The walking player's trap test: collapsing floors and vanishing ladders.
int ActivateTrap();
// One step of every thrown weapon, in list order.
int UpdateWeapons();
// One step of every enemy, in list order, and their contact with the player.
int UpdateEnemies();

// Drawing of the current room's movers, in the frame order of play.
int RenderItems();
int Rendertraps();
int RenderWeapons();
int RenderEnemiesG();
// The editor's view of the enemies placed in the room on screen (block units).
int RenderEnemies();

// The steps of the enemy kinds, on the record held in `Enemy`.
int UpdateMummy();
int UpdateRockRoll();
int UpdatePony();

// The animation clock every item shares: calls of RenderItems (0..7) and
// the phase (0..7) added to each item's frame.
extern int itemframeRate, itemframecounter;
