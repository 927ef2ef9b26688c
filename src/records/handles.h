// The picture, sound and font handles, loaded once at start-up and read by
// every folder that draws or plays.
#pragma once
#include "platform/gfx.h"

// Fonts: the embedded TrueType font at 14 and 11 pixels.
extern plat::FontRef fntBig, fntSmall;

// Image handles.
extern int FlagsImage;  // "Pics\Flags.png"
extern int Back, optAlpha, optAlpha2, ItemSprite, logo;
extern int tip, ScoreBar, Hammer, Drill, Shovel, Pick, Knife, Replay, Editor, Editor2;
extern int Options1, Options2, F1_Help, ESC_Quit, F1_Edit;
extern int Buttons, Mappy, Mappy2, PlayerSprite, Bricks, Enemiesprite, HDigBlock, VDigBlock;
extern int XDoor, Doors, Statusprite, Arrow, Title;
// Sound handles.
extern int sndGold, sndOptions, jumpsound, HitFloor, sndDrill, sndPick, sndFall, sndItem, sndKnife;
extern int sndBoome, sndScoop, sndHammer, sndLadder, sndFloor, sndCreateWall, sndCloseCoffine;
extern int sndKilled, sndKillEnemy, sndPonyJump, sndCreatePony, sndDoor, sndPushStone, sndRollStop;
extern int sndAllGold, sndExiting;
