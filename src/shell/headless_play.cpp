/*
 * Sets up play without a window and runs it frame by frame. PrepareHeadlessPlay does the shared
 * set-up once, then hands over to LoadPlayPictures, which fills the global picture handles from
 * the asset catalogue. PlayAttempts starts attempts and calls PlayFrame while Game stays in play.
 * The preparation has to come first, because Game is created there.
 */
#include "shell/headless_play.h"

#include "commands/commands.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/system.h"
#include "player/game_step.h"
#include "player/simulation.h"
#include "records/bbtype.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "render/play_frame.h"
#include "render/render_game.h"
#include "shell/main.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"

namespace shell {

bool PrepareHeadlessPlay(const std::string& gameDir) {
    static bool started = false;
    if (!started) {
        started = true;
        // Chosen before StartFoundation, which starts the platform's services.
        plat::SelectBackend(plat::Backend::Headless);
        StartFoundation();
        plat::Graphics(800, 600, false);
        FillConstantTables();
        SetStartingValues();
        CreateSingletons();
    }
    return LoadPlayPictures(gameDir);
}

bool LoadPlayPictures(const std::string& gameDir) {
    std::string root = gameDir.empty() ? "" : gameDir + "/";
    auto file = [&](const std::string& gamePath) { return root + plat::GamePath(gamePath); };
    // The language picker does not run here, so the number may still be 0; that would give no
    // language folder and drop the worded pictures from the catalogue.
    if (CurrentLanguage < 1 || CurrentLanguage > 4) CurrentLanguage = 1;
    for (const AssetRow& r : AssetCatalogue(CurrentLanguage)) {
        switch (r.kind) {
            case AssetRow::Empty:
                *r.variable = HandleFromObject(plat::CreateImage(r.cellW, r.cellH, r.cells));
                break;
            case AssetRow::Image: *r.variable = HandleFromObject(plat::LoadImage(file(r.path))); break;
            case AssetRow::Anim:
                *r.variable =
                    HandleFromObject(plat::LoadAnimImage(file(r.path), r.cellW, r.cellH, 0, r.cells));
                break;
            case AssetRow::Handle: HandleImage(*r.variable, r.cellW, r.cellH); break;
            default: break;
        }
    }
    // Not a catalogue row: in the full start-up ShowLogo loads it, with the same cells.
    ItemSprite = HandleFromObject(plat::LoadAnimImage(file("Pics\\Items.png"), 48, 48, 0, 64));
    return FromHandle<plat::Image>(PlayerSprite) != nullptr;
}

long PlayAttempts(const std::string& stagePath, const std::string& replayPath, long frames) {
    long played = 0;
    while (played < frames) {
        sim::NewGame();
        if (!sim::StartAttempt(stagePath, replayPath)) break;
        // With frames = 100 and an attempt that ends after 60, the next one gets at most 40.
        while (played < frames && Game->State == GameState::Playing) {
            PlayFrame();
            ++played;
        }
    }
    return played;
}

void PlayFrame() {
    UpdateGame();
    RenderGame(0, 0);
    QuitKeyPending = 0;
}

}  // namespace shell
