// The sdl backend: the window and its renderer, the paced present, the event
// pump that feeds the polled input, the first joystick, and the real clock.
#include <SDL2/SDL.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/gfx.h"
#include "platform/gfx_internal.h"
#include "platform/internal.h"
#include "platform/present.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_probe.h"
#include "platform/sdl_x11.h"

namespace plat::internal {
namespace {

struct SdlState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // the renderer path only
    SDL_Texture* texture = nullptr;
    PresentPath path = PresentPath::Surface;
    bool glOrigin = false;  // the renderer counts rows from the bottom of what SDL thinks it draws to
    bool fullscreen = false;
    // Where the picture lies in what the renderer or the surface draws to,
    // and in the window as the window system really has it.
    PixelRect draw{0, 0, kScreenW, kScreenH};
    PixelRect real{0, 0, kScreenW, kScreenH};
    int outW = kScreenW, outH = kScreenH;           // the output size as SDL has it
    SDL_Surface* surface = nullptr;                 // the window surface last written (not ours)
    std::vector<uint32_t> shown;                    // the picture on screen
    bool shownValid = false;                        // false while the surface itself holds it
    bool resend = true;                             // send the whole picture at the next present
    bool send = false;                              // the upload of this frame is to be presented
    bool sendAll = false;                           // the whole surface goes out
    std::array<SDL_Rect, kMaxRowRuns> sendRects{};  // else these parts of it
    int sendCount = 0;
    std::vector<uint32_t> convert;  // the surface's picture before its format's conversion
    int flipsSinceLayout = 0;
    // Where the picture lies in the window (window units), for the mouse.
    double viewX = 0, viewY = 0, viewW = kScreenW, viewH = kScreenH;
    std::array<bool, SDL_NUM_SCANCODES> physDown{};
    SDL_GameController* pad = nullptr;
    SDL_Joystick* stick = nullptr;  // the pad's joystick, or a raw one
    SDL_JoystickID stickId = -1;
    uint64_t nextFrame = 0;   // performance-counter time of the next present
    uint64_t lastPump = 0;    // when SDL last read the window system
    uint64_t lastLook = 0;    // when the window system was last read or found quiet
    uint64_t lastDetect = 0;  // when joysticks were last read or looked for
    uint64_t lastEvent = 0;   // when the last event came
    bool talked = true;       // something talked to the window system since SDL last read it
};

SdlState g_sdl;

// Stick positions inside this fraction of full travel read as centred.
constexpr int kDeadZone = 8000;

uint64_t CounterFreq() {
    static const uint64_t f = SDL_GetPerformanceFrequency();
    return f;
}

const uint64_t g_counterStart = SDL_GetPerformanceCounter();

// Asks again what the present draws to and where the picture goes in it:
// the size SDL reports, cut to the window's real size where the window
// system can tell (without a window manager a full-screen window may keep
// its old size while SDL reports the desktop's).
void UpdateLayout() {
    if (!g_sdl.window) return;
    g_sdl.talked = true;
    int outW = 0, outH = 0;
    if (g_sdl.path == PresentPath::Renderer) {
        SDL_GetRendererOutputSize(g_sdl.renderer, &outW, &outH);
    } else {
        SDL_Surface* s = SDL_GetWindowSurface(g_sdl.window);
        if (s) outW = s->w, outH = s->h;
        if (s != g_sdl.surface) g_sdl.resend = true;
        g_sdl.surface = s;
    }
    if (outW <= 0 || outH <= 0) SDL_GetWindowSize(g_sdl.window, &outW, &outH);
    int realW = outW, realH = outH;
    int xw = 0, xh = 0;
    if (X11WindowPixels(g_sdl.window, xw, xh)) realW = std::min(realW, xw), realH = std::min(realH, xh);
    const PixelRect real = Letterbox(realW, realH);
    PixelRect draw = real;
    if (g_sdl.glOrigin) draw.y += outH - realH;
    auto same = [](const PixelRect& a, const PixelRect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    if (!same(real, g_sdl.real) || !same(draw, g_sdl.draw) || outW != g_sdl.outW || outH != g_sdl.outH)
        g_sdl.resend = true;
    g_sdl.real = real;
    g_sdl.draw = draw;
    g_sdl.outW = outW;
    g_sdl.outH = outH;
    // Mouse positions come in window units, which may differ from pixels.
    int winW = outW, winH = outH;
    SDL_GetWindowSize(g_sdl.window, &winW, &winH);
    const double sx = double(winW) / outW, sy = double(winH) / outH;
    g_sdl.viewX = real.x * sx;
    g_sdl.viewY = real.y * sy;
    g_sdl.viewW = real.w * sx;
    g_sdl.viewH = real.h * sy;
    g_sdl.flipsSinceLayout = 0;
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
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: UpdateLayout(); break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // What was on screen may be gone: send it all again.
                    g_sdl.resend = true;
                    break;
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

// Sleeps until the counter reaches the target. A sleep never ends early,
// and it ends late by the kernel's timer slack (tens of microseconds), so
// the loop rarely takes a second turn.
void WaitCounter(uint64_t target) {
    for (;;) {
        const uint64_t now = SDL_GetPerformanceCounter();
        if (now >= target) return;
        const uint64_t ns = uint64_t((unsigned __int128)(target - now) * 1000000000u / CounterFreq());
        timespec ts{time_t(ns / 1000000000u), long(ns % 1000000000u)};
        nanosleep(&ts, nullptr);
    }
}

// The GL_RENDERER string of the current GL context, or null.
const char* GlRendererString() {
    if (!SDL_GL_GetCurrentContext()) return nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    return getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
}

bool UseSurface() {
    g_sdl.path = PresentPath::Surface;
    g_sdl.glOrigin = false;
    return SDL_GetWindowSurface(g_sdl.window) != nullptr;
}

void DropRenderer() {
    if (g_sdl.texture) SDL_DestroyTexture(g_sdl.texture);
    if (g_sdl.renderer) SDL_DestroyRenderer(g_sdl.renderer);
    g_sdl.texture = nullptr;
    g_sdl.renderer = nullptr;
}

// Creates a renderer with its streaming texture; false when there is none.
bool UseRenderer(Uint32 flags) {
    g_sdl.renderer = SDL_CreateRenderer(g_sdl.window, -1, flags);
    if (!g_sdl.renderer) return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(g_sdl.renderer, &info);
    g_sdl.glOrigin = info.name && std::strncmp(info.name, "opengl", 6) == 0;
    // The framebuffer's 0x00RRGGBB layout uploads without conversion.
    g_sdl.texture = SDL_CreateTexture(g_sdl.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                      kScreenW, kScreenH);
    if (!g_sdl.texture) {
        DropRenderer();
        return false;
    }
    g_sdl.path = PresentPath::Renderer;
    return true;
}

// True when the renderer just made is worth keeping by what it reports.
bool KeepRenderer() {
    DriverReport report;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(g_sdl.renderer, &info) != 0) return true;
    report.haveRenderer = true;
    report.rendererName = info.name;
    const char* gl = nullptr;
    std::string glName;
    if (info.name && std::strncmp(info.name, "opengl", 6) == 0 && (gl = GlRendererString())) glName = gl;
    report.glRenderer = gl ? glName.c_str() : nullptr;
    return ChoosePresentPath(report) == PresentPath::Renderer;
}

// Creates the accelerated renderer when the driver's report says it is
// worth it, and otherwise presents through the window surface. The report
// comes from the probe's child; without one, from a renderer made here.
void ChoosePath() {
    PresentPath forced = PresentPath::Surface;
    const bool isForced = ForcedPresentPath(std::getenv("KELMORIA_PRESENT"), forced);
    const RendererProbe probe = FinishRendererProbe();
    bool wantRenderer = false;
    bool checkHere = false;  // whether the renderer made here must confirm the choice
    if (isForced) {
        wantRenderer = forced == PresentPath::Renderer;
    } else if (probe.answered) {
        DriverReport report;
        report.haveRenderer = probe.haveRenderer;
        report.rendererName = probe.rendererName.c_str();
        report.glRenderer = probe.glRenderer.empty() ? nullptr : probe.glRenderer.c_str();
        report.gpuDevice = probe.gpuDevice;
        wantRenderer = ChoosePresentPath(report) == PresentPath::Renderer;
        checkHere = true;  // the child may have met another driver
    } else {
        wantRenderer = checkHere = true;
    }
    if (wantRenderer) {
        if (UseRenderer(SDL_RENDERER_ACCELERATED)) {
            if (!checkHere || KeepRenderer()) return;
            DropRenderer();
        } else if (isForced && UseRenderer(SDL_RENDERER_SOFTWARE)) {
            return;
        }
    }
    if (UseSurface()) return;
    // A window system without a surface of its own: any renderer, then.
    if (UseRenderer(SDL_RENDERER_ACCELERATED) || UseRenderer(SDL_RENDERER_SOFTWARE)) return;
    std::fprintf(stderr, "SDL: cannot draw into the window: %s\n", SDL_GetError());
    std::exit(1);
}

// The surface path: writes the changed rows of the picture into the window
// surface, scaled to their place, in the surface's own pixel format.
void UploadToSurface(bool all, const RowRun* runs, int runCount) {
    SDL_Surface* s = SDL_GetWindowSurface(g_sdl.window);
    if (s != g_sdl.surface) {
        UpdateLayout();
        s = g_sdl.surface;
        all = true;
    }
    if (!s) return;
    const RowRun whole{0, kScreenH - 1};
    if (all) runs = &whole, runCount = 1;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    const bool direct = s->format->BytesPerPixel == 4 && s->format->Rmask == 0xFF0000 &&
                        s->format->Gmask == 0xFF00 && s->format->Bmask == 0xFF;
    uint32_t* out = static_cast<uint32_t*>(s->pixels);
    int pitch = s->pitch / 4;
    if (!direct) {
        g_sdl.convert.resize(size_t(s->w) * size_t(s->h));
        out = g_sdl.convert.data();
        pitch = s->w;
    }
    if (all) {
        // The borders around the picture are black.
        if (direct) {
            SDL_FillRect(s, nullptr, 0);
        } else {
            std::fill(g_sdl.convert.begin(), g_sdl.convert.end(), 0u);
        }
    }
    g_sdl.sendCount = 0;
    for (int i = 0; i < runCount; i++) {
        int d0 = 0, d1 = -1;
        ScaleRows(gfx::Pixels(), runs[i].first, runs[i].last, out, pitch, g_sdl.draw, d0, d1);
        if (all) d0 = 0, d1 = s->h - 1;
        if (d1 < d0) continue;
        if (!direct) {
            SDL_ConvertPixels(s->w, d1 - d0 + 1, SDL_PIXELFORMAT_RGB888,
                              g_sdl.convert.data() + size_t(d0) * s->w, s->w * 4, s->format->format,
                              static_cast<uint8_t*>(s->pixels) + size_t(d0) * s->pitch, s->pitch);
        }
        g_sdl.sendRects[size_t(g_sdl.sendCount++)] = SDL_Rect{g_sdl.draw.x, d0, g_sdl.draw.w, d1 - d0 + 1};
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    g_sdl.sendAll = all;
    g_sdl.send = g_sdl.sendCount > 0;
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
    // A window surface is the window system's own image, not a texture of
    // yet another renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The probe runs beside SDL's start; the window asks for its answer.
    // SDL's invisible drivers have no accelerated renderer to ask about.
    PresentPath forced;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool invisible =
        (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) ||
        (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"));
    if (!ForcedPresentPath(std::getenv("KELMORIA_PRESENT"), forced) && !invisible) StartRendererProbe();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        FinishRendererProbe();
        return false;
    }
    // Without a display SDL falls back to an invisible driver: a game that
    // nobody can see or quit is no use, so that counts as no display unless
    // such a driver was asked for by name.
    if (NoVisibleDisplay(SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER"))) {
        std::fprintf(stderr, "SDL: no display found (DISPLAY or WAYLAND_DISPLAY is not set)\n");
        FinishRendererProbe();
        SDL_Quit();
        return false;
    }
    // Joysticks are read and looked for by the pump below, not on every one
    // of SDL's: looking asks the device manager twice each time.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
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
        ChoosePath();
        SDL_StartTextInput();
    } else {
        SDL_SetWindowFullscreen(g_sdl.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!fullscreen) {
            SDL_SetWindowSize(g_sdl.window, w, h);
            SDL_SetWindowPosition(g_sdl.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    g_sdl.fullscreen = fullscreen;
    g_sdl.shown.assign(size_t(kScreenW) * kScreenH, 0u);
    g_sdl.resend = true;
    UpdateLayout();
    g_sdl.nextFrame = 0;
}

void SdlEndGraphics() {
    X11Quiet(nullptr);
    g_sdl.talked = true;
    if (g_sdl.texture) SDL_DestroyTexture(g_sdl.texture);
    if (g_sdl.renderer) SDL_DestroyRenderer(g_sdl.renderer);
    if (g_sdl.window) SDL_DestroyWindow(g_sdl.window);
    g_sdl.texture = nullptr;
    g_sdl.renderer = nullptr;
    g_sdl.window = nullptr;
    g_sdl.surface = nullptr;
    g_sdl.send = false;
    std::vector<uint32_t>().swap(g_sdl.shown);
    std::vector<uint32_t>().swap(g_sdl.convert);
}

bool SdlUpload() {
    g_sdl.send = false;
    if (!g_sdl.window) return false;
    // Now and then the window system is asked whether the window changed
    // without saying so.
    if (++g_sdl.flipsSinceLayout >= 60) UpdateLayout();
    std::array<RowRun, kMaxRowRuns> runs;
    if (g_sdl.path == PresentPath::Surface) {
        SDL_Surface* s = SDL_GetWindowSurface(g_sdl.window);
        if (s != g_sdl.surface) UpdateLayout();
        // At one to one in a surface of the framebuffer's format, the
        // surface itself is the picture on screen: the changed rows are
        // found against it and copied into it, one copy in all.
        if (s && !g_sdl.resend && !SDL_MUSTLOCK(s) && g_sdl.draw.w == kScreenW && g_sdl.draw.h == kScreenH &&
            s->format->BytesPerPixel == 4 && s->format->Rmask == 0xFF0000 && s->format->Gmask == 0xFF00 &&
            s->format->Bmask == 0xFF && g_sdl.draw.x + kScreenW <= s->w && g_sdl.draw.y + kScreenH <= s->h) {
            const int pitch = s->pitch / 4;
            uint32_t* at = static_cast<uint32_t*>(s->pixels) + size_t(g_sdl.draw.y) * pitch + g_sdl.draw.x;
            const int n = TakeChangedRows(gfx::Pixels(), at, runs.data(), pitch, gfx::PresentDamage());
            gfx::ClearPresentDamage();
            for (int i = 0; i < n; i++)
                g_sdl.sendRects[size_t(i)] =
                    SDL_Rect{g_sdl.draw.x, g_sdl.draw.y + runs[size_t(i)].first, kScreenW,
                             runs[size_t(i)].last - runs[size_t(i)].first + 1};
            g_sdl.sendCount = n;
            g_sdl.sendAll = false;
            g_sdl.send = n > 0;
            g_sdl.shownValid = false;
            return g_sdl.send;
        }
        if (!g_sdl.shownValid) g_sdl.resend = true;
    }
    const bool all = g_sdl.resend;
    int runCount = 1;
    runs[0] = RowRun{0, kScreenH - 1};
    if (all) {
        std::memcpy(g_sdl.shown.data(), gfx::Pixels(), sizeof(uint32_t) * kScreenW * kScreenH);
        gfx::ClearPresentDamage();
    } else {
        runCount =
            TakeChangedRows(gfx::Pixels(), g_sdl.shown.data(), runs.data(), kScreenW, gfx::PresentDamage());
        gfx::ClearPresentDamage();
        if (runCount == 0) return false;  // the screen shows this picture already
    }
    g_sdl.resend = false;
    g_sdl.shownValid = true;
    if (g_sdl.path == PresentPath::Surface) {
        UploadToSurface(all, runs.data(), runCount);
    } else {
        // Only the changed rows go to the texture; the back buffer is drawn
        // whole, as after a swap its old content is undefined.
        for (int i = 0; i < runCount; i++) {
            SDL_Rect rows{0, runs[size_t(i)].first, kScreenW,
                          runs[size_t(i)].last - runs[size_t(i)].first + 1};
            SDL_UpdateTexture(g_sdl.texture, &rows, gfx::Pixels() + rows.y * kScreenW, kScreenW * 4);
        }
        SDL_Rect dst{g_sdl.draw.x, g_sdl.draw.y, g_sdl.draw.w, g_sdl.draw.h};
        SDL_SetRenderDrawColor(g_sdl.renderer, 0, 0, 0, 255);
        SDL_RenderClear(g_sdl.renderer);
        SDL_RenderCopy(g_sdl.renderer, g_sdl.texture, nullptr, &dst);
        g_sdl.send = true;
    }
    return g_sdl.send;
}

void SdlPresent() {
    if (!g_sdl.send) return;
    g_sdl.send = false;
    g_sdl.talked = true;
    if (g_sdl.path == PresentPath::Renderer) {
        SDL_RenderPresent(g_sdl.renderer);
    } else if (g_sdl.sendAll) {
        SDL_UpdateWindowSurface(g_sdl.window);
    } else {
        SDL_UpdateWindowSurfaceRects(g_sdl.window, g_sdl.sendRects.data(), g_sdl.sendCount);
    }
}

void PumpAtPresent();
void SdlFlip(bool paced) {
    // The sound commands of the frame reach the mixer together.
    AudioCommit();
    if (!g_sdl.window) return;
    SdlUpload();
    if (paced) {
        // Present on a steady 60 Hz grid; after a long stall start a new grid
        // rather than rushing frames to catch up. An unchanged frame waits
        // its turn the same, it only sends nothing.
        const uint64_t period = CounterFreq() / 60;
        uint64_t now = SDL_GetPerformanceCounter();
        if (g_sdl.nextFrame == 0 || now > g_sdl.nextFrame + 4 * period) g_sdl.nextFrame = now;
        WaitCounter(g_sdl.nextFrame);
        g_sdl.nextFrame += period;
    }
    SdlPresent();
    PumpAtPresent();
}

PresentPath SdlPresentPath() {
    return g_sdl.path;
}

void SdlSetTitle(const std::string& title) {
    g_sdl.talked = true;
    if (g_sdl.window) SDL_SetWindowTitle(g_sdl.window, title.c_str());
}

void SdlShowPointer(bool show) {
    g_sdl.talked = true;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWarpMouse(int x, int y) {
    if (!g_sdl.window || SDL_GetMouseFocus() != g_sdl.window) return;
    g_sdl.talked = true;
    // Aim at the middle of the picture pixel so that the motion event the
    // warp causes maps back to the same pixel.
    int wx = int(std::floor(g_sdl.viewX + (x + 0.5) * g_sdl.viewW / kScreenW));
    int wy = int(std::floor(g_sdl.viewY + (y + 0.5) * g_sdl.viewH / kScreenH));
    SDL_WarpMouseInWindow(g_sdl.window, wx, wy);
}

namespace {

// Has SDL read the window system (joysticks are read apart, below).
void Ask(uint64_t now) {
    SDL_PumpEvents();
    g_sdl.lastPump = g_sdl.lastLook = now;
    g_sdl.talked = false;
}

// An open stick is read at every frame and every ask; a new one is looked
// for four times a second.
void ReadSticks(uint64_t now) {
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return;
    if (g_sdl.stick || now - g_sdl.lastDetect >= CounterFreq() / 4) {
        SDL_JoystickUpdate();
        g_sdl.lastDetect = now;
    }
}

void TakeEvents(uint64_t now) {
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        g_sdl.lastEvent = now;
        OnEvent(e);
    }
}

}  // namespace

// Asking the window system costs tens of microseconds, and on a still
// screen there is rarely anything to read. At each present SDL reads it when
// something talked to it since the last read (a present, a size asked), for
// half a second after the last event, at least four times a second for
// SDL's own timed work, and otherwise only when the connection has
// something waiting.
void PumpAtPresent() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    const uint64_t now = SDL_GetPerformanceCounter();
    const uint64_t f = CounterFreq();
    if (g_sdl.talked || now - g_sdl.lastEvent < f / 2 || now - g_sdl.lastPump >= f / 4 ||
        !X11Quiet(g_sdl.window))
        Ask(now);
    else
        g_sdl.lastLook = now;
    ReadSticks(now);
    TakeEvents(now);
}

// Between presents, a screen that makes many queries a frame or waits
// without presenting has SDL read the window system at most every few
// milliseconds; in between only what is in SDL's queue is taken.
void SdlPumpEvents() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    const uint64_t now = SDL_GetPerformanceCounter();
    if (now - g_sdl.lastLook >= CounterFreq() / 250) {
        Ask(now);
        ReadSticks(now);
    }
    TakeEvents(now);
}

void SdlWaitEvents(int ms) {
    AudioCommit();
    if (!SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Delay(Uint32(ms));
        return;
    }
    SDL_WaitEventTimeout(nullptr, ms);
    g_sdl.lastLook = 0;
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
