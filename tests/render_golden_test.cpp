// Golden frames: the showcase stage (tests/data/golden/showcase.stage), with
// the game's own pictures, drawn by the frame of play in every world theme
// and on the map screen, compared pixel for pixel with the PNG files kept
// beside it. When the pictures or the drawing change on purpose, rewrite
// them with
//     KELMORIA_UPDATE_GOLDEN=1 build/tests/render_golden_test
// and look at each file before committing it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/gfx_internal.h"
#include "platform/headless.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "render/map.h"
#include "render/play_frame.h"
#include "render/render_game.h"
#include "render/room.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"
#include "stage/level_data.h"
#include "stage/stage.h"
#include "stage/stage_source.h"
#include "support/game_pictures.h"
#include "support/headless.h"
#include "support/started_game.h"

namespace fs = std::filesystem;

namespace {

const std::string kGolden = std::string(TEST_DATA_DIR) + "/golden/";

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Where a mismatching frame is left: the folder the test was started in.
fs::path gOutDir;

bool Updating() {
    const char* v = getenv("KELMORIA_UPDATE_GOLDEN");
    return v && *v && std::string(v) != "0";
}

// Compares the framebuffer with the golden file `name`.png, or rewrites the
// file when updating. A mismatch leaves the frame drawn as `name`.actual.png
// in the folder the test was started in.
void CheckFrame(const std::string& name) {
    const std::string path = kGolden + name + ".png";
    if (Updating()) {
        ASSERT_TRUE(plat::SaveFramebufferPNG(path)) << path;
        return;
    }
    const std::string bytes = ReadText(path);
    int w = 0, h = 0;
    std::vector<uint32_t> want;
    ASSERT_TRUE(
        plat::gfx::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), w, h, want))
        << "cannot read " << path;
    ASSERT_EQ(w, plat::kScreenW);
    ASSERT_EQ(h, plat::kScreenH);
    const uint32_t* got = plat::Framebuffer();
    int differ = 0, firstX = -1, firstY = -1;
    for (int i = 0; i < w * h; ++i) {
        if ((got[i] & 0xFFFFFF) == (want[size_t(i)] & 0xFFFFFF)) continue;
        if (differ++ == 0) firstX = i % w, firstY = i / w;
    }
    if (differ != 0) {
        const fs::path actual = gOutDir / (name + ".actual.png");
        plat::SaveFramebufferPNG(actual.string());
        ADD_FAILURE() << name << ": " << differ << " pixels differ, the first at (" << firstX << ", "
                      << firstY << "); the frame drawn is in " << actual;
    }
}

class GoldenFrames : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::StartHeadlessGame();
        char tmpl[] = "/tmp/kelmoria-golden-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        oldCwd_ = fs::current_path();
        gOutDir = oldCwd_;
        // The game's pictures and texts, and the showcase compiled into Levels.
        fs::create_symlink(fs::path(GAME_DIR) / "Pics", fs::path(dir_) / "Pics");
        fs::create_directories(fs::path(dir_) / "Levels");
        level::Level l;
        std::vector<level::SourceError> errors;
        ASSERT_TRUE(level::ParseSource(ReadText(kGolden + "showcase.stage"), l, errors));
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(level::WriteLevel(l, bytes, error)) << error;
        std::ofstream(dir_ + "/Levels/Showcase", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        fs::current_path(dir_);
        testsupport::LoadGamePictures();
        // A built-in stage in live play on the normal difficulty.
        EditMode = User = Tutorial = DemoMode = 0;
        Difficulity = Difficulty::DifficultyNormal;
        ShowGrid = 1;
        Game->State = GameState::Playing;
        Game->Stage = 12;
        Viewport(16, 0, 768, 600);
        Origin(16, 0);
        ResetAll();
        ASSERT_TRUE(LoadStage("Showcase"));
        // Every enemy shown where it was placed, and a knife in flight.
        for (plat::Walk w(Enemies_list); w.Next(Enemy);) Enemy->visible = 1;
        Weapon = bbWeapons::New();
        Weapon->kind = WeaponKind::ItemKnife, Weapon->State = WeaponState::Flying, Weapon->Frame = 56;
        Weapon->x = 16 * 24, Weapon->y = 10 * 24;
        Player->Score = 1250, Player->Lives = 3;
    }
    void TearDown() override {
        fs::current_path(oldCwd_);
        fs::remove_all(dir_);
    }
    // The pulses at fixed points, so each frame is the same every run.
    static void FixPulses() {
        redvalue = greenvalue = 120, reddisp = greendisp = 5;
        Statusred = 150, Statusdisp = 3;
    }
    std::string dir_;
    fs::path oldCwd_;
};

TEST_F(GoldenFrames, ShowcaseInEveryThemeAndTheMapScreen) {
    for (int theme = 0; theme <= 6; ++theme) {
        SCOPED_TRACE(theme);
        Worldtheme = theme;
        // Both backgrounds of the themes in turn; theme 6 asks for 12, past
        // the last, and gets the last.
        BackGround = 2 * theme + theme % 2;
        FixPulses();
        RenderGame(0, 0);
        ASSERT_EQ(QuitKeyPending, 0);
        CheckFrame("theme" + std::to_string(theme));
    }
    Worldtheme = 2, BackGround = 4;
    FixPulses();
    plat::headless::QueueMouseMove(plat::headless::FrameNumber(), 640, 330);
    roomxx = RoomX, roomyy = roomy;
    DrawMap();
    CheckFrame("map");
}

}  // namespace
