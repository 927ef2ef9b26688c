/*
 * Wraps the platform layer in plain functions that take integer handles or references. Handle
 * versions first resolve the handle to a reference and then forward, so a stale or zero handle
 * ends in an early return or a neutral answer. Image draws share one path that checks the frame
 * and suspends the current colour, while shapes and text use that colour as it stands. Music runs
 * in two stages: PrecacheAllMusic fills a list of loaded tunes, and PlayMusic picks from that list
 * and keeps the current name, sound and channel in globals.
 */
#include "commands/commands.h"

#include <cstdint>

#include "platform/display.h"
#include "platform/input.h"
#include "platform/text.h"
#include "records/bbtype.h"

namespace {

plat::ImageRef ImageOf(int handle) {
    return FromHandle<plat::Image>(handle);
}

// Valid frames run from 0 to the frame count less one. The image is tested first, so the count is
// not asked of a missing image.
bool HasFrame(const plat::ImageRef& image, int frame) {
    return image && frame >= 0 && frame < plat::ImageFrames(image);
}

// Runs a draw with the colour forced to white, then restores the colour as
// it was set (unclamped).
template <class F>
void Untinted(F draw) {
    int r, g, b;
    plat::GetColor(r, g, b);
    plat::SetColor(255, 255, 255);
    draw();
    // The colour is shared state: left white, it would change the next Rect, Line or Text of a
    // caller that had set its own.
    plat::SetColor(r, g, b);
}

// Signed 32-bit sum with wrap-around, as the box test compares.
int32_t Add32(int32_t a, int32_t b) {
    // Added as unsigned because signed overflow is undefined in C++; 2147483647 + 1 gives
    // -2147483648 here.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

// --- Drawing, images and text -------------------------------------------

int DrawImage(const plat::ImageRef& image, int x, int y, int frame) {
    if (!HasFrame(image, frame)) return 0;
    Untinted([&] { plat::DrawImage(image, static_cast<float>(x), static_cast<float>(y), frame); });
    return 0;
}
int DrawImage(int imageHandle, int x, int y, int frame) {
    return DrawImage(ImageOf(imageHandle), x, y, frame);
}
int DrawBlock(const plat::ImageRef& image, int x, int y, int frame) {
    return DrawImage(image, x, y, frame);
}
int DrawBlock(int imageHandle, int x, int y, int frame) {
    return DrawImage(ImageOf(imageHandle), x, y, frame);
}

int TileBlock(const plat::ImageRef& image, float x, float y, int frame) {
    if (!HasFrame(image, frame)) return 0;
    Untinted([&] { plat::TileImage(image, x, y, frame); });
    return 0;
}
int TileBlock(int imageHandle, float x, float y, int frame) {
    return TileBlock(ImageOf(imageHandle), x, y, frame);
}
int TileImage(const plat::ImageRef& image, float x, float y, int frame) {
    return TileBlock(image, x, y, frame);
}
int TileImage(int imageHandle, float x, float y, int frame) {
    return TileBlock(ImageOf(imageHandle), x, y, frame);
}

int Rect(int x, int y, int w, int h, int solid) {
    if (solid) {
        plat::DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                       static_cast<float>(h));
        return 0;
    }
    // The far edges are x + w and y + h themselves: x = 10 and w = 24 draw from 10 to 34 with both
    // ends lit, 25 pixels.
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float fr = static_cast<float>(Add32(x, w)), fb = static_cast<float>(Add32(y, h));
    plat::DrawLine(fx, fy, fr, fy, true);  // top
    plat::DrawLine(fx, fy, fx, fb, true);  // left
    plat::DrawLine(fr, fy, fr, fb, true);  // right
    plat::DrawLine(fx, fb, fr, fb, true);  // bottom
    return 0;
}

int Line(int x1, int y1, int x2, int y2) {
    plat::DrawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                   static_cast<float>(y2), true);
    return 0;
}

int Color(int r, int g, int b) {
    plat::SetColor(r, g, b);
    return 0;
}

int Text(int x, int y, const std::string& text) {
    plat::DrawText(text, static_cast<float>(x), static_cast<float>(y));
    return 0;
}
int StringWidth(const std::string& text) {
    return plat::TextWidth(text);
}
int StringHeight(const std::string& text) {
    return plat::TextHeight(text);
}

plat::FontRef LoadFont(const std::string& name, int height) {
    return plat::LoadImageFont(name, height, 4);
}
int SetFont(int fontHandle) {
    plat::SetImageFont(FromHandle<plat::ImageFont>(fontHandle));
    return 0;
}

int HandleImage(int imageHandle, int x, int y) {
    if (auto image = ImageOf(imageHandle))
        plat::SetImageHandle(image, static_cast<float>(x), static_cast<float>(y));
    return 0;
}

