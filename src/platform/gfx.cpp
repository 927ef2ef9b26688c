// Stand-in until the 2D layer lands.
#include "platform/gfx.h"
namespace plat {
static uint32_t g_fb[kScreenW * kScreenH];
uint32_t* Framebuffer() { return g_fb; }
void ResetDrawState() {}
void SetColor(int, int, int) {}
void GetColor(int& r, int& g, int& b) { r = g = b = 255; }
void SetAlpha(float) {}
float GetAlpha() { return 1; }
void SetBlend(int) {}
int GetBlend() { return 1; }
void SetViewport(int, int, int, int) {}
void GetViewport(int& x, int& y, int& w, int& h) { x = y = 0; w = kScreenW; h = kScreenH; }
void SetOrigin(float, float) {}
void GetOrigin(float& x, float& y) { x = y = 0; }
void SetClsColor(int, int, int) {}
void Cls() {}
int GraphicsWidth() { return kScreenW; }
int GraphicsHeight() { return kScreenH; }
void DrawRect(float, float, float, float) {}
void DrawLine(float, float, float, float, bool) {}
void SetMaskColor(int, int, int) {}
ImageRef LoadImage(const std::string&) { return nullptr; }
ImageRef LoadAnimImage(const std::string&, int, int, int, int) { return nullptr; }
ImageRef CreateImage(int, int, int) { return nullptr; }
void GrabImage(const ImageRef&, int, int, int) {}
int ImageWidth(const ImageRef&) { return 0; }
int ImageHeight(const ImageRef&) { return 0; }
int ImageFrames(const ImageRef&) { return 0; }
void SetImageHandle(const ImageRef&, float, float) {}
void GetImageHandle(const ImageRef&, float& x, float& y) { x = y = 0; }
const uint32_t* ImagePixels(const ImageRef&, int) { return nullptr; }
void DrawImage(const ImageRef&, float, float, int) {}
void TileImage(const ImageRef&, float, float, int) {}
int ImagesCollide(const ImageRef&, int, int, int, const ImageRef&, int, int, int) { return 0; }
FontRef LoadImageFont(const std::string&, int, int) { return nullptr; }
void SetImageFont(const FontRef&) {}
FontRef GetImageFont() { return nullptr; }
void DrawText(const std::string&, float, float) {}
int TextWidth(const std::string&) { return 0; }
int TextHeight(const std::string&) { return 0; }
bool SaveFramebufferPNG(const std::string&) { return false; }
bool SavePixelsPNG(const std::string&, const uint32_t*, int, int) { return false; }
}  // namespace plat
