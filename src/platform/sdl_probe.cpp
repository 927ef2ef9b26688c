// The renderer probe (see sdl_probe.h): the child starts SDL's video on a
// connection of its own, opens a hidden window with the accelerated
// renderer, writes what it found into a pipe and ends without cleaning up.
#include "platform/sdl_probe.h"

#include <SDL2/SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace plat::internal {
namespace {

// Finds out which accelerated renderer SDL gets by letting a forked child try it and send back
// text through a pipe. StartRendererProbe leaves the child's pid and the pipe's read end in these
// globals; FinishRendererProbe collects the text, reaps the child, resets both to -1 and parses
// the answer. With no GPU device node nothing is forked and g_noGpu alone carries the result.
pid_t g_child = -1;
int g_pipe = -1;
bool g_noGpu = false;

bool GpuDeviceNodes() {
    std::error_code ec;
    // With the error_code overload a missing /dev/dri gives an empty loop instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec) || std::filesystem::exists("/dev/nvidiactl", ec);
}

void WriteAll(int fd, const std::string& s) {
    size_t at = 0;
    // write may take only part of the string, so the loop resumes at the first unsent byte.
    while (at < s.size()) {
        ssize_t n = write(fd, s.data() + at, s.size() - at);
        if (n <= 0) return;
        at += size_t(n);
    }
}

[[noreturn]] void RunChild(int fd) {
    // This stays the answer if any SDL step fails, so the parent can tell "no renderer" from a
    // child that died silently.
    std::string answer = "-\n";
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_Window* w = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_RendererInfo info{};
        if (r && SDL_GetRendererInfo(r, &info) == 0 && info.name) {
            answer = std::string("+") + info.name + "\n";
            // The prefix also matches names such as opengles2; glGetString needs a current
            // context.
            if (std::strncmp(info.name, "opengl", 6) == 0 && SDL_GL_GetCurrentContext()) {
                using GetString = const unsigned char* (*)(unsigned);
                auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
                constexpr unsigned kGlRenderer = 0x1F01;
                const unsigned char* gl = getString ? getString(kGlRenderer) : nullptr;
                if (gl) answer += reinterpret_cast<const char*>(gl);
            }
            answer += "\n";
        }
    }
    WriteAll(fd, answer);
    _exit(0);  // nothing of the parent's is run or flushed
}

}  // namespace

void StartRendererProbe() {
    if (g_child > 0 || g_pipe >= 0) return;
    g_noGpu = !GpuDeviceNodes();
    if (g_noGpu) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        RunChild(fds[1]);
    }
    // The parent must drop its write end, or read would never see end of file after the child
    // exits.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    g_child = pid;
    g_pipe = fds[0];
}

RendererProbe FinishRendererProbe() {
    RendererProbe probe;
    if (g_noGpu) {
        probe.answered = true;
        probe.gpuDevice = false;
        return probe;
    }
    if (g_pipe < 0) return probe;
    std::string text;
    char buf[512];
    for (;;) {
        pollfd p{g_pipe, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) break;  // no answer in 5 s: none
        const ssize_t n = read(g_pipe, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, size_t(n));
        if (text.size() > 4096) break;
    }
    close(g_pipe);
    g_pipe = -1;
    if (g_child > 0) {
        int status = 0;
        // Zero means the child is still running; it is killed, then waited for so no zombie
        // remains.
        if (waitpid(g_child, &status, WNOHANG) == 0) {
            kill(g_child, SIGKILL);
            waitpid(g_child, &status, 0);
        }
        g_child = -1;
    }
    const size_t line = text.find('\n');
    if (line == std::string::npos) return probe;
    probe.answered = true;
    if (text[0] != '+') return probe;
    probe.haveRenderer = true;
    // For "+opengl\nMesa\n", line is 7 and second is 12, giving "opengl" and the 4 characters
    // "Mesa".
    probe.rendererName = text.substr(1, line - 1);
    const size_t second = text.find('\n', line + 1);
    if (second != std::string::npos) probe.glRenderer = text.substr(line + 1, second - line - 1);
    return probe;
}

}  // namespace plat::internal
