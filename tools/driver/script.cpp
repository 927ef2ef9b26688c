/*
 * Turns the text of a driver script into a flat list of timed commands, line by line. ParseScript
 * splits each line into a frame number, a command word and arguments, and appends one to three
 * Commands for it to `out`. `base` belongs to the caller and moves with each line, so relative
 * frames can carry on from an earlier call. The first bad line ends the parse with a message, and
 * the commands of the lines above it stay in `out`. The list keeps the written order and is not
 * sorted by frame.
 */
#include "script.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

namespace driver {
namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The whole word must be a decimal number: "12" passes, "12a" stops strtol at the "a" and fails.
// `v` is written even when the answer is false, so callers test the result first.
bool ParseInt(const std::string& w, long& v) {
    if (w.empty()) return false;
    char* end = nullptr;
    v = std::strtol(w.c_str(), &end, 10);
    return *end == 0;
}

// Backslash escapes for typed text: \\ \r \n \b \t \e \s (space) \xHH.
bool Unescape(const std::string& in, std::string& out) {
    // Output is built as the input is walked, so after a false return `out` holds the part before
    // the bad escape.
    out.clear();
    for (size_t i = 0; i < in.size(); i++) {
        char c = in[i];
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        // Steps onto the character after the backslash; a lone backslash at the end of the text
        // has none and is refused.
        if (++i >= in.size()) return false;
        switch (in[i]) {
            case '\\': out.push_back('\\'); break;
            case 'r': out.push_back('\r'); break;
            case 'n': out.push_back('\n'); break;
            case 'b': out.push_back('\b'); break;
            case 't': out.push_back('\t'); break;
            case 'e': out.push_back('\x1b'); break;
            case 's': out.push_back(' '); break;
            case 'x': {
                // substr may come back shorter than two characters near the end of the text, hence
                // the size test before the digits are looked at.
                std::string hex = in.substr(i + 1, 2);
                if (hex.size() != 2 || !std::isxdigit((unsigned char)hex[0]) ||
                    !std::isxdigit((unsigned char)hex[1]))
                    return false;
                int v = int(std::strtol(hex.c_str(), nullptr, 16));
                // A byte above 127 is taken as that Latin-1 character.
                if (v < 0x80) {
                    out.push_back(char(v));
                } else {
                    // The two-byte UTF-8 form: \xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 =
                    // 0xA9.
                    out.push_back(char(0xC0 | (v >> 6)));
                    out.push_back(char(0x80 | (v & 0x3F)));
                }
                // Skips the two hex digits; the loop's own step moves past the "x".
                i += 2;
                break;
            }
            default: return false;
        }
    }
    return true;
}

}  // namespace

// The order of the tries settles what an ambiguous word means: single letter or digit first, then
// a number, then F1 to F12, then the name table. So "8" is the digit key 56, while "08" is key
// code 8, backspace.
int ParseKey(const std::string& word) {
    static const std::map<std::string, int> kNames = {
        {"backspace", 8},  {"tab", 9},     {"return", 13},  {"enter", 13},      {"escape", 27},
        {"esc", 27},       {"space", 32},  {"pageup", 33},  {"pagedown", 34},   {"end", 35},
        {"home", 36},      {"left", 37},   {"up", 38},      {"right", 39},      {"down", 40},
        {"insert", 45},    {"delete", 46}, {"lshift", 160}, {"rshift", 161},    {"lcontrol", 162},
        {"rcontrol", 163}, {"minus", 189}, {"equals", 187}, {"backslash", 226},
    };
    // One letter or digit names its own key ("7" is the digit key, code 55);
    // a longer number is a key code.
    if (word.size() == 1 && std::isalnum(static_cast<unsigned char>(word[0])))
        return std::toupper(static_cast<unsigned char>(word[0]));
    long v;
    // A number outside 1 to 255 ends the search here with -1; it is not tried as a name.
    if (ParseInt(word, v)) return v >= 1 && v <= 255 ? int(v) : -1;
    std::string w = Lower(word);
    if (w.size() >= 2 && w.size() <= 3 && w[0] == 'f') {
        long n;
        // Function keys run on from 112: "f1" gives 111 + 1 and "f12" gives 123. "f13" fails the
        // range, is not in the table and ends as -1.
        if (ParseInt(w.substr(1), n) && n >= 1 && n <= 12) return int(111 + n);
    }
    auto it = kNames.find(w);
    return it == kNames.end() ? -1 : it->second;
}

