// Asks the video driver, in a child process, what its accelerated renderer
// is: a GL driver loaded only to learn that it rasterises on the CPU leaves
// its threads and tens of megabytes behind, so the game itself loads one
// only to use it.
#pragma once
#include <string>

namespace plat::internal {

struct RendererProbe {
    bool answered = false;  // the child reported (else: no accelerated renderer known)
    bool gpuDevice = true;  // false: no GPU device node, so no child was asked
    bool haveRenderer = false;
    std::string rendererName;  // SDL's name of the accelerated renderer
    std::string glRenderer;    // its GL_RENDERER, empty when not GL
};

// Starts the child; call before SDL's video starts, while the program has
// no other threads. Does nothing when a probe is running or done, and asks
// no child on a system without a GPU's device node (/dev/dri, /dev/nvidia):
// there every GL draws on the CPU.
void StartRendererProbe();
// Waits (a few seconds at most) for the child's answer.
RendererProbe FinishRendererProbe();

}  // namespace plat::internal
