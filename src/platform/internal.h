// Seams between the platform's own parts (not for the game).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace plat::internal {

// Audio. The SDL backend calls AudioStart(true), which opens a device whose
// thread mixes; the headless one calls AudioStart(false) and AudioPump on
// every Flip. Channel commands wait in a batch on the game thread until
// AudioCommit hands the whole batch to the mixer at once: the SDL backend
// calls it at every Flip and before every blocking wait (keys, timers,
// delays); AudioPump commits by itself.
void AudioStart(bool openDevice);
void AudioCommit();
// Headless: commits, mixes `frames` sample frames and discards them (with a
// device open it only commits). The headless Flip pumps 735 frames.
void AudioPump(int frames);
void AudioShutdown();
// Mixes `frames` stereo frames into `out` (2 * frames samples) without
// committing: the device callback runs it, and tests read the mix with it.
void AudioMix(int16_t* out, int frames);
// The samples of the last AudioPump, interleaved stereo.
const std::vector<int16_t>& AudioLastPump();
// Voices the mixer holds (playing or paused); for tests.
int AudioVoiceCount();
// True while a device plays the mix.
bool AudioDeviceOpen();

// Headless backend: called by Flip after each frame is complete.
using FrameHook = std::function<void()>;
void SetFrameHook(FrameHook hook);

// Files: commits every write stream still open (called at program end).
void CommitOpenFiles();

}  // namespace plat::internal
