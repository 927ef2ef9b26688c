// Shared set-up of the movers' tests: the headless backend with the game's
// own sprite sheets (their pixels decide every contact), the constant tables,
// a small stage written in the stage source format and loaded for play, and
// one logic step of the movers in the game step's order.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "actors/actors.h"
#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "headless.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "player/replay.h"
#include "records/bbtype.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "scratch.h"
#include "shell/shell_globals.h"
#include "stage/level_data.h"
#include "stage/stage.h"
#include "stage/stage_source.h"
#include "stage_model.h"

namespace actortest {

using namespace BlockCode;

// Virtual key codes of the arrow keys the default control keys name.
constexpr int kKeyLeft = 37, kKeyRight = 39;

// One room of the stage source: hard walls all round, empty inside; rows and
// cells are changed by Put before the text is made.
struct RoomText {
    int x = 0, y = 0;
    std::vector<std::string> rows;
    RoomText(int rx, int ry) : x(rx), y(ry), rows(24, std::string(32, '.')) {
        for (int r = 0; r < 24; ++r) rows[r][0] = rows[r][31] = '#';
        rows[0] = rows[23] = std::string(32, '#');
    }
    // Writes `cells` into row r from column c on.
    RoomText& Put(int c, int r, const std::string& cells) {
        for (size_t i = 0; i < cells.size() && c + int(i) < 32; ++i) rows[r][c + i] = cells[i];
        return *this;
    }
    // Fills the rectangle of columns c0..c1, rows r0..r1 with one character.
    RoomText& Fill(int c0, int r0, int c1, int r1, char ch) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) rows[r][c] = ch;
        return *this;
    }
    std::string Text() const {
        std::string s = "room " + std::to_string(x) + " " + std::to_string(y) + "\n";
        for (const auto& r : rows) s += r + "\n";
        return s;
    }
};

inline plat::ImageRef Sheet(const std::string& file, int w, int h, int frames) {
    auto img = plat::LoadAnimImage(std::string(GAME_DIR) + "/Pics/" + file, w, h, 0, frames);
    EXPECT_TRUE(img) << file;
    return img;
}

// Every sound handle the movers play, so that a test can give one of them a
// sound and hear when it plays.
inline std::vector<int*> MoverSounds() {
    return {&sndCreateWall, &sndCloseCoffine, &sndKillEnemy, &HitFloor,  &sndCreatePony,
            &sndPonyJump,   &sndRollStop,     &sndFloor,     &sndLadder, &sndPushStone,
            &sndDoor,       &sndKnife,        &sndBoome};
}

class ActorsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        testsupport::StartHeadless();
        AllocateGlobalArrays();
        InitVKeyTable();
        ResetConstants();
        FillConstantTables();
        auto player = Sheet("Player.png", 48, 72, 130);
        if (player) plat::SetImageHandle(player, 0, 24);
        PlayerSprite = HandleFromObject(player);
        Enemiesprite = HandleFromObject(Sheet("Enemies.png", 48, 48, 30));
        ItemSprite = HandleFromObject(Sheet("Items.png", 48, 48, 64));
        Bricks = HandleFromObject(Sheet("Bricks.png", 48, 24, 21));
        XDoor = HandleFromObject(Sheet("XDoor.png", 96, 96, 32));
        Doors = HandleFromObject(Sheet("Doors.png", 48, 96, 30));
        const int16_t pcm[64] = {};
        SoundHandle() = HandleFromObject(plat::SoundFromPcm(pcm, 64, 1, 22050));
    }
    static int& SoundHandle() {
        static int h = 0;
        return h;
    }

    void SetUp() override {
        dir_ = testsupport::FreshScratchDir("kelmoria-actors-").string();
        oldCwd_ = std::filesystem::current_path();
        std::filesystem::create_directory(dir_ + "/Levels");
        std::filesystem::current_path(dir_);
        testsupport::ClearStageModel();
        ZeroPlayer();
        RoomX = roomy = 0;
        dx = 0;
        bld = brd = flb = frb = BlockHard;  // on the ground
        User = Tutorial = DemoMode = EditMode = 0;
        ActionCount = 0;
        Difficulity = 1;
        Game->State = GameState::Playing;
        itemframeRate = itemframecounter = 0;
        for (int* s : MoverSounds()) *s = 0;
        Sfx = 0;
        ReleaseKeys();
        frame_ = 0;
    }
    void TearDown() override {
        ReleaseKeys();
        std::filesystem::current_path(oldCwd_);
        std::filesystem::remove_all(dir_);
    }

    // Compiles the rooms and record lines and loads them as a stage of play.
    void Load(const std::vector<RoomText>& rooms, const std::string& records) {
        std::string text;
        for (const auto& r : rooms) text += r.Text();
        text += records;
        if (text.find("player ") == std::string::npos) text += "player 1 1 room " + RoomOf(rooms) + "\n";
        if (text.find("door ") == std::string::npos) text += "door 1 1 room " + RoomOf(rooms) + "\n";
        level::Level l;
        std::vector<level::SourceError> errors;
        ASSERT_TRUE(level::ParseSource(text, l, errors)) << (errors.empty() ? "" : errors[0].message);
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(level::WriteLevel(l, bytes, error)) << error;
        std::ofstream(dir_ + "/Levels/test", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ASSERT_TRUE(LoadStage("test"));
        ResetAll();
        ZeroPlayer();
        frame_ = 0;
    }
    // Every field of the player 0, three lives.
    static void ZeroPlayer() {
        bbPlayers& p = *Player;
        for (int* f : {&p.X,           &p.Y,
                       &p.XS,          &p.YS,
                       &p.Frame,       &p.framecounter,
                       &p.Exist,       &p.JumpFrame,
                       &p.FallCounter, &p.Score,
                       &p.Lives,       &p.ExtraLife,
                       &p.Gravity,     &p.LastDirection,
                       &p.Direction,   &p.State,
                       &p.FrameRate,   &p.Action,
                       &p.RoomX,       &p.roomy,
                       &p.LastAction,  &p.DyingCounter})
            *f = 0;
        p.Lives = 3;
    }
    static std::string RoomOf(const std::vector<RoomText>& rooms) {
        return rooms.empty() ? "0 0" : std::to_string(rooms[0].x) + " " + std::to_string(rooms[0].y);
    }

    // One logic step of the movers, in the game step's order.
    void Step() {
        Sfx = 0;
        UpdateTraps();
        UpdateWeapons();
        UpdateEnemies();
        ++frame_;
    }
    // Steps until frame `n` has run (frames count from 1).
    void StepTo(int n) {
        while (frame_ < n) Step();
    }

    // Gives one sound a sound to play; Heard() then tells whether the last
    // step started it.
    void Listen(int& sound) { sound = SoundHandle(); }
    bool Heard() const { return Sfx != 0; }

    void HoldKey(int key) {
        plat::headless::QueueKeyDown(plat::headless::FrameNumber(), key);
        VKeyDown(rightarrow);  // takes the event in
    }
    void ReleaseKeys() {
        for (int k : {kKeyLeft, kKeyRight}) plat::headless::QueueKeyUp(plat::headless::FrameNumber(), k);
        VKeyDown(rightarrow);
    }

    template <class T>
    static std::vector<std::shared_ptr<T>> All(const plat::ListRef& list) {
        std::vector<std::shared_ptr<T>> out;
        std::shared_ptr<T> r;
        for (plat::Walk w(list); w.Next(r);) out.push_back(r);
        return out;
    }
    static std::shared_ptr<bbEnemies> FirstEnemy() {
        auto v = All<bbEnemies>(Enemies_list);
        return v.empty() ? nullptr : v[0];
    }
    static std::shared_ptr<bbTraps> FirstTrap() {
        auto v = All<bbTraps>(Traps_list);
        return v.empty() ? nullptr : v[0];
    }

    std::string dir_;
    std::filesystem::path oldCwd_;
    int frame_ = 0;
};

}  // namespace actortest
