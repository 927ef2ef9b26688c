// kelmoria-driver: runs the game's main headless in a game folder, feeding it
// a script of input timed by frame number, saving frames as PNG files and
// printing or checking the game's registered values. See docs/driver.md.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/inspect.h"
#include "platform/system.h"
#include "probe.h"
#include "script.h"
#include "shell/main.h"

namespace {

namespace fs = std::filesystem;

// Exit statuses (documented in docs/driver.md).
constexpr int kCannotStart = 1;
constexpr int kUsage = 2;
constexpr int kStopped = 3;
constexpr int kExpectFailed = 5;
constexpr long kDefaultLimit = 100000;

// What the end-of-frame hook works from; main fills it before the game starts. Commands for the
// same frame keep the order in which they were added.
struct Run {
    std::multimap<long, driver::Command> atEnd;  // commands run when their frame ends
    fs::path outDir;
    bool quiet = false;
};

// EndOfFrame takes no arguments, so its state has to be global.
Run g_run;

void Note(const std::string& msg) {
    if (!g_run.quiet) std::fprintf(stderr, "driver: %s\n", msg.c_str());
}

// Standard output is flushed before the message, so values printed earlier appear ahead of the
// reason for ending when both go to one place.
[[noreturn]] void Finish(int status, const std::string& msg) {
    std::fflush(stdout);
    std::fprintf(stderr, "driver: %s\n", msg.c_str());
    std::fflush(nullptr);
    std::exit(status);
}

// Looks up a registered value, ending the run with the usage status when the name is unknown; c is
// passed for the script line in that message.
std::string Value(const std::string& name, long frame, const driver::Command& c) {
    auto v = plat::LookupValue(name);
    if (!v)
        Finish(kUsage, "frame " + std::to_string(frame) + ": no value named " + name + " (script line " +
                           std::to_string(c.line) + ")");
    return *v;
}

// Runs the output lines due for the current frame. When the game has ended
// during the frame, its lines still run, but a stop no longer applies.
void RunFrameLines(bool gameEnded) {
    long frame = plat::headless::FrameNumber();
    auto range = g_run.atEnd.equal_range(frame);
    // A stop only sets a flag, so lines after it in the same frame still run, and an expect that
    // fails among them decides the status: 5, not 3.
    bool stop = false;
    for (auto it = range.first; it != range.second; ++it) {
        const driver::Command& c = it->second;
        switch (c.op) {
            case driver::Op::Shot: {
                fs::path p = g_run.outDir / c.text;
                if (!plat::SaveFramebufferPNG(p.string()))
                    Finish(kUsage, "frame " + std::to_string(frame) + ": cannot save " + p.string());
                Note("frame " + std::to_string(frame) + ": saved " + p.string());
                break;
            }
            case driver::Op::Print:
                for (const std::string& name : c.names) {
                    if (name == "*") {
                        for (const std::string& n : plat::ValueNames())
                            std::printf("frame %ld: %s=%s\n", frame, n.c_str(), Value(n, frame, c).c_str());
                    } else {
                        std::printf("frame %ld: %s=%s\n", frame, name.c_str(), Value(name, frame, c).c_str());
                    }
                }
                std::fflush(stdout);
                break;
            case driver::Op::Expect: {
                // The comparison is of text, so 1 and 1.0 differ.
                std::string v = Value(c.names[0], frame, c);
                if (v != c.text)
                    Finish(kExpectFailed, "frame " + std::to_string(frame) + ": expected " + c.names[0] +
                                              "=" + c.text + " but it is " + v + " (script line " +
                                              std::to_string(c.line) + ")");
                break;
            }
            case driver::Op::Stop: stop = true; break;
            default: break;
        }
    }
    // A game that has ended by itself is not given the stop status 3.
    if (stop && !gameEnded) Finish(kStopped, "stopped after frame " + std::to_string(frame));
}

void EndOfFrame() {
    RunFrameLines(false);
}

// The last line of a run the game ended itself, given even with --quiet.
void GameEnded(const std::string& how) {
    // A failing expect in these lines ends the program here, with status 5, before the closing
    // line is printed.
    RunFrameLines(true);
    std::fflush(stdout);
    std::fprintf(stderr, "driver: %s during frame %ld\n", how.c_str(), plat::headless::FrameNumber());
    std::fflush(nullptr);
}

// Sorts one command by when it acts: input goes to the backend's queues under its frame number,
// and the rest, such as shot, print, expect and stop, waits in atEnd for RunFrameLines.
void QueueInput(const driver::Command& c) {
    namespace hl = plat::headless;
    switch (c.op) {
        case driver::Op::KeyDown: hl::QueueKeyDown(c.frame, c.a); break;
        case driver::Op::KeyUp: hl::QueueKeyUp(c.frame, c.a); break;
        case driver::Op::MouseMove: hl::QueueMouseMove(c.frame, c.a, c.b); break;
        case driver::Op::MouseDown: hl::QueueMouseDown(c.frame, c.a); break;
        case driver::Op::MouseUp: hl::QueueMouseUp(c.frame, c.a); break;
        case driver::Op::Text: hl::QueueText(c.frame, c.text); break;
        case driver::Op::Focus: hl::QueueFocusChange(c.frame); break;
        case driver::Op::JoyDir: hl::QueueJoyDir(c.frame, c.a, c.b); break;
        case driver::Op::JoyDown: hl::QueueJoyButton(c.frame, c.a, true); break;
        case driver::Op::JoyUp: hl::QueueJoyButton(c.frame, c.a, false); break;
        case driver::Op::FileAnswer: hl::QueueFileAnswer(c.frame, c.text); break;
        case driver::Op::FileCancel: hl::QueueFileCancel(c.frame); break;
        default: g_run.atEnd.emplace(c.frame, c); break;
    }
}

void Usage() {
    std::fprintf(
        stderr,
        "usage: kelmoria-driver [--game DIR] [--out DIR] [--until FRAME] [-e LINE]... [--probe] [--quiet]"
        " [SCRIPT]\n"
        "Runs the game headless in DIR (default: the current folder) from a script of input\n"
        "timed by frame number (SCRIPT, or - for standard input). See docs/driver.md.\n");
}

// A path of - reads standard input and reports success; a file that cannot be opened gives false.
bool ReadAll(const std::string& path, std::string& out) {
    if (path == "-") {
        std::ostringstream ss;
        ss << std::cin.rdbuf();
        out = ss.str();
        return true;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace

// Gathers commands from the arguments, moves into the game folder, queues the input, sets the
// hooks and then runs the game's main. From then on control comes back through EndOfFrame after a
// frame, through the end handler when the game ends itself, or through the stall handler when it
// waits for a key that the script does not give.
int main(int argc, char** argv) {
    std::string gameDir = ".";
    std::string outDir;
    long until = -1;
    bool probe = false;
    std::vector<driver::Command> commands;
    long base = 0;
    std::string error;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& a = args[i];
        // Takes the value after an option and moves i past it; Finish does not return, so
        // args[++i] is in range.
        auto next = [&]() -> std::string {
            if (i + 1 >= args.size()) {
                Usage();
                Finish(kUsage, a + " needs a value");
            }
            return args[++i];
        };
        if (a == "--game") {
            gameDir = next();
        } else if (a == "--out") {
            outDir = next();
        } else if (a == "--until") {
            char* end = nullptr;
            std::string v = next();
            // strtol leaves end at the first character it could not use, so 12x is refused, as are
            // negative numbers.
            until = std::strtol(v.c_str(), &end, 10);
            if (*end || until < 0) Finish(kUsage, "bad --until " + v);
        } else if (a == "-e") {
            if (!driver::ParseScript(next(), "-e", commands, base, error)) Finish(kUsage, error);
        } else if (a == "--probe") {
            probe = true;
        } else if (a == "--quiet") {
            g_run.quiet = true;
        } else if (a == "-h" || a == "--help") {
            Usage();
            return 0;
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            // A lone - does not come here but goes to the script branch, where it means standard
            // input.
            Usage();
            Finish(kUsage, "unknown option " + a);
        } else {
            std::string text;
            if (!ReadAll(a, text)) Finish(kUsage, "cannot read script " + a);
            if (!driver::ParseScript(text, a, commands, base, error)) Finish(kUsage, error);
        }
    }
    std::error_code ec;
    // Made absolute before chdir, or a relative --out would land inside the game folder. Scripts
    // have been read by now, so their paths too count from the starting folder.
    g_run.outDir = fs::absolute(outDir.empty() ? fs::current_path(ec) : fs::path(outDir), ec);
    if (chdir(gameDir.c_str()) != 0) Finish(kCannotStart, "cannot enter the game folder " + gameDir);

    long limit = until >= 0 ? until : kDefaultLimit;
    // The limit is an ordinary stop command: with --until 500 the run ends with status 3 once
    // frame 500 is over, and without the option after frame 100000, unless something ends it
    // sooner.
    commands.push_back({limit, driver::Op::Stop, 0, 0, {}, {}, 0});
    plat::SelectBackend(plat::Backend::Headless);
    for (const driver::Command& c : commands) QueueInput(c);
    plat::headless::SetFrameHook(EndOfFrame);
    plat::headless::SetEndHandler(
        [](int status) { GameEnded("the game ended with status " + std::to_string(status)); });
    // With no key press to come the wait could not end, so the run finishes with a status of its
    // own and names what is waiting.
    plat::headless::SetStallHandler([](const char* what) {
        Finish(plat::headless::kStallStatus,
               std::string(what) + " waits for a key press that the script does not give (frame " +
                   std::to_string(plat::headless::FrameNumber()) + ")");
    });
    int r = probe ? driver::ProbeMain() : shell::main();
    GameEnded("the game's main returned " + std::to_string(r));
    // As the program does: its files are finished and the status is 0.
    plat::headless::SetEndHandler({});
    // With the handler emptied, the ending already reported above is not reported again.
    plat::End(0);
}
