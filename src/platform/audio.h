// Sounds and channels over our own software mixer.
#pragma once
#include <memory>
#include <string>

#include "platform/object.h"

namespace plat {

struct Sound;    // decoded PCM, stereo 44.1 kHz
struct Channel;  // one voice of the mixer
using SoundRef = std::shared_ptr<Sound>;
using ChannelRef = std::shared_ptr<Channel>;

struct Sound : Object {
    virtual ~Sound() = default;
};
struct Channel : Object {
    virtual ~Channel() = default;
};

constexpr int kSoundLoop = 1;  // load flag: the sound loops when played

// Decodes an Ogg Vorbis file completely; none when missing or broken.
SoundRef LoadSound(const std::string& path, int flags = 0);
// Starts the sound on a new channel; none for a null sound.
ChannelRef PlaySound(const SoundRef& snd);
// A new channel holding the sound, paused before its first sample.
ChannelRef CueSound(const SoundRef& snd);
void SetChannelVolume(const ChannelRef& ch, float volume);
void PauseChannel(const ChannelRef& ch);
void ResumeChannel(const ChannelRef& ch);
void StopChannel(const ChannelRef& ch);
bool ChannelPlaying(const ChannelRef& ch);

// Length in sample frames, for tools and tests.
long SoundFrames(const SoundRef& snd);

}  // namespace plat
