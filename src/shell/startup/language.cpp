// The language of the run: "Country.ini" and the flag picker.
#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "records/bbtype.h"
#include "records/globals.h"
#include "records/handles.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"

std::string LanguageFolder(int language) {
    switch (language) {
        case LanguageNumber::LanguageEnglish: return "Pics\\";
        case LanguageNumber::LanguageFrench: return "Pics\\French\\";
        case LanguageNumber::LanguageGerman: return "Pics\\German\\";
        case LanguageNumber::LanguageItalian: return "Pics\\Italian\\";
        default: return "";
    }
}

void ReadCountryFile() {
    CurrentLanguage = 0;
    LanguageCursor = 1;
    int f = OpenFile("Country.ini");
    if (f == 0) return;
    int b = ReadByte(f);  // an empty file reads as 0: no choice
    CloseFile(f);
    // A byte above 4 names no language folder: treated as no file at all.
    if (b <= LanguageNumber::LanguageItalian) {
        CurrentLanguage = b;
        LanguageCursor = b;
    }
}

void LanguagePickerFrame() {
    plat::Cls();
    if (VKeyHit(1)) CurrentLanguage = LanguageNumber::LanguageEnglish;
    // The outline's right and bottom lines fall just outside the display.
    Rect(0, 0, 800, 600, 0);
    DrawImage(FlagsImage, 300, 275, 0);
    if (VKeyHit(rightarrow)) {
        ++LanguageCursor;
        if (LanguageCursor > 4) LanguageCursor = 1;
    }
    if (VKeyHit(leftarrow)) {
        --LanguageCursor;
        if (LanguageCursor < 1) LanguageCursor = 4;
    }
    // All three are read every frame (Return and keypad Enter share a key,
    // so only the first of the two sees a press).
    int space = VKeyHit(SpaceBar);
    int ret = VKeyHit(28);
    int enter = VKeyHit(156);
    if (space || ret || enter) CurrentLanguage = LanguageCursor;
    Rect(252 + 48 * LanguageCursor, 275, 48, 48, 0);
    plat::Flip(-1);
    plat::Cls();
}

void ChooseLanguage() {
    FlagsImage = HandleFromObject(plat::LoadImage(plat::GamePath("Pics\\Flags.png")));
    ReadCountryFile();
    while (CurrentLanguage == 0) LanguagePickerFrame();
    // Written at every start, also when it already held this language.
    int f = WriteFile("Country.ini");
    WriteByte(f, CurrentLanguage);
    CloseFile(f);
    plat::Cls();
    plat::Flip(-1);
    plat::Cls();
}
