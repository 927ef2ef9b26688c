// The software mixer and the audio device.
//
// How the game thread and the mixer meet:
// - Channel commands only mark a channel as changed (audio.cpp). AudioCommit
//   turns every changed channel into one update holding its whole state
//   (sound to start, volume, paused, stopped) and appends the batch to the
//   mixer's inbox under a mutex.
// - Before each buffer the mixer takes the whole inbox under the same mutex
//   and applies it before mixing a sample. A buffer so sees every command of
//   a commit or none of them: a play and the volume set right after it start
//   the voice at that volume.
// - The mixer never frees anything: references it lets go of (the sound of
//   a voice that ended, the channels of applied updates) go to a graveyard
//   that the game thread empties at its next commit.
// - The only state the game thread reads back is the channel's `ended` flag.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

#include "platform/audio_internal.h"
#include "platform/internal.h"

namespace plat::audio {
namespace {

struct Update {
    ChannelDataRef chan;
    SoundDataRef start;                 // set for the update that starts the channel
    std::shared_ptr<OggStream> stream;  // with it, the decoder of a streamed sound
    float volume;
    bool paused;
    bool stopped;
};

struct Voice {
    ChannelDataRef chan;
    SoundDataRef sound;
    std::shared_ptr<OggStream> stream;  // a streamed sound's decoder
    uint64_t pos;                       // in source frames, 32.32 fixed point
    uint64_t step;                      // source frames per output frame, 32.32
    float volume;
    bool paused;
};

struct Mixer {
    // Game thread.
    std::vector<ChannelDataRef> changed;
    std::vector<Update> batch;
    std::vector<int16_t> lastPump;
    bool noOutput = false;  // a device was asked for and could not be had
    SDL_AudioDeviceID device = 0;
    bool sdlAudioInit = false;

    // Shared, under `lock`.
    std::mutex lock;
    std::vector<Update> inbox;
    std::vector<std::shared_ptr<void>> graveyard;
    // Set with the graveyard's first entry; lets a frame without commands
    // skip the lock.
    std::atomic<bool> buried{false};

