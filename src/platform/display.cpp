// Stand-in until the display lands.
#include "platform/display.h"
namespace plat {
void SetAppTitle(const std::string&) {}
void Graphics(int, int, bool) {}
void EndGraphics() {}
bool GraphicsOpen() { return false; }
void Flip(int) {}
void HidePointer() {}
void ShowPointer() {}
std::string RequestFile(const std::string&, const std::string&, bool, const std::string&) { return ""; }
}  // namespace plat
