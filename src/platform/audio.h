// Sounds and channels over our own software mixer.
//
// A short sound is decoded completely when it is loaded and kept as 16-bit
// PCM, mono or stereo and at the rate of its file; a long one (a tune) is
// kept as its Ogg pages and decoded while it plays, with the same samples.
// The mixer converts either to its 44.1 kHz stereo output while it plays. Every play gets a new channel. The
// channel commands are made on the game thread and reach the mixer together
// at the next commit (see internal.h), so a play and the volume set right
// after it are heard as one change.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/object.h"

namespace plat {

struct Sound;    // decoded PCM
struct Channel;  // one voice of the mixer
using SoundRef = std::shared_ptr<Sound>;
using ChannelRef = std::shared_ptr<Channel>;

struct Sound : Object {
    virtual ~Sound() = default;
};
struct Channel : Object {
    virtual ~Channel() = default;
};

constexpr int kSoundLoop = 1;    // load flag: the sound loops when played
constexpr int kMixRate = 44100;  // the mixer's output rate
constexpr int kMixChannels = 2;  // the mixer's output is interleaved stereo

// Loads an Ogg Vorbis file; none when missing or broken (empty, damaged
// in the middle, not Ogg Vorbis, chained with another format, no sound).
// Bytes after the last whole page (a tag, padding, a page cut short) and a
// missing end-of-stream flag are no damage: the sound is what decodes.
SoundRef LoadSound(const std::string& path, int flags = 0);
// The same from a file already in memory.
SoundRef LoadSoundMemory(const uint8_t* data, size_t size, int flags = 0);
// A sound made from interleaved 16-bit PCM (1 or 2 channels, rate in Hz),
// for tools and tests; none for an empty or impossible format.
SoundRef SoundFromPcm(const int16_t* pcm, long frames, int channels, int rate, int flags = 0);

// Starts the sound on a new channel; none for a null sound, or when the
// audio device was asked for and could not be opened.
ChannelRef PlaySound(const SoundRef& snd);
// A new channel holding the sound, paused before its first sample.
ChannelRef CueSound(const SoundRef& snd);
// 0 silent .. 1 full; values outside are held to that range.
void SetChannelVolume(const ChannelRef& ch, float volume);
// Pausing is a flag, not a count: one resume ends any number of pauses.
void PauseChannel(const ChannelRef& ch);
void ResumeChannel(const ChannelRef& ch);
// Ends the channel for good; later commands on it do nothing.
void StopChannel(const ChannelRef& ch);
// True for a started channel that has neither ended nor been stopped and
// is not paused.
bool ChannelPlaying(const ChannelRef& ch);

// Length in sample frames at the sound's own rate, for tools and tests.
long SoundFrames(const SoundRef& snd);
int SoundRate(const SoundRef& snd);      // Hz; 0 for none
int SoundChannels(const SoundRef& snd);  // 1 or 2; 0 for none

}  // namespace plat
