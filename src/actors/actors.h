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
