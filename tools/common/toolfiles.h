// Whole-file reading and writing for the command-line tools built on the game
// library, with the tools' common complaint on failure.
#pragma once
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "platform/files.h"

namespace toolkit {

// Reads the whole file; on failure says "<path>: cannot be read" on stderr.
inline bool ReadOrComplain(const std::string& path, std::vector<uint8_t>& bytes) {
    if (plat::LoadBytes(path, bytes)) return true;
    std::cerr << path << ": cannot be read\n";
    return false;
}

// Writes the bytes as the whole file; true when every byte reached it.
template <typename Bytes>
bool WriteWhole(const std::string& path, const Bytes& bytes) {
    plat::StreamRef f = plat::WriteFile(path);
    if (!f) return false;
    for (auto b : bytes) plat::WriteByte(f, uint8_t(b));
    plat::CloseFile(f);
    return plat::StreamOk(f);
}

}  // namespace toolkit
