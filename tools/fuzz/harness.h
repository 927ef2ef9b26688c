// Shared set-up of the fuzzing harnesses: a scratch game folder made once
// per process, the headless backend, and the game's global arrays.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Makes the scratch folder (with "Levels", "PlayerLevels" and "Pics") the
// current one on the first call; returns its path.
const std::string& ScratchDir();
// Writes the bytes to `name` inside the scratch folder; returns the path.
std::string PutFile(const std::string& name, const uint8_t* data, size_t size);

}  // namespace fuzz
