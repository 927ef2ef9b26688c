// Start-up, backends and the end of the program.
#pragma once
#include <functional>
#include <string>

namespace plat {

enum class Backend { Sdl, Headless };

// Chooses the backend before anything else runs.
void SelectBackend(Backend b);
Backend CurrentBackend();
// Starts the platform's services once (video subsystem, audio, input).
void StartServices();
// Ends the program with the given status (the game's End uses 0).
[[noreturn]] void End(int status = 0);
// Makes the executable's folder the current folder.
void ChangeToProgramDir(const char* argv0);

}  // namespace plat
