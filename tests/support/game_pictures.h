// The game's own pictures and English texts loaded as start-up loads them,
// for tests and benchmarks that draw real frames. The current folder must
// hold the game's "Pics" folder (a link to the built game's is enough).
#pragma once
#include "commands/commands.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "records/bbtype.h"
#include "records/handles.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"

namespace testsupport {

inline void LoadGamePictures() {
    CurrentLanguage = LanguageNumber::LanguageEnglish;
    ReadLanguageFile(LanguageFolder(CurrentLanguage) + "Lang.txt");
    // The four pictures the logo screen loads, then the catalogue.
    auto anim = [](const char* path, int w, int h, int n) {
        return HandleFromObject(plat::LoadAnimImage(plat::GamePath(path), w, h, 0, n));
    };
    Back = anim("Pics\\Back.png", 192, 96, 12);
    optAlpha = anim("Pics\\optAlpha.png", 16, 16, 59);
    optAlpha2 = anim("Pics\\optAlpha2.png", 16, 16, 59);
    ItemSprite = anim("Pics\\Items.png", 48, 48, 64);
    LoadAssets();
}

}  // namespace testsupport
