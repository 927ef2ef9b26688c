// Program entry: run from the program's folder on the real backend.
#include "platform/system.h"
#include "shell/main.h"

int main(int argc, char** argv) {
    (void)argc;
    plat::ChangeToProgramDir(argv[0]);
    plat::SelectBackend(plat::Backend::Sdl);
    return shell::main();
}
