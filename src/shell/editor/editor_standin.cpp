// Stand-in for the level editor until it is built: back to the title menu.
#include "records/records.h"
#include "shell/editor/editor.h"

void LevelEditorHandler() {
    Game->State = GameState::TitleMenu;
}
