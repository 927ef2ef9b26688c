// The stage source format: parser and canonical writer.
#include "stage/stage_source.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace level {

namespace {

// The position in each of these three tables is the kind number stored in the level, so entries
// must not be reordered. Finish relies on gold being 6. The names are in lower case because
// KindByName lowers its input before comparing.
const char* const kItemNames[] = {"knife", "boome", "drill", "hammer", "pick", "shovel", "gold"};
const char* const kEnemyNames[] = {"mummy", "huntermummy", "rockroll", "pony"};
// Kinds 4 to 7 are the doors. Finish and CheckTrapCells treat 4 and 6, the left ones, differently
// from 5 and 7.
const char* const kTrapNames[] = {"walltrap",      "floortrap",         "pushstone",
                                  "laddertrap",    "revolvingdoorleft", "revolvingdoorright",
                                  "swingdoorleft", "swingdoorright"};

// The characters every source knows; `cell` declares more.
struct Fixed {
    char c;
    int code;
};
// The reader and the writer both use this table, so a source written by WriteSource reads back
// with the same codes. These characters cannot be redeclared by a cell line.
const Fixed kFixed[] = {{'.', 0}, {'#', 1}, {'%', 2}, {'[', 3}, {'{', 4}, {'@', 88}, {']', 99}};
// Characters the writer gives to other codes, in this order.
const char kPool[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!$&*+-/:;<=>?^_~|,'\"`()\\";

// Applies to errors and warnings separately. Messages past the limit are dropped, but the result
// of a parse does not change, since one stored error is enough to fail it.
constexpr size_t kMaxErrors = 50;
constexpr int BlockStoneCode = 88;

// Besides naming the known lines, this list lets ParseRoom notice that a grid has stopped early. A
// new word needs an entry here as well as a branch in Parser::Run.
const char* const kWords[] = {"room",  "player",     "door", "item",     "enemy",     "trap", "statue",
                              "theme", "background", "cell", "roomlist", "signature", "extra"};

bool IsWord(const std::string& w) {
    for (const char* k : kWords)
        if (w == k) return true;
    return false;
}

bool IsFixedChar(char c) {
    for (const auto& f : kFixed)
        if (f.c == c) return true;
    return false;
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Matches without regard to case, so "Gold" gives 6. The result is -1 when no name fits;
// ParseKinded then tries the word as a number.
int KindByName(const std::string& name, const char* const* names, int count) {
    std::string n = Lower(name);
    for (int i = 0; i < count; ++i)
        if (n == names[i]) return i;
    return -1;
}

std::string NameList(const char* const* names, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += (i ? ", " : "") + std::string(names[i]);
    return s;
}

// A word and its column, counted from 1 as in the error messages.
struct Token {
    std::string text;
    int col;
};

// The carriage return counts as a blank, so files with CRLF line ends read the same as those with
// LF.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Words separated by blanks; a word starting with '#' begins a comment.
std::vector<Token> Tokenize(const std::string& line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        // Tested only at the start of a word, so a '#' inside a word stays part of it. The line
        // "item gold 3 4 # spare" gives four words, with "gold" at column 6.
        if (i >= line.size() || line[i] == '#') break;
        size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        out.push_back({line.substr(start, i - start), int(start) + 1});
    }
    return out;
}

// Cuts only the right end. Blanks at the left of a grid row must stay, because they shift its
// cells and have to be reported.
std::string StripRight(const std::string& s) {
    size_t e = s.size();
    while (e > 0 && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(0, e);
}

// A room's grid kept as text. It cannot be turned into codes when it is read, since a cell line
// further down may still declare one of its characters.
struct GridRoom {
    int x, y;
    bool hex;
    int headerLine;
    // Each row carries its own line number, so errors found later still point to the right line.
    std::vector<std::pair<int, std::string>> rows;  // line number, text
};

// What Finish needs to fill in a trap's missing height and frame. The trap is held by index,
// because a pointer into level_.traps would break when that vector grows.
struct TrapInfo {
    size_t index;
    bool heightGiven, frameGiven;
    int line, col;
};

// A placed thing remembered for the check in Finish that its room has a grid, which cannot be
// decided while room lines may still follow.
struct Place {
    int line, col;
    std::string what;
    int rx, ry;
    bool roomGiven;
};

// Reads a source in two passes. Run takes the lines in order, storing records at once and grids as
// text. Finish then compiles the grids, checks the records against them and fills in the values
// that were left out. Everything collects in level_, which reaches the caller only when no error
// was reported. A parser serves one text, as its state is not set back.
class Parser {
  public:
    Parser(const std::string& text, std::vector<SourceError>& errors, std::vector<SourceError>* warnings)
        : errors_(errors), warnings_(warnings) {
        // A byte-order mark that some editors put first is not part of the text.
        size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        // Text after the last newline counts as a line only when it is not empty, so "a\nb" and
        // "a\nb\n" both give two lines.
        while (start <= text.size()) {
            size_t nl = text.find('\n', start);
            if (nl == std::string::npos) {
                if (start < text.size()) lines_.push_back(text.substr(start));
                break;
            }
            lines_.push_back(text.substr(start, nl - start));
            start = nl + 1;
        }
        // -1 marks a character without a code; 0 cannot, since it is the code of '.'.
        for (auto& c : charCode_) c = -1;
        // The cast keeps the index in 0..255 where char is signed. Every lookup in this table
        // needs it.
        for (const auto& f : kFixed) charCode_[uint8_t(f.c)] = f.code;
    }

    // Expects errors_ to be empty on entry, because its result is whether the list is still empty
    // at the end. On failure out is left untouched.
    bool Run(Level& out) {
        for (size_t i = 0; i < lines_.size(); ++i) {
            int lineNo = int(i) + 1;
            auto toks = Tokenize(lines_[i]);
            if (toks.empty()) continue;
            const std::string key = toks[0].text;
            if (key == "room") {
                // ParseRoom returns the index of the last line it used, and the loop's increment
                // moves on to the one after it.
                i = ParseRoom(toks, i);
            } else if (key == "signature") {
                ParseSignature(toks, lineNo);
            } else if (key == "theme" || key == "background") {
                ParseSetting(toks, lineNo);
            } else if (key == "cell") {
                ParseCellDecl(toks, lineNo);
            } else if (key == "roomlist") {
                ParseRoomList(toks, lineNo);
            } else if (key == "player" || key == "door" || key == "statue") {
                ParsePlaced(toks, lineNo);
            } else if (key == "item" || key == "enemy" || key == "trap") {
                ParseKinded(toks, lineNo);
            } else if (key == "extra") {
                // Several extra lines add up: their bytes are appended in the order of the text.
                for (size_t t = 1; t < toks.size(); ++t) {
                    int v;
                    if (Number(toks[t], lineNo, v)) level_.extra.push_back(uint8_t(v));
                }
            } else if (IsWord(Lower(key))) {
                Error(lineNo, toks[0].col,
                      "unknown word '" + key + "': write it in lower case, '" + Lower(key) + "'");
            } else {
                Error(
                    lineNo, toks[0].col,
                    "unknown word '" + key +
                        "' (expected room, player, door, item, enemy, trap, statue, theme, background, cell, "
                        "roomlist, signature or extra)");
            }
        }
        // Runs even after errors, so that faults in the grids are reported together with those in
        // the other lines.
        Finish();
        if (!errors_.empty()) return false;
        out = std::move(level_);
        return true;
    }

  private:
    void Error(int line, int col, const std::string& msg) {
        if (errors_.size() < kMaxErrors) errors_.push_back({line, col, msg});
    }
    void Warn(int line, int col, const std::string& msg) {
        if (warnings_ && warnings_->size() < kMaxErrors) warnings_->push_back({line, col, msg});
    }
    // The column just past the end of a line's text.
    int EndOfLine(int line) const {
        // A comment at the end is not counted. For "player 3 # start" the last word is at column 8
        // and one character long, so the result is 9.
        auto toks = Tokenize(lines_[size_t(line - 1)]);
        return toks.empty() ? 1 : toks.back().col + int(toks.back().text.size());
    }
    // Where what the whole stage lacks is reported: the end of its last line.
    int LastLine() const {
        // A line holding only a comment counts as text here, though EndOfLine then gives column 1
        // for it.
        for (size_t i = lines_.size(); i > 0; --i)
            if (!StripRight(lines_[i - 1]).empty()) return int(i);
        return 1;
    }

    bool Number(const Token& t, int line, int& v, int max = 255) {
        // Nine digits at most keep std::stoi within the range of int. Signs are refused, leading
        // zeros are accepted, and v is left unchanged on failure.
        bool digits = !t.text.empty() && t.text.size() <= 9 &&
                      std::all_of(t.text.begin(), t.text.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || std::stoi(t.text) > max) {
            Error(line, t.col, "expected a number 0.." + std::to_string(max) + ", found '" + t.text + "'");
            return false;
        }
        v = std::stoi(t.text);
        return true;
    }

    // Checks that the line has exactly `n` words; reports the first extra or the missing end.
    bool Count(const std::vector<Token>& toks, size_t n, int line, const std::string& usage) {
        // n includes the leading word, so a line with four values asks for 5.
        if (toks.size() == n) return true;
        if (toks.size() > n)
            Error(line, toks[n].col, "unexpected '" + toks[n].text + "' (usage: " + usage + ")");
        else
            Error(line, EndOfLine(line), "missing values (usage: " + usage + ")");
        return false;
    }

    // Reads a room line and the rows below it. The rows are used up even when the room line is
    // wrong; otherwise Run would report each of them as an unknown word.
    size_t ParseRoom(const std::vector<Token>& toks, size_t i) {
        int lineNo = int(i) + 1;
        GridRoom g{0, 0, false, lineNo, {}};
        bool ok = true;
        if (toks.size() < 3 || toks.size() > 4) {
            Error(lineNo, toks.size() > 4 ? toks[4].col : EndOfLine(lineNo),
                  toks.size() > 4
                      ? "unexpected '" + toks[4].text + "' (usage: room <column 0-5> <row 0-5> [hex])"
                      : "missing values (usage: room <column 0-5> <row 0-5> [hex])");
            ok = false;
        } else {
            // The single & evaluates both sides, so a wrong column and a wrong row are both
            // reported. With && the second would stay hidden until the first was corrected. The
            // same form is used for the other number pairs.
            ok = Number(toks[1], lineNo, g.x, 5) & Number(toks[2], lineNo, g.y, 5);
            if (toks.size() == 4) {
                if (toks[3].text == "hex")
                    g.hex = true;
                else {
                    Error(lineNo, toks[3].col,
                          "unexpected '" + toks[3].text + "' (usage: room <column> <row> [hex])");
                    ok = false;
                }
            }
        }
        // The next 24 lines are the room's rows, whatever they hold, unless
        // one is plainly a line of its own (a word and a blank): then rows are
        // missing, and that line is read as what it is.
        size_t j = i + 1;
        for (; j < lines_.size() && g.rows.size() < 24; ++j) {
            auto words = Tokenize(lines_[j]);
            // Such a line cannot be a valid row, as rows contain no blanks. A single word such as
            // "extra" is still taken as a row, since its letters may be declared cell characters.
            if (words.size() > 1 && words[0].col == 1 && IsWord(words[0].text)) {
                std::string room = toks.size() >= 3 ? "room " + toks[1].text + " " + toks[2].text
                                                    : "the room of line " + std::to_string(lineNo);
                Error(int(j) + 1, 1,
                      room + " has " + std::to_string(g.rows.size()) +
                          " rows of cells, it needs 24: this line is '" + words[0].text + " ...', not a row");
                break;
            }
            g.rows.push_back({int(j) + 1, StripRight(lines_[j])});
        }
        // Reports only a file that ran out of lines. When the loop stopped at another line, j is
        // still inside the text and the message has already been given.
        if (g.rows.size() < 24 && j >= lines_.size())
            Error(lineNo, 1,
                  "room needs 24 rows of cells below its line, the file ends after " +
                      std::to_string(g.rows.size()));
        // A second grid for the same room is refused and the first one is kept, so grids_ never
        // names a room twice.
        if (ok) {
            for (const auto& other : grids_)
                if (other.x == g.x && other.y == g.y) {
                    Error(lineNo, toks[1].col,
                          "room " + std::to_string(g.x) + " " + std::to_string(g.y) +
                              " is already given on line " + std::to_string(other.headerLine));
                    ok = false;
                }
            if (ok) {
                // From here on, records without a room of their own belong to this room. That
                // holds even when rows are missing, which avoids further errors about them.
                currentRoom_ = {g.x, g.y};
                grids_.push_back(std::move(g));
            }
        }
        // The lines below a broken room line have no room: they are not
        // reported again, nor given to the room above it.
        if (!ok) currentRoom_ = std::nullopt;
        brokenRoom_ = !ok;
        // When the loop stopped early, line j has not been used, and Run reads it next. With the
        // room line at index 4 and all 24 rows present, j ends at 29 and 28 is returned.
        return j - 1;
    }

    void ParseSignature(const std::vector<Token>& toks, int line) {
        if (!Count(toks, 5, line, "signature <b1> <b2> <b3> <b4>")) return;
        if (haveSignature_) Error(line, toks[0].col, "the signature is given twice");
        // Set even when a value below is wrong, so that a second signature line is still noticed.
        haveSignature_ = true;
        int sum = 0;
        for (int k = 0; k < 4; ++k) {
            int v = 0;
            // A value that fails leaves v at 0, and the sum is then taken with that 0.
            Number(toks[size_t(k) + 1], line, v);
            level_.signature[size_t(k)] = uint8_t(v);
            sum += v;
        }
        if (sum != 21)
            Error(line, toks[1].col,
                  "the signature bytes must sum to 21, these sum to " + std::to_string(sum));
    }

    void ParseSetting(const std::vector<Token>& toks, int line) {
        const std::string& key = toks[0].text;
        if (!Count(toks, 2, line, key + " <0-255>")) return;
        // The references pick the flag and the target of the key, so theme and background share
        // the same checks.
        bool& have = key == "theme" ? haveTheme_ : haveBackground_;
        if (have) Error(line, toks[0].col, "the " + key + " is given twice");
        have = true;
        int& v = key == "theme" ? level_.theme : level_.background;
        if (!Number(toks[1], line, v)) return;
        // Values above the known range only give a warning and are stored as they stand, so a
        // level holding them can still be expressed.
        if (key == "theme" && v > 6)
            Warn(line, toks[1].col, "theme " + std::to_string(v) + " has no block pictures: themes are 0..6");
        if (key == "background" && v > 11)
            Warn(line, toks[1].col, "background " + std::to_string(v) + ": there are backgrounds 0..11");
    }

    void ParseCellDecl(const std::vector<Token>& toks, int line) {
        if (toks.size() < 3) {
            // "cell # 5" reads as "cell" and a comment.
            const std::string& raw = lines_[size_t(line - 1)];
            // Tokenize has already dropped the '#' and what follows, so the raw line is searched,
            // starting just after the last word. In "cell # 5" the search starts at index 4, finds
            // the '#' at index 5 and reports column 6.
            size_t at = raw.find('#', size_t(toks.back().col - 1) + toks.back().text.size());
            if (at != std::string::npos) {
                Error(line, int(at) + 1,
                      "'#' already stands for code 1 (a hard brick), and starts a comment here");
                return;
            }
        }
        if (!Count(toks, 3, line, "cell <character> <code 0-255>")) return;
        const Token& ch = toks[1];
        int code;
        if (!Number(toks[2], line, code)) return;
        // 33 to 126 are the printable ASCII characters without the space. A character of several
        // bytes, as in UTF-8, fails the length test.
        if (ch.text.size() != 1 || uint8_t(ch.text[0]) < 33 || uint8_t(ch.text[0]) > 126) {
            Error(line, ch.col, "a cell character is one printable character, not '" + ch.text + "'");
            return;
        }
        char c = ch.text[0];
        if (IsFixedChar(c)) {
            Error(
                line, ch.col,
                std::string("'") + c + "' already stands for code " + std::to_string(charCode_[uint8_t(c)]));
            return;
        }
        // A second declaration is refused even when it repeats the same code. Two different
        // characters may share one code, though.
        if (charCode_[uint8_t(c)] >= 0) {
            Error(line, ch.col, std::string("'") + c + "' is declared twice");
            return;
        }
        // Applies to the whole text, including rooms above this line, because the grids are
        // compiled in Finish.
        charCode_[uint8_t(c)] = code;
    }

    void ParseRoomList(const std::vector<Token>& toks, int line) {
        if (haveRoomList_) Error(line, toks[0].col, "the room list is given twice");
        haveRoomList_ = true;
        roomListLine_ = line;
        // The word itself plus whole pairs makes an odd count; an even count means that one number
        // has no partner.
        if (toks.size() % 2 != 1)
            Error(line, toks.back().col, "the room list needs pairs: <column> <row> ...");
        for (size_t t = 1; t + 1 < toks.size(); t += 2) {
            int x, y;
            if (Number(toks[t], line, x, 5) & Number(toks[t + 1], line, y, 5)) {
                // The order and any repeats are kept as written, since the level stores its room
                // list that way.
                roomList_.emplace_back(x, y);
                // Grows together with roomList_, so the same index gives the column to report for
                // a pair.
                roomListCols_.push_back(toks[t].col);
            }
        }
    }

    // The optional words of one line. An absent key stays out of the map, so a caller can tell
    // "not given" from a given 0.
    struct Options {
        std::optional<std::pair<int, int>> room;
        std::map<std::string, int> values;
    };

    // Parses "[room <x> <y>] [key <n>]..." from toks[first]; keys as allowed.
    bool ParseOptions(const std::vector<Token>& toks, size_t first, int line,
                      const std::vector<std::string>& keys, Options& o) {
        bool ok = true;
        // Each branch moves t past its own values, so the options may come in any order.
        for (size_t t = first; t < toks.size();) {
            const std::string& k = toks[t].text;
            if (k == "room") {
                if (o.room) {
                    Error(line, toks[t].col, "'room' is given twice");
                    ok = false;
                }
                // Returns at once, because the numbers are missing and nothing follows that could
                // be read.
                if (t + 2 >= toks.size()) {
                    Error(line, toks[t].col, "'room' needs a column and a row");
                    return false;
                }
                int x, y;
                // Takes 0..255, not 0..5 as the room line does. A record may name a room that has
                // no grid; Finish then gives a warning, not an error.
                if (Number(toks[t + 1], line, x) & Number(toks[t + 2], line, y))
                    o.room = std::make_pair(x, y);
                else
                    ok = false;
                t += 3;
            } else if (std::find(keys.begin(), keys.end(), k) != keys.end()) {
                if (o.values.count(k)) {
                    Error(line, toks[t].col, "'" + k + "' is given twice");
                    ok = false;
                }
                if (t + 1 >= toks.size()) {
                    Error(line, toks[t].col, "'" + k + "' needs a value");
                    return false;
                }
                int v;
                if (Number(toks[t + 1], line, v))
                    o.values[k] = v;
                else
                    ok = false;
                t += 2;
            } else {
                std::string allowed = "room";
                for (const auto& a : keys) allowed += ", " + a;
                Error(line, toks[t].col, "unexpected '" + k + "' (allowed here: " + allowed + ")");
                // Stops at an unexpected word, since it is unclear whether the words after it are
                // its values or new options.
                return false;
            }
        }
        return ok;
    }

    // The record's room: given, or the room whose grid came last.
    bool RoomOf(const Options& o, const Token& at, int line, int& rx, int& ry) {
        // A room given on the line wins over the one above it and does not change it for the lines
        // that follow.
        if (o.room) {
            rx = o.room->first;
            ry = o.room->second;
            return true;
        }
        if (currentRoom_) {
            rx = currentRoom_->first;
            ry = currentRoom_->second;
            return true;
        }
        // After a broken room line nothing is said here, as that line has already been reported.
        // The record is still dropped, and the parse fails because of the earlier error.
        if (!brokenRoom_)
            Error(line, at.col, "no room: add 'room <column> <row>' or write this line below its room");
        return false;
    }

    void ParsePlaced(const std::vector<Token>& toks, int line) {
        const std::string& key = toks[0].text;
        std::string usage = key + " <x> <y> [room <column> <row>]" +
                            (key == "door"     ? " [gold <n>]"
                             : key == "statue" ? " [frame <0|1>]"
                                               : "");
        // Counted as given even when the line is wrong, so that a wrong
        // line is not also reported as a missing one.
        if (key == "player") {
            if (playerLine_)
                Error(line, toks[0].col,
                      "the player start is given twice (first on line " + std::to_string(playerLine_) + ")");
            else
                playerLine_ = line;
        } else if (key == "door") {
            if (doorLine_)
                Error(line, toks[0].col,
                      "the exit door is given twice (first on line " + std::to_string(doorLine_) + ")");
            else
                doorLine_ = line;
        }
        if (toks.size() < 3) {
            Error(line, EndOfLine(line), "missing values (usage: " + usage + ")");
            return;
        }
        int x, y, rx, ry;
        Options o;
        // x and y are set only when both numbers are good. The return below leaves before either
        // is used otherwise.
        bool ok = Number(toks[1], line, x) & Number(toks[2], line, y);
        std::vector<std::string> keys;
        if (key == "door") keys = {"gold"};
        if (key == "statue") keys = {"frame"};
        // The call stands before && ok, so the options are checked even after a bad coordinate.
        ok = ParseOptions(toks, 3, line, keys, o) && ok;
        if (!ok || !RoomOf(o, toks[0], line, rx, ry)) return;
        Placed(line, toks, 1,
               key == "door"     ? "the exit door"
               : key == "player" ? "the player start"
                                 : "the statue",
               x, y, rx, ry, bool(o.room));
        if (key == "player") {
            level_.playerX = x, level_.playerY = y, level_.playerRoomX = rx, level_.playerRoomY = ry;
        } else if (key == "door") {
            level_.doorX = x, level_.doorY = y, level_.doorRoomX = rx, level_.doorRoomY = ry;
            // Remembers that the count was given, even as 0. Without it, Finish would replace it
            // by the number of gold items.
            doorGoldGiven_ = o.values.count("gold") > 0;
            if (doorGoldGiven_) level_.doorGold = o.values["gold"];
        } else {
            int frame = o.values.count("frame") ? o.values["frame"] : 0;
            if (frame > 1)
                Warn(line, toks[0].col,
                     "statue frame " + std::to_string(frame) + ": each background has two statues, 0 and 1");
            // The record and its line number are added together; the 256-record check in Finish
            // depends on the two lists matching. Items and enemies do the same.
            level_.statues.push_back({x, y, frame, rx, ry});
            statueLines_.push_back(line);
        }
    }

    void ParseKinded(const std::vector<Token>& toks, int line) {
        const std::string& key = toks[0].text;
        const char* const* names = key == "item" ? kItemNames : key == "enemy" ? kEnemyNames : kTrapNames;
        // Must match the lengths of the name tables, as it bounds the search in them.
        int count = key == "item" ? 7 : key == "enemy" ? 4 : 8;
        std::string usage = key + " <kind> <x> <y> [room <column> <row>]" +
                            std::string(key == "trap" ? " [height <n>]" : "") + " [frame <n>]";
        if (toks.size() < 4) {
            Error(line, EndOfLine(line), "missing values (usage: " + usage + ")");
            return;
        }
        int kind = KindByName(toks[1].text, names, count);
        bool ok = true;
        if (kind < 0) {
            bool digits = std::all_of(toks[1].text.begin(), toks[1].text.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
            // The number form allows kinds that have no name. Such a kind is stored with a
            // warning, while an unknown word is an error.
            if (digits) {
                ok = Number(toks[1], line, kind);
                if (ok && kind >= count)
                    Warn(line, toks[1].col,
                         key + " kind " + std::to_string(kind) + " has no name (" + NameList(names, count) +
                             " are 0.." + std::to_string(count - 1) + "): the game does nothing with it");
            } else {
                Error(line, toks[1].col,
                      "unknown " + key + " kind '" + toks[1].text + "' (one of " + NameList(names, count) +
                          ", or a number 0..255)");
                ok = false;
            }
        }
        int x, y, rx, ry;
        ok = (Number(toks[2], line, x) & Number(toks[3], line, y)) && ok;
        Options o;
        std::vector<std::string> keys = {"frame"};
        if (key == "trap") keys.push_back("height");
        ok = ParseOptions(toks, 4, line, keys, o) && ok;
        if (!ok || !RoomOf(o, toks[0], line, rx, ry)) return;
        Placed(line, toks, 2, "the " + key, x, y, rx, ry, bool(o.room));
        bool frameGiven = o.values.count("frame") > 0;
        int frame = frameGiven ? o.values["frame"] : 0;
        if (key == "item") {
            // A named item's default frame is eight times its kind, so gold gets 48. A kind
            // without a name gets 0.
            if (!frameGiven && kind <= 6) frame = kind * 8;
            level_.items.push_back({x, y, kind, frame, rx, ry});
            itemLines_.push_back(line);
        } else if (key == "enemy") {
            // Gives mummy 22, huntermummy 24, rockroll 26 and pony 14, which does not follow the
            // row of the others.
            if (!frameGiven && kind <= 3) frame = kind == 3 ? 14 : kind * 2 + 22;
            level_.enemies.push_back({x, y, kind, frame, rx, ry});
            enemyLines_.push_back(line);
        } else {
            bool heightGiven = o.values.count("height") > 0;
            // A height or frame that was not given holds 0 only for now. Finish works it out once
            // the grids are known.
            level_.traps.push_back({x, y, kind, frame, heightGiven ? o.values["height"] : 0, rx, ry});
            traps_.push_back({level_.traps.size() - 1, heightGiven, frameGiven, line, toks[0].col});
        }
    }

    // Remembers where a thing was placed, for the checks once every grid is known.
    // `xAt` is the index of the x word.
    void Placed(int line, const std::vector<Token>& toks, size_t xAt, const std::string& what, int x, int y,
                int rx, int ry, bool roomGiven) {
        places_.push_back({line, toks[0].col, what, rx, ry, roomGiven});
        // The position is stored all the same; this only warns. When both values are too large,
        // the message points to x.
        if (x > 31 || y > 23)
            Warn(line, toks[x > 31 ? xAt : xAt + 1].col,
                 what + " lies outside its room (columns 0..31, rows 0..23)");
    }

    // Cell (c, r) of a compiled room; -1 outside the room or for a missing room.
    int CellAt(int rx, int ry, int c, int r) const {
        // The map is keyed (row, column), so the arguments change places here.
        auto it = level_.rooms.find({ry, rx});
        // -1 equals no cell code, so a caller's comparison fails and its counting loop stops at
        // the edge of the room without a test of its own.
        if (it == level_.rooms.end() || c < 0 || c > 31 || r < 0 || r > 23) return -1;
        return it->second[size_t(r * 32 + c)];
    }

    // Why a line inside a grid is not a row of cells, when it plainly is
    // something else; "" otherwise.
    std::string NotARow(const GridRoom& g, const std::string& text) const {
        std::string where = "room " + std::to_string(g.x) + " " + std::to_string(g.y);
        if (text.empty())
            return "an empty line inside the grid of " + where +
                   ": the 24 lines right below a room line are its rows, 32 cells each";
        // The blank after '#' is what tells a comment from a row, since "##" starts a row with two
        // hard cells.
        if (text[0] == '#' && text.size() > 1 && (text[1] == ' ' || text[1] == '\t'))
            return "a comment inside the grid of " + where +
                   ": the 24 lines right below a room line are all rows of cells";
        return "";
    }

    // Turns the rows into 768 codes and reports what does not fit. Cells of missing or faulty rows
    // stay 0. The room is stored in any case, so the checks that follow do not also call it
    // missing.
    void CompileGrid(const GridRoom& g) {
        Cells cells{};
        // A room written in the wrong width is told once, not row by row.
        size_t badWidth = 0, sameWidth = 0, widthError = 0;
        auto widthWrong = [&](int line, int col, size_t width, const std::string& msg) {
            // Only repeats of the first wrong width are counted silently; a row with another wrong
            // width gets its own message. 0 can mean "none yet" because empty rows are reported
            // before this point.
            if (badWidth && width == badWidth) {
                ++sameWidth;
                return;
            }
            if (!badWidth) {
                badWidth = width;
                // The place the next message will take. An index is kept because a reference would
                // break when the vector grows.
                widthError = errors_.size();
            }
            Error(line, col, msg);
        };
        for (size_t r = 0; r < g.rows.size(); ++r) {
            const auto& [lineNo, text] = g.rows[r];
            std::string why = NotARow(g, text);
            if (!why.empty()) {
                Error(lineNo, 1, why);
                continue;
            }
            if (g.hex) {
                if (text.size() != 64) {
                    widthWrong(
                        lineNo, text.size() > 64 ? 65 : int(text.size()) + 1, text.size(),
                        "a hex row needs 64 digits (2 per cell), this one has " +
                            std::to_string(text.size()) +
                            (text.size() == 32 ? " (without 'hex' on the room line a row is 32 characters)"
                                               : ""));
                    continue;
                }
                // Two digits per cell, the high one first: "58" gives 5 * 16 + 8 = 88.
                for (size_t c = 0; c < 32; ++c) {
                    int v = 0;
                    for (size_t k = 0; k < 2; ++k) {
                        char h = text[c * 2 + k];
                        int d = (h >= '0' && h <= '9')   ? h - '0'
                                : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                                : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                                         : -1;
                        if (d < 0) {
                            Error(lineNo, int(c * 2 + k) + 1, std::string("'") + h + "' is not a hex digit");
                            // Reading goes on with 0, so other bad digits in the row are reported
                            // too.
                            d = 0;
                        }
                        v = v * 16 + d;
                    }
                    cells[r * 32 + c] = uint8_t(v);
                }
                continue;
            }
            bool rowOk = true;
            // Stopping at 32 keeps an overlong row from writing into the cells of the next one.
            for (size_t c = 0; c < text.size() && c < 32; ++c) {
                char ch = text[c];
                int code = charCode_[uint8_t(ch)];
                if (code < 0) {
                    if (ch == ' ' || ch == '\t')
                        Error(lineNo, int(c) + 1,
                              "a blank in a room row: a row is 32 cell characters with nothing between them");
                    else
                        Error(lineNo, int(c) + 1,
                              std::string("unknown cell character '") + ch + "' (declare it with: cell " +
                                  ch + " <code>)");
                    rowOk = false;
                    // One message per row: after a blank or a stray character the rest of the row
                    // is probably shifted.
                    break;
                }
                cells[r * 32 + c] = uint8_t(code);
            }
            if (!rowOk) continue;
            // Trailing blanks were stripped when the row was read, so a blank at index 32 means
            // that more text follows it.
            if (text.size() > 32 && (text[32] == ' ' || text[32] == '\t'))
                Error(lineNo, 33, "nothing may follow the 32 cells of a row (a comment cannot go on a row)");
            else if (text.size() != 32)
                widthWrong(lineNo, text.size() > 32 ? 33 : int(text.size()) + 1, text.size(),
                           "a room row has 32 cells, this one has " + std::to_string(text.size()));
        }
        // When the error list was already full, the first message was not stored and there is
        // nothing to extend. For 24 rows of 31 characters the text ends with 23 more rows.
        if (sameWidth && widthError < errors_.size())
            errors_[widthError].message +=
                " (" + std::to_string(sameWidth) + " more rows of this room have that width)";
        level_.rooms[{g.y, g.x}] = cells;
    }

    // What the editor would have drawn for a trap, checked against the grid.
    void CheckTrapCells(const Trap& t, const TrapInfo& info) {
        // Without a grid every cell would read as -1 and each check would complain about cells
        // that do not exist.
        if (!level_.rooms.count({t.roomY, t.roomX})) return;
        auto cell = [&](int c, int r) { return CellAt(t.roomX, t.roomY, c, r); };
        auto at = [&](int c, int r) { return std::to_string(c) + " " + std::to_string(r); };
        std::string what;
        if (t.kind == 0) {
            if (cell(t.x, t.y) != 0 || cell(t.x, t.y + 1) != 0)
                what = "a wall trap grows its wall from its own cell down: cells " + at(t.x, t.y) + " and " +
                       at(t.x, t.y + 1) + " must be empty";
        } else if (t.kind == 1) {
            // The loop may set the text several times, but it is the same text, so at most one
            // warning is given.
            for (int c = t.x; c < t.x + 4; ++c)
                if (cell(c, t.y + 1) != BlockStoneCode)
                    what = "a floor trap at row " + std::to_string(t.y) +
                           " needs its stone strip '@@@@' in row " + std::to_string(t.y + 1) + ", columns " +
                           std::to_string(t.x) + ".." + std::to_string(t.x + 3);
        } else if (t.kind == 2) {
            // The four cells are the ones FindTrapRoom makes hard under a push stone.
            for (int r = t.y; r < t.y + 2; ++r)
                for (int c = t.x; c < t.x + 2; ++c)
                    if (cell(c, r) != 1)
                        what = "a push stone needs '##' in columns " + std::to_string(t.x) + ".." +
                               std::to_string(t.x + 1) + " of rows " + std::to_string(t.y) + " and " +
                               std::to_string(t.y + 1);
        } else if (t.kind == 3) {
            if (cell(t.x, t.y) != 4)
                what = "a ladder trap needs its vanishing ladder '{]' from its own cell down, and " +
                       at(t.x, t.y) + " is no '{'";
        } else if (t.kind <= 7) {
            // Left doors block the column to the right of their x, right doors the column of x
            // itself. Finish measures the height in the same column.
            int col = (t.kind == 4 || t.kind == 6) ? t.x + 1 : t.x;
            if (cell(col, t.y) != 1)
                what = std::string("this door's blocking column is ") + std::to_string(col) +
                       ((t.kind == 4 || t.kind == 6) ? " (one right of its x)" : " (its x)") +
                       ", which needs '#' from row " + std::to_string(t.y);
        }
        if (!what.empty()) Warn(info.line, info.col, what);
    }

    void Finish() {
        // Grids, now that every cell character is declared.
        for (const auto& g : grids_) CompileGrid(g);

        // The room list: as given, or every room in grid order.
        if (haveRoomList_) {
            // Holds (row, column) like the keys of level_.rooms, while roomList_ holds (column,
            // row).
            std::set<std::pair<int, int>> listed;
            for (size_t k = 0; k < roomList_.size(); ++k) {
                auto [x, y] = roomList_[k];
                listed.insert({y, x});
                if (!level_.rooms.count({y, x}))
                    Error(
                        roomListLine_, roomListCols_[k],
                        "room " + std::to_string(x) + " " + std::to_string(y) + " is listed but has no grid");
            }
            // Together with the loop above, this makes the list and the grids name the same set of
            // rooms. Only the order and repeats may differ.
            for (const auto& g : grids_)
                if (!listed.count({g.y, g.x}))
                    Error(g.headerLine, 1,
                          "room " + std::to_string(g.x) + " " + std::to_string(g.y) +
                              " is missing from the roomlist");
            level_.roomList = roomList_;
        } else {
            level_.roomList = GridOrder(level_);
        }

        const int last = LastLine(), end = EndOfLine(last);
        if (!playerLine_)
            Error(last, end, "the stage has no player start (add: player <x> <y> room <column> <row>)");
        if (!doorLine_)
            Error(last, end, "the stage has no exit door (add: door <x> <y> room <column> <row>)");
        // Theme 3 gives background 6, and theme 5 gives 10. Themes above 5 fall back to 0.
        if (!haveBackground_) level_.background = level_.theme <= 5 ? level_.theme * 2 : 0;
        // Without a given count the door asks for every gold item in the stage, kind 6.
        if (!doorGoldGiven_)
            level_.doorGold = int(std::count_if(level_.items.begin(), level_.items.end(),
                                                [](const Item& i) { return i.kind == 6; }));
        // Only a counted value can get here, since a given one was limited to 255 when it was
        // read.
        if (level_.doorGold > 255) {
            int gold = 0;
            // && counts gold items only, so the message lands on the line of the 256th of them,
            // however many other items lie between.
            for (size_t k = 0; k < level_.items.size(); ++k)
                if (level_.items[k].kind == 6 && ++gold == 256)
                    Error(itemLines_[k], 1,
                          "the 256th gold item: the door's gold count is one byte (give 'gold <n>')");
        }

        // The exit door's picture shows the gold left up to 16, and the level
        // editor places no more.
        if (level_.doorGold > 16 && level_.doorGold <= 255) {
            int gold = 0;
            for (size_t k = 0; k < level_.items.size(); ++k)
                if (level_.items[k].kind == 6 && ++gold == 17)
                    Warn(
                        itemLines_[k], 1,
                        "a 17th gold item: the exit door's picture counts 16 at most (the editor places 16)");
            // With fewer than 17 gold items the number must have come from the door line, so the
            // warning goes there.
            if (gold < 17)
                Warn(doorLine_, 1, "the exit door counts more than 16 gold: its picture shows 16 at most");
        }

        // Only records with a room of their own can fail this; the others took the room of a grid
        // above them.
        for (const auto& p : places_)
            if (p.roomGiven && !level_.rooms.count({p.ry, p.rx}))
                Warn(p.line, p.col,
                     p.what + " is in room " + std::to_string(p.rx) + " " + std::to_string(p.ry) +
                         ", which has no grid: the stage has no such room");

        // Trap heights and frames the editor would have written, read from the grid.
        for (const auto& info : traps_) {
            Trap& t = level_.traps[info.index];
            CheckTrapCells(t, info);
            if (!info.heightGiven) {
                int h = 0;
                if (t.kind == 0) {
                    // Counts the empty cells from two rows below the trap, down to row 22 at most.
                    // With y = 5, cells 7 to 9 empty and cell 10 filled, the height is 3.
                    for (int r = t.y + 2; r <= 22 && CellAt(t.roomX, t.roomY, t.x, r) == 0; ++r) ++h;
                } else if (t.kind == 3) {
                    // Counts the unbroken run of '{' cells, code 4, starting with the trap's own
                    // cell.
                    for (int r = t.y; r <= 22 && CellAt(t.roomX, t.roomY, t.x, r) == 4; ++r) ++h;
                } else if (t.kind >= 4 && t.kind <= 7) {
                    int col = (t.kind == 4 || t.kind == 6) ? t.x + 1 : t.x;
                    // A door starts at 1 and adds up to four hard cells, so its height lies
                    // between 1 and 5.
                    h = 1;
                    for (int r = t.y; r < t.y + 4 && CellAt(t.roomX, t.roomY, col, r) == 1; ++r) ++h;
                }
                t.height = h;
            }
            if (!info.frameGiven) {
                // Kinds 0 to 3 get the frames 23 to 26.
                if (t.kind <= 3)
                    t.frame = t.kind + 23;
                else if (t.kind <= 7) {
                    // Stored as its low 8 bits, as the editor's negative frames of short doors are.
                    static const int kOffset[] = {-12, -9, 0, 3};
                    // Needs the final height, so it comes after the block above. A left revolving
                    // door of height 2 gives 8 - 12 = -4, stored as 252; a right swing door of
                    // height 5 gives 20 + 3 = 23.
                    t.frame = (t.height * 4 + kOffset[t.kind - 4]) & 255;
                }
            }
        }

        // A level file counts each kind of record in one byte.
        auto tooMany = [&](const char* what, const std::vector<int>& lines) {
            // Index 255 is the 256th record, the first that cannot be counted in a byte.
            if (lines.size() > 255)
                Error(lines[255], 1, std::string("the 256th ") + what + ": a level file holds at most 255");
        };
        std::vector<int> trapLines;
        for (const auto& t : traps_) trapLines.push_back(t.line);
        tooMany("item", itemLines_);
        tooMany("enemy", enemyLines_);
        tooMany("trap", trapLines);
        tooMany("statue", statueLines_);
    }

    // Owned by the caller, which must keep both lists alive as long as the parser.
    std::vector<SourceError>& errors_;
    std::vector<SourceError>* warnings_;
    std::vector<std::string> lines_;
    Level level_;
    int charCode_[256];
    std::vector<GridRoom> grids_;
    // Empty before the first room line and after a broken one; brokenRoom_ tells the two cases
    // apart.
    std::optional<std::pair<int, int>> currentRoom_;
    std::vector<std::pair<int, int>> roomList_;
    std::vector<int> roomListCols_;
    int roomListLine_ = 0;
    std::vector<TrapInfo> traps_;
    std::vector<Place> places_;
    std::vector<int> itemLines_, enemyLines_, statueLines_;
    // 0 means not given yet, as line numbers start at 1.
    int playerLine_ = 0, doorLine_ = 0;
    bool brokenRoom_ = false;
    bool haveSignature_ = false, haveTheme_ = false, haveBackground_ = false, doorGoldGiven_ = false,
         haveRoomList_ = false;
};

// Falls back to the number for a kind without a name; ParseKinded reads either form.
std::string Kind(int kind, const char* name) {
    return name ? std::string(name) : std::to_string(kind);
}

// Names the room on every line, so a record keeps its room wherever it stands in the text.
std::string At(int x, int y, int rx, int ry) {
    return std::to_string(x) + " " + std::to_string(y) + " room " + std::to_string(rx) + " " +
           std::to_string(ry);
}

}  // namespace

// Returns null for a kind outside the table. WriteSource passes that on to Kind, which then writes
// the number.
const char* ItemKindName(int kind) {
    return kind >= 0 && kind < 7 ? kItemNames[kind] : nullptr;
}
const char* EnemyKindName(int kind) {
    return kind >= 0 && kind < 4 ? kEnemyNames[kind] : nullptr;
}
const char* TrapKindName(int kind) {
    return kind >= 0 && kind < 8 ? kTrapNames[kind] : nullptr;
}

bool ParseSource(const std::string& text, Level& out, std::vector<SourceError>& errors,
                 std::vector<SourceError>* warnings) {
    // Must come before the parse, because Run takes any message already in the list as a failure.
    errors.clear();
    if (warnings) warnings->clear();
    Parser p(text, errors, warnings);
    bool ok = p.Run(out);
    // In the order of the text, the grids being read last.
    auto byPlace = [](const SourceError& a, const SourceError& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    };
    // A stable sort keeps messages for the same place in the order in which they were found.
    std::stable_sort(errors.begin(), errors.end(), byPlace);
    if (warnings) std::stable_sort(warnings->begin(), warnings->end(), byPlace);
    return ok;
}

// Writes a level as source text. Values the parser could derive, such as frames, heights and the
// door's gold, are all written out, so reading the text back does not replace a stored value by a
// default.
std::string WriteSource(const Level& l) {
    // Characters for the codes that have none of their own, in order of first use.
    std::map<int, char> charOf;
    for (const auto& f : kFixed) charOf[f.code] = f.c;
    std::vector<std::pair<char, int>> declared;
    size_t pool = 0;
    std::set<std::pair<int, int>> hexRooms;
    for (const auto& [key, cells] : l.rooms) {
        for (uint8_t v : cells) {
            if (charOf.count(v)) continue;
            // The + 1 leaves out the terminating zero of the pool string. The first code without a
            // character gets 'A', so code 5 is declared as "cell A 5".
            if (pool + 1 < sizeof kPool) {
                charOf[v] = kPool[pool++];
                declared.push_back({charOf[v], v});
            } else {
                // With the pool used up, a room holding a code without a character is written in
                // hex as a whole, which needs no characters.
                hexRooms.insert(key);
            }
        }
    }

    std::string s = "# Kelmoria stage\n";
    // Left out when it is the usual one, which the parser starts from.
    if (l.signature != std::array<uint8_t, 4>{4, 7, 9, 1})
        s += "signature " + std::to_string(l.signature[0]) + " " + std::to_string(l.signature[1]) + " " +
             std::to_string(l.signature[2]) + " " + std::to_string(l.signature[3]) + "\n";
    s += "theme " + std::to_string(l.theme) + "\n";
    s += "background " + std::to_string(l.background) + "\n";
    s += "player " + At(l.playerX, l.playerY, l.playerRoomX, l.playerRoomY) + "\n";
    s += "door " + At(l.doorX, l.doorY, l.doorRoomX, l.doorRoomY) + " gold " + std::to_string(l.doorGold) +
         "\n";
    for (const auto& [c, v] : declared) s += std::string("cell ") + c + " " + std::to_string(v) + "\n";
    for (const auto& [key, cells] : l.rooms) {
        bool hex = hexRooms.count(key) > 0;
        // The key is (row, column), while a room line gives the column first.
        s += "\nroom " + std::to_string(key.second) + " " + std::to_string(key.first) + (hex ? " hex" : "") +
             "\n";
        for (int r = 0; r < 24; ++r) {
            for (int c = 0; c < 32; ++c) {
                uint8_t v = cells[size_t(r * 32 + c)];
                if (hex) {
                    static const char kHex[] = "0123456789abcdef";
                    s += kHex[v >> 4];
                    s += kHex[v & 15];
                } else {
                    // Finds a character every time: a room with a code that has none was put into
                    // hexRooms above.
                    s += charOf[v];
                }
            }
            s += "\n";
        }
    }
    // Written only when the stored list differs from the grid order, which the parser uses when no
    // list is given.
    if (l.roomList != GridOrder(l)) {
        s += "\nroomlist";
        for (auto [x, y] : l.roomList) s += " " + std::to_string(x) + " " + std::to_string(y);
        s += "\n";
    }
    if (!l.items.empty() || !l.enemies.empty() || !l.traps.empty() || !l.statues.empty()) s += "\n";
    for (const auto& i : l.items)
        s += "item " + Kind(i.kind, ItemKindName(i.kind)) + " " + At(i.x, i.y, i.roomX, i.roomY) + " frame " +
             std::to_string(i.frame) + "\n";
    for (const auto& e : l.enemies)
        s += "enemy " + Kind(e.kind, EnemyKindName(e.kind)) + " " + At(e.x, e.y, e.roomX, e.roomY) +
             " frame " + std::to_string(e.frame) + "\n";
    for (const auto& t : l.traps)
        s += "trap " + Kind(t.kind, TrapKindName(t.kind)) + " " + At(t.x, t.y, t.roomX, t.roomY) +
             " height " + std::to_string(t.height) + " frame " + std::to_string(t.frame) + "\n";
    for (const auto& st : l.statues)
        s += "statue " + At(st.x, st.y, st.roomX, st.roomY) + " frame " + std::to_string(st.frame) + "\n";
    if (!l.extra.empty()) {
        s += "\nextra";
        for (uint8_t b : l.extra) s += " " + std::to_string(b);
        s += "\n";
    }
    return s;
}

std::string FormatError(const std::string& file, const SourceError& e, bool warning) {
    std::string s = file + ":" + std::to_string(e.line);
    // A column of 0 or less is left out, giving "file:12: message" for an error that concerns a
    // whole line.
    if (e.column > 0) s += ":" + std::to_string(e.column);
    return s + (warning ? ": warning: " : ": ") + e.message;
}

}  // namespace level
