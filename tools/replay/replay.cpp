// kelmoria-replay: shows a replay file as its runs and writes one from them.
//   kelmoria-replay print <file.SOL>
//   kelmoria-replay write <runs text> <file.SOL>
//   kelmoria-replay check --game DIR [--trace] [--hard N] [--frames N]
//                         [--shots DIR [--at F,F...]] STAGE [REPLAY]
#include <iostream>

#include "check.h"
#include "platform/files.h"
#include "player/replay_text.h"
#include "toolfiles.h"

namespace {

// As in the check command, 2 stands for wrong usage and 1 for a failure while working.
int Usage() {
    std::cerr << "usage: kelmoria-replay print <file.SOL>\n"
                 "       kelmoria-replay write <runs text> <file.SOL>\n"
                 "       kelmoria-replay check --game DIR [--trace] [--hard N] [--frames N]\n"
                 "                             [--shots DIR [--at F,F...]] STAGE [REPLAY]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // A bare "check" also stops here, so it gets this general usage and not the one of the check
    // command.
    if (argc < 3) return Usage();
    std::string cmd = argv[1];
    // The whole argument list is handed on, since CheckCommand skips the program and command words
    // itself.
    if (cmd == "check") return CheckCommand(argc, argv);
    if (cmd == "print" && argc == 3) {
        std::vector<uint8_t> bytes;
        if (!toolkit::ReadOrComplain(argv[2], bytes)) return 1;
        replay::Recording r;
        std::string error;
        size_t extra = 0;
        if (!replay::ParseReplay(bytes, r, error, &extra)) {
            std::cerr << argv[2] << ": " << error << "\n";
            return 1;
        }
        // The runs are printed even when their number is outside the limits tested next. The notes
        // follow on standard output and the exit status stays 0, so only a file that cannot be
        // read or parsed counts as a failure.
        std::cout << replay::ReplayToText(r);
        if (r.runs.empty() || r.runs.size() > 6000)
            std::cout << "# the game refuses this file: it needs 1 to 6000 runs\n";
        if (extra) std::cout << "# " << extra << " bytes after the filler are not read by the game\n";
        return 0;
    }
    if (cmd == "write" && argc == 4) {
        std::vector<uint8_t> bytes;
        if (!toolkit::ReadOrComplain(argv[2], bytes)) return 1;
        replay::Recording r;
        std::vector<replay::TextError> errors;
        if (!replay::ReplayFromText(std::string(bytes.begin(), bytes.end()), r, errors)) {
            // All collected errors are listed, as file:line:column, with the column left out when
            // it is 0. The output file is written only after a clean parse, so a faulty text
            // leaves an existing replay untouched.
            for (const auto& e : errors) {
                std::cerr << argv[2] << ":" << e.line;
                if (e.column) std::cerr << ":" << e.column;
                std::cerr << ": " << e.message << "\n";
            }
            return 1;
        }
        if (!toolkit::WriteWhole(argv[3], replay::WriteReplay(r))) {
            std::cerr << argv[3] << ": cannot be written\n";
            return 1;
        }
        return 0;
    }
    return Usage();
}
