#include "player/game_step.h"
#include "records/records.h"
#include "render/play_frame.h"
#include "render/render_game.h"
#include "screens/quit.h"
#include "shell/editor/editor.h"
#include "shell/states/states.h"

void PlayLoop() {
    while (Game->State == GameState::Playing) {
        UpdateGame();
        RenderGame(0, 0);
        if (QuitKeyPending) {
            // Escape in the frame: the dialog opens over it, then the frame
            // is presented as RenderGame would have.
            QuitKeyPending = 0;
            QuitFunc();
            PresentPlayFrame();
        }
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
