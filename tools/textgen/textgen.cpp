// Builds the game's text files from the UTF-8 sources in content/lang/:
// each Lang.txt (175 lines, Latin-1, LF line ends), each quit.txt and keys.cfg.
// Every limit of the line table is checked; any broken limit or any character
// outside Latin-1 fails the build and leaves no output behind.
//
//   textgen lang <lines.txt> <font.ttf> <source.txt> <Lang.txt>
//   textgen quit <quit.txt> <language code> <quit.txt out>
//   textgen keys <keys.txt> <keys.cfg>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 175;

// What one line of the table must satisfy. The limit counts pixels for t11 and t14 and characters
// for up, asis and free; unused ignores it.
struct Rule {
    std::string kind;  // up, asis, t11, t14, free, unused
    int limit = 0;     // characters or pixels
    // The flags are checked on top of the kind, except blank, which only lets a t11 or t14 line be
    // empty.
    bool ask = false, stem = false, tail = false, blank = false;
};

// Shared by all the checks. They carry on after most faults, so that one run reports many of them,
// and each mode tests this count before it writes its output.
int errors = 0;

void Fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
    ++errors;
}

// Appends the lines without their LF or CRLF ends. A failure is already counted here, so callers
// that ignore the result still end with an error.
bool ReadText(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(path, "cannot be read");
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

// UTF-8 to Latin-1; false on malformed input or a code point above 255.
bool ToLatin1(const std::string& utf8, std::string& out, std::string& why) {
    out.clear();
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = utf8[i];
        unsigned cp;
        if (c < 0x80) {
            cp = c;
            i += 1;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size() && (utf8[i + 1] & 0xC0) == 0x80) {
            // "é" is C3 A9: (3 << 6) | 0x29 = 0xE9, its Latin-1 byte.
            cp = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
            // C1 81 would decode to 0x41, a plain "A" in two bytes; such forms are refused.
            if (cp < 0x80) {
                why = "overlong UTF-8";
                return false;
            }
            i += 2;
        } else {
            why = "character outside Latin-1 or malformed UTF-8 at byte " + std::to_string(i);
            return false;
        }
        // Two-byte forms reach 0x7FF, so C4 80 (0x100) is caught here; longer forms have already
        // failed above.
        if (cp > 0xFF) {
            why = "character outside Latin-1";
            return false;
        }
        if (cp < 32 || (cp >= 0x7F && cp < 0xA0)) {
            why = "control character " + std::to_string(cp);
            return false;
        }
        out.push_back(static_cast<char>(cp));
    }
    return true;
}

// Raises a-z only. Accented Latin-1 letters stay as they are and so fail the bitmap and A-Z checks
// that follow a call.
std::string UpperAZ(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

// Each line of the table needs exactly one rule; gaps and repeats are counted as errors. The
// result has kLines entries even after a failure, so the caller can index it and go on to report
// faults in the text.
std::vector<Rule> ReadRules(const std::string& path) {
    std::vector<Rule> rules(kLines);
    std::vector<bool> seen(kLines, false);
    std::vector<std::string> lines;
    if (!ReadText(path, lines)) return rules;
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string where = path + ":" + std::to_string(n + 1);
        std::string l = lines[n];
        // A '#' starts a comment anywhere in the line; what is left may be blank and is then
        // skipped.
        if (auto hash = l.find('#'); hash != std::string::npos) l.resize(hash);
        std::istringstream ss(l);
        std::string range, kind, flag;
        int limit = 0;
        if (!(ss >> range)) continue;
        if (!(ss >> kind >> limit)) {
            Fail(where, "expected: lines kind limit [flags]");
            continue;
        }
        Rule r;
        r.kind = kind;
        r.limit = limit;
        while (ss >> flag) {
            if (flag == "ask")
                r.ask = true;
            else if (flag == "stem")
                r.stem = true;
            else if (flag == "tail")
                r.tail = true;
            else if (flag == "blank")
                r.blank = true;
            else
                Fail(where, "unknown flag " + flag);
        }
        static const std::set<std::string> kinds = {"up", "asis", "t11", "t14", "free", "unused"};
        if (!kinds.count(kind)) Fail(where, "unknown kind " + kind);
        int a = 0, b = 0;
        // "12-15" covers four lines; a plain "12" fills only the first number, so it is read again
        // as a range of one.
        if (std::sscanf(range.c_str(), "%d-%d", &a, &b) != 2) b = a = std::stoi(range);
        if (a < 0 || b >= kLines || a > b) {
            Fail(where, "bad line range " + range);
            continue;
        }
        for (int i = a; i <= b; ++i) {
            if (seen[i]) Fail(where, "line " + std::to_string(i) + " given twice");
            seen[i] = true;
            rules[i] = r;
        }
    }
    for (int i = 0; i < kLines; ++i)
        if (!seen[i]) Fail(path, "no rule for line " + std::to_string(i));
    return rules;
}

