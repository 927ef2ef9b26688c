// Level globals of the stage model and the play globals the reset touches.
#include "stage/stage.h"

GArray2<int> Stage;
GArray2<int> Rooms;

std::string filepath;
std::string SN;
std::string MSG;
std::string yes, no;

int NumOfRooms = 0;
int numofenemies = 0, numoftraps = 0, numofitems = 0, numofstatus = 0;
int NumOfGold = 0;
int Worldtheme = 0, BackGround = 0;
int playerx = 0, playery = 0;
int RoomX = 0, roomy = 0;
int LevelTime = 0, NewTime = 0, NewClock = 0;
int SongNumber = 0;
std::string Sng;
int DoorOpened = 0;

int jcounter = 0;
int pausecounter = 0;
int FlashCounter = 0;
int ShowTip = 0;