// Tests whole boxes, not pixels, and takes x, y as the top left corner whatever HandleImage has
// set. With x1 = 0 and a width of 48, an image at x2 = 48 still meets it and one at 49 does not.
int ImagesOverlap(int image1, int x1, int y1, int image2, int x2, int y2) {
    auto a = ImageOf(image1), b = ImageOf(image2);
    const int w1 = a ? plat::ImageWidth(a) : 0, h1 = a ? plat::ImageHeight(a) : 0;
    const int w2 = b ? plat::ImageWidth(b) : 0, h2 = b ? plat::ImageHeight(b) : 0;
    return (Add32(x1, w1) >= x2 && x1 <= Add32(x2, w2) && Add32(y1, h1) >= y2 && y1 <= Add32(y2, h2)) ? 1 : 0;
}

int CopyImage(int imageHandle) {
    // Since both names mean one image, a later HandleImage on the result moves the original's
    // handle too.
    return imageHandle;
}

int Viewport(int x, int y, int w, int h) {
    plat::SetViewport(x, y, w, h);
    return 0;
}
int Origin(float x, float y) {
    plat::SetOrigin(x, y);
    return 0;
}

int MaskImage(const plat::ImageRef&, int, int, int) {
    return 0;
}
int MaskImage(int, int, int, int) {
    return 0;
}
int SetBuffer(int) {
    return 0;
}
int BackBuffer() {
    return 0;
}
int FrontBuffer() {
    return 0;
}
int ImageBuffer(int, int) {
    return 0;
}
int CopyRect(int, int, int, int, int, int, int, int) {
    return 0;
}
int clsColor(int, int, int) {
    return 0;
}
int FreeImage(int) {
    return 0;
}
int GetColor(int, int) {
    return 0;
}
int ColorRed() {
    return 0;
}
int ColorGreen() {
    return 0;
}
int ColorBlue() {
    return 0;
}

int PlaySound(int soundHandle) {
    auto sound = FromHandle<plat::Sound>(soundHandle);
    if (!sound) return 0;
    return HandleFromObject(plat::PlaySound(sound));
}

// --- Music cache ----------------------------------------------------------

plat::ListRef AllPrecachedMusic;

// With OnlyOne set, repeated calls load the folder one tune at a time. The result is 0 whether or
// not a tune was added, so it cannot tell a caller when the work is finished.
int PrecacheAllMusic(int OnlyOne) {
    if (!AllPrecachedMusic) AllPrecachedMusic = std::make_shared<plat::List>();
    for (const std::string& name : plat::ListDir("Music")) {
        if (name == "." || name == "..") continue;
        if (plat::Instr(plat::Lower(name), "ogg", 1) == 0) continue;
        // The entry keeps this backslash form, which is what callers look up; GamePath converts it
        // just for loading.
        const std::string path = "Music\\" + name;
        bool cached = false;
        std::shared_ptr<PrecachedMusic> entry;
        for (plat::Walk w(AllPrecachedMusic); w.Next(entry);) {
            // An exact comparison, unlike the lookup in GetPrecachedMusic, which ignores case.
            if (entry->Path == path) {
                cached = true;
                break;
            }
        }
        if (cached) continue;
        auto fresh = std::make_shared<PrecachedMusic>();
        fresh->Path = path;
        fresh->Music = plat::LoadSound(plat::GamePath(path), plat::kSoundLoop);
        // Added even when the sound failed to load, so later calls skip that file and, with
        // OnlyOne, move on to the next one.
        AllPrecachedMusic->AddLast(fresh);
        if (OnlyOne) return 0;
    }
    return 0;
}

plat::SoundRef GetPrecachedMusic(const std::string& path) {
    const std::string want = plat::Lower(path);
    std::shared_ptr<PrecachedMusic> entry;
    for (plat::Walk w(AllPrecachedMusic); w.Next(entry);) {
        // The first match wins. A cached entry whose file did not load answers none, just like an
        // unknown path.
        if (plat::Lower(entry->Path) == want) return entry->Music;
    }
    return nullptr;
}

// --- Music channel and channel commands -----------------------------------

std::string MusicName;
plat::SoundRef MusicSound;
plat::ChannelRef MusicChannel;

// Compares and changes nothing; PlayMusic is what stores the new name.
int ReplaceMusic(const std::string& path) {
    return path == MusicName ? 0 : 1;
}

plat::ChannelRef PlayMusic(const std::string& path) {
    // Three cases follow: the same tune still sounding is kept, the same tune on an ended channel
    // restarts from the stored sound, and a new path is looked up in the cache. The name is stored
    // even if the lookup finds none, and an unchanged path is not looked up again, so cache a tune
    // before first asking for it.
    const bool newPath = ReplaceMusic(path) == 1;
    if (!newPath && MusicChannel && plat::ChannelPlaying(MusicChannel)) {
        plat::SetChannelVolume(MusicChannel, 1.0f);
        return MusicChannel;
    }
    // Must come before MusicChannel is overwritten below, or the old looping tune would play on
    // with no reference here to stop it.
    if (MusicSound && MusicChannel) plat::StopChannel(MusicChannel);
    if (newPath) {
        MusicName = path;
        MusicSound = GetPrecachedMusic(path);
    }
    MusicChannel = MusicSound ? plat::PlaySound(MusicSound) : nullptr;
    return MusicChannel;
}