// Width in pixels of a Latin-1 text in the outline font at the given size,
// the sum of the hinted advances, each rounded, as the game lays them out.
int TextWidth(FT_Face face, int px, const std::string& text) {
    FT_Set_Pixel_Sizes(face, 0, px);
    long width = 0;
    for (unsigned char c : text) {
        // Latin-1 codes equal the first 256 Unicode code points, so the byte serves directly as
        // the character code.
        FT_UInt glyph = FT_Get_Char_Index(face, c);
        if (!glyph) continue;
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT)) continue;
        // Advances are in 1/64 pixel; adding 32 rounds to the nearest: 600 gives 9 and 610 gives
        // 10.
        width += (face->glyph->advance.x + 32) >> 6;
    }
    return static_cast<int>(width);
}

// Writes a temporary file beside the target and renames it into place, so a write that is seen to
// fail returns before the old output is touched.
bool WriteWhole(const std::string& path, const std::string& bytes) {
    std::string tmp = path + ".tmp";
    {
        // The inner scope closes the stream, and so flushes it, before the rename. Binary mode
        // keeps the line ends as LF.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

// Works in two passes: the first files each source text under its number, the second holds every
// number against its rule. Sources may therefore list the lines in any order, and a missing line
// is noticed.
int MakeLang(const std::string& rulesPath, const std::string& fontPath, const std::string& src,
             const std::string& outPath) {
    std::vector<Rule> rules = ReadRules(rulesPath);
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, fontPath.c_str(), 0, &face)) {
        Fail(fontPath, "font cannot be opened");
        return 1;
    }
    std::vector<std::string> lines;
    ReadText(src, lines);
    std::vector<std::string> text(kLines);
    std::vector<bool> seen(kLines, false);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& l = lines[n];
        std::string where = src + ":" + std::to_string(n + 1);
        if (l.empty() || l[0] == '#') continue;
        // The text runs from the first bar to the last, so it may hold bars itself: "12|a|b|"
        // gives "a|b". The closing bar makes spaces at the end visible, which the ask and tail
        // rules depend on.
        size_t bar = l.find('|'), last = l.rfind('|');
        if (bar == std::string::npos || last == bar) {
            Fail(where, "expected NNN|text|");
            continue;
        }
        int idx = -1;
        try {
            // A number that cannot be read throws and leaves idx at -1, which the range check
            // below reports.
            idx = std::stoi(l.substr(0, bar));
        } catch (...) {
        }
        if (idx < 0 || idx >= kLines) {
            Fail(where, "bad line number");
            continue;
        }
        if (seen[idx]) Fail(where, "line " + std::to_string(idx) + " given twice");
        seen[idx] = true;
        if (last != l.size() - 1) Fail(where, "text must end with a bar");
        std::string why;
        if (!ToLatin1(l.substr(bar + 1, last - bar - 1), text[idx], why)) Fail(where, why);
    }
    for (int i = 0; i < kLines; ++i) {
        std::string where = src + ": line " + std::to_string(i);
        // Unused lines need an entry too, with nothing between its bars.
        if (!seen[i]) {
            Fail(where, "missing");
            continue;
        }
        const Rule& r = rules[i];
        const std::string& t = text[i];
        if (r.kind == "unused") {
            if (!t.empty()) Fail(where, "unused line must be empty");
        } else if (r.kind == "up" || r.kind == "asis") {
            // The capitals serve the check only; the file gets the text as it was written.
            std::string shown = r.kind == "up" ? UpperAZ(t) : t;
            for (unsigned char c : shown) {
                // The bitmap range runs from space (32) to 'Z' (90), so lower case fails in an
                // asis line and accented letters fail in both kinds.
                if (c < 32 || c > 90) {
                    Fail(where, std::string("character '") + static_cast<char>(c) + "' (" +
                                    std::to_string(c) + ") has no bitmap glyph" +
                                    (r.kind == "asis" ? " (this line is drawn as it stands)" : ""));
                } else if (c == '#' || c == '$' || c == '&') {
                    Fail(where, "'#', '$' and '&' are symbols in the bitmap fonts");
                }
            }
            if (static_cast<int>(t.size()) > r.limit)
                Fail(where, std::to_string(t.size()) + " characters, at most " + std::to_string(r.limit));
            if (t.empty()) Fail(where, "empty");
        } else if (r.kind == "t11" || r.kind == "t14") {
            int w = TextWidth(face, r.kind == "t11" ? 11 : 14, t);
            if (w > r.limit) Fail(where, std::to_string(w) + " px, at most " + std::to_string(r.limit));
            if (t.empty() && !r.blank) Fail(where, "empty");
        } else if (r.kind == "free") {
            if (static_cast<int>(t.size()) > r.limit) Fail(where, "too long");
            if (t.empty()) Fail(where, "empty");
        }
        if (r.ask) {
            if (t.empty() || t.back() != ' ') Fail(where, "a question ends with a space");
            if (t.find("(Y") == std::string::npos) Fail(where, "a question tells the player to type Y");
        }
        // Whether the line may be empty was settled by its kind above; an empty one has no last
        // character to test.
        if (r.tail && !t.empty()) {
            char c = t.back();
            if (c != ' ' && c != ':' && c != '-' && c != '=')
                Fail(where, "ends with a space, ':' or '-' so that what follows stands apart");
        }
        if (r.stem) {
            if (t.empty() || t[0] == ' ') Fail(where, "a file-name stem starts with a letter");
            if (t.find_first_of("\\/:*?\"<>|.") != std::string::npos)
                Fail(where, "a file-name stem holds no \\ / : * ? \" < > | .");
        }
    }
    // The face belongs to the library and is released before it.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    if (errors) return 1;
    std::string bytes;
    // Each entry adds one LF, empty ones included, so an entry's index is also its line position
    // in the file, counted from 0.
    for (const std::string& t : text) bytes += t + "\n";
    if (!WriteWhole(outPath, bytes)) {
        Fail(outPath, "cannot be written");
        return 1;
    }
    return 0;
}

