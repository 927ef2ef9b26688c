// The driver's script: input and checks timed by frame number.
#pragma once
#include <string>
#include <vector>

namespace driver {

enum class Op {
    KeyDown,
    KeyUp,
    MouseMove,
    MouseDown,
    MouseUp,
    Text,
    Focus,
    JoyDir,
    JoyDown,
    JoyUp,
    FileAnswer,
    FileCancel,  // input
    Shot,
    Print,
    Expect,
    Stop  // at the frame's end
};

struct Command {
    long frame = 0;
    Op op = Op::Stop;
    int a = 0, b = 0;
    std::string text;                // typed text, file name, expected value, dialog answer
    std::vector<std::string> names;  // value names for Print and Expect
    int line = 0;                    // where it was written, for messages
};

// Parses script text, appending to `out`. `base` is the frame that "+N"
// counts from and is updated line by line. Returns false with a message.
bool ParseScript(const std::string& text, const std::string& source, std::vector<Command>& out, long& base,
                 std::string& error);

// A key code from a number, a key name ("Return", "Left") or one letter or digit; -1 if none.
int ParseKey(const std::string& word);

}  // namespace driver
