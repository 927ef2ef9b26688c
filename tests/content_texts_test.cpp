// Checks the text files of the assembled game folder: the four Lang.txt and
// quit.txt files and keys.cfg, byte for byte as the game reads them.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/gfx.h"

namespace {

struct Language {
    const char* name;
    const char* folder;  // under GAME_DIR
    char yes, no;        // the letters printed on that folder's quit card
};

const Language kLanguages[] = {
    {"English", "/Pics/", 'Y', 'N'},
    {"French", "/Pics/French/", 'O', 'N'},
    {"German", "/Pics/German/", 'J', 'N'},
    {"Italian", "/Pics/Italian/", 'S', 'N'},
};

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game's line rule: a line ends at LF, at NUL or at the end of the file,
// and carriage returns are dropped anywhere.
std::vector<std::string> GameLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string cur;
    bool pending = false;
    for (char c : bytes) {
        if (c == '\n' || c == '\0') {
            lines.push_back(cur);
            cur.clear();
            pending = false;
        } else if (c != '\r') {
            cur.push_back(c);
            pending = true;
        }
    }
    if (pending) lines.push_back(cur);
    return lines;
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

// Lines drawn with the bitmap fonts: the code upper-cases some of them and
// draws the others as they stand. `max` counts everything drawn on that line.
struct BitmapLine {
    int first, last;
    bool upperCased;
    int max;
};

const BitmapLine kBitmapLines[] = {
    {11, 13, false, 17},  {17, 18, true, 15},    {19, 19, true, 33},   {20, 21, true, 13},
    {22, 22, true, 15},   {23, 23, true, 33},    {32, 35, false, 17},  {36, 36, true, 48},
    {37, 41, true, 27},   {42, 43, true, 46},    {44, 44, true, 48},   {50, 50, true, 48},
    {53, 53, true, 33},   {55, 56, true, 48},    {61, 61, true, 46},   {62, 64, true, 22},
    {65, 67, true, 26},   {68, 77, true, 24},    {78, 86, true, 18},   {87, 87, true, 48},
    {106, 106, true, 48}, {120, 120, true, 48},  {125, 130, true, 6},  {131, 131, true, 37},
    {132, 132, true, 48}, {133, 133, false, 48}, {134, 134, true, 48}, {135, 135, false, 7},
    {136, 136, true, 22}, {137, 142, true, 16},  {143, 144, true, 13}, {145, 145, true, 12},
    {146, 146, true, 48}, {173, 173, false, 10}, {174, 174, false, 5},
};

std::vector<std::string> LangLines(const Language& lang) {
    return GameLines(ReadBytes(std::string(GAME_DIR) + lang.folder + "Lang.txt"));
}

TEST(LanguageFile, BytesAreSingleByteTextWithLfLineEnds) {
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        std::string bytes = ReadBytes(std::string(GAME_DIR) + lang.folder + "Lang.txt");
        ASSERT_FALSE(bytes.empty());
        // A byte-order mark would become the first characters of line 0.
        EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
        EXPECT_NE(bytes.substr(0, 2), "\xFF\xFE");
        EXPECT_NE(bytes.substr(0, 2), "\xFE\xFF");
        EXPECT_EQ(bytes.back(), '\n');
        int lineFeeds = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            auto c = static_cast<uint8_t>(bytes[i]);
            if (c == '\n') ++lineFeeds;
            // A NUL would end a line early and shift every later text; CRs are
            // harmless to the reader but have no business in a generated file.
            EXPECT_TRUE(c == '\n' || (c >= 32 && c != 127)) << "control byte " << int(c) << " at " << i;
            // An accented letter is one byte: a UTF-8 lead byte followed by a
            // continuation byte would show as two wrong characters.
            if (c >= 0xC2 && c <= 0xF4 && i + 1 < bytes.size()) {
                auto next = static_cast<uint8_t>(bytes[i + 1]);
                EXPECT_FALSE(next >= 0x80 && next <= 0xBF) << "UTF-8 sequence at byte " << i;
            }
        }
        // Exactly the 175 lines the game reads, no more.
        EXPECT_EQ(lineFeeds, 175);
        EXPECT_EQ(GameLines(bytes).size(), 175u);
    }
}

TEST(LanguageFile, TheGamesLineReaderSeesEveryLine) {
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        std::string path = std::string(GAME_DIR) + lang.folder + "Lang.txt";
        std::vector<std::string> expected = GameLines(ReadBytes(path));
        ASSERT_EQ(expected.size(), 175u);
        plat::StreamRef in = plat::ReadFile(path);
        ASSERT_TRUE(in);
        for (int i = 0; i < 175; ++i) EXPECT_EQ(plat::ReadLine(in), expected[i]) << "line " << i;
        EXPECT_TRUE(plat::Eof(in));
        plat::CloseFile(in);
    }
}

