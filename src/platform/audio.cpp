// Loading sounds and the channel commands of the game thread.
//
// A command changes the channel's own record of what the game asked for and
// puts the channel into the batch of the next commit; the mixer sees the
// channel's state only as of a commit (audio_mixer.cpp). A channel never
// started by the mixer holds its sound until then; afterwards only the
// mixer's voice holds it, and it lets go when the sound ends or is stopped.
#include "platform/audio.h"

#include <cmath>
#include <vector>

#include "platform/audio_internal.h"
#include "platform/files.h"

namespace plat {
namespace {

using audio::ChannelData;
using audio::SoundData;

std::shared_ptr<SoundData> AsSound(const SoundRef& s) {
    return std::dynamic_pointer_cast<SoundData>(s);
}
ChannelData* AsChannel(const ChannelRef& c) {
    return dynamic_cast<ChannelData*>(c.get());
}

// True for a channel whose commands still mean something.
bool Live(const ChannelData* c) {
    return c != nullptr && !c->stopped && !c->ended.load(std::memory_order_acquire);
}

void Queue(const ChannelRef& c) {
    audio::QueueChannel(std::static_pointer_cast<ChannelData>(c));
}

ChannelRef Start(const SoundRef& snd, bool paused) {
    auto s = AsSound(snd);
    if (!s || !audio::HaveOutput()) return nullptr;
    auto ch = std::make_shared<ChannelData>();
    ch->cue = std::move(s);
    ch->paused = paused;
    audio::QueueChannel(ch);
    return ch;
}

}  // namespace

SoundRef LoadSound(const std::string& path, int flags) {
    // The file layer turns "\" into "/" and matches names without regard to case.
    std::vector<uint8_t> bytes;
    if (path.empty() || !LoadBytes(path, bytes)) return nullptr;
    auto snd = audio::LoadOgg(std::move(bytes));
    if (snd) snd->loop = (flags & kSoundLoop) != 0;
    return snd;
}

SoundRef LoadSoundMemory(const uint8_t* data, size_t size, int flags) {
    if (data == nullptr) return nullptr;
    auto snd = audio::LoadOgg(std::vector<uint8_t>(data, data + size));
    if (snd) snd->loop = (flags & kSoundLoop) != 0;
    return snd;
}

SoundRef SoundFromPcm(const int16_t* pcm, long frames, int channels, int rate, int flags) {
    if (pcm == nullptr || frames <= 0 || (channels != 1 && channels != 2) || rate < 1000 || rate > 384000)
        return nullptr;
    auto snd = std::make_shared<SoundData>();
    snd->pcm.assign(pcm, pcm + size_t(frames) * channels);
    snd->channels = channels;
    snd->rate = rate;
    snd->frames = frames;
    snd->loop = (flags & kSoundLoop) != 0;
    return snd;
}

ChannelRef PlaySound(const SoundRef& snd) {
    return Start(snd, false);
}
ChannelRef CueSound(const SoundRef& snd) {
    return Start(snd, true);
}

void SetChannelVolume(const ChannelRef& ch, float volume) {
    ChannelData* c = AsChannel(ch);
    if (!Live(c)) return;
    // NaN counts as silence; the scale ends at full volume.
    c->volume = std::isnan(volume) ? 0.0f : std::fmin(std::fmax(volume, 0.0f), 1.0f);
    Queue(ch);
}

void PauseChannel(const ChannelRef& ch) {
    ChannelData* c = AsChannel(ch);
    if (!Live(c) || c->paused) return;
    c->paused = true;
    Queue(ch);
}

void ResumeChannel(const ChannelRef& ch) {
    ChannelData* c = AsChannel(ch);
    if (!Live(c) || !c->paused) return;
    c->paused = false;
    Queue(ch);
}

void StopChannel(const ChannelRef& ch) {
    ChannelData* c = AsChannel(ch);
    if (!Live(c)) return;
    c->stopped = true;
    Queue(ch);
}

bool ChannelPlaying(const ChannelRef& ch) {
    const ChannelData* c = AsChannel(ch);
    return Live(c) && !c->paused;
}

long SoundFrames(const SoundRef& snd) {
    auto s = AsSound(snd);
    return s ? s->frames : 0;
}

int SoundRate(const SoundRef& snd) {
    auto s = AsSound(snd);
    return s ? s->rate : 0;
}

int SoundChannels(const SoundRef& snd) {
    auto s = AsSound(snd);
    return s ? s->channels : 0;
}

}  // namespace plat
