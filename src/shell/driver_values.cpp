/*
 * Hands plat the names and addresses of shell and editor globals, passing pointers rather than
 * current values. RegisterShellValues makes every call in one pass, and each key is spelled like
 * its variable, so renaming a global leaves the key unchanged unless the string is edited too.
 */
#include "shell/driver_values.h"

#include "platform/inspect.h"
#include "shell/editor/editor_state.h"
#include "shell/shell_globals.h"

void RegisterShellValues() {
    plat::RegisterInt("CurrentLanguage", &CurrentLanguage);
    plat::RegisterInt("LanguageCursor", &LanguageCursor);
    plat::RegisterInt("mode", &mode);
    plat::RegisterInt("GraphicsFullScreen", &GraphicsFullScreen);
    plat::RegisterInt("MenuCursor", &MenuCursor);
    plat::RegisterString("AppPath", &AppPath);
    plat::RegisterString("UserStage", &UserStage);
    plat::RegisterInt("CursorX", &CursorX);
    plat::RegisterInt("CursorY", &CursorY);
    plat::RegisterInt("MsgTimer", &MsgTimer);
    plat::RegisterInt("CurrentTool", &CurrentTool);
    plat::RegisterInt("PaletteFrameX", &PaletteFrameX);
    plat::RegisterInt("PaletteFrameY", &PaletteFrameY);
    plat::RegisterInt("Show", &Show);
    plat::RegisterInt("EditHelp", &EditHelp);
    plat::RegisterInt("EditLegend", &EditLegend);
    plat::RegisterInt("Test", &Test);
}
