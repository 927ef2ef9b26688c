// The display: window or desktop full screen, presenting the framebuffer.
#pragma once
#include <string>

namespace plat {

void SetAppTitle(const std::string& title);
// Opens (or reopens) the 800 x 600 display; fullscreen is desktop full
// screen with the picture scaled and letterboxed. Resets the drawing state.
void Graphics(int w, int h, bool fullscreen);
void EndGraphics();
bool GraphicsOpen();
// Presents the framebuffer. sync -1 paces to 60 frames a second.
// The framebuffer is kept as it was.
void Flip(int sync = -1);
void HidePointer();
void ShowPointer();
// Native open/save dialog; "" when cancelled or when there is none.
std::string RequestFile(const std::string& title, const std::string& extensions, bool save,
                        const std::string& path);

}  // namespace plat
