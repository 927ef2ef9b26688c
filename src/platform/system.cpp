// Start-up, backend choice and the end of the program.
#include "platform/system.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/internal.h"

namespace plat {
namespace {

// Tests and tools run headless unless they ask for the window; the program
// selects sdl itself.
Backend g_backend = Backend::Headless;
bool g_started[2] = {false, false};  // per backend

bool& Started(Backend b) {
    return g_started[b == Backend::Headless ? 1 : 0];
}
internal::FrameHook g_frameHook;
std::function<void(int)> g_endHandler;

}  // namespace

// Chosen before start-up; tests and benchmarks may switch between the two.
void SelectBackend(Backend b) {
    g_backend = b;
}

Backend CurrentBackend() {
    return g_backend;
}

void StartServices() {
    if (Started(g_backend)) return;
    Started(g_backend) = true;
    if (g_backend == Backend::Headless) {
        internal::HeadlessStart();
        internal::AudioStart(false);
        return;
    }
    if (!internal::SdlStartVideo()) {
        std::fprintf(stderr, "kelmoria: cannot start the display\n");
        std::exit(1);
    }
    internal::AudioStart(true);
}

void End(int status) {
    if (g_endHandler) g_endHandler(status);
    internal::CommitOpenFiles();
    internal::AudioShutdown();
    if (Started(Backend::Sdl)) internal::SdlShutdown();
    std::fflush(nullptr);
    std::exit(status);
}

void ChangeToProgramDir(const char* argv0) {
    // The executable's own folder: /proc/self/exe names it even when the
    // program was started through a link or a relative path.
    std::string path;
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        path.assign(buf, size_t(n));
    } else if (argv0) {
        path = argv0;
    }
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return;
    std::string dir = slash == 0 ? "/" : path.substr(0, slash);
    if (chdir(dir.c_str()) != 0) std::perror("kelmoria: cannot enter the program's folder");
}

namespace internal {

void SetFrameHook(FrameHook hook) {
    g_frameHook = std::move(hook);
}

void RunFrameHook() {
    if (g_frameHook) g_frameHook();
}

}  // namespace internal

namespace headless {

void SetEndHandler(std::function<void(int)> handler) {
    g_endHandler = std::move(handler);
}

}  // namespace headless
}  // namespace plat
