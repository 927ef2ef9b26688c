// The top-level state loop and the handlers of the states.
#pragma once

// Runs the handler of Game.State until it is 0.
void MainLoop();
// One step of play and one frame per pass while Game.State is Playing.
void PlayLoop();
// The title picture and the main menu.
void TitleMenuHandler();
// The score, lives, speeds, stage and state a game starts with, out of the
// editor: from the title menu, and for the editor's test play.
void SetNewGameValues();
// The options screen, run from the title menu.
void OptionsScreen();
// Stage choice, intro and loading.
void StageStartHandler();
// The game-over caption until Escape or the jump key.
void GameOverHandler();
