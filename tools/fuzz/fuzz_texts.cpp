// The start-up's small files: the texts and quit keys of a language, the
// key names, the control keys, the language and display bytes, progress.
#include "commands/commands.h"
#include "harness.h"
#include "platform/gfx.h"
#include "records/globals.h"
#include "render/text.h"
#include "screens/keys.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchDir();
    for (const char* name : {"Pics/Lang.txt", "Pics/quit.txt", "keys.cfg", "dkeys.cfg", "Country.ini",
                             "prefs.ini", "Played.Bin"})
        fuzz::PutFile(name, data, size);
    CurrentLanguage = LanguageNumber::LanguageEnglish;
    LoadLanguageTexts();
    FillConstantTables();
    for (int i = 0; i < Lang.Size(); ++i) {
        plat::DrawText(Lang.Get(i), 5, 5);
        DisplayText(Lang.Get(i), 0, 0, i & 1, i & 2);
    }
    plat::SetImageFont(nullptr);
    fnLoadKeyMapData();
    for (int code = 0; code <= kHighestKeyCode; code += 7) fnFindKey(code);
    ReadControlKeys();
    ReadCountryFile();
    ReadDisplayMode();
    ReadPlayedFile();
    return 0;
}
