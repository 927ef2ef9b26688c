// Pieces of the stage start that tests check on their own.
#pragma once
#include <string>

namespace stagestart {

enum Kind { kBuiltIn, kTutorial, kNamed };
// The kind of stage that User and Tutorial name.
Kind CurrentKind();
// Sets UserStage (tutorials) and ReplayName for the stage about to start.
void SetStageNames();
// The file name of built-in stage n in the run's language.
std::string BuiltInName(int n);
// The tune of a stage: Song1 for tutorials, named stages and stages 1..25,
// Song2 for 26..50, Song3 from 51 on.
std::string TuneFor(int user, int stage);
// Seconds allowed: 999 for a stage loaded by name, else the stage's entry.
int LevelTimeFor(int user, int stage);
// The highest built-in stage number.
constexpr int kLastStage = 70;
// Frames the load-failure notice stays up (two seconds).
constexpr int kLoadFailureFrames = 120;

}  // namespace stagestart
