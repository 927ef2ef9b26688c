// Seams between the platform's own parts (not for the game).
#pragma once
#include <cstdint>
#include <functional>

namespace plat::internal {

// Audio: the SDL backend opens a device; the headless one mixes on Flip.
void AudioStart(bool openDevice);
void AudioPump(int frames);  // mixes and discards `frames` sample frames
void AudioShutdown();

// Headless backend: called by Flip after each frame is complete.
using FrameHook = std::function<void()>;
void SetFrameHook(FrameHook hook);

// Files: commits every write stream still open (called at program end).
void CommitOpenFiles();

}  // namespace plat::internal