bool ParseScript(const std::string& text, const std::string& source, std::vector<Command>& out, long& base,
                 std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        lineNo++;
        // getline leaves the carriage return of a CRLF file, which would otherwise end up in typed
        // text.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream ls(raw);
        std::string first;
        if (!(ls >> first) || first[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = source + ":" + std::to_string(lineNo) + ": " + why + ": " + raw;
            return false;
        };
        long frame;
        bool relative = first[0] == '+';
        if (!ParseInt(relative ? first.substr(1) : first, frame) || frame < 0)
            return fail("bad frame number");
        // With `base` at 10, "+5" means frame 15, and a second "+5" on the next line means 20. An
        // absolute frame resets the base as well, and may be lower than the one before.
        if (relative) frame += base;
        base = frame;
        std::string op;
        if (!(ls >> op)) return fail("missing command");
        op = Lower(op);
        std::streamoff afterOp = ls.tellg();
        // Taken before the argument loop reads the stream to its end. When the command word ends
        // the line tellg gives -1, and the rest is empty.
        std::string rest = afterOp < 0 ? "" : raw.substr(size_t(afterOp));
        std::vector<std::string> args;
        for (std::string w; ls >> w;) args.push_back(w);
        Command c;
        c.frame = frame;
        c.line = lineNo;
        // False when the argument is absent or ParseKey knows no such key, which it reports as -1.
        auto key = [&](size_t i, int& code) {
            if (i >= args.size()) return false;
            code = ParseKey(args[i]);
            return code > 0;
        };
        // `v` changes only on success, so a default set beforehand survives a failed or skipped
        // call.
        auto num = [&](size_t i, int& v, long lo, long hi) {
            long n;
            if (i >= args.size() || !ParseInt(args[i], n) || n < lo || n > hi) return false;
            v = int(n);
            return true;
        };
        int k = 0, n = 0, x = 0, y = 0;
        if (op == "key" || op == "down" || op == "up" || op == "hold") {
            if (!key(0, k)) return fail("needs a key code or key name");
            if (op == "hold" && !num(1, n, 1, 1000000))
                return fail("hold needs a key and a number of frames");
            // "key" presses and releases within one frame, "down" leaves the key held until an
            // "up", and "hold" puts the release `n` frames later.
            if (op != "up") out.push_back({frame, Op::KeyDown, k, 0, {}, {}, lineNo});
            if (op == "key") out.push_back({frame, Op::KeyUp, k, 0, {}, {}, lineNo});
            if (op == "up") out.push_back({frame, Op::KeyUp, k, 0, {}, {}, lineNo});
            if (op == "hold") out.push_back({frame + n, Op::KeyUp, k, 0, {}, {}, lineNo});
        } else if (op == "mouse") {
            if (!num(0, x, -100000, 100000) || !num(1, y, -100000, 100000))
                return fail("mouse needs x and y");
            out.push_back({frame, Op::MouseMove, x, y, {}, {}, lineNo});
        } else if (op == "click" || op == "mousedown" || op == "mouseup") {
            int b = 1;
            if (!args.empty() && !num(0, b, 1, 3)) return fail("mouse button must be 1, 2 or 3");
            // Two arguments would be a button and half a position. With three, the move is queued
            // ahead of the button so that the click lands there.
            if (args.size() == 2 || args.size() > 3) return fail("click needs B, or B X Y");
            if (args.size() == 3) {
                if (!num(1, x, -100000, 100000) || !num(2, y, -100000, 100000)) return fail("bad position");
                out.push_back({frame, Op::MouseMove, x, y, {}, {}, lineNo});
            }
            if (op != "mouseup") out.push_back({frame, Op::MouseDown, b, 0, {}, {}, lineNo});
            if (op != "mousedown") out.push_back({frame, Op::MouseUp, b, 0, {}, {}, lineNo});
        } else if (op == "type") {
            // The rest of the line after one blank, kept as written.
            if (!rest.empty()) rest.erase(0, 1);
            std::string typed;
            if (!Unescape(rest, typed)) return fail("bad escape in text");
            out.push_back({frame, Op::Text, 0, 0, typed, {}, lineNo});
        } else if (op == "focus") {
            out.push_back({frame, Op::Focus, 0, 0, {}, {}, lineNo});
        } else if (op == "joy") {
            if (!num(0, x, -1, 1) || !num(1, y, -1, 1)) return fail("joy needs x and y of -1, 0 or 1");
            out.push_back({frame, Op::JoyDir, x, y, {}, {}, lineNo});
        } else if (op == "joybutton" || op == "joydown" || op == "joyup") {
            if (!num(0, n, 0, 31)) return fail("joystick button must be 0 to 31");
            if (op != "joyup") out.push_back({frame, Op::JoyDown, n, 0, {}, {}, lineNo});
            if (op != "joydown") out.push_back({frame, Op::JoyUp, n, 0, {}, {}, lineNo});
        } else if (op == "filedialog") {
            // The answer is the rest of the line (a path may hold blanks);
            // the word cancel alone cancels.
            std::string path = rest;
            size_t a = path.find_first_not_of(" \t");
            size_t b = path.find_last_not_of(" \t");
            // Trims both ends but keeps blanks inside the path; a rest of blanks alone becomes
            // empty and is refused below.
            path = a == std::string::npos ? "" : path.substr(a, b - a + 1);
            if (path.empty()) return fail("filedialog needs a path or cancel");
            if (path == "cancel")
                out.push_back({frame, Op::FileCancel, 0, 0, {}, {}, lineNo});
            else
                out.push_back({frame, Op::FileAnswer, 0, 0, path, {}, lineNo});
        } else if (op == "shot") {
            if (args.size() != 1) return fail("shot needs one file name");
            out.push_back({frame, Op::Shot, 0, 0, args[0], {}, lineNo});
        } else if (op == "print") {
            if (args.empty()) return fail("print needs value names");
            out.push_back({frame, Op::Print, 0, 0, {}, args, lineNo});
        } else if (op == "expect") {
            if (args.size() < 2) return fail("expect needs a name and a value");
            // The value is the rest of the line after the name.
            std::string value;
            // Words are joined with one blank each, so runs of blanks in the script compare as a
            // single blank.
            for (size_t i = 1; i < args.size(); i++) value += (i > 1 ? " " : "") + args[i];
            if (value == "\"\"") value.clear();  // "" stands for the empty text
            out.push_back({frame, Op::Expect, 0, 0, value, {args[0]}, lineNo});
        } else if (op == "stop") {
            if (!args.empty()) return fail("stop takes nothing");
            out.push_back({frame, Op::Stop, 0, 0, {}, {}, lineNo});
        } else {
            return fail("unknown command");
        }
    }
    return true;
}

}  // namespace driver
