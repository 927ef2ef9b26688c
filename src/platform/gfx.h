// 2D drawing layer over the 800 x 600 32-bit framebuffer.
// Every drawing position has the origin added and is clipped to the viewport.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

namespace plat {

constexpr int kScreenW = 800;
constexpr int kScreenH = 600;

// Blend modes, numbered as the game passes them.
enum BlendMode { kMaskBlend = 1, kSolidBlend = 2, kAlphaBlend = 3, kLightBlend = 4, kShadeBlend = 5 };

struct Image;            // frames cut from one picture, with a handle point
struct ImageFrameCache;  // drawing spans and collision bits of one frame
struct ImageFont;        // glyph images rasterised from a TrueType font
using ImageRef = std::shared_ptr<Image>;
using FontRef = std::shared_ptr<ImageFont>;

// A number that no picture content has had before: given to an image when
// it is made and whenever its pixels change.
uint64_t NewImageSerial();

// Frames are stored as 0xAARRGGBB pixels; owners of this file may extend it.
struct Image : Object {
    int width = 0, height = 0, frames = 0;
    uint64_t serial = NewImageSerial();
    float handleX = 0, handleY = 0;
    std::vector<std::vector<uint32_t>> pixels;  // one buffer per frame
    // Built on first draw or collision test of a frame; ImageChanged drops it.
    std::vector<std::shared_ptr<const ImageFrameCache>> caches;
};
struct ImageFont : Object {
    virtual ~ImageFont() = default;
};

// The framebuffer: kScreenW * kScreenH pixels, 0x00RRGGBB, row-major. The
// frame's drawing so far is done first; what is written through the pointer
// counts (the next frame is drawn whole). A frame that writes asks for it
// again: a write through a pointer kept from an earlier frame may not be
// shown.
uint32_t* Framebuffer();
// Resets colour (white), alpha (1), blend (mask), viewport (full screen),
// origin (0, 0), font (built-in) and clear colour (black), as opening the
// display does. The mask colour is kept.
void ResetDrawState();

void SetColor(int r, int g, int b);     // kept as given, applied clamped
void GetColor(int& r, int& g, int& b);  // the values last set, unclamped
void SetAlpha(float a);
float GetAlpha();
void SetBlend(int mode);
int GetBlend();
void SetViewport(int x, int y, int w, int h);
void GetViewport(int& x, int& y, int& w, int& h);
void SetOrigin(float x, float y);
void GetOrigin(float& x, float& y);
void SetClsColor(int r, int g, int b);
// Drawing switched off: Cls, the rectangles, lines, images and texts draw
// nothing (for running play headless at full speed); collision tests and
// everything else work as before. Off is false at start.
void SetDrawingOff(bool off);
bool DrawingOff();
void Cls();  // fills the viewport with the clear colour
int GraphicsWidth();
int GraphicsHeight();

void DrawRect(float x, float y, float w, float h);
// Lights both end pixels when lastPixel is true.
void DrawLine(float x1, float y1, float x2, float y2, bool lastPixel = true);

// Pixels of this colour in loaded or grabbed pictures become transparent
// (alpha 0). Magenta (255, 0, 255) until set; a component outside 0..255
// turns masking off.
void SetMaskColor(int r, int g, int b);
void GetMaskColor(int& r, int& g, int& b);
// Loads a PNG; none when missing, truncated or not a PNG.
ImageRef LoadImage(const std::string& path);
// Cuts a PNG into cells of cellW x cellH, left to right, top to bottom,
// keeping `count` cells from `first`; none when the picture holds fewer
// whole cells than first + count.
ImageRef LoadAnimImage(const std::string& path, int cellW, int cellH, int first, int count);
ImageRef CreateImage(int w, int h, int frames = 1);
// Copies the framebuffer rectangle at (x, y) (origin applied, viewport not)
// into a frame; mask-coloured and off-screen pixels become transparent.
void GrabImage(const ImageRef& img, int x, int y, int frame = 0);
int ImageWidth(const ImageRef& img);
int ImageHeight(const ImageRef& img);
int ImageFrames(const ImageRef& img);
void SetImageHandle(const ImageRef& img, float x, float y);
void GetImageHandle(const ImageRef& img, float& x, float& y);
// Raw ARGB pixels of a frame (0xAARRGGBB), or null; for tools and tests.
const uint32_t* ImagePixels(const ImageRef& img, int frame);
// Must be called after writing into img->pixels directly, so that drawing
// and collision see the new pixels.
void ImageChanged(const ImageRef& img);

// Draws a frame multiplied by the current colour, with alpha and blend.
// An out-of-range frame or a null image draws nothing.
// Blends: mask draws pixels whose alpha (times the current alpha) is at
// least 128 opaquely; solid copies every pixel; alpha mixes by alpha; light
// adds colour times alpha; shade multiplies the screen by the colour
// (weighted by alpha).
// Positions round to the nearest pixel (halves round down).
void DrawImage(const ImageRef& img, float x, float y, int frame = 0);
// Covers the viewport with copies of the frame on a grid through (x, y).
void TileImage(const ImageRef& img, float x, float y, int frame = 0);
// Pixel-exact: 1 when both frames, placed as drawn (handle point applied),
// share a pixel whose alpha is 128 or more in both.
int ImagesCollide(const ImageRef& a, int x1, int y1, int f1, const ImageRef& b, int x2, int y2, int f2);

// Opens a TrueType font by path (or "Incbin::name") at a pixel height;
// style bits: 1 bold, 2 italic, 4 smooth (anti-aliased) glyphs; without 4
// glyphs are one-bit. None when it is no font.
FontRef LoadImageFont(const std::string& name, int size, int style);
void SetImageFont(const FontRef& font);  // null selects the built-in font
FontRef GetImageFont();
// Latin-1 text, top-left at (x, y), tinted by the current colour; glyph
// coverage is the alpha of each pixel, under the current blend.
void DrawText(const std::string& text, float x, float y);
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

// The TrueType font compiled into the program.
bool EmbeddedFontData(const uint8_t*& data, size_t& size);

// Writes the framebuffer (or an image frame) as a PNG file.
bool SaveFramebufferPNG(const std::string& path);
bool SavePixelsPNG(const std::string& path, const uint32_t* argb, int w, int h);

}  // namespace plat
