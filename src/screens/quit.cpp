#include "screens/quit.h"

#include <string>

#include "commands/commands.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/system.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"

int quit = 0;

int QuitFunc() {
    plat::FlushKeys();  // the Escape that opened the dialog is no answer
    while (quit == 0) {
        plat::Flip(-1);
        plat::SetBlend(plat::kAlphaBlend);
        plat::SetAlpha(0.7f);
        DrawImage(ESC_Quit, 300, 280, 0);
        plat::SetAlpha(1.0f);
        plat::SetColor(255, 255, 255);
        plat::Flip(-1);
        int k = plat::WaitKey();
        // A letter key has its capital's code; the key 32 above it answers too.
        std::string code = std::to_string(k), shifted = std::to_string(k - 32);
        if (code == yes || shifted == yes) quit = 1;
        if (code == no || shifted == no) quit = 2;  // no wins when both match
    }
    int state = Game ? Game->State : 0;
    if (state == GameState::TitleMenu) {
        if (quit == 1) plat::End(0);
        quit = 0;
    } else if (state == GameState::Playing) {
        if (quit == 1) {
            Game->State = GameState::TitleMenu;
            StopChannel(song);
        } else {
            Viewport(16, 0, 768, 600);
            Origin(16, 0);
        }
        quit = 0;
    } else if (quit == 2) {
        quit = 0;
    }
    return 0;
}
