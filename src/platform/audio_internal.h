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

// A sound at the file's own rate: decoded PCM, interleaved, or for a long
// one (a tune) the file's pages, decoded while it plays.
struct SoundData final : Sound {
    std::vector<int16_t> pcm;
    std::shared_ptr<const std::vector<uint8_t>> ogg;  // set for a streamed sound
    int channels = 0;                                 // 1 or 2
    int rate = 0;                                     // Hz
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

// How LoadOgg keeps the sound: by its decoded size, or as asked (tests).
enum class OggKeep { Auto, Decode, Stream };
// Checks an Ogg Vorbis file and decodes it whole or keeps it for streaming;
// null when it is broken or holds no sound.
SoundDataRef LoadOgg(std::vector<uint8_t> bytes, OggKeep keep = OggKeep::Auto);
// The same, always decoded whole.
SoundDataRef DecodeOggVorbis(const uint8_t* data, size_t size);

// The decoder of one playing streamed sound. Opened on the game thread (it
// reads the headers and the first run of frames), then used by the mixer.
struct OggStream;
std::shared_ptr<OggStream> OpenStream(const SoundData& snd);
// Frames at..at+got-1 of the sound (got <= want, at most a few thousand),
// decoding ahead as needed; null with got 0 at the end. A frame before the
// last one asked for starts again from the beginning.
const int16_t* StreamFrames(OggStream& st, uint64_t at, long want, long& got);
// Frame 0 of the sound.
const int16_t* StreamHead(const OggStream& st);
// The frames of the sound as far as known: its length, or where its
// decoding was found to end early.
uint64_t StreamEnd(const OggStream& st);

// Game thread: puts the channel into the batch of the next commit.
void QueueChannel(const ChannelDataRef& ch);
// False when a device was asked for and could not be opened: no channels.
bool HaveOutput();

}  // namespace plat::audio