// quit.txt: "code yes-word no-word" per language; the file holds the two words.
int MakeQuit(const std::string& src, const std::string& code, const std::string& outPath) {
    std::vector<std::string> lines;
    ReadText(src, lines);
    for (const std::string& l : lines) {
        if (l.empty() || l[0] == '#') continue;
        std::istringstream ss(l);
        std::string c, yes, no;
        // Words missing from the row stay empty and are reported by the letter check below.
        ss >> c >> yes >> no;
        if (c != code) continue;
        std::string y1, n1, why;
        if (!ToLatin1(yes, y1, why) || !ToLatin1(no, n1, why)) {
            Fail(src, why);
            return 1;
        }
        // For an empty word, [0] yields the terminating zero, which is outside A-Z. "ja" and
        // "nein" give 'J' and 'N', which pass as two different letters.
        char ya = UpperAZ(y1.substr(0, 1))[0], na = UpperAZ(n1.substr(0, 1))[0];
        if (y1.empty() || n1.empty() || ya < 'A' || ya > 'Z' || na < 'A' || na > 'Z')
            Fail(src, code + ": both answers begin with a plain letter A-Z");
        else if (ya == na)
            Fail(src, code + ": yes and no begin with the same letter");
        if (errors) return 1;
        if (!WriteWhole(outPath, y1 + "\n" + n1 + "\n")) {
            Fail(outPath, "cannot be written");
            return 1;
        }
        return 0;
    }
    Fail(src, "no answers for language " + code);
    return 1;
}

// keys.cfg: "NAME,code" lines; names in capitals of the bitmap range, codes unique.
int MakeKeys(const std::string& src, const std::string& outPath) {
    std::vector<std::string> lines;
    ReadText(src, lines);
    std::string bytes;
    std::set<int> codes;
    int count = 0;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& l = lines[n];
        std::string where = src + ":" + std::to_string(n + 1);
        if (l.empty() || l[0] == '#') continue;
        size_t comma = l.find(',');
        if (comma == std::string::npos || comma == 0) {
            Fail(where, "expected NAME,code");
            continue;
        }
        std::string name = l.substr(0, comma), digits = l.substr(comma + 1);
        // Allowing digits alone rules out signs and spaces, which the conversion below would
        // otherwise accept.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
            Fail(where, "the code is a plain number");
            continue;
        }
        int code = std::stoi(digits);
        if (code < 1 || code > 212) Fail(where, "scan codes run from 1 to 212");
        if (!codes.insert(code).second) Fail(where, "code " + digits + " given twice");
        // Unlike the up lines of the language table, names are not raised to capitals, so a
        // lower-case letter is an error.
        for (unsigned char c : name)
            if (c < 32 || c > 90 || c == '#' || c == '$' || c == '&')
                Fail(where, "key names use capitals, digits and plain punctuation only");
        if (name.size() > 13) Fail(where, "key names have at most 13 characters");
        // The code is written from its value, so "007" comes out as 7.
        bytes += name + "," + std::to_string(code) + "\n";
        ++count;
    }
    if (count > 100) Fail(src, "at most 100 lines are read");
    if (errors) return 1;
    if (!WriteWhole(outPath, bytes)) {
        Fail(outPath, "cannot be written");
        return 1;
    }
    return 0;
}

}  // namespace

// The mode word and the exact number of arguments must both match. The exit status is 0 on
// success, 1 on a reported fault and 2 for wrong usage.
int main(int argc, char** argv) {
    std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() == 5 && a[0] == "lang") return MakeLang(a[1], a[2], a[3], a[4]);
    if (a.size() == 4 && a[0] == "quit") return MakeQuit(a[1], a[2], a[3]);
    if (a.size() == 3 && a[0] == "keys") return MakeKeys(a[1], a[2]);
    std::fprintf(stderr,
                 "usage: textgen lang <lines.txt> <font.ttf> <source> <out>\n"
                 "       textgen quit <quit.txt> <code> <out>\n"
                 "       textgen keys <keys.txt> <out>\n");
    return 2;
}
