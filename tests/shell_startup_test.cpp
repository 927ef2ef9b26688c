// The shell's start-up readers: display mode, language, quit keys, language
// texts, progress, control keys and the asset catalogue.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/bbvkey.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "player/play_state.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "render/play_frame.h"
#include "screens/quit.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"
#include "stage/stage.h"
#include "support/shell_fixture.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<int>;
// A file's bytes in a table case; no value: no file at all.
using Content = std::optional<std::string>;

// Each test runs in a fresh empty folder, the program's folder of the run.
class InFolder : public ::testing::Test {
  protected:
    // The tables and singletons must exist before a reader runs, because the readers store into
    // them. The program's folder and the current folder are both set to the scratch folder, since
    // the tests name files by relative path.
    void SetUp() override {
        AllocateGlobalArrays();
        InitVKeyTable();
        CreateSingletons();
        // The process number and the test name keep runs that happen side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("kelmoria-shell-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left in a folder of the same name would break the cases that depend on a file
        // being missing.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        old_ = fs::current_path();
        fs::current_path(dir_);
        AppPath = dir_.string();
    }
    // The current folder is changed back before the scratch folder is removed, so the process
    // never stands in a folder that no longer exists.
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    static void Write(const std::string& name, const std::string& bytes) {
        // A bare name has an empty parent path, which cannot be created, so "." takes its place.
        // For "Pics/quit.txt" the folder Pics is made first.
        fs::create_directories(fs::path(name).parent_path().empty() ? "." : fs::path(name).parent_path());
        std::ofstream(name, std::ios::binary) << bytes;
    }
    // Taking ints lets a table write 200 or 255 without character escapes; each is narrowed to one
    // byte. Zero bytes survive because the string carries its own length.
    static void WriteBytes(const std::string& name, const Bytes& bytes) {
        std::string s;
        for (int b : bytes) s.push_back(static_cast<char>(b));
        Write(name, s);
    }
    // Puts the file in place holding the bytes, or takes it away.
    static void Put(const std::string& name, const Content& bytes) {
        // Removing first also covers the case without a value: the file from the previous case
        // must not remain. Removing a file that is not there is no error.
        fs::remove(name);
        if (bytes) Write(name, *bytes);
    }
    static void Put(const std::string& name, const std::optional<Bytes>& bytes) {
        fs::remove(name);
        if (bytes) WriteBytes(name, *bytes);
    }
    // A missing file also reads as an empty string, so an empty result does not prove that the
    // file exists.
    static std::string Read(const std::string& name) {
        std::ifstream f(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    fs::path dir_, old_;
};

using DisplayModeFile = InFolder;

TEST_F(DisplayModeFile, MissingFileIsCreatedHoldingFullScreen) {
    // A value that the reader would not produce here shows that it really stores the mode, even
    // when the result is 0.
    mode = 7;
    ReadDisplayMode();
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(Read("prefs.ini"), std::string(1, '\0'));
}

TEST_F(DisplayModeFile, FirstByteIsTheModeAndTheFileIsLeftAlone) {
    struct Case {
        // The three-byte content is built with an explicit length, since a plain literal would end
        // at its zero byte. A byte of 255 must come back as 255, not -1, and an empty file counts
        // as mode 0.
        std::string content;
        int mode;
    } cases[] = {{"\x01", 1}, {"\x02", 2}, {"\xff", 255}, {std::string("\x01\x00\x05", 3), 1}, {"", 0}};
    for (const Case& c : cases) {
        Write("prefs.ini", c.content);
        ReadDisplayMode();
        EXPECT_EQ(mode, c.mode) << "content size " << c.content.size();
        EXPECT_EQ(Read("prefs.ini"), c.content);  // an empty file stays empty
    }
}

using CountryFile = InFolder;

TEST_F(CountryFile, LanguageAndPickerCursorFromTheByte) {
    struct Case {
        const char* what;
        Content content;
        // The cursor tells two cases with language 0 apart: a missing file or an unknown number
        // puts it on the first flag, while an empty file or a zero byte leaves it at 0.
        int language, cursor;
    } cases[] = {
        {"missing", {}, 0, 1},
        {"empty", "", 0, 0},
        {"zero", std::string(1, '\0'), 0, 0},
        {"German", "\x03", 3, 3},
        {"Italian, longer file", "\x04\x01", 4, 4},
        // No folder exists for such a number: as if there were no file.
        {"five", "\x05", 0, 1},
        {"255", "\xff", 0, 1},
    };
    for (const Case& c : cases) {
        Put("Country.ini", c.content);
        // Neither field is expected to be 9 in any case, so a field the reader failed to set would
        // show.
        CurrentLanguage = 9;
        LanguageCursor = 9;
        ReadCountryFile();
        EXPECT_EQ(CurrentLanguage, c.language) << c.what;
        EXPECT_EQ(LanguageCursor, c.cursor) << c.what;
    }
}

// The flag picker on the headless display, keys scripted by frame.
class Picker : public InFolder {
  protected:
    void SetUp() override {
        StartHeadlessShell();
        plat::Graphics(800, 600, false);
        InFolder::SetUp();
        // These hold scan codes, and they are globals that other tests change, so the picker gets
        // the default keys before each test.
        rightarrow = 205, leftarrow = 203, SpaceBar = 57;
    }
    void TearDown() override {
        // The hook refers to a counter local to the test body, which is gone by now, so it must
        // not be called again.
        plat::headless::SetFrameHook(nullptr);
        InFolder::TearDown();
    }
};

// Thrown from the frame hook, this is the way out of a picker that never accepts a key; the test
// then fails instead of running for ever.
struct NoChoice : std::runtime_error {
    NoChoice() : std::runtime_error("the picker never chose") {}
};

TEST_F(Picker, KeysChooseTheLanguageWrittenBack) {
    // The script queues virtual-key codes, while rightarrow and its fellows hold scan codes: right
    // is 39 here and 205 there.
    constexpr int kEsc = 27, kRet = 13, kSpace = 32, kLeft = 37, kRight = 39;
    struct Press {
        int frame, key;
    };
    struct Case {
        const char* what;
        Content country;
        std::vector<Press> keys;  // frames counted from the start of the step
        int language;
        // Frames count from 0, so a choice made in frame 2 comes after three picker frames: 0, 1
        // and 2.
        int pickerFrames;
    } cases[] = {
        {"no file: Return on the first flag", {}, {{2, kRet}}, 1, 3},
        {"two to the right, Space", {}, {{1, kRight}, {2, kRight}, {3, kSpace}}, 3, 4},
        {"left from the first flag wraps to the fourth", {}, {{1, kLeft}, {2, kRet}}, 4, 3},
        {"right from the fourth wraps to the first", "\x05", {{1, kLeft}, {2, kRight}, {3, kRet}}, 1, 4},
        {"zero: the box left of the flags chooses nothing",
         std::string(1, '\0'),
         {{1, kRet}, {2, kRight}, {3, kRet}},
         1,
         4},
        {"zero: left lands on the fourth flag", "", {{1, kLeft}, {2, kSpace}}, 4, 3},
        {"Escape chooses English wherever the box is", {}, {{1, kRight}, {2, kEsc}}, 1, 3},
        {"Escape and a choose key in one frame: the choose key",
         {},
         {{1, kRight}, {2, kRight}, {3, kEsc}, {3, kRet}},
         3,
         4},
        {"a language in the file: no picker", "\x03", {{0, kRet}}, 3, 0},
    };
    for (const Case& c : cases) {
        plat::headless::Reset();
        Put("Country.ini", c.country);
        // The frame number is not assumed to start at 0, so the scripted presses are placed
        // relative to it.
        long start = plat::headless::FrameNumber();
        for (const Press& p : c.keys) {
            plat::headless::QueueKeyDown(start + p.frame, p.key);
            // Going up in the same frame as it went down, a key must still count as one press and
            // not move the box twice.
            plat::headless::QueueKeyUp(start + p.frame, p.key);
        }
        int flips = 0;
        plat::headless::SetFrameHook([&flips] {
            // The longest case needs five flips, four for the picker and one black, so the limit
            // of 20 is reached only when no choice is made.
            if (++flips > 20) throw NoChoice();
        });
        ChooseLanguage();
        EXPECT_EQ(CurrentLanguage, c.language) << c.what;
        // With Return in frame 2 there are three picker flips and the black one, so 4 - 1 = 3. A
        // language already in the file leaves only the black flip, giving 0.
        EXPECT_EQ(flips - 1, c.pickerFrames) << c.what;  // and one black frame after
        EXPECT_EQ(Read("Country.ini"), std::string(1, static_cast<char>(c.language))) << c.what;
    }
}

// The folder ends in a backslash, so a file name can be appended directly. English uses the base
// folder, and a number without a language gives an empty string, not the English folder.
TEST(LanguageFolders, OnePerLanguageNoneOtherwise) {
    EXPECT_EQ(LanguageFolder(1), "Pics\\");
    EXPECT_EQ(LanguageFolder(2), "Pics\\French\\");
    EXPECT_EQ(LanguageFolder(3), "Pics\\German\\");
    EXPECT_EQ(LanguageFolder(4), "Pics\\Italian\\");
    for (int n : {0, 5, -1, 255}) EXPECT_EQ(LanguageFolder(n), "") << n;
}

using QuitKeys = InFolder;

TEST_F(QuitKeys, FirstLettersOfTwoLinesOrYAndN) {
    // The keys are kept as decimal text of the capital letter's code, so "oui" gives 79 for O. If
    // either line is unusable, both keys fall back to Y and N: "Da" alone gives 89, not 68 for its
    // D. Equal letters fall back too, as one key could not mean both answers.
    struct Case {
        const char* what;
        Content content;
        const char *yes, *no;
    } cases[] = {
        {"English", "Yes\nNo\n", "89", "78"},
        {"small letters", "oui\nnon\n", "79", "78"},
        {"German, CR LF", "Ja\r\nNein\r\n", "74", "78"},
        {"Italian, extra lines", "Si\nNo\nwhatever\n", "83", "78"},
        {"digits", "1\n2", "49", "50"},
        {"missing", {}, "89", "78"},
        {"empty file", "", "89", "78"},
        {"second line missing", "Da\n", "89", "78"},
        {"first line empty", "\nNo\n", "89", "78"},
        {"both the same letter", "Nope\nno\n", "89", "78"},
        {"accented first letter", "\xe9gal\nNon\n", "89", "78"},
        {"punctuation", "?\n!\n", "89", "78"},
    };
    for (const Case& c : cases) {
        Put("Pics/quit.txt", c.content);
        // Clearing both keeps the keys of the previous case from passing as the result of this
        // one.
        yes = no = "";
        // The file was written with a forward slash and is read with a backslash, so the reader
        // must accept Windows paths on this platform too.
        ReadQuitKeys("Pics\\quit.txt");
        EXPECT_EQ(yes, c.yes) << c.what;
        EXPECT_EQ(no, c.no) << c.what;
    }
}

using LanguageTexts = InFolder;

TEST_F(LanguageTexts, LinesByNumberWithCrDroppedAndNulEndingALine) {
    // Lang is shared between tests, so lines from an earlier one would otherwise turn up in the
    // checks for empty entries.
    Lang.Clear();
    Write("Pics/German/Lang.txt",
          std::string("zero\r\none\r\ntw\ro\nthree") + std::string(1, '\0') + "four\n");
    ReadLanguageFile("Pics\\German\\Lang.txt");
    EXPECT_EQ(Lang[0], "zero");
    EXPECT_EQ(Lang[1], "one");
    EXPECT_EQ(Lang[2], "two");
    EXPECT_EQ(Lang[3], "three");
    EXPECT_EQ(Lang[4], "four");  // the NUL moved it one line down
    for (int i = 5; i < 186; ++i) EXPECT_EQ(Lang[i], "") << i;
}

TEST_F(LanguageTexts, OnlyLines0To174AreRead) {
    Lang.Clear();
    std::string text;
    for (int i = 0; i < 200; ++i) text += "line" + std::to_string(i) + "\n";
    Write("Pics/Lang.txt", text);
    ReadLanguageFile("Pics\\Lang.txt");
    EXPECT_EQ(Lang[0], "line0");
    EXPECT_EQ(Lang[174], "line174");
    for (int i = 175; i < 186; ++i) EXPECT_EQ(Lang[i], "") << i;
}

TEST_F(LanguageTexts, MissingFileLeavesEveryTextEmpty) {
    Lang.Clear();
    ReadLanguageFile("Pics\\Lang.txt");
    for (int i = 0; i < 186; ++i) EXPECT_EQ(Lang[i], "") << i;
}

TEST_F(LanguageTexts, FullStepTakesTextsCaptionsFontsFoldersAndQuitKeys) {
    const uint8_t* font = nullptr;
    size_t fontSize = 0;
    // The step below loads its fonts by name, so the font has to be registered first. The
    // assertion stops the test before an unset pointer is handed on.
    ASSERT_TRUE(plat::EmbeddedFontData(font, fontSize));
    plat::RegisterEmbedded("Verdana.ttf", font, fontSize);
    Lang.Clear();
    Tut.Clear();
    std::string text;
    // Each line names its own index, which makes the copies traceable: Cont comes from Lang[34],
    // and Tut[n] from Lang[n - 1], with Tut[0] left empty.
    for (int i = 0; i < 175; ++i) text += "T" + std::to_string(i) + "\n";
    Write("Pics/French/Lang.txt", text);
    Write("Pics/French/quit.txt", "Oui\nNon\n");
    CurrentLanguage = 2;
    LoadLanguageTexts();
    EXPECT_EQ(yes, "79");
    EXPECT_EQ(no, "78");
    EXPECT_EQ(Cont, "T34");
    EXPECT_EQ(Tut[0], "");
    EXPECT_EQ(Tut[1], "T0");
    EXPECT_EQ(Tut[11], "T10");
    EXPECT_NE(fntBig, nullptr);
    EXPECT_NE(fntSmall, nullptr);
    // The order of loading shows here: the small font must be the current one when the step ends.
    EXPECT_EQ(plat::GetImageFont(), fntSmall);
    EXPECT_EQ(AppPath, fs::current_path().string());
    // The path is plain text with backslashes, while the folder itself is created as a real folder
    // named PlayerLevels.
    EXPECT_EQ(filepath, fs::current_path().string() + "\\PlayerLevels\\");
    EXPECT_TRUE(fs::is_directory("PlayerLevels"));
    // A second start keeps the folder's content.
    Write("PlayerLevels/mine.lev", "x");
    LoadLanguageTexts();
    EXPECT_EQ(Read("PlayerLevels/mine.lev"), "x");
}

using ProgressFile = InFolder;

// Byte i belongs to stage i + 1, so a file whose fifth byte is 200 marks stage 5 as completed. A
// value other than 0 is enough; it need not be the stage number.
TEST_F(ProgressFile, CompletedStagesFromTheBytes) {
    struct Case {
        const char* what;
        std::optional<Bytes> bytes;  // no value: no file
        std::vector<int> completed;  // stages whose entry is not 0
    } cases[] = {
        {"missing", {}, {}},
        {"ten bytes", Bytes{1, 2, 0, 4, 5, 0, 0, 8, 9, 10}, {1, 2, 4, 5, 8, 9, 10}},
        {"any non-zero byte", Bytes{0, 0, 0, 0, 200}, {5}},
    };
    for (const Case& c : cases) {
        // Starting from an empty table keeps stages of the previous case out of a case with a
        // shorter file or none.
        Played.Clear();
        Put("Played.Bin", c.bytes);
        ReadPlayedFile();
        std::vector<int> got;
        // The loop begins at 0, an entry that belongs to no stage, so a read that is off by one
        // would show up.
        for (int n = 0; n <= 70; ++n)
            if (Played[n] != 0) got.push_back(n);
        EXPECT_EQ(got, c.completed) << c.what;
    }
}

TEST_F(ProgressFile, SeventyBytesAreReadAndNoMore) {
    Bytes bytes(80, 0);
    // Index 69 is the last byte that counts, and its value 70 is stored as it stands. The byte
    // after it must not land in another entry.
    bytes[69] = 70;  // stage 70
    bytes[70] = 1;   // beyond the stages
    WriteBytes("Played.Bin", bytes);
    Played.Clear();
    ReadPlayedFile();
    EXPECT_EQ(Played[70], 70);
    EXPECT_EQ(Played[0], 0);
    for (int n = 1; n < 70; ++n) EXPECT_EQ(Played[n], 0) << n;
}

using ControlKeys = InFolder;

// The fallback works key by key: with scan code 84 for left, only left returns to 203 and the
// other four keep their bytes. Codes 2 to 11 at the digits are refused while 1 and 12 beside them
// are accepted, and 238 is the first index past the end of the VKEY table.
TEST_F(ControlKeys, FiveScanCodesWithUnusableOnesFallingBack) {
    struct Case {
        const char* what;
        std::optional<Bytes> bytes;  // no value: no file
        int right, left, up, down, jump;
    } cases[] = {
        {"missing", {}, 205, 203, 200, 208, 57},
        {"WASD", Bytes{32, 30, 17, 31, 57}, 32, 30, 17, 31, 57},
        {"longer file", Bytes{32, 30, 17, 31, 28, 99, 99}, 32, 30, 17, 31, 28},
        // Short: the missing keys read 0, which names no key.
        {"three bytes", Bytes{205, 203, 200}, 205, 203, 200, 208, 57},
        {"empty", Bytes{}, 205, 203, 200, 208, 57},
        {"no key, beyond the table", Bytes{0, 238, 255, 31, 57}, 205, 203, 200, 31, 57},
        {"unmapped scan code", Bytes{32, 84, 17, 31, 57}, 32, 203, 17, 31, 57},
        {"digit hot keys", Bytes{2, 11, 6, 31, 57}, 205, 203, 200, 31, 57},
        {"around the digits", Bytes{1, 12, 17, 31, 57}, 1, 12, 17, 31, 57},
    };
    for (const Case& c : cases) {
        Put("dKeys.cfg", c.bytes);  // read as "dkeys.cfg"
        // Each case starts from the default keys, so a key taken from the previous file cannot
        // pass as this one's result.
        rightarrow = 205, leftarrow = 203, uparrow = 200, downarrow = 208, SpaceBar = 57;
        Game->State = 0;
        ReadControlKeys();
        // The keys are checked only after both steps have run. The state was set to 0 above, so
        // TitleMenu can only come from these calls.
        EnterTitle();
        EXPECT_EQ(rightarrow, c.right) << c.what;
        EXPECT_EQ(leftarrow, c.left) << c.what;
        EXPECT_EQ(uparrow, c.up) << c.what;
        EXPECT_EQ(downarrow, c.down) << c.what;
        EXPECT_EQ(SpaceBar, c.jump) << c.what;
        EXPECT_EQ(Game->State, GameState::TitleMenu) << c.what;
    }
    // The keys are globals, and the last case leaves others in them, so the defaults are put back
    // for later tests.
    rightarrow = 205, leftarrow = 203, uparrow = 200, downarrow = 208, SpaceBar = 57;
}

TEST(StartingValues, CountersAndSingletons) {
    // The starting value must replace whatever was there, so the difficulty begins at a value
    // other than the expected one.
    Difficulity = 0;
    SetStartingValues();
    EXPECT_EQ(reddisp, 5);
    EXPECT_EQ(greendisp, 5);
    EXPECT_EQ(Statusdisp, 3);
    EXPECT_EQ(RectJump, 2);
    EXPECT_EQ(Difficulity, Difficulty::DifficultyNormal);
    EXPECT_EQ(FramePulseStep, 15);
    EXPECT_FLOAT_EQ(MusicVol, 1.0f);
    EXPECT_FLOAT_EQ(SfxVol, 0.3f);
    // The saved volumes start as the live ones, or the title would mute.
    EXPECT_FLOAT_EQ(tmpMusicVol, 1.0f);
    EXPECT_FLOAT_EQ(tmpSfxVol, 0.3f);
    CreateSingletons();
    auto player = Player;
    auto door = Exitdoor;
    auto game = Game;
    // A second call must keep the same three objects and add nothing to the lists. Other code
    // takes the player, the door and the game from these handles, and a second entry would leave
    // handle and list at odds.
    CreateSingletons();
    EXPECT_EQ(Player, player);
    EXPECT_EQ(Exitdoor, door);
    EXPECT_EQ(Game, game);
    EXPECT_EQ(Players_list->Count(), 1);
    EXPECT_EQ(Games_list->Count(), 1);
    EXPECT_EQ(ExitDoors_list->Count(), 1);
}

// The catalogue's rows as "variable path step present" lines.
std::vector<std::string> Rows(int language) {
    std::vector<std::string> out;
    for (const AssetRow& r : AssetCatalogue(language)) {
        // Music rows carry a flag instead of a name, so the flag is joined to the word. Fields
        // that are empty or 0 are left out of the text, which is why a row can be as short as
        // "music0".
        std::string s = r.kind == AssetRow::Music ? "music" + std::to_string(r.musicFlag) : r.name;
        if (!r.path.empty()) s += " " + r.path;
        if (r.kind == AssetRow::Anim)
            s +=
                " " + std::to_string(r.cellW) + "x" + std::to_string(r.cellH) + "x" + std::to_string(r.cells);
        if (r.step) s += " step" + std::to_string(r.step);
        if (r.present) s += " present" + std::to_string(r.present);
        out.push_back(s);
    }
    return out;
}

TEST(AssetCatalogue, OrderBarAndLanguageFolders) {
    std::vector<std::string> german = Rows(3);
    // The checks below index up to 57, so a shorter catalogue has to stop the test here.
    ASSERT_EQ(german.size(), 58u);
    EXPECT_EQ(german[0], "music1");
    EXPECT_EQ(german[1], "tip");
    EXPECT_EQ(german[2], "sndOptions Sfx\\Options.ogg step346");
    EXPECT_EQ(german[3], "ScoreBar Pics\\ScoreBar.png step350");
    EXPECT_EQ(german[10], "Editor Pics\\German\\Editor.png step364 present18");
    EXPECT_EQ(german[13], "Options2 Pics\\German\\Options2.png 295x44x6 step372");
    EXPECT_EQ(german[15], "ESC_Quit Pics\\German\\quit.png step376");
    EXPECT_EQ(german[16], "F1_Edit Pics\\German\\F1-Edit.png step378");
    EXPECT_EQ(german[17], "music1 present30");
    EXPECT_EQ(german[21], "PlayerSprite Pics\\Player.png 48x72x130 step388");
    EXPECT_EQ(german[30], "Title Pics\\Title.png step408 present56");
    EXPECT_EQ(german[42], "music1 present78");
    EXPECT_EQ(german[55], "music1 present102");
    EXPECT_EQ(german[56], "music0");
    EXPECT_EQ(german[57], "PlayerSprite");

    // Only the thirteen pictures that carry words change with the language.
    std::vector<std::string> english = Rows(1);
    ASSERT_EQ(english.size(), german.size());
    int differ = 0;
    for (size_t i = 0; i < english.size(); ++i) {
        // Rows at the same place must describe the same asset, so the comparison also fixes the
        // order across languages.
        if (english[i] == german[i]) continue;
        ++differ;
        EXPECT_EQ(english[i].find("\\German\\"), std::string::npos);
        std::string g = german[i];
        // The 12 characters of the German folder are cut back to the base folder, and the row must
        // then equal the English one. Only the path may differ; a changed step, cell size or
        // present number would fail.
        g.replace(g.find("Pics\\German\\"), 12, "Pics\\");
        EXPECT_EQ(g, english[i]);
    }
    // The same thirteen explain the last check: 58 rows less 13 leave 45 when no language is
    // named.
    EXPECT_EQ(differ, 13);
    for (const std::string& row : english) EXPECT_EQ(row.find("French"), std::string::npos);

    // Bar steps grow left to right, and none is shown between the presents.
    int lastStep = 0;
    for (const AssetRow& r : AssetCatalogue(4)) {
        // Rows with step 0 do not move the bar. The others must grow strictly, so two rows with
        // the same step would fail as well.
        if (!r.step) continue;
        EXPECT_GT(r.step, lastStep) << r.name;
        lastStep = r.step;
    }
    EXPECT_EQ(lastStep, 456);

    // A number that names no language leaves the thirteen out.
    EXPECT_EQ(AssetCatalogue(0).size(), 45u);
}

}  // namespace
