/*
 * Gives a fuzzing process one throwaway game folder and writes test inputs into it. The first
 * ScratchDir call builds the folder and starts the platform and the global arrays; later calls
 * return the stored path. PutFile goes through ScratchDir, so writing a file also triggers the
 * set-up.
 */
#include "harness.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "commands/bbvkey.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "records/globals.h"
#include "shell/shell_globals.h"
#include "stage/stage.h"

namespace fuzz {
namespace {

// A second copy of the path for RemoveScratch: the static in ScratchDir finishes construction
// after atexit is called, so it is destroyed before the handler runs.
std::string gScratch;

// The scratch folder goes when the process ends normally.
void RemoveScratch() {
    std::error_code ec;
    std::filesystem::remove_all(gScratch, ec);
}

}  // namespace

const std::string& ScratchDir() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/kelmoria-fuzz-XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        std::string d = tmpl;
        gScratch = d;
        std::atexit(RemoveScratch);
        for (const char* sub : {"/Levels", "/PlayerLevels", "/Pics"})
            std::filesystem::create_directories(d + sub);
        std::filesystem::current_path(d);
        plat::SelectBackend(plat::Backend::Headless);
        plat::StartServices();
        plat::headless::Reset();
        AllocateGlobalArrays();
        InitVKeyTable();
        AppPath = d;
        filepath = d + "\\PlayerLevels\\";
        for (int i = 0; i < Lang.Size(); ++i) Lang[i] = "line " + std::to_string(i);
        return d;
    }();
    return dir;
}

std::string PutFile(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = ScratchDir() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}

}  // namespace fuzz
