// "prefs.ini" and the opening of the display.
#include "commands/commands.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"

void ReadDisplayMode() {
    int f = OpenFile("prefs.ini");
    if (f == 0) {
        // Missing: created holding full screen. When it cannot be created
        // either, the game still starts full screen.
        f = WriteFile("prefs.ini");
        WriteByte(f, DisplayMode::DisplayFullScreen);
        mode = DisplayMode::DisplayFullScreen;
    } else {
        mode = ReadByte(f);  // an empty file reads as 0
    }
    CloseFile(f);
}

void OpenDisplay() {
    bool full = mode == DisplayMode::DisplayFullScreen;
    plat::Graphics(800, 600, full);
    GraphicsFullScreen = full ? 1 : 0;
    plat::SetClsColor(0, 0, 0);
    // No picture is loaded before this: every later one has magenta clear.
    plat::SetMaskColor(255, 0, 255);
    plat::HidePointer();
}
