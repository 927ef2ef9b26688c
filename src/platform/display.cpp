// The display: opens the window (or desktop full screen) and presents the
// framebuffer, on the sdl backend; headless, a Flip only ends the frame.
#include "platform/display.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/gfx.h"
#include "platform/system.h"

namespace plat {
namespace {

std::string g_title = "Kelmoria";
bool g_open = false;

bool Headless() {
    return CurrentBackend() == Backend::Headless;
}

}  // namespace

void SetAppTitle(const std::string& title) {
    g_title = title;
    if (!Headless() && g_open) internal::SdlSetTitle(title);
}

void Graphics(int w, int h, bool fullscreen) {
    StartServices();
    if (!Headless()) {
        internal::SdlGraphics(w, h, fullscreen);
        internal::SdlSetTitle(g_title);
    }
    g_open = true;
    // A newly opened display starts black with the default drawing state.
    std::fill_n(Framebuffer(), kScreenW * kScreenH, 0u);
    ResetDrawState();
}

void EndGraphics() {
    if (!g_open) return;
    if (!Headless()) internal::SdlEndGraphics();
    g_open = false;
}

bool GraphicsOpen() {
    return g_open;
}

void Flip(int sync) {
    if (Headless()) {
        internal::HeadlessFlip();
        return;
    }
    if (g_open) {
        internal::SdlFlip(sync != 0);
    } else {
        internal::SdlPumpEvents();
    }
}

void HidePointer() {
    if (!Headless()) internal::SdlShowPointer(false);
}

void ShowPointer() {
    if (!Headless()) internal::SdlShowPointer(true);
}

// SDL2 has no file dialog, and a native one would mean a toolkit (GTK) or a
// helper program that the game does not otherwise need; until the editor
// gets a dialog of its own, the request reads as cancelled.
std::string RequestFile(const std::string&, const std::string&, bool, const std::string&) {
    return "";
}

}  // namespace plat
