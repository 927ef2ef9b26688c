// Stand-in until the backends land.
#include "platform/system.h"
#include <cstdlib>
#include "platform/internal.h"
namespace plat {
static Backend g_backend = Backend::Sdl;
void SelectBackend(Backend b) { g_backend = b; }
Backend CurrentBackend() { return g_backend; }
void StartServices() {}
void End(int status) { std::exit(status); }
void ChangeToProgramDir(const char*) {}
namespace internal {
void SetFrameHook(FrameHook) {}
}  // namespace internal
}  // namespace plat
