// Program entry: run from the program's folder on the real backend.
#include "shell/main.h"

#include "platform/system.h"

int main(int argc, char** argv) {
    (void)argc;
    plat::ChangeToProgramDir(argv[0]);
    plat::SelectBackend(plat::Backend::Sdl);
    shell::main();
    // The game's return ends the process with status 0, like its End.
    plat::End(0);
}
