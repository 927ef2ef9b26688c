// The texts of the chosen language, the fonts and the folders.
#include "commands/commands.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/handles.h"
#include "screens/quit.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"
#include "stage/stage.h"

namespace {

// A key the quit dialog can be answered with: a letter or a digit key.
bool Typeable(const std::string& line) {
    if (line.empty()) return false;
    unsigned char c = static_cast<unsigned char>(line[0]);
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

void ReadQuitKeys(const std::string& path) {
    std::string first, second;
    int f = OpenFile(path);
    if (f != 0) {
        first = plat::Upper(ReadLine(f));
        second = plat::Upper(ReadLine(f));
        CloseFile(f);
    }
    // The dialog is the only way out of the game, so it must always be
    // answerable: a missing file, an empty line, a first character that no
    // key types, or one letter for both answers give Y and N.
    if (f == 0 || !Typeable(first) || !Typeable(second) || first[0] == second[0]) {
        yes = "89";
        no = "78";
        return;
    }
    yes = std::to_string(static_cast<unsigned char>(first[0]));
    no = std::to_string(static_cast<unsigned char>(second[0]));
}

void ReadLanguageFile(const std::string& path) {
    int f = OpenFile(path);
    if (f == 0) return;  // every text stays empty
    for (int i = 0; i <= 174; ++i) Lang[i] = ReadLine(f);
    CloseFile(f);
}

void LoadLanguageTexts() {
    std::string folder = LanguageFolder(CurrentLanguage);
    ReadQuitKeys(folder + "quit.txt");
    ReadLanguageFile(folder + "Lang.txt");
    Cont = Lang[34];
    for (int n = 1; n <= 11; ++n) Tut[n] = Lang[n - 1];
    fntBig = plat::LoadImageFont("Incbin::Verdana.ttf", 14, 4);
    plat::SetImageFont(fntBig);
    fntSmall = plat::LoadImageFont("Incbin::Verdana.ttf", 11, 4);
    plat::SetImageFont(fntSmall);
    AppPath = plat::CurrentDir();
    filepath = plat::StripSlash(plat::CurrentDir()) + "\\PlayerLevels\\";
    plat::CreateDir(filepath);  // an existing folder keeps its content
}