    // Mixer side: the device thread, or the game thread when headless.
    std::vector<Update> work;
    std::vector<Voice> voices;
    std::vector<std::shared_ptr<void>> dead;
    std::vector<float> acc;
    std::atomic<int> voiceCount{0};
};

Mixer& M() {
    static Mixer* m = new Mixer;  // never destroyed: channels may outlive static destruction
    return *m;
}

// Mixer side: drops voice i, keeping its references for the graveyard.
void Retire(Mixer& m, size_t i) {
    Voice& v = m.voices[i];
    v.chan->voice = -1;
    v.chan->ended.store(true, std::memory_order_release);
    m.dead.push_back(std::move(v.chan));
    m.dead.push_back(std::move(v.sound));
    if (v.stream) m.dead.push_back(std::move(v.stream));
    if (i + 1 != m.voices.size()) {
        v = std::move(m.voices.back());
        v.chan->voice = int(i);
    }
    m.voices.pop_back();
}

void Apply(Mixer& m, Update& u) {
    ChannelData& c = *u.chan;
    if (u.start) {
        const uint64_t step = (uint64_t(u.start->rate) << 32) / kMixRate;
        c.voice = int(m.voices.size());
        m.voices.push_back(
            Voice{u.chan, std::move(u.start), std::move(u.stream), 0, step, u.volume, u.paused});
    } else if (c.voice >= 0) {
        if (u.stopped) {
            Retire(m, size_t(c.voice));
        } else {
            Voice& v = m.voices[size_t(c.voice)];
            v.volume = u.volume;
            v.paused = u.paused;
        }
    }
    m.dead.push_back(std::move(u.chan));
}

// MixVoice for a streamed sound: the same sums over frames that come from
// its decoder a run at a time.
bool MixStream(Voice& v, float* acc, int frames) {
    if (!v.stream) return false;
    OggStream& st = *v.stream;
    const SoundData& s = *v.sound;
    const float g = v.volume;
    const int ch = s.channels;
    int i = 0;
    if (v.step == uint64_t{1} << 32) {
        uint64_t at = v.pos >> 32;
        bool wrapped = false;  // one wrap in a row without a frame: nothing plays
        while (i < frames) {
            long n = 0;
            const int16_t* src = StreamFrames(st, at, frames - i, n);
            if (n == 0) {
                if (!s.loop || wrapped || at == 0) {
                    v.pos = at << 32;
                    return false;
                }
                at = 0;
                wrapped = true;
                continue;
            }
            wrapped = false;
            float* out = acc + 2 * i;
            if (ch == 2) {
                for (long k = 0; k < 2 * n; ++k) out[k] += float(src[k]) * g;
            } else {
                for (long k = 0; k < n; ++k) {
                    const float x = float(src[k]) * g;
                    out[2 * k] += x;
                    out[2 * k + 1] += x;
                }
            }
            i += int(n);
            at += uint64_t(n);
        }
        v.pos = at << 32;
        // As for a decoded sound, the voice ends with the mix that reaches
        // the last frame.
        long n = 0;
        return s.loop || StreamFrames(st, at, 1, n) != nullptr;
    }
    const int16_t* head = StreamHead(st);
    for (; i < frames; ++i) {
        uint64_t a = v.pos >> 32;
        long n = 0;
        const int16_t* pa = StreamFrames(st, a, 2, n);
        if (n == 0) {
            if (!s.loop || a == 0) return false;
            const uint64_t end = StreamEnd(st);
            if (end == 0) return false;
            v.pos %= end << 32;
            a = v.pos >> 32;
            pa = StreamFrames(st, a, 2, n);
            if (n == 0) return false;
        }
        // The sample after the last is the first one for a looping sound,
        // the last one held otherwise.
        const int16_t* pb = n >= 2 ? pa + ch : (s.loop ? head : pa);
        const float t = float(uint32_t(v.pos)) * (1.0f / 4294967296.0f);
        const float l = float(pa[0]) + (float(pb[0]) - float(pa[0])) * t;
        const float r = ch == 2 ? float(pa[1]) + (float(pb[1]) - float(pa[1])) * t : l;
        acc[2 * i] += l * g;
        acc[2 * i + 1] += r * g;
        v.pos += v.step;
    }
    long n = 0;
    return s.loop || StreamFrames(st, v.pos >> 32, 1, n) != nullptr;
}

// Adds the voice into acc; false when its sound has played out.
bool MixVoice(Voice& v, float* acc, int frames) {
    if (v.sound->ogg) return MixStream(v, acc, frames);
    const SoundData& s = *v.sound;
    const int16_t* pcm = s.pcm.data();
    const uint64_t len = uint64_t(s.frames);
    const float g = v.volume;
    int i = 0;
    if (v.step == uint64_t{1} << 32) {
        // Same rate: whole runs of samples up to the end of the sound.
        uint64_t at = v.pos >> 32;
        while (i < frames) {
            if (at >= len) {
                if (!s.loop) break;
                at = 0;
            }
            const int n = int(std::min<uint64_t>(uint64_t(frames - i), len - at));
            float* out = acc + 2 * i;
            if (s.channels == 2) {
                const int16_t* src = pcm + 2 * at;
                for (int k = 0; k < 2 * n; ++k) out[k] += float(src[k]) * g;
            } else {
                const int16_t* src = pcm + at;
                for (int k = 0; k < n; ++k) {
                    const float x = float(src[k]) * g;
                    out[2 * k] += x;
                    out[2 * k + 1] += x;
                }
            }
            i += n;
            at += uint64_t(n);
        }
        v.pos = at << 32;
    } else {
        // Another rate: linear interpolation; the sample after the last is
        // the first one for a looping sound, the last one held otherwise.
        const uint64_t end = len << 32;
        const int ch = s.channels;
        for (; i < frames; ++i) {
            if (v.pos >= end) {
                if (!s.loop) break;
                v.pos %= end;
            }
            const uint64_t a = v.pos >> 32;
            const uint64_t b = a + 1 < len ? a + 1 : (s.loop ? 0 : a);
            const float t = float(uint32_t(v.pos)) * (1.0f / 4294967296.0f);
            const int16_t* pa = pcm + a * ch;
            const int16_t* pb = pcm + b * ch;
            const float l = float(pa[0]) + (float(pb[0]) - float(pa[0])) * t;
            const float r = ch == 2 ? float(pa[1]) + (float(pb[1]) - float(pa[1])) * t : l;
            acc[2 * i] += l * g;
            acc[2 * i + 1] += r * g;
            v.pos += v.step;
        }
    }
    return s.loop || v.pos < (len << 32);
}

// Saturates to 16 bits, rounding halves away from zero.
inline int16_t Clip(float x) {
    if (x >= 32767.0f) return 32767;
    if (x <= -32768.0f) return -32768;
    return int16_t(int(x + (x >= 0 ? 0.5f : -0.5f)));
}

void Mix(Mixer& m, int16_t* out, int frames) {
    {
        std::lock_guard<std::mutex> g(m.lock);
        m.work.swap(m.inbox);
    }
    for (Update& u : m.work) Apply(m, u);
    m.work.clear();

    if (m.acc.size() < size_t(frames) * 2) m.acc.resize(size_t(frames) * 2);
    std::fill_n(m.acc.begin(), size_t(frames) * 2, 0.0f);
    for (size_t i = 0; i < m.voices.size();) {
        Voice& v = m.voices[i];
        if (!v.paused && !MixVoice(v, m.acc.data(), frames)) {
            Retire(m, i);
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < size_t(frames) * 2; ++i) out[i] = Clip(m.acc[i]);
    m.voiceCount.store(int(m.voices.size()), std::memory_order_relaxed);

    if (!m.dead.empty()) {
        std::lock_guard<std::mutex> g(m.lock);
        for (auto& d : m.dead) m.graveyard.push_back(std::move(d));
        m.buried.store(true, std::memory_order_release);
    }
    m.dead.clear();
}

void DeviceCallback(void*, Uint8* stream, int len) {
    Mix(M(), reinterpret_cast<int16_t*>(stream), len / int(sizeof(int16_t) * kMixChannels));
}

void Commit(Mixer& m) {
    m.batch.clear();
    for (auto& c : m.changed) {
        c->pending = false;
        if (c->cue && c->stopped) {
            c->cue.reset();  // stopped before the mixer ever saw it
            continue;
        }
        // A streamed sound's decoder is opened here, not on the mixer's thread.
        std::shared_ptr<OggStream> stream;
        if (c->cue && c->cue->ogg) stream = OpenStream(*c->cue);
        m.batch.push_back(Update{c, std::move(c->cue), std::move(stream), c->volume, c->paused, c->stopped});
    }
    m.changed.clear();
    if (m.batch.empty() && !m.buried.load(std::memory_order_acquire)) return;
    std::vector<std::shared_ptr<void>> released;
    {
        std::lock_guard<std::mutex> g(m.lock);
        for (auto& u : m.batch) m.inbox.push_back(std::move(u));
        released.swap(m.graveyard);
        m.buried.store(false, std::memory_order_relaxed);
    }
    m.batch.clear();
    // `released` drops the mixer's old references here, on the game thread.
}

}  // namespace

void QueueChannel(const ChannelDataRef& ch) {
    if (ch->pending) return;
    ch->pending = true;
    M().changed.push_back(ch);
}

bool HaveOutput() {
    return !M().noOutput;
}

}  // namespace plat::audio

namespace plat::internal {

using audio::M;

void AudioStart(bool openDevice) {
    AudioShutdown();
    if (!openDevice) return;
    auto& m = M();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m.noOutput = true;
        return;
    }
    m.sdlAudioInit = true;
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = kMixChannels;
    // 2048 frames (46 ms) a buffer: half the wake-ups of 1024 for a delay a
    // player does not notice in the effects.
    want.samples = 2048;
    want.callback = audio::DeviceCallback;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants.
    m.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m.device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m.sdlAudioInit = false;
        m.noOutput = true;
        return;
    }
    SDL_PauseAudioDevice(m.device, 0);
}