namespace {
plat::ChannelRef ChannelOf(int handle) {
    return handle == 0 ? nullptr : FromHandle<plat::Channel>(handle);
}
}  // namespace

int StopChannel(int channel) {
    if (auto ch = ChannelOf(channel)) plat::StopChannel(ch);
    return 0;
}
// PlayMusic needs the real state and therefore calls the platform's function of the same name.
int ChannelPlaying(int) {
    return 0;
}
int SetChannelVolume(int channel, float volume) {
    if (auto ch = ChannelOf(channel)) plat::SetChannelVolume(ch, volume);
    return 0;
}
int PauseChannel(int channel) {
    if (auto ch = ChannelOf(channel)) plat::PauseChannel(ch);
    return 0;
}
int ResumeChannel(int channel) {
    if (auto ch = ChannelOf(channel)) plat::ResumeChannel(ch);
    return 0;
}

// --- File streams ---------------------------------------------------------

namespace {

plat::StreamRef StreamOf(int handle) {
    return FromHandle<plat::Stream>(handle);
}

}  // namespace

int ReadFile(const std::string& path) {
    return HandleFromObject(plat::ReadFile(plat::GamePath(path)));
}
int WriteFile(const std::string& path) {
    return HandleFromObject(plat::WriteFile(plat::GamePath(path)));
}
int OpenFile(const std::string& path) {
    const std::string p = plat::GamePath(path);
    plat::StreamRef s = plat::OpenFile(p);
    // A file that may be read but not written is still loaded.
    if (!s) s = plat::ReadFile(p);
    return HandleFromObject(s);
}

int CloseFile(int stream) {
    if (auto s = StreamOf(stream)) plat::CloseFile(s);
    return 0;
}
int ReadByte(int stream) {
    auto s = StreamOf(stream);
    // A missing stream reads as 0, the same as a real zero byte, so loops should test Eof rather
    // than the value.
    return s ? plat::ReadByte(s) : 0;
}
int ReadInt(int stream) {
    auto s = StreamOf(stream);
    return s ? ReadInt32(s) : 0;
}
std::string ReadLine(int stream) {
    auto s = StreamOf(stream);
    return s ? plat::ReadLine(s) : std::string();
}
int Eof(int stream) {
    auto s = StreamOf(stream);
    // Answering 1 for no stream lets a read-until-end loop stop at once after a failed open.
    return (!s || plat::Eof(s)) ? 1 : 0;
}
int WriteByte(int stream, int value) {
    if (auto s = StreamOf(stream)) plat::WriteByte(s, value);
    return 0;
}
int WriteInt(int stream, int value) {
    if (auto s = StreamOf(stream)) plat::WriteInt(s, value);
    return 0;
}
int WriteLine(int stream, const std::string& text) {
    if (auto s = StreamOf(stream)) plat::WriteLine(s, text);
    return 0;
}

// --- One-line text input --------------------------------------------------

std::string Input(const std::string& prompt) {
    // Blocks in its own loop until Return. The caller's colour is saved because each pass sets
    // black and then white.
    int r, g, b;
    plat::GetColor(r, g, b);
    std::string entered;
    // The screen as it stands, grabbed once.
    plat::ImageRef snapshot = plat::CreateImage(plat::GraphicsWidth(), plat::GraphicsHeight(), 1);
    if (snapshot) plat::GrabImage(snapshot, 0, 0, 0);
    for (;;) {
        // Repainting the snapshot on each pass wipes the previous text, including any part that
        // reached beyond the 512 pixel bar.
        DrawImage(snapshot, 0, 0, 0);
        plat::SetColor(0, 0, 0);
        plat::DrawRect(0, 0, 512, static_cast<float>(plat::TextHeight("|")));
        plat::SetColor(255, 255, 255);
        plat::DrawText(prompt + entered, 0, 0);
        // KeyHit is asked first, so a backspace on an empty line is still used up and does not
        // delete a character typed later.
        if (plat::KeyHit(8) && !entered.empty()) entered.pop_back();
        const int c = plat::GetChar();
        // At most one character is taken per pass. Codes below 33 are dropped, which covers
        // control codes and the space, 32: typing a, space, b enters ab.
        if (c >= 33) entered.push_back(static_cast<char>(c));
        // Checked after the character, so one fetched in the same pass as Return still belongs to
        // the line.
        if (plat::KeyHit(13)) {
            plat::SetColor(r, g, b);
            return entered;
        }
        plat::Flip(-1);
    }
}
