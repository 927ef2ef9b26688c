// The size of a window as the X server has it, kept apart from the rest of
// the backend so that Xlib's macros stay in one file.
#pragma once

struct SDL_Window;

namespace plat::internal {

// The window's real size in pixels on X11; false elsewhere or when the
// server cannot be asked. Without a window manager a full-screen window can
// keep its old size while SDL reports the desktop's.
bool X11WindowPixels(SDL_Window* window, int& w, int& h);

}  // namespace plat::internal