TEST(LanguageFile, AccentedLettersAreLatin1) {
    // Each translation uses accents in its outline-font lines; they must be
    // the Latin-1 bytes of the letters.
    struct Case {
        int lang, line;
        const char* needle;
    } cases[] = {
        {1, 29,
         "Plein \xE9"
         "cran"},
        {2, 29, "\xC4nderung"},
        {3, 26, "gi\xF9"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = LangLines(kLanguages[c.lang]);
        ASSERT_EQ(lines.size(), 175u);
        EXPECT_NE(lines[c.line].find(c.needle), std::string::npos)
            << kLanguages[c.lang].name << " line " << c.line;
    }
}

TEST(LanguageFile, BitmapLinesHoldOnlyGlyphsOfTheFont) {
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        std::vector<std::string> lines = LangLines(lang);
        ASSERT_EQ(lines.size(), 175u);
        for (const BitmapLine& b : kBitmapLines) {
            for (int i = b.first; i <= b.last; ++i) {
                SCOPED_TRACE("line " + std::to_string(i));
                std::string shown = b.upperCased ? Upper(lines[i]) : lines[i];
                EXPECT_FALSE(shown.empty());
                EXPECT_LE(static_cast<int>(shown.size()), b.max);
                for (unsigned char c : shown) {
                    EXPECT_TRUE(c >= 32 && c <= 90) << "character code " << int(c);
                    // These three are drawn as a minus, a plus and an ornament.
                    EXPECT_TRUE(c != '#' && c != '$' && c != '&') << "symbol glyph " << c;
                }
            }
        }
    }
}

TEST(LanguageFile, LinesThatOthersAppendToOrUse) {
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        std::vector<std::string> lines = LangLines(lang);
        ASSERT_EQ(lines.size(), 175u);
        // Unused lines are present and empty, so that every later line keeps its number.
        for (int i : {14, 15, 16, 30, 45, 46, 47, 48, 49}) EXPECT_EQ(lines[i], "") << "line " << i;
        // The editor's questions accept only "y": each says so and leaves a
        // space before the typed answer.
        for (int i : {60, 121, 124}) {
            ASSERT_FALSE(lines[i].empty());
            EXPECT_EQ(lines[i].back(), ' ') << "line " << i;
            EXPECT_NE(lines[i].find("(Y = "), std::string::npos) << "line " << i;
        }
        // The tutorial and stage words are followed directly by a number.
        EXPECT_EQ(lines[42].back(), ' ');
        // The stage word is also the stem of the built-in stage files.
        const std::string& stem = lines[43];
        ASSERT_FALSE(stem.empty());
        EXPECT_NE(stem[0], ' ');
        EXPECT_EQ(stem.find_first_of("\\/:*?\"<>|."), std::string::npos);
        // Statistics labels: label and a two-digit count within 8 glyphs.
        for (int i = 125; i <= 130; ++i) EXPECT_LE(lines[i].size() + 2, 8u) << "line " << i;
        // The notices the editor and the loader show are not empty.
        for (int i : {0, 10, 24, 31, 51, 52, 54, 57, 58, 59, 88, 107, 122, 123, 147, 172})
            EXPECT_FALSE(lines[i].empty()) << "line " << i;
        // Line 52 (save failed) says something else than line 57 (saved).
        EXPECT_NE(lines[52], lines[57]);
    }
}

TEST(QuitFile, AnswersAreTypeableLettersMatchingTheCard) {
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        std::string bytes = ReadBytes(std::string(GAME_DIR) + lang.folder + "quit.txt");
        ASSERT_FALSE(bytes.empty());
        EXPECT_NE(static_cast<uint8_t>(bytes[0]), 0xEF) << "byte-order mark";
        std::vector<std::string> lines = GameLines(bytes);
        ASSERT_GE(lines.size(), 2u);
        ASSERT_FALSE(lines[0].empty());
        ASSERT_FALSE(lines[1].empty());
        // The dialog compares the upper-cased first character with key codes.
        char yes = Upper(lines[0].substr(0, 1))[0], no = Upper(lines[1].substr(0, 1))[0];
        EXPECT_EQ(yes, lang.yes);
        EXPECT_EQ(no, lang.no);
        EXPECT_NE(yes, no) << "a key matching both lines answers no";
    }
}

