// Shared set-up of the level editor's tests: the headless backend, the
// game's pictures (the removal tests pixels), numbered language lines, a
// scratch folder of player-made stages, and the editor entered on a new
// stage with the panels shown.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "headless.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "records/bbtype.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "scratch.h"
#include "screens/quit.h"
#include "shell/editor/editor_state.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"
#include "stage/editor_ops.h"
#include "stage/stage.h"
#include "started_game.h"

namespace editor_test {

namespace hl = plat::headless;
using namespace BlockCode;

// The pictures of the game folder, loaded once per program.
inline void LoadPictures() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    auto old = std::filesystem::current_path();
    std::filesystem::current_path(GAME_DIR);
    for (const AssetRow& r : AssetCatalogue(1)) {
        switch (r.kind) {
            case AssetRow::Image:
                *r.variable = HandleFromObject(plat::LoadImage(plat::GamePath(r.path)));
                break;
            case AssetRow::Anim:
                *r.variable = HandleFromObject(
                    plat::LoadAnimImage(plat::GamePath(r.path), r.cellW, r.cellH, 0, r.cells));
                break;
            case AssetRow::Handle: HandleImage(*r.variable, r.cellW, r.cellH); break;
            default: break;
        }
    }
    // The pointer's sheet comes with the start-up logo, before the catalogue.
    ItemSprite = HandleFromObject(plat::LoadAnimImage(plat::GamePath("Pics\\Items.png"), 48, 48, 0, 64));
    std::filesystem::current_path(old);
}

class EditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::StartHeadlessGame();
        LoadPictures();
        for (int i = 0; i < Lang.Size(); ++i) Lang[i] = "LINE " + std::to_string(i);
        for (int i = 1; i <= 26; ++i) ItemName[i] = "TOOL " + std::to_string(i);
        yes = "89";
        no = "78";
        dir_ = testsupport::FreshScratchDir("kelmoria-editor-").string();
        oldCwd_ = std::filesystem::current_path();
        filepath = dir_ + "/";
        AppPath = oldCwd_.string();
        Game->State = GameState::LevelEditor;
        EditMode = 1;
        User = Tutorial = 0;
        MSG = "";
        MsgTimer = 0;
        hl::SetStallHandler([](const char*) { throw std::runtime_error("waited for input"); });
        EditorSetUp();
        Show = 1;
        ddelay = 0;
    }
    void TearDown() override {
        hl::SetStallHandler(nullptr);
        std::filesystem::current_path(oldCwd_);
        std::filesystem::remove_all(dir_);
    }

    // The cursor cell of the frame before a click.
    static void Cursor(int c, int r) {
        CursorX = c * kBlock;
        CursorY = r * kBlock;
    }
    // A left click with the tool on cell (c, r), the pointer in its middle.
    static void PlaceOn(int tool, int c, int r) {
        CurrentTool = tool;
        Cursor(c, r);
        PlaceAt(c * kBlock + 12, r * kBlock + 12);
    }
    // A right click with the cursor on cell (c, r).
    static void RemoveOn(int c, int r) {
        Cursor(c, r);
        RemoveAt(c * kBlock + 12, r * kBlock + 12);
    }
    static int Cell(int c, int r) { return RoomCell(RoomX, roomy, c, r); }
    static void SetCell(int c, int r, int v) { SetRoomCell(RoomX, roomy, c, r, v); }
    static int Count(const plat::ListRef& list) { return list->Count(); }

    // Typed text and Return for the next one-line question, a few frames on
    // (after the frames the question presents before it reads the keys).
    static void Answer(const std::string& text) {
        long f = hl::FrameNumber();
        hl::QueueText(f + 3, text);
        testsupport::PressKeyAt(f + 4, 13);
    }

    std::string dir_;
    std::filesystem::path oldCwd_;
};

}  // namespace editor_test
