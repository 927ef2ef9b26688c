// kelmoria-levelc: turns a stage source into a level file and back.
//   kelmoria-levelc compile <source> <level file>
//   kelmoria-levelc decompile <level file> <source | ->
//   kelmoria-levelc check <source>...
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/files.h"
#include "stage/level_data.h"
#include "stage/stage_source.h"
#include "toolfiles.h"

namespace {

// Status 2 marks a wrong command line; 1 is kept for files that fail.
int Usage() {
    std::cerr << "usage: kelmoria-levelc compile <source> <level file>\n"
                 "       kelmoria-levelc decompile <level file> <source | ->\n"
                 "       kelmoria-levelc check <source>...\n";
    return 2;
}

bool ReadText(const std::string& path, std::string& text) {
    std::vector<uint8_t> bytes;
    if (!plat::LoadBytes(path, bytes)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    if (path == "-") {
        std::cout << bytes;
        return bool(std::cout);
    }
    return toolkit::WriteWhole(path, bytes);
}

// Reads and parses one source, printing whatever goes wrong itself, so callers need only set the
// exit status. Warnings alone do not make it fail.
bool Compile(const std::string& src, level::Level& l) {
    std::string text;
    if (!ReadText(src, text)) {
        std::cerr << src << ": cannot be read\n";
        return false;
    }
    std::vector<level::SourceError> errors, warnings;
    if (!level::ParseSource(text, l, errors, &warnings)) {
        // Warnings wait until the errors are mended: many would follow from them.
        for (const auto& e : errors) std::cerr << level::FormatError(src, e) << "\n";
        return false;
    }
    for (const auto& w : warnings) std::cerr << level::FormatError(src, w, true) << "\n";
    return true;
}

}  // namespace

// Each command does its whole conversion in memory before the output is opened, so a source with
// errors leaves an existing output file as it was. A known command with the wrong number of
// arguments falls through to the usage text.
int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::string cmd = argv[1];
    if (cmd == "compile" && argc == 4) {
        level::Level l;
        if (!Compile(argv[2], l)) return 1;
        std::vector<uint8_t> bytes;
        std::string error;
        // A second gate after parsing: a level that reads well as source can still be refused when
        // it is turned into bytes.
        if (!level::WriteLevel(l, bytes, error)) {
            std::cerr << argv[2] << ": " << error << "\n";
            return 1;
        }
        if (!WriteBytes(argv[3], std::string(bytes.begin(), bytes.end()))) {
            std::cerr << argv[3] << ": cannot be written\n";
            return 1;
        }
        return 0;
    }
    if (cmd == "decompile" && argc == 4) {
        std::vector<uint8_t> bytes;
        if (!toolkit::ReadOrComplain(argv[2], bytes)) return 1;
        level::Level l;
        std::string error;
        if (!level::ParseLevel(bytes, l, error)) {
            std::cerr << argv[2] << ": " << error << "\n";
            return 1;
        }
        if (!WriteBytes(argv[3], level::WriteSource(l))) {
            std::cerr << argv[3] << ": cannot be written\n";
            return 1;
        }
        return 0;
    }
    // Goes through the same two stages as compile but throws the bytes away. It carries on after a
    // failure so that one run reports on every source, and the exit status is 1 if any of them
    // failed.
    if (cmd == "check") {
        bool ok = true;
        for (int i = 2; i < argc; ++i) {
            // Declared inside the loop so that nothing of one source carries over into the next.
            level::Level l;
            std::vector<uint8_t> bytes;
            std::string error;
            if (!Compile(argv[i], l)) {
                ok = false;
            } else if (!level::WriteLevel(l, bytes, error)) {
                std::cerr << argv[i] << ": " << error << "\n";
                ok = false;
            }
        }
        return ok ? 0 : 1;
    }
    return Usage();
}