// The codes the key screen can report: scan codes with a key, minus those
// another key shadows (keypad Equals, keypad Enter) and Escape.
std::vector<int> ReportableScanCodes() {
    std::vector<int> codes;
    for (int c = 2; c <= 55; ++c) codes.push_back(c);
    codes.push_back(57);
    for (int c = 59; c <= 68; ++c) codes.push_back(c);
    for (int c = 71; c <= 83; ++c) codes.push_back(c);
    for (int c : {85, 86, 157, 181, 183, 199, 200, 201, 203, 205, 207, 208, 209, 210, 211})
        codes.push_back(c);
    return codes;
}

int ParseCode(const std::string& s) {
    // Leading blanks, an optional sign, then digits up to the first other character.
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    int sign = 1;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) sign = s[i++] == '-' ? -1 : 1;
    int v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
    return sign * v;
}

TEST(KeyNames, EveryReportableKeyHasAShowableName) {
    std::string bytes = ReadBytes(std::string(GAME_DIR) + "/keys.cfg");
    ASSERT_FALSE(bytes.empty());
    std::vector<std::string> lines = GameLines(bytes);
    ASSERT_LE(lines.size(), 100u) << "only 100 lines are read";
    std::vector<std::pair<int, std::string>> table;
    std::set<int> seen;
    for (const std::string& l : lines) {
        size_t comma = l.find(',');
        ASSERT_NE(comma, std::string::npos) << l;
        int code = ParseCode(l.substr(comma + 1));
        EXPECT_TRUE(seen.insert(code).second) << "code " << code << " twice: the first name wins";
        table.push_back({code, l.substr(0, comma)});
    }
    EXPECT_EQ(ReportableScanCodes().size(), 93u);
    // Prompts of the key screen, followed directly by the key's name.
    size_t longestPrompt = 0;
    for (const Language& lang : kLanguages) {
        std::vector<std::string> langLines = LangLines(lang);
        ASSERT_EQ(langLines.size(), 175u);
        for (int i = 37; i <= 41; ++i) longestPrompt = std::max(longestPrompt, langLines[i].size());
    }
    for (int code : ReportableScanCodes()) {
        SCOPED_TRACE("scan code " + std::to_string(code));
        std::string name;
        for (auto& [c, n] : table)
            if (c == code) {
                name = n;
                break;
            }
        ASSERT_FALSE(name.empty());
        EXPECT_LE(longestPrompt + name.size(), 40u);
        for (unsigned char c : Upper(name))
            EXPECT_TRUE(c >= 32 && c <= 90 && c != '#' && c != '$' && c != '&');
    }
    // The default controls have their familiar names.
    auto nameOf = [&](int code) {
        for (auto& [c, n] : table)
            if (c == code) return n;
        return std::string();
    };
    EXPECT_EQ(nameOf(205), "RIGHT");
    EXPECT_EQ(nameOf(203), "LEFT");
    EXPECT_EQ(nameOf(200), "UP");
    EXPECT_EQ(nameOf(208), "DOWN");
    EXPECT_EQ(nameOf(57), "SPACE");
    EXPECT_EQ(nameOf(16), "Q");
    EXPECT_EQ(nameOf(30), "A");
    EXPECT_EQ(nameOf(44), "Z");
}

// Lines drawn in the embedded outline font, measured as the game measures
// them, against the room their place leaves.
TEST(LanguageFile, OutlineLinesFitTheirPlaces) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    ASSERT_TRUE(plat::EmbeddedFontData(data, size));
    plat::RegisterEmbedded("Verdana.ttf", data, size);
    plat::FontRef small = plat::LoadImageFont("Incbin::Verdana.ttf", 11, 4);
    plat::FontRef big = plat::LoadImageFont("Incbin::Verdana.ttf", 14, 4);
    ASSERT_TRUE(small && big);
    struct Place {
        int first, last;
        bool big;
        int maxPx;
        const char* where;
    } places[] = {
        {0, 10, false, 750, "tutorial caption in the status bar"},
        {24, 29, false, 750, "options help line"},
        {31, 31, false, 750, "options help line"},
        {51, 52, true, 550, "editor status line"},
        {54, 54, true, 550, "editor status line"},
        {57, 59, true, 550, "editor status line"},
        {60, 60, true, 480, "editor question, with room for the answer"},
        {121, 121, true, 480, "editor question, with room for the answer"},
        {124, 124, true, 480, "editor question, with room for the answer"},
        {88, 105, true, 790, "help page line"},
        {107, 119, true, 790, "help page line"},
        {147, 172, true, 170, "tool name beside the room map"},
    };
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        std::vector<std::string> lines = LangLines(lang);
        ASSERT_EQ(lines.size(), 175u);
        for (const Place& p : places)
            for (int i = p.first; i <= p.last; ++i) {
                plat::SetImageFont(p.big ? big : small);
                EXPECT_LE(plat::TextWidth(lines[i]), p.maxPx) << "line " << i << ", " << p.where;
            }
    }
    plat::SetImageFont(nullptr);
}

