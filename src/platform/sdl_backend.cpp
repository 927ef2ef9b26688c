// The sdl backend: the window and its renderer, the paced present, the event
// pump that feeds the polled input, the first joystick, and the real clock.
#include <SDL2/SDL.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/gfx.h"
#include "platform/internal.h"
#include "platform/sdl_keys.h"

namespace plat::internal {
namespace {

struct SdlState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool fullscreen = false;
    // Where the picture lies in the window (window pixels), for the mouse.
    double viewX = 0, viewY = 0, viewW = kScreenW, viewH = kScreenH;
    std::array<bool, SDL_NUM_SCANCODES> physDown{};
    SDL_GameController* pad = nullptr;
    SDL_Joystick* stick = nullptr;  // the pad's joystick, or a raw one
    SDL_JoystickID stickId = -1;
    uint64_t nextFrame = 0;  // performance-counter time of the next present
    uint64_t lastPump = 0;   // when the window system was last asked for events
};

SdlState g_sdl;

// Stick positions inside this fraction of full travel read as centred.
constexpr int kDeadZone = 8000;

uint64_t CounterFreq() {
    static const uint64_t f = SDL_GetPerformanceFrequency();
    return f;
}

const uint64_t g_counterStart = SDL_GetPerformanceCounter();

void UpdateView() {
    if (!g_sdl.window) return;
    int w = kScreenW, h = kScreenH;
    SDL_GetWindowSize(g_sdl.window, &w, &h);
    double scale = std::min(double(w) / kScreenW, double(h) / kScreenH);
    if (scale <= 0) scale = 1;
    g_sdl.viewW = kScreenW * scale;
    g_sdl.viewH = kScreenH * scale;
    g_sdl.viewX = (w - g_sdl.viewW) / 2;
    g_sdl.viewY = (h - g_sdl.viewH) / 2;
}

void MouseFromWindow(int wx, int wy) {
    int x = int(std::floor((wx - g_sdl.viewX) * kScreenW / g_sdl.viewW));
    int y = int(std::floor((wy - g_sdl.viewY) * kScreenH / g_sdl.viewH));
    InputMouseMoved(x, y);
}

void CloseStick() {
    if (g_sdl.pad)
        SDL_GameControllerClose(g_sdl.pad);
    else if (g_sdl.stick)
        SDL_JoystickClose(g_sdl.stick);
    g_sdl.pad = nullptr;
    g_sdl.stick = nullptr;
    g_sdl.stickId = -1;
}

// Opens the first joystick: through SDL's controller mapping when SDL knows
// the pad, as a raw joystick otherwise.
void OpenFirstStick() {
    if (g_sdl.stick) return;
    int n = SDL_NumJoysticks();
    for (int i = 0; i < n && !g_sdl.stick; i++) {
        if (SDL_IsGameController(i)) {
            g_sdl.pad = SDL_GameControllerOpen(i);
            if (g_sdl.pad) g_sdl.stick = SDL_GameControllerGetJoystick(g_sdl.pad);
        }
        if (!g_sdl.stick) g_sdl.stick = SDL_JoystickOpen(i);
    }
    if (g_sdl.stick) g_sdl.stickId = SDL_JoystickInstanceID(g_sdl.stick);
}

bool SameCodeHeldElsewhere(int code, int except) {
    for (int sc = 0; sc < SDL_NUM_SCANCODES; sc++)
        if (sc != except && g_sdl.physDown[sc] && KeyCodeFromScancode(sc) == code) return true;
    return false;
}

void OnKey(const SDL_KeyboardEvent& k, bool down) {
    int sc = k.keysym.scancode;
    if (sc < 0 || sc >= SDL_NUM_SCANCODES) return;
    int code = KeyCodeFromScancode(sc);
    if (down) {
        // A second physical key with the same code (Return and keypad Enter)
        // types but is no new press.
        bool repeat = k.repeat || g_sdl.physDown[sc] || SameCodeHeldElsewhere(code, sc);
        g_sdl.physDown[sc] = true;
        InputKey(code, true, repeat);
    } else {
        g_sdl.physDown[sc] = false;
        if (!SameCodeHeldElsewhere(code, sc)) InputKey(code, false, false);
    }
}

void OnEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN: OnKey(e.key, true); break;
        case SDL_KEYUP: OnKey(e.key, false); break;
        case SDL_TEXTINPUT:
            for (unsigned char c : Utf8ToLatin1(e.text.text)) InputChar(c);
            break;
        case SDL_MOUSEMOTION: MouseFromWindow(e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int b = e.button.button == SDL_BUTTON_LEFT     ? 1
                    : e.button.button == SDL_BUTTON_RIGHT  ? 2
                    : e.button.button == SDL_BUTTON_MIDDLE ? 3
                                                           : 0;
            MouseFromWindow(e.button.x, e.button.y);
            InputMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    g_sdl.physDown.fill(false);
                    InputFocusChanged();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateView(); break;
                default: break;  // a close request is ignored
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (g_sdl.pad && e.cbutton.which == g_sdl.stickId)
                InputJoyButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (!g_sdl.pad && g_sdl.stick && e.jbutton.which == g_sdl.stickId)
                InputJoyButton(e.jbutton.button, e.type == SDL_JOYBUTTONDOWN);
            break;
        case SDL_JOYDEVICEADDED: OpenFirstStick(); break;
        case SDL_JOYDEVICEREMOVED:
            if (e.jdevice.which == g_sdl.stickId) {
                CloseStick();
                OpenFirstStick();
            }
            break;
        default: break;  // SDL_QUIT among others: the game ends only by its own quit
    }
}

