// The audio layer's own types, shared by its decoder, its channel commands
// and its mixer.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio.h"

namespace plat::audio {

// Decoded PCM, interleaved, at the file's own rate.
struct SoundData final : Sound {
    std::vector<int16_t> pcm;
    int channels = 0;  // 1 or 2
    int rate = 0;      // Hz
    long frames = 0;
    bool loop = false;
};
using SoundDataRef = std::shared_ptr<SoundData>;

// A channel as the game holds it. The game thread keeps the state it asked
// for; the mixer keeps its own copy in a voice and only reports the end.
struct ChannelData final : Channel {
    // Game thread only.
    SoundDataRef cue;  // the sound, until the start has been committed
    float volume = 1.0f;
    bool paused = false;
    bool stopped = false;
    bool pending = false;  // in the batch of the next commit
    // Set by the mixer when the voice has played out or been stopped.
    std::atomic<bool> ended{false};
    // Mixer only: the index of its voice, -1 when it has none.
    int voice = -1;
};
using ChannelDataRef = std::shared_ptr<ChannelData>;

// Decodes a whole Ogg Vorbis file; null when it is incomplete or broken.
SoundDataRef DecodeOggVorbis(const uint8_t* data, size_t size);

// Game thread: puts the channel into the batch of the next commit.
void QueueChannel(const ChannelDataRef& ch);
// False when a device was asked for and could not be opened: no channels.
bool HaveOutput();

}  // namespace plat::audio
