// Asks the X server for a window's size. Xlib is SDL's to load: its function
// is looked up in the library SDL already opened, so the program needs no
// X11 library of its own and runs unchanged where there is none.
#include "platform/sdl_x11.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

namespace plat::internal {

bool X11WindowPixels(SDL_Window* window, int& w, int& h) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!window) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    using GetGeometry =
        int (*)(Display*, Drawable, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
    static const GetGeometry getGeometry = []() -> GetGeometry {
        void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        return lib ? reinterpret_cast<GetGeometry>(dlsym(lib, "XGetGeometry")) : nullptr;
    }();
    if (!getGeometry) return false;
    ::Window root;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!getGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width, &height, &border,
                     &depth))
        return false;
    w = int(width);
    h = int(height);
    return w > 0 && h > 0;
#else
    (void)window;
    (void)w;
    (void)h;
    return false;
#endif
}

bool X11Quiet(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    using EventsQueued = int (*)(Display*, int);
    using ConnectionNumber = int (*)(Display*);
    struct Calls {
        EventsQueued queued = nullptr;
        ConnectionNumber fd = nullptr;
    };
    static const Calls calls = [] {
        Calls c;
        if (void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD)) {
            c.queued = reinterpret_cast<EventsQueued>(dlsym(lib, "XEventsQueued"));
            c.fd = reinterpret_cast<ConnectionNumber>(dlsym(lib, "XConnectionNumber"));
        }
        return c;
    }();
    // The display of the window, asked of SDL once per window.
    static SDL_Window* known = nullptr;
    static Display* display = nullptr;
    if (!window) known = nullptr, display = nullptr;  // forget the last window's
    if (!window || !calls.queued || !calls.fd) return false;
    if (window != known) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        display = SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11
                      ? info.info.x11.display
                      : nullptr;
        known = window;
    }
    if (!display) return false;
    constexpr int kQueuedAlready = 0;  // Xlib's queue only, no read, no flush
    if (calls.queued(display, kQueuedAlready) > 0) return false;
    pollfd p{calls.fd(display), POLLIN, 0};
    return poll(&p, 1, 0) == 0;
#else
    (void)window;
    return false;
#endif
}

}  // namespace plat::internal
