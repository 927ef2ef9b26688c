#include "player/game_step.h"
#include "records/records.h"
#include "render/render_game.h"
#include "shell/editor/editor.h"
#include "shell/states/states.h"

void PlayLoop() {
    while (Game->State == GameState::Playing) {
        UpdateGame();
        RenderGame(0, 0);
    }
}

void MainLoop() {
    // Each pass runs a handler from its beginning; the pace comes from the
    // presents inside the handlers.
    while (Game->State != 0) {
        switch (Game->State) {
            case GameState::TitleMenu: TitleMenuHandler(); break;
            case GameState::Playing: PlayLoop(); break;
            case GameState::StageStart: StageStartHandler(); break;
            case GameState::GameOver: GameOverHandler(); break;
            case GameState::LevelEditor: LevelEditorHandler(); break;
            default:
                // No handler: a state nothing handles would spin for ever, so
                // the game goes back to the title instead.
                Game->State = GameState::TitleMenu;
                break;
        }
    }
}
