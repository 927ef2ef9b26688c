/*
 * Defines the handles through which drawing and sound code name their pictures, fonts and sounds.
 * The integer handles are 0 and the fonts empty until start-up loads them, so nothing should draw
 * or play through them before that.
 */
#include "records/handles.h"

plat::FontRef fntBig, fntSmall;

int FlagsImage = 0;
int Back = 0, optAlpha = 0, optAlpha2 = 0, ItemSprite = 0, logo = 0;
// Not fixed after loading: leaving a replay with key 8 assigns Replay to tip.
int tip = 0, ScoreBar = 0, Hammer = 0, Drill = 0, Shovel = 0, Pick = 0, Knife = 0, Replay = 0, Editor = 0,
    Editor2 = 0;
int Options1 = 0, Options2 = 0, F1_Help = 0, ESC_Quit = 0, F1_Edit = 0;
int Buttons = 0, Mappy = 0, Mappy2 = 0, PlayerSprite = 0, Bricks = 0, Enemiesprite = 0, HDigBlock = 0,
    VDigBlock = 0;
int XDoor = 0, Doors = 0, Statusprite = 0, Arrow = 0, Title = 0;
int sndGold = 0, sndOptions = 0, jumpsound = 0, HitFloor = 0, sndDrill = 0, sndPick = 0, sndFall = 0,
    sndItem = 0, sndKnife = 0;
int sndBoome = 0, sndScoop = 0, sndHammer = 0, sndLadder = 0, sndFloor = 0, sndCreateWall = 0,
    sndCloseCoffine = 0;
int sndKilled = 0, sndKillEnemy = 0, sndPonyJump = 0, sndCreatePony = 0, sndDoor = 0, sndPushStone = 0,
    sndRollStop = 0;
int sndAllGold = 0, sndExiting = 0;
