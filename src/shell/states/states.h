// The top-level state loop and the handlers of the states.
#pragma once

// Runs the handler of Game.State until it is 0.
void MainLoop();
// One step of play and one frame per pass while Game.State is Playing.
void PlayLoop();
// The title picture and the main menu.
void TitleMenuHandler();
// The options screen, run from the title menu.
void OptionsScreen();
// Stage choice, intro and loading.
void StageStartHandler();
// The game-over caption until Escape or the jump key.
void GameOverHandler();
