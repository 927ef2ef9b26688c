// The display: opens the window (or desktop full screen) and presents the
// framebuffer, on the sdl backend; headless, a Flip only ends the frame.
#include "platform/display.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/backend.h"
#include "platform/file_dialog.h"
#include "platform/gfx.h"
#include "platform/gfx_internal.h"
#include "platform/headless.h"
#include "platform/input.h"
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
    gfx::EndRecordedFrame();
    if (Headless()) {
        gfx::ClearPresentDamage();  // nothing is shown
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

// The editor's file dialog. The call is modal: the game's loop waits in it
// and no frame passes. On the sdl backend the desktop's dialog program runs
// beside the game window, which is kept answering the window system (its
// events are taken in every 50 ms) and then loses every key and click that
// reached it meanwhile. The editor runs windowed, so the dialog never has to
// rise above a full-screen window. Headless, the answer comes from the script.
std::string RequestFile(const std::string& title, const std::string& extensions, bool save,
                        const std::string& path) {
    filedialog::RegisterValues();
    filedialog::NoteRequest(title, extensions, save, path);
    std::string answer;
    if (Headless()) {
        std::optional<std::string> scripted = filedialog::TakeScriptedAnswer();
        if (scripted) {
            answer = *scripted;
        } else {
            std::fprintf(stderr,
                         "headless: file dialog \"%s\" has no scripted answer (frame %ld): cancelled\n",
                         title.c_str(), headless::FrameNumber());
        }
    } else {
        answer = filedialog::NativeRequest(title, extensions, save, path, [] { internal::SdlPumpEvents(); });
        internal::SdlPumpEvents();
    }
    FlushKeys();
    FlushMouse();
    filedialog::NoteAnswer(answer);
    return answer;
}

}  // namespace plat
