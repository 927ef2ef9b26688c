// Stand-in until the mixer lands.
#include "platform/audio.h"
#include "platform/internal.h"
namespace plat {
SoundRef LoadSound(const std::string&, int) { return nullptr; }
ChannelRef PlaySound(const SoundRef&) { return nullptr; }
ChannelRef CueSound(const SoundRef&) { return nullptr; }
void SetChannelVolume(const ChannelRef&, float) {}
void PauseChannel(const ChannelRef&) {}
void ResumeChannel(const ChannelRef&) {}
void StopChannel(const ChannelRef&) {}
bool ChannelPlaying(const ChannelRef&) { return false; }
long SoundFrames(const SoundRef&) { return 0; }
namespace internal {
void AudioStart(bool) {}
void AudioPump(int) {}
void AudioShutdown() {}
}  // namespace internal
}  // namespace plat
