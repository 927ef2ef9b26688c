/*
 * Converts a replay between three shapes: the file's bytes, a Recording in memory and editable
 * text. ParseReplay and WriteReplay handle the bytes, ReplayToText and ReplayFromText the text,
 * and both pairs meet in Recording, so turning a file into text is ParseReplay, then ReplayToText.
 * Lengths stay in stored form inside a Recording; the text adds 1 on the way out and takes it off
 * on the way in. The functions share no state beyond the constant name table, and both readers
 * fill their Recording only on success.
 */
#include "player/replay_text.h"

#include <algorithm>

namespace replay {

namespace {

struct Name {
    int kind;
    const char* name;
};
// Read in both directions, kind to name for output and name to kind for input, so the names have
// to stay unique and in lower case: the input is lowered before it is compared.
const Name kNames[] = {{0, "idle"},     {1, "left"},     {2, "right"},     {3, "down"},  {4, "up"},
                       {5, "jump"},     {6, "jumpleft"}, {7, "jumpright"}, {8, "throw"}, {9, "digsideways"},
                       {10, "digdown"}, {11, "fall"},    {100, "exit"}};

// Needs four bytes from `at` on; the caller checks the size. Bytes 01 02 00 00 give 1 + 2 * 256 =
// 513.
int32_t Int32(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(b[at + size_t(i)]) << (8 * i);
    return int32_t(v);
}

void PutInt(std::vector<uint8_t>& b, int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

}  // namespace

const char* ActionName(int kind) {
    for (const auto& n : kNames)
        if (n.kind == kind) return n.name;
    return nullptr;
}

bool ParseReplay(const std::vector<uint8_t>& bytes, Recording& out, std::string& error, size_t* extraBytes) {
    if (bytes.size() < 4) {
        error = "the file is shorter than its 4-byte run count";
        return false;
    }
    int32_t n = Int32(bytes, 0);
    if (n < 0) {
        error = "the run count is negative (" + std::to_string(n) + ")";
        return false;
    }
    // The count, then N runs and the filler: N = 2 needs 4 + 5 * 3 = 19 bytes, and even N = 0
    // needs 9.
    size_t need = 4 + 5 * (size_t(n) + 1);
    if (bytes.size() < need) {
        error = "the file announces " + std::to_string(n) + " runs and a filler (" + std::to_string(need) +
                " bytes) but has " + std::to_string(bytes.size()) + " bytes";
        return false;
    }
    Recording r;
    for (int32_t i = 0; i <= n; ++i) {
        size_t at = 4 + 5 * size_t(i);
        Run run{bytes[at], Int32(bytes, at + 1)};
        if (i < n)
            r.runs.push_back(run);
        else
            r.filler = run;
    }
    if (extraBytes) *extraBytes = bytes.size() - need;
    out = std::move(r);
    return true;
}

std::vector<uint8_t> WriteReplay(const Recording& r) {
    std::vector<uint8_t> b;
    PutInt(b, int32_t(r.runs.size()));
    for (size_t i = 0; i <= r.runs.size(); ++i) {
        const Run& run = i < r.runs.size() ? r.runs[i] : r.filler;
        // Only the low 8 bits fit the record, so a kind has to lie in 0..255 to survive the round
        // trip.
        b.push_back(uint8_t(run.kind));
        PutInt(b, run.stored);
    }
    return b;
}

std::string ReplayToText(const Recording& r) {
    std::string s = "# Kelmoria replay: " + std::to_string(r.runs.size()) +
                    " runs; each line is an action and its length in playback frames\n";
    int64_t frame = 1;
    auto line = [&](const std::string& prefix, const Run& run, bool timeline) {
        const char* name = ActionName(run.kind);
        int64_t frames = int64_t(run.stored) + 1;
        std::string t = prefix + (name ? name : std::to_string(run.kind)) + " " + std::to_string(frames);
        if (timeline) {
            // A run is current for at least one frame.
            int64_t len = std::max<int64_t>(frames, 1);
            // Pads the text to 24 characters so that the comments line up: "left 3" has 6 and gets
            // 18 spaces. The comparison comes before the subtraction because an unsigned 24 - size
            // would wrap for longer text.
            t.append(std::max<size_t>(1, 24 > t.size() ? 24 - t.size() : 1), ' ');
            t += "# frames " + std::to_string(frame) + "-" + std::to_string(frame + len - 1);
            frame += len;
        }
        s += t + "\n";
    };
    for (const auto& run : r.runs) line("", run, true);
    // No frame range here: the game's loader overwrites record N with a copy of record N - 1, so
    // the filler's own values are not played.
    line("filler ", r.filler, false);
    return s;
}

bool ReplayFromText(const std::string& text, Recording& out, std::vector<TextError>& errors) {
    errors.clear();
    Recording r;
    bool haveFiller = false;
    // The last line with any text, and the column after that text, for
    // what the whole list lacks.
    int lineNo = 0, lastLine = 1, lastEnd = 1, runLine6001 = 0;
    size_t start = 0;
    // Reports at the current value of lineNo, which is why the checks after the loop set lineNo
    // first. Messages past the 50th are dropped, but the list is then not empty, so the text is
    // still refused.
    auto error = [&](int col, const std::string& m) {
        if (errors.size() < 50) errors.push_back({lineNo, col, m});
    };
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        start = nl == std::string::npos ? text.size() : nl + 1;
        ++lineNo;
        // Words up to a comment.
        std::vector<std::pair<std::string, int>> words;
        for (size_t i = 0; i < line.size();) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
            // A # opens a comment only at the start of a word; "left#3" is a single word.
            if (i >= line.size() || line[i] == '#') break;
            size_t b = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            words.push_back({line.substr(b, i - b), int(b) + 1});
        }
        size_t textEnd = line.find_last_not_of(" \t\r");
        if (textEnd != std::string::npos) {
            lastLine = lineNo;
            lastEnd = int(textEnd) + 2;
        }
        if (words.empty()) continue;
        // Taken before the filler word is erased, since a lone "filler" leaves words empty and the
        // error still needs a column.
        const int wordsEnd = words.back().second + int(words.back().first.size());
        bool filler = words[0].first == "filler";
        if (filler) {
            if (haveFiller) error(words[0].second, "the filler is given twice");
            words.erase(words.begin());
        } else if (haveFiller) {
            error(words[0].second, "a run after the filler: the filler is the last record");
        }
        if (words.size() < 2) {
            error(wordsEnd, std::string(words.empty() ? "missing the action and " : "missing ") +
                                "the number of frames (a run is: <action> <frames>)");
            continue;
        }
        if (words.size() > 2) {
            error(words[2].second, "unexpected '" + words[2].first + "' (a run is: <action> <frames>)");
            continue;
        }
        Run run;
        const std::string a = Lower(words[0].first);
        int kind = -1;
        for (const auto& n : kNames)
            if (a == n.name) kind = n.kind;
        if (kind < 0) {
            // At most three digits keeps stoi in range; "007" is kind 7.
            bool digits = !a.empty() && a.size() <= 3 &&
                          std::all_of(a.begin(), a.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (digits && std::stoi(a) <= 255)
                kind = std::stoi(a);
            else {
                std::string names;
                for (const auto& n : kNames) names += (names.empty() ? "" : ", ") + std::string(n.name);
                error(words[0].second,
                      "unknown action '" + words[0].first + "' (one of " + names + ", or 0..255)");
                continue;
            }
        }
        const std::string& f = words[1].first;
        // Eleven characters are enough for -2147483647, the lowest count accepted, and stay within
        // stoll's range. A lone "-" needs its own test because all_of is true for the empty rest.
        bool number = !f.empty() && f.size() <= 11 &&
                      std::all_of(f.begin() + (f[0] == '-' ? 1 : 0), f.end(),
                                  [](char c) { return c >= '0' && c <= '9'; }) &&
                      f != "-";
        int64_t frames = number ? std::stoll(f) : 0;
        if (!number || frames - 1 < INT32_MIN || frames - 1 > INT32_MAX) {
            error(words[1].second, "expected a frame count, found '" + f + "'");
            continue;
        }
        run.kind = kind;
        run.stored = int32_t(frames - 1);
        if (filler) {
            r.filler = run;
            haveFiller = true;
        } else {
            r.runs.push_back(run);
            if (r.runs.size() == 6001) runLine6001 = lineNo;
        }
    }
    if (runLine6001) {
        lineNo = runLine6001;
        error(1, "the 6001st run: the game plays files of at most 6000 runs");
    } else if (r.runs.empty() && errors.empty()) {
        // Reached only without other errors, since a rejected line already explains why no run was
        // read.
        lineNo = lastLine;
        error(lastEnd, "no run: the game plays files of 1 to 6000 runs");
    }
    if (!errors.empty()) return false;
    // A text without a filler line passes too and keeps the default filler, kind 0 and stored
    // length 0.
    out = std::move(r);
    return true;
}

}  // namespace replay
