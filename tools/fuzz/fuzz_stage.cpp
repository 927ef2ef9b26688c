// A level file loaded for play and for the editor, then reset and read at
// every record's position; then 600 frames of play on it with a replay of
// random runs drawn from the input (the pictures of play come from the game
// folder named by KELMORIA_GAME, when set).
#include <cstdlib>
#include <random>

#include "harness.h"
#include "platform/gfx.h"
#include "platform/list.h"
#include "player/replay_text.h"
#include "records/globals.h"
#include "records/records.h"
#include "shell/headless_play.h"
#include "stage/stage.h"

namespace {

void PlayWithRandomRuns(const uint8_t* data, size_t size) {
    static const bool pictures = [] {
        const char* game = std::getenv("KELMORIA_GAME");
        shell::LoadPlayPictures(game ? game : fuzz::ScratchDir());
        FillConstantTables();
        plat::SetDrawingOff(true);
        return true;
    }();
    (void)pictures;
    uint32_t seed = 2166136261u;
    for (size_t i = 0; i < size; ++i) seed = (seed ^ data[i]) * 16777619u;
    std::mt19937 rng(seed);
    replay::Recording r;
    for (int i = 0; i < 60; ++i) r.runs.push_back({int(rng() % 12), int(rng() % 60)});
    auto bytes = replay::WriteReplay(r);
    fuzz::PutFile("PlayerLevels/in.SOL", bytes.data(), bytes.size());
    EditMode = 0;
    shell::PlayAttempts(fuzz::ScratchDir() + "/PlayerLevels/in", fuzz::ScratchDir() + "/PlayerLevels/in.SOL",
                        600);
    User = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::PutFile("Levels/in", data, size);
    fuzz::PutFile("PlayerLevels/in", data, size);
    if (!Game) Game = bbGames::New();
    for (int edit : {0, 1}) {
        User = Tutorial = 0;
        EditMode = edit;
        Game->State = edit ? GameState::LevelEditor : GameState::Playing;
        if (!LoadStage("in")) continue;
        ResetAll();
        long sum = 0;
        for (plat::Walk w(Enemies_list); w.Next(Enemy);) sum += CellAtWorld(Enemy->x, Enemy->y);
        for (plat::Walk w(Traps_list); w.Next(Trap);)
            sum += RoomCell(Trap->RoomX, Trap->roomy, Trap->X, Trap->Y);
        for (plat::Walk w(Items_list); w.Next(item);)
            sum += RoomCell(item->RoomX, item->roomy, item->X, item->Y);
        for (plat::Walk w(statuses_list); w.Next(Status);)
            sum += RoomCell(Status->RoomX, Status->roomy, Status->x, Status->y);
        sum += RoomCell(Exitdoor->RoomX, Exitdoor->roomy, Exitdoor->x, Exitdoor->y);
        RoomX = Player->RoomX;
        roomy = Player->roomy;
        sum += CellAtPixel(Player->X, Player->Y);
        (void)sum;
    }
    PlayWithRandomRuns(data, size);
    return 0;
}