void AudioCommit() {
    audio::Commit(M());
}

void AudioPump(int frames) {
    auto& m = M();
    audio::Commit(m);
    if (m.device != 0 || frames <= 0) return;
    m.lastPump.resize(size_t(frames) * kMixChannels);
    audio::Mix(m, m.lastPump.data(), frames);
    audio::Commit(m);  // lets go of what this mix released
}

void AudioShutdown() {
    auto& m = M();
    if (m.device != 0) {
        SDL_CloseAudioDevice(m.device);  // waits for a running callback
        m.device = 0;
    }
    if (m.sdlAudioInit) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m.sdlAudioInit = false;
    }
    // Every channel ends; commands on them do nothing from now on.
    for (auto& c : m.changed) {
        c->pending = false;
        c->cue.reset();
        c->ended.store(true);
    }
    m.changed.clear();
    for (auto& u : m.inbox) {
        u.chan->ended.store(true);
    }
    m.inbox.clear();
    for (auto& v : m.voices) {
        v.chan->voice = -1;
        v.chan->ended.store(true);
    }
    m.voices.clear();
    m.graveyard.clear();
    m.buried.store(false);
    m.dead.clear();
    m.lastPump.clear();
    m.voiceCount.store(0);
    m.noOutput = false;
}

void AudioMix(int16_t* out, int frames) {
    if (out == nullptr || frames <= 0) return;
    audio::Mix(M(), out, frames);
}

const std::vector<int16_t>& AudioLastPump() {
    return M().lastPump;
}

int AudioVoiceCount() {
    return M().voiceCount.load(std::memory_order_relaxed);
}

bool AudioDeviceOpen() {
    return M().device != 0;
}

}  // namespace plat::internal