// The pictures with words, loaded as the game loads them.
struct WordPicture {
    const char* file;
    int minW, maxW, minH, maxH;
    bool opaque;
};

const WordPicture kWordPictures[] = {
    // The status bar's replacements: exactly the bar, and opaque over the room.
    {"Hammer.png", 768, 768, 24, 24, true},
    {"Drill.png", 768, 768, 24, 24, true},
    {"Shovel.png", 768, 768, 24, 24, true},
    {"Pick.png", 768, 768, 24, 24, true},
    {"Knife.png", 768, 768, 24, 24, true},
    {"Replay.png", 768, 768, 24, 24, true},
    // The main menu: six rows of 44 pixels.
    {"Options1.png", 295, 295, 264, 264, true},
    // The palette: clicks reach x 158 and y 569, the stage name is written at y 575..592.
    {"Editor.png", 159, 159, 593, 600, false},
    // The button bar: the status line runs to x 639; the window ends 110 rows below its top.
    {"Editor2.png", 640, 641, 80, 110, false},
    // Cards drawn at 0.7 alpha: whole on every screen that shows them.
    {"F1.png", 1, 468, 1, 425, true},
    {"quit.png", 1, 468, 1, 320, true},
    // Kept clear of the editor's panels (palette from x 641, bar from y 490).
    {"F1-Edit.png", 1, 341, 1, 315, true},
};

bool FrameOpaque(const plat::ImageRef& img, int frame) {
    const uint32_t* px = plat::ImagePixels(img, frame);
    if (!px) return false;
    int n = plat::ImageWidth(img) * plat::ImageHeight(img);
    for (int i = 0; i < n; ++i)
        if ((px[i] >> 24) != 0xFF) return false;
    return true;
}

TEST(WordPictures, EveryLanguageHasEachPictureAtItsSize) {
    for (const Language& lang : kLanguages) {
        for (const WordPicture& p : kWordPictures) {
            std::string path = std::string(GAME_DIR) + lang.folder + p.file;
            SCOPED_TRACE(path);
            plat::ImageRef img = plat::LoadImage(path);
            ASSERT_TRUE(img);
            EXPECT_GE(plat::ImageWidth(img), p.minW);
            EXPECT_LE(plat::ImageWidth(img), p.maxW);
            EXPECT_GE(plat::ImageHeight(img), p.minH);
            EXPECT_LE(plat::ImageHeight(img), p.maxH);
            if (p.opaque) {
                EXPECT_TRUE(FrameOpaque(img, 0));
            }
        }
        // The highlighted menu rows: six cells of 295 x 44, each covering its row.
        std::string path = std::string(GAME_DIR) + lang.folder + "Options2.png";
        plat::ImageRef rows = plat::LoadAnimImage(path, 295, 44, 0, 6);
        ASSERT_TRUE(rows) << path;
        ASSERT_EQ(plat::ImageFrames(rows), 6) << path;
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(FrameOpaque(rows, i)) << path << " cell " << i;
    }
}

TEST(WordPictures, EditorFieldsTheGameWritesOnArePlainDark) {
    // The game writes the cursor position, the stage name, the tool name and
    // the status line in white: those fields must hold no bright pixels.
    struct Field {
        const char* file;
        int x0, y0, x1, y1;
    } fields[] = {
        {"Editor.png", 119, 480, 156, 494}, {"Editor.png", 119, 515, 156, 529},
        {"Editor.png", 9, 575, 156, 592},   {"Editor2.png", 468, 18, 637, 42},
        {"Editor2.png", 90, 58, 638, 79},
    };
    for (const Language& lang : kLanguages)
        for (const Field& f : fields) {
            std::string path = std::string(GAME_DIR) + lang.folder + f.file;
            plat::ImageRef img = plat::LoadImage(path);
            ASSERT_TRUE(img) << path;
            const uint32_t* px = plat::ImagePixels(img, 0);
            int w = plat::ImageWidth(img);
            int bright = 0;
            for (int y = f.y0; y <= f.y1; ++y)
                for (int x = f.x0; x <= f.x1; ++x) {
                    uint32_t c = px[y * w + x];
                    int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
                    if ((c >> 24) != 0xFF || r + g + b > 3 * 80) ++bright;
                }
            EXPECT_EQ(bright, 0) << path << " field at " << f.x0 << "," << f.y0;
        }
}

}  // namespace
