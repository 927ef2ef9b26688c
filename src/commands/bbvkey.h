// The key-code table: the game's keyboard scan codes (DirectInput numbering)
// turned into the platform's key codes (Windows virtual-key numbering).
#pragma once
#include "records/garray.h"

// 238 entries once built; empty before. Out-of-range scan codes read 0.
extern GArray<int> VKEY;

int InitVKeyTable();
// 1 while the scan code's key is held.
int VKeyDown(int scanCode);
// Presses of the scan code's key since its count was last cleared; clears it.
int VKeyHit(int scanCode);

// Commands of the vocabulary that do nothing here.
int Locate(int x = 0, int y = 0);
int MouseZSpeed();
int FreeBank(int bank = 0);
int LoopSound(int sound = 0);
int ChannelPitch(int channel = 0, int pitch = 0);
int PlayCDTrack(int track = 0, int mode = 0);
int SoundVolume(int sound = 0, float volume = 0);
