// The start-up steps of the main program, in the order main() runs them,
// and the pieces of each that are worth calling on their own.
#pragma once
#include <string>
#include <vector>

// Counters with a starting value other than 0, then the three singletons.
void SetStartingValues();
void CreateSingletons();

// "prefs.ini": reads the display mode (creating the file holding 0 when it
// is missing) and opens the 800 x 600 display in that mode.
void ReadDisplayMode();
void OpenDisplay();

// The folder of a language's texts and pictures ("Pics\", "Pics\French\"...);
// "" for a number that names no language.
std::string LanguageFolder(int language);
// "Country.ini": reads the language, shows the flag picker while none is
// chosen and writes the choice back.
void ReadCountryFile();
void LanguagePickerFrame();
void ChooseLanguage();

// The quit keys and the texts of the chosen language, the two fonts, the
// program's folder and the folder of player-made stages.
void ReadQuitKeys(const std::string& path);
void ReadLanguageFile(const std::string& path);
void LoadLanguageTexts();

// The logo slide and the loading bar under it.
void LoadingBarStep(int x);
void LoadingBarPresent(int w);
void ShowLogo();

// "Played.Bin" and the constant tables.
void ReadPlayedFile();
void ReadProgressAndTables();

// The asset catalogue: one row per load, music step or bar action.
struct AssetRow {
    enum Kind { Music, Empty, Image, Anim, Sound, Handle } kind;
    int* variable;            // the handle it fills (null for music steps)
    const char* name;         // the variable's name
    std::string path;         // the game path, language folder applied
    int cellW, cellH, cells;  // Anim: cell size and count; Empty: size; Handle: point
    int musicFlag;            // Music: 1 loads at most one tune, 0 all the rest
    int step;                 // > 0: LoadingBarStep(step) after the row
    int present;              // > 0: LoadingBarPresent(present) after that
};
// The rows for a language, in load order; the thirteen pictures that carry
// words are left out for a number that names no language.
std::vector<AssetRow> AssetCatalogue(int language);
void LoadAssets();

// "dkeys.cfg" and the title state.
void ReadControlKeys();
void EnterTitle();

// Every step after the global arrays, from the starting values to the title.
void RunStartup();
