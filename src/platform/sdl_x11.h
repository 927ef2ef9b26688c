// The size of a window as the X server has it, kept apart from the rest of
// the backend so that Xlib's macros stay in one file.
#pragma once

struct SDL_Window;

namespace plat::internal {

// The window's real size in pixels on X11; false elsewhere or when the
// server cannot be asked. Without a window manager a full-screen window can
// keep its old size while SDL reports the desktop's.
bool X11WindowPixels(SDL_Window* window, int& w, int& h);

// True when the window's X connection has nothing for SDL to read: no event
// in Xlib's queue and nothing waiting on the socket. False elsewhere or when
// it cannot be told. Events that a round trip has already read from the
// socket into the connection's own queue are not seen here: a caller asks
// only when nothing has talked to the server since SDL last read it. A null
// window forgets the display of the last one.
bool X11Quiet(SDL_Window* window);

}  // namespace plat::internal
