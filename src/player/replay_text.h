// A readable form of replay files, for the replay tool and the tests: one
// line per run, "<action> <frames>", the frames being the run's length in
// playback (the stored value + 1), then "filler <action> <frames>".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace replay {

struct Run {
    int kind = 0;    // 0..255
    int stored = 0;  // the length as the file stores it
};

struct Recording {
    std::vector<Run> runs;  // the N finished runs
    Run filler;             // record N
};

struct TextError {
    int line = 0, column = 0;
    std::string message;
};

const char* ActionName(int kind);  // nullptr for a kind without a name

// A replay file's bytes. False, with a message, for a negative N or a file
// shorter than its N announces (the game would read zeros there).
bool ParseReplay(const std::vector<uint8_t>& bytes, Recording& out, std::string& error,
                 size_t* extraBytes = nullptr);
std::vector<uint8_t> WriteReplay(const Recording& r);
// The text, with the playback frames of each run as a comment.
std::string ReplayToText(const Recording& r);
bool ReplayFromText(const std::string& text, Recording& out, std::vector<TextError>& errors);

}  // namespace replay