// Sleeps while more than 2 ms remain, then yields: SDL_Delay may oversleep
// by a millisecond or more.
void WaitCounter(uint64_t target) {
    const uint64_t ms = CounterFreq() / 1000;
    for (;;) {
        uint64_t now = SDL_GetPerformanceCounter();
        if (now >= target) return;
        uint64_t left = target - now;
        SDL_Delay(left > 2 * ms ? Uint32(left / ms - 1) : 0);
    }
}

int AxisDir(int v) {
    return v < -kDeadZone ? -1 : v > kDeadZone ? 1 : 0;
}

}  // namespace

bool NoVisibleDisplay(const char* driver, const char* requested) {
    if (!driver || (requested && *requested)) return false;
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

bool SdlStartVideo() {
    // Let Ctrl+C and kill act as usual instead of turning into quit events
    // that the game ignores.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint("SDL_QUIT_ON_LAST_WINDOW_CLOSE", "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to an invisible driver: a game that
    // nobody can see or quit is no use, so that counts as no display unless
    // such a driver was asked for by name.
    if (NoVisibleDisplay(SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER"))) {
        std::fprintf(stderr, "SDL: no display found (DISPLAY or WAYLAND_DISPLAY is not set)\n");
        SDL_Quit();
        return false;
    }
    // No joystick support is no reason not to play.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0) OpenFirstStick();
    return true;
}

void SdlGraphics(int w, int h, bool fullscreen) {
    if (w <= 0 || h <= 0) w = kScreenW, h = kScreenH;
    if (!g_sdl.window) {
        Uint32 flags = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
        g_sdl.window =
            SDL_CreateWindow("Kelmoria", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!g_sdl.window) {
            std::fprintf(stderr, "SDL: cannot open the window: %s\n", SDL_GetError());
            std::exit(1);
        }
        g_sdl.renderer = SDL_CreateRenderer(g_sdl.window, -1, SDL_RENDERER_ACCELERATED);
        if (!g_sdl.renderer) g_sdl.renderer = SDL_CreateRenderer(g_sdl.window, -1, SDL_RENDERER_SOFTWARE);
        if (!g_sdl.renderer) {
            std::fprintf(stderr, "SDL: no renderer: %s\n", SDL_GetError());
            std::exit(1);
        }
        // The framebuffer's 0x00RRGGBB layout uploads without conversion.
        g_sdl.texture = SDL_CreateTexture(g_sdl.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                          kScreenW, kScreenH);
        if (!g_sdl.texture) {
            std::fprintf(stderr, "SDL: no texture: %s\n", SDL_GetError());
            std::exit(1);
        }
        SDL_StartTextInput();
    } else {
        SDL_SetWindowFullscreen(g_sdl.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!fullscreen) {
            SDL_SetWindowSize(g_sdl.window, w, h);
            SDL_SetWindowPosition(g_sdl.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    g_sdl.fullscreen = fullscreen;
    UpdateView();
    g_sdl.nextFrame = 0;
}

void SdlEndGraphics() {
    if (g_sdl.texture) SDL_DestroyTexture(g_sdl.texture);
    if (g_sdl.renderer) SDL_DestroyRenderer(g_sdl.renderer);
    if (g_sdl.window) SDL_DestroyWindow(g_sdl.window);
    g_sdl.texture = nullptr;
    g_sdl.renderer = nullptr;
    g_sdl.window = nullptr;
}

void SdlUpload() {
    SDL_UpdateTexture(g_sdl.texture, nullptr, Framebuffer(), kScreenW * 4);
    int ow = kScreenW, oh = kScreenH;
    SDL_GetRendererOutputSize(g_sdl.renderer, &ow, &oh);
    double scale = std::min(double(ow) / kScreenW, double(oh) / kScreenH);
    SDL_Rect dst;
    dst.w = int(std::lround(kScreenW * scale));
    dst.h = int(std::lround(kScreenH * scale));
    dst.x = (ow - dst.w) / 2;
    dst.y = (oh - dst.h) / 2;
    SDL_SetRenderDrawColor(g_sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_sdl.renderer);
    SDL_RenderCopy(g_sdl.renderer, g_sdl.texture, nullptr, &dst);
}

void SdlFlip(bool paced) {
    // The sound commands of the frame reach the mixer together.
    AudioCommit();
    if (!g_sdl.window) return;
    SdlUpload();
    if (paced) {
        // Present on a steady 60 Hz grid; after a long stall start a new grid
        // rather than rushing frames to catch up.
        const uint64_t period = CounterFreq() / 60;
        uint64_t now = SDL_GetPerformanceCounter();
        if (g_sdl.nextFrame == 0 || now > g_sdl.nextFrame + 4 * period) g_sdl.nextFrame = now;
        WaitCounter(g_sdl.nextFrame);
        g_sdl.nextFrame += period;
    }
    SDL_RenderPresent(g_sdl.renderer);
    g_sdl.lastPump = 0;
    SdlPumpEvents();
}

void SdlSetTitle(const std::string& title) {
    if (g_sdl.window) SDL_SetWindowTitle(g_sdl.window, title.c_str());
}

void SdlShowPointer(bool show) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWarpMouse(int x, int y) {
    if (!g_sdl.window || SDL_GetMouseFocus() != g_sdl.window) return;
    // Aim at the middle of the picture pixel so that the motion event the
    // warp causes maps back to the same pixel.
    int wx = int(std::floor(g_sdl.viewX + (x + 0.5) * g_sdl.viewW / kScreenW));
    int wy = int(std::floor(g_sdl.viewY + (y + 0.5) * g_sdl.viewH / kScreenH));
    SDL_WarpMouseInWindow(g_sdl.window, wx, wy);
}

void SdlPumpEvents() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    // Asking the window system costs several microseconds, and some screens
    // make hundreds of queries a frame: ask it at most every half
    // millisecond, and in between take only what SDL has queued.
    uint64_t now = SDL_GetPerformanceCounter();
    if (now - g_sdl.lastPump >= CounterFreq() / 2000) {
        SDL_PumpEvents();
        g_sdl.lastPump = now;
    }
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) OnEvent(e);
}

void SdlWaitEvents(int ms) {
    AudioCommit();
    if (!SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Delay(Uint32(ms));
        return;
    }
    SDL_WaitEventTimeout(nullptr, ms);
    g_sdl.lastPump = 0;
}

int SdlJoyDir(int axis) {
    if (!g_sdl.stick) return 0;
    if (g_sdl.pad) {
        int v = AxisDir(SDL_GameControllerGetAxis(
            g_sdl.pad, axis == 0 ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY));
        if (v != 0) return v;
        auto lo = axis == 0 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_UP;
        auto hi = axis == 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        return SDL_GameControllerGetButton(g_sdl.pad, hi) - SDL_GameControllerGetButton(g_sdl.pad, lo);
    }
    if (SDL_JoystickNumAxes(g_sdl.stick) > axis) {
        int v = AxisDir(SDL_JoystickGetAxis(g_sdl.stick, axis));
        if (v != 0) return v;
    }
    if (SDL_JoystickNumHats(g_sdl.stick) > 0) {
        Uint8 hat = SDL_JoystickGetHat(g_sdl.stick, 0);
        if (axis == 0) return (hat & SDL_HAT_RIGHT ? 1 : 0) - (hat & SDL_HAT_LEFT ? 1 : 0);
        return (hat & SDL_HAT_DOWN ? 1 : 0) - (hat & SDL_HAT_UP ? 1 : 0);
    }
    return 0;
}

void SdlWindowSize(int& w, int& h) {
    w = h = 0;
    if (g_sdl.window) SDL_GetWindowSize(g_sdl.window, &w, &h);
}

void SdlShutdown() {
    CloseStick();
    SdlEndGraphics();
    SDL_Quit();
}

int64_t SdlNow() {
    unsigned __int128 d = SDL_GetPerformanceCounter() - g_counterStart;
    return int64_t(d * kUnitsPerSecond / CounterFreq());
}

void SdlWaitUntil(int64_t t) {
    AudioCommit();
    if (t <= 0) return;
    unsigned __int128 c = (unsigned __int128)t * CounterFreq() / kUnitsPerSecond;
    WaitCounter(g_counterStart + uint64_t(c));
}

}  // namespace plat::internal
