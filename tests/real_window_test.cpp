// The real program in a real window: started on a virtual X server without
// GL hardware and without a window manager, on each present path, in a
// window and full screen, the screen shows the title picture whole and at
// its size (without a window manager the full-screen window keeps 800 x 600
// in the middle of the screen, and the picture has to fit that window, not
// the screen SDL reports). "auto" lets the game choose its path. Skipped
// where Xvfb, xwd or xwdtopnm is missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/system.h"

// The session-bus library that SDL's desktop support opens in this process
// (the in-process window below) keeps an allocation for the life of the
// process: not ours to free, so the leak checker is told to let it be.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((fs::path(dir) / name).c_str(), X_OK) == 0) return true;
    return false;
}

struct Screen {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    uint32_t At(int x, int y) const {
        const uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
};

// The whole screen of the display, through xwd and netpbm.
bool Capture(const std::string& display, Screen& s) {
    s = Screen();
    const std::string cmd = "xwd -root -silent -display " + display + " 2>/dev/null | xwdtopnm 2>/dev/null";
    FILE* f = popen(cmd.c_str(), "r");
    if (!f) return false;
    std::string data;
    char buf[65536];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) data.append(buf, n);
    pclose(f);
    std::istringstream in(data);
    std::string magic;
    int maxval = 0;
    in >> magic >> s.w >> s.h >> maxval;
    // netpbm writes 16-bit samples for some visuals.
    const size_t bytes = maxval == 255 ? 1 : maxval == 65535 ? 2 : 0;
    if (magic != "P6" || s.w <= 0 || s.h <= 0 || bytes == 0 || in.get() != '\n') return (s = Screen()), false;
    const size_t at = size_t(in.tellg()), n = size_t(s.w) * s.h * 3;
    if (data.size() < at || data.size() - at < n * bytes) return (s = Screen()), false;
    s.rgb.resize(n);
    for (size_t i = 0; i < n; i++) s.rgb[i] = uint8_t(data[at + i * bytes]);  // the high byte
    return true;
}

// Starts a virtual X server at 1280 x 1024 on a free display; its pid, or -1
// when it did not start.
pid_t StartXvfb(std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // gone with the test, however it ends
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        if (pid > 0) kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
        return -1;
    }
    display = ":" + number;
    return pid;
}

class RealWindow : public ::testing::TestWithParam<std::tuple<const char*, bool>> {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xwd", "xwdtopnm"})
            if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
        if (!fs::exists(fs::path(GAME_DIR) / "kelmoria")) GTEST_SKIP() << "no game folder";
        xvfb_ = StartXvfb(display_);
        ASSERT_GT(xvfb_, 0) << "Xvfb did not start";
        work_ = fs::temp_directory_path() / ("kelmoria-window-" + std::to_string(getpid()));
        fs::remove_all(work_);
        fs::copy(GAME_DIR, work_, fs::copy_options::recursive);
    }
    void TearDown() override {
        if (game_ > 0) {
            kill(game_, SIGKILL);
            waitpid(game_, nullptr, 0);
        }
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
        }
        std::error_code ec;
        if (!work_.empty()) fs::remove_all(work_, ec);
    }

    void StartGame(const char* path, bool fullscreen) {
        std::ofstream(work_ / "Country.ini", std::ios::binary) << '\x01';  // no language picker
        std::ofstream(work_ / "prefs.ini", std::ios::binary) << (fullscreen ? '\x00' : '\x01');
        game_ = fork();
        if (game_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (chdir(work_.c_str()) != 0) _exit(127);
            setenv("DISPLAY", display_.c_str(), 1);
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("KELMORIA_PRESENT", path, 1);
            int log = open("game.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(log, 1);
            dup2(log, 2);
            execl("./kelmoria", "kelmoria", static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    fs::path work_;
    std::string display_;
    pid_t xvfb_ = -1, game_ = -1;
};

TEST_P(RealWindow, ShowsTheTitleWhole) {
    const auto [path, fullscreen] = GetParam();
    plat::ImageRef title = plat::LoadImage((fs::path(GAME_DIR) / "Pics" / "Title.png").string());
    ASSERT_TRUE(title);
    ASSERT_EQ(plat::ImageWidth(title), 800);
    const std::vector<uint32_t>& want = title->pixels[0];
    StartGame(path, fullscreen);

    // The window lies in the middle of the screen, at 800 x 600; the title
    // picture's top rows (above the menu, the arrow and the pointer's item)
    // must be there at one to one.
    const int x0 = (1280 - 800) / 2, y0 = (1024 - 600) / 2, rows = 320;
    double best = 0;
    Screen s;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        int status = 0;
        ASSERT_EQ(waitpid(game_, &status, WNOHANG), 0) << "the game ended; see " << (work_ / "game.log");
        if (!Capture(display_, s) || s.w != 1280 || s.h != 1024) continue;
        long same = 0;
        for (int y = 0; y < rows; y++) {
            for (int x = 0; x < 800; x++) {
                const uint32_t a = s.At(x0 + x, y0 + y), b = want[size_t(y) * 800 + x] & 0xFFFFFF;
                bool near = true;
                for (int sh = 0; sh < 24; sh += 8)
                    near = near && std::abs(int((a >> sh) & 255) - int((b >> sh) & 255)) <= 8;
                same += near;
            }
        }
        best = double(same) / (800.0 * rows);
        if (best > 0.98) break;
    }
    EXPECT_GT(best, 0.98) << "share of the title's pixels in their place; screen " << s.w << " x " << s.h
                          << " on " << display_;
    // Nothing of the picture spills outside the window.
    if (s.w == 1280) {
        for (int y = 0; y < 1024; y += 16) {
            EXPECT_EQ(s.At(x0 - 1, y), 0u) << y;
            EXPECT_EQ(s.At(x0 + 800, y), 0u) << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, RealWindow,
                         ::testing::Combine(::testing::Values("auto", "surface", "renderer"),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "FullScreen" : "Window");
                         });

// The platform itself in a real window: a key pressed while the screen
// stands still (nothing presented, nothing to read for a while) reaches the
// game within a few presents (the server may lag a frame or two), not only
// when the window system is next read on time (a quarter of a second, 15
// frames later).
TEST(RealWindowInput, AKeyOnAStillScreenArrivesAtOnce) {
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    std::string display;
    const pid_t xvfb = StartXvfb(display);
    ASSERT_GT(xvfb, 0) << "Xvfb did not start";
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat::SelectBackend(plat::Backend::Sdl);
    plat::Graphics(800, 600, false);
    // Without a window manager the window lies in the middle of the screen
    // and takes the keys while the pointer is over it.
    const std::string xdo = "DISPLAY=" + display + " xdotool ";
    EXPECT_EQ(std::system((xdo + "mousemove 640 512").c_str()), 0);
    constexpr int kDown = 40;
    // Still spells of different lengths: the key comes at a different point
    // between two timed reads each time.
    for (int attempt = 0; attempt < 5; attempt++) {
        for (int f = 0; f < 45 + 7 * attempt; f++) {  // the last events, then stillness
            plat::Cls();
            plat::Flip();
        }
        plat::FlushKeys();
        ASSERT_EQ(std::system((xdo + "key Down").c_str()), 0);
        // Asked right after each present, which has just read what there was.
        int frames = 0;
        do {
            plat::Cls();
            plat::Flip();
            frames++;
        } while (frames < 30 && plat::KeyHit(kDown) == 0);
        EXPECT_LE(frames, 4) << "frames from the key to the game, attempt " << attempt;
    }
    plat::EndGraphics();
    plat::SelectBackend(plat::Backend::Headless);
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
}

}  // namespace
