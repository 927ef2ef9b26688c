// Play through the simulation on small stages written in the stage source
// format: a scratch folder, the stage compiled into it, an optional replay
// written from runs, and frames of play with the drawing off.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/bbvkey.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "player/replay.h"
#include "player/replay_text.h"
#include "player/simulation.h"
#include "records/globals.h"
#include "records/records.h"
#include "shell/headless_play.h"
#include "stage/level_data.h"
#include "stage/stage.h"
#include "stage/stage_source.h"
#include "stage_model.h"

namespace playtest {

inline std::vector<uint8_t> testsupport_read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A room of the source format: hard walls round it and a floor of two rows
// (22 and 23); the player stands on row 22 with his box in rows 20 and 21.
struct Room {
    int col = 0, row = 0;
    std::vector<std::string> rows;
    explicit Room(int c = 0, int r = 0) : col(c), row(r) {
        rows.assign(24, "#" + std::string(30, '.') + "#");
        rows[0] = rows[22] = rows[23] = std::string(32, '#');
    }
    // Writes `text` into row `r` from column `c` on.
    Room& Put(int c, int r, const std::string& text) {
        for (size_t i = 0; i < text.size() && c + int(i) < 32; ++i) rows[size_t(r)][size_t(c) + i] = text[i];
        return *this;
    }
    // The same character down a column, rows r0..r1.
    Room& Column(int c, int r0, int r1, char ch) {
        for (int r = r0; r <= r1; ++r) rows[size_t(r)][size_t(c)] = ch;
        return *this;
    }
    std::string Source() const {
        std::string s = "room " + std::to_string(col) + " " + std::to_string(row) + "\n";
        for (const auto& r : rows) s += r + "\n";
        return s;
    }
};

struct Snapshot {
    int X, Y, Action, State, Frame, RoomX, roomy, Score, Lives;
};

inline Snapshot Now() {
    return {Player->X, Player->Y, Player->Action, Player->State, Player->Frame,
            RoomX,     roomy,     Player->Score,  Player->Lives};
}

// Live keys for the frame of play `frame` (counted from 1): the headless
// input takes in frame n - 1's events at the first query of frame n - 1
// of the platform, which is this frame of play.
inline void HoldKey(long from, long to, int scanCode) {
    plat::headless::QueueKeyDown(from - 1, VKEY.Get(scanCode));
    plat::headless::QueueKeyUp(to, VKEY.Get(scanCode));
}
inline void PressKey(long frame, int scanCode) {
    plat::headless::QueueKeyDown(frame - 1, VKEY.Get(scanCode));
    plat::headless::QueueKeyUp(frame, VKEY.Get(scanCode));
}

class PlayTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(shell::PrepareHeadlessPlay(GAME_DIR)); }

    void SetUp() override {
        char tmpl[] = "/tmp/kelmoria-play-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        oldCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        filepath = dir_ + "/";
        plat::SetDrawingOff(true);
        plat::headless::Reset();
        testsupport::ClearStageModel();
        sim::NewGame();
        Player->ExtraLife = 0;
        DemoMode = 0;
        Difficulity = Difficulty::DifficultyNormal;
        Control = 0;
        Game->Stage = 0;
        DoorOpened = 0;
        ReplayName = "STAGE";
    }
    void TearDown() override {
        plat::SetDrawingOff(false);
        std::filesystem::current_path(oldCwd_);
        std::filesystem::remove_all(dir_);
    }

    // Compiles the source into the scratch folder as "stage"; with runs, the
    // replay "stage.SOL" too, and the stage is played in replay mode.
    void Start(const std::string& source, const std::string& runs = "") {
        level::Level l;
        std::vector<level::SourceError> errors;
        ASSERT_TRUE(level::ParseSource(source, l, errors))
            << (errors.empty() ? "" : level::FormatError("stage", errors[0]));
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(level::WriteLevel(l, bytes, error)) << error;
        Put("stage", bytes);
        std::string replayPath;
        if (!runs.empty()) {
            replay::Recording r;
            std::vector<replay::TextError> rerrors;
            ASSERT_TRUE(replay::ReplayFromText(runs, r, rerrors)) << rerrors[0].message;
            Put("stage.SOL", replay::WriteReplay(r));
            replayPath = dir_ + "/stage.SOL";
        }
        ASSERT_TRUE(sim::StartAttempt(dir_ + "/stage", replayPath));
        if (!runs.empty()) {
            ASSERT_EQ(DemoMode, 1);
        }
        frame_ = 0;
        trace_.clear();
    }
    void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir_ + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Plays up to frame `last` (frames counted from 1), keeping a snapshot of
    // each frame's end.
    void PlayTo(long last) {
        while (frame_ < last) {
            shell::PlayFrame();
            ++frame_;
            trace_.push_back(Now());
        }
    }
    const Snapshot& At(long frame) const { return trace_.at(size_t(frame - 1)); }
    int Cell(int c, int r, int rx = 0, int ry = 0) const { return RoomCell(rx, ry, c, r); }

    std::string dir_;
    std::filesystem::path oldCwd_;
    long frame_ = 0;
    std::vector<Snapshot> trace_;
};

}  // namespace playtest
