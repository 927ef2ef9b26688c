// The game's command vocabulary over the platform: drawing, images and text,
// the music cache and the music channel, channel commands, file streams and
// the one-line text input. Images, sounds, channels and streams are held by
// the game as integer handles (records/bbtype.h); 0 means none, and a handle
// that resolves to none makes a command do nothing (a query answers 0).
#pragma once
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/list.h"

// --- Drawing, images and text -------------------------------------------

// One frame at (x, y), always untinted: the colour is set to white for the
// draw and put back after. A missing image or frame draws nothing.
int DrawImage(const plat::ImageRef& image, int x, int y, int frame = 0);
int DrawImage(int imageHandle, int x, int y, int frame = 0);
int DrawBlock(const plat::ImageRef& image, int x, int y, int frame = 0);
int DrawBlock(int imageHandle, int x, int y, int frame = 0);
// Covers the viewport with the frame on a grid through (x, y), untinted.
int TileImage(const plat::ImageRef& image, float x, float y, int frame = 0);
int TileImage(int imageHandle, float x, float y, int frame = 0);
int TileBlock(const plat::ImageRef& image, float x, float y, int frame = 0);
int TileBlock(int imageHandle, float x, float y, int frame = 0);
// solid: a w x h fill; 0: an outline of four lines that covers w + 1 by h + 1.
int Rect(int x, int y, int w, int h, int solid = 1);
// Both end pixels are lit.
int Line(int x1, int y1, int x2, int y2);
int Color(int r, int g, int b);
int Text(int x, int y, const std::string& text);
int StringWidth(const std::string& text);
int StringHeight(const std::string& text);
// A smooth image font from a TrueType file, or none.
plat::FontRef LoadFont(const std::string& name, int height);
int SetFont(int fontHandle);
int HandleImage(int imageHandle, int x, int y);
// 1 when the closed boxes x .. x + w and y .. y + h of the two images meet
// (touching counts); a handle of no image is a 0 x 0 box.
int ImagesOverlap(int image1, int x1, int y1, int image2, int x2, int y2);
// Makes no copy: the result names the same image.
int CopyImage(int imageHandle);
int Viewport(int x, int y, int w, int h);
int Origin(float x, float y);

// Commands that do nothing (drawing always goes to the back buffer, the mask
// and clear colours are fixed at start-up, images are never freed).
int MaskImage(const plat::ImageRef& image, int r, int g, int b);
int MaskImage(int imageHandle, int r, int g, int b);
int SetBuffer(int buffer);
int BackBuffer();
int FrontBuffer();
int ImageBuffer(int imageHandle, int frame = 0);
int CopyRect(int sx, int sy, int w, int h, int dx, int dy, int src = 0, int dst = 0);
int clsColor(int r, int g, int b);
int FreeImage(int imageHandle);
int GetColor(int x = 0, int y = 0);
int ColorRed();
int ColorGreen();
int ColorBlue();

// Starts a sound (by handle) on a new channel; the channel's handle, or 0.
int PlaySound(int soundHandle);

// --- Music cache ----------------------------------------------------------

// One cached tune: its path "Music\<name as listed>" and its looping sound
// (none when the file would not load).
struct PrecachedMusic : plat::Object {
    std::string Path;
    plat::SoundRef Music;
};
extern plat::ListRef AllPrecachedMusic;

// Caches the tunes of the "Music" folder not cached yet (every listed name
// holding "ogg" in any case); nonzero OnlyOne returns after the first new one.
int PrecacheAllMusic(int OnlyOne);
// The sound cached under the path, comparing A-Z without regard to case.
plat::SoundRef GetPrecachedMusic(const std::string& path);

// --- Music channel and channel commands -----------------------------------

extern std::string MusicName;          // path of the current tune
extern plat::SoundRef MusicSound;      // its sound, from the cache
extern plat::ChannelRef MusicChannel;  // the channel it was started on last

// Leaves the same tune playing (volume back to 1), otherwise stops the
// current tune and starts this one from its beginning; none when no tune.
plat::ChannelRef PlayMusic(const std::string& path);
// 1 when the path differs from MusicName (case-sensitive), else 0.
int ReplaceMusic(const std::string& path);

int StopChannel(int channel);
// Always 0, as the game's keep-alive of the stage tune expects.
int ChannelPlaying(int channel);
int SetChannelVolume(int channel, float volume);
int PauseChannel(int channel);
int ResumeChannel(int channel);

// --- File streams ---------------------------------------------------------

// Open a file by the game's path ("\" becomes "/"); the stream's handle, or
// 0 when it cannot be opened. Read: an existing file. Write: the file is
// replaced when the stream is closed. Open: an existing file for reading and
// writing (for reading only when it may not be written).
int ReadFile(const std::string& path);
int WriteFile(const std::string& path);
int OpenFile(const std::string& path);
int CloseFile(int stream);
int ReadByte(int stream);  // 0 at the end
int ReadInt(int stream);   // 4 bytes, least significant first
std::string ReadLine(int stream);
int Eof(int stream);  // 1 at the end, and for none
int WriteByte(int stream, int value);
int WriteInt(int stream, int value);
int WriteLine(int stream, const std::string& text);

// --- One-line text input --------------------------------------------------

// Freezes the screen, shows the prompt in a black bar at the top left and
// returns the line typed when Return is pressed.
std::string Input(const std::string& prompt);
