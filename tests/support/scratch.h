// A scratch folder for a test program, made on first use and removed when
// the program ends, plus whole-file reading for checking what was written.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace testsupport {

// One folder per program and process: `<temp>/<prefix><pid>`. The first
// call's prefix names it; the folder lives until the program ends.
inline const std::filesystem::path& ScratchDirNamed(const std::string& prefix) {
    static struct Dir {
        std::filesystem::path path;
        explicit Dir(const std::string& p)
            : path(std::filesystem::temp_directory_path() / (p + std::to_string(::getpid()))) {
            std::filesystem::create_directories(path);
        }
        ~Dir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } dir(prefix);
    return dir.path;
}

// A new, empty folder inside the program's scratch folder for each call (a
// test case's own), so a case never sees what an earlier one left.
inline std::filesystem::path FreshScratchDir(const std::string& prefix) {
    static int cases = 0;
    std::filesystem::path dir = ScratchDirNamed(prefix) / ("case" + std::to_string(++cases));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The whole file as bytes; empty when it cannot be read.
inline std::string FileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace testsupport
