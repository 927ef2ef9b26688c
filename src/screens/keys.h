// The key screen: the five control keys chosen one after another, named
// from "keys.cfg" and saved in "dKeys.cfg".
#pragma once
#include <string>

// Runs the screen until five keys are given (RKey, KN and KNO prepared by
// the caller). Escape cancels: the keys are still asked for, then dropped.
int RedfineKeys();
// One ascending scan of the keyboard: new keys go into the free slots.
int GoGetKey();
// The name of a scan code in the key-name table, or "".
std::string fnFindKey(int code);
// Loads "keys.cfg" into arrKeyMap (rows 1..100).
int fnLoadKeyMapData();

// The highest scan code the screen takes.
constexpr int kHighestKeyCode = 212;
// Whether the screen lets a scan code become a control key: Escape cancels,
// and the digit keys 1..0 are the hot keys of play, so both are refused.
bool KeyCanBeChosen(int code);

// Global of the key screen: slots taken so far, 0..5.
extern int RKey;
