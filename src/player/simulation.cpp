/*
 * Starts an attempt without the screens: resets the shared state, loads the level, sets the game
 * playing and, if asked, loads a replay.
 */
#include "player/simulation.h"

#include "commands/commands.h"
#include "platform/files.h"
#include "player/replay.h"
#include "records/globals.h"
#include "records/records.h"
#include "stage/stage.h"

namespace sim {

namespace {

// The folder part of a path, with its separator; "" for a bare name.
std::string FolderOf(const std::string& path) {
    size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? "" : path.substr(0, cut + 1);
}

}  // namespace

void NewGame() {
    Player->Score = 0;
    Player->Lives = 2;
    Player->XS = 3;
    Player->YS = 3;
}

bool StartAttempt(const std::string& stagePath, const std::string& replayPath) {
    ResetAll();
    ResetReplayCounters();
    User = 1;
    Tutorial = 0;
    std::string keepFolder = filepath;
    // LoadStage gets a bare name, so filepath points at the level's folder for the call and is put
    // back even when the load fails.
    filepath = FolderOf(stagePath);
    bool loaded = LoadStage(plat::StripDir(stagePath));
    filepath = keepFolder;
    if (!loaded) return false;
    Game->State = GameState::Playing;
    DemoMode = 0;
    if (!replayPath.empty()) {
        // Set before the load, which sets it back to 0 for an unusable file.
        DemoMode = 1;
        LoadReplayFrom(replayPath);
    }
    return true;
}

}  // namespace sim
