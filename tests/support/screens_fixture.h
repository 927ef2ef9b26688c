// Shared set-up of the front-end screen tests: the headless backend with a
// scripted keyboard and mouse, a scratch program folder, the globals the
// screens read, and a guard that stops a screen that never returns.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/bbvkey.h"
#include "headless.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/system.h"
#include "records/globals.h"
#include "records/records.h"
#include "scratch.h"
#include "screens/choosers.h"
#include "screens/quit.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"
#include "started_game.h"

namespace screens_test {

namespace hl = plat::headless;

// Key codes of the platform (the scripted keyboard speaks them).
constexpr int kEscape = 27, kReturn = 13, kSpace = 32, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

struct Runaway : std::runtime_error {
    Runaway() : std::runtime_error("the screen did not return") {}
};

inline std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
inline void PutText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::StartHeadlessGame();
        dir_ = testsupport::FreshScratchDir("kelmoria-screens-").string();
        oldCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        for (int i = 0; i < Lang.Size(); ++i) Lang[i] = "LINE " + std::to_string(i);
        for (int i = 1; i <= 11; ++i) Tut[i] = "Caption " + std::to_string(i);
        for (int i = 0; i <= 70; ++i) Played[i] = 0;
        rightarrow = 205, leftarrow = 203, uparrow = 200, downarrow = 208, SpaceBar = 57;
        quit = MainMenu = 0;
        User = Tutorial = TutNo = DemoMode = 0;
        Game->State = GameState::TitleMenu;
        Game->Stage = 0;
        start_ = hl::FrameNumber();
        hl::SetFrameHook([this] {
            if (hl::FrameNumber() > start_ + limit_) throw Runaway();
        });
        hl::SetStallHandler([](const char*) { throw Runaway(); });
    }
    void TearDown() override {
        hl::SetFrameHook(nullptr);
        hl::SetStallHandler(nullptr);
        std::filesystem::current_path(oldCwd_);
        std::filesystem::remove_all(dir_);
        quit = MainMenu = 0;
    }
    // Frame f counted from the start of the test.
    long F(int f) const { return start_ + f; }
    void Press(int f, int key) { testsupport::PressKeyAt(F(f), key); }
    void Click(int f, int x, int y) {
        hl::QueueMouseMove(F(f), x, y);
        hl::QueueMouseDown(F(f), 1);
        hl::QueueMouseUp(F(f), 1);
    }
    void Move(int f, int x, int y) { hl::QueueMouseMove(F(f), x, y); }
    // Frames presented since the start of the test.
    long Frames() const { return hl::FrameNumber() - start_; }
    // Runs a screen; false when it ran past the frame limit.
    template <class Fn>
    bool Run(Fn fn) {
        try {
            fn();
            return true;
        } catch (const Runaway&) {
            return false;
        }
    }

    std::string dir_;
    std::filesystem::path oldCwd_;
    long start_ = 0;
    long limit_ = 2000;
};

}  // namespace screens_test
