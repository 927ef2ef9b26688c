// The start-up after the global arrays, in its fixed order: the display
// before any picture, the language before the texts and the pictures that
// carry words, the texts before the tool names are copied from them.
#include "shell/startup/startup.h"

void RunStartup() {
    SetStartingValues();
    CreateSingletons();
    ReadDisplayMode();
    OpenDisplay();
    ChooseLanguage();
    LoadLanguageTexts();
    ShowLogo();
    ReadProgressAndTables();
    LoadAssets();
    ReadControlKeys();
    EnterTitle();
}
