#include "shell/driver_values.h"

#include "platform/inspect.h"
#include "shell/shell_globals.h"

void RegisterShellValues() {
    plat::RegisterInt("CurrentLanguage", &CurrentLanguage);
    plat::RegisterInt("LanguageCursor", &LanguageCursor);
    plat::RegisterInt("mode", &mode);
    plat::RegisterInt("GraphicsFullScreen", &GraphicsFullScreen);
    plat::RegisterInt("MenuCursor", &MenuCursor);
    plat::RegisterString("AppPath", &AppPath);
    plat::RegisterString("UserStage", &UserStage);
}
