// Shared set-up of the stage and replay tests: a scratch program folder with
// "Levels" and "PlayerLevels", the globals the loader reads, and a clean model.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "records/globals.h"
#include "records/records.h"
#include "scratch.h"
#include "shell/shell_globals.h"
#include "stage/stage.h"
#include "stage_model.h"

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty vector, just as a file of no bytes does.
inline Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}
// Replaces a file already at `path`; its folder must exist beforehand, since opening the stream
// creates only the file.
inline void PutFile(const std::string& path, const Bytes& b) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}
inline std::string DataFile(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/stage/" + name;
}

class StageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes before the loop over `Lang`, which takes its bound from the array's size.
        AllocateGlobalArrays();
        dir_ = testsupport::FreshScratchDir("kelmoria-stage-").string();
        // Read before the move into the scratch folder, as TearDown returns to this path.
        oldCwd_ = std::filesystem::current_path();
        std::filesystem::create_directory(dir_ + "/Levels");
        std::filesystem::create_directory(dir_ + "/PlayerLevels");
        std::filesystem::current_path(dir_);
        filepath = dir_ + "\\PlayerLevels\\";
        for (int i = 0; i < Lang.Size(); ++i) Lang[i] = "line " + std::to_string(i);
        testsupport::ClearStageModel();
        // The player's fields are globals that outlast a test case, so they are zeroed one by one
        // through pointers; a field missing from this list is not reset by this loop.
        for (int* f : {&Player->X,           &Player->Y,
                       &Player->XS,          &Player->YS,
                       &Player->Frame,       &Player->framecounter,
                       &Player->Exist,       &Player->JumpFrame,
                       &Player->FallCounter, &Player->Score,
                       &Player->Lives,       &Player->ExtraLife,
                       &Player->Gravity,     &Player->LastDirection,
                       &Player->Direction,   &Player->State,
                       &Player->FrameRate,   &Player->Action,
                       &Player->RoomX,       &Player->roomy,
                       &Player->LastAction,  &Player->DyingCounter})
            *f = 0;
        NumOfRooms = numofenemies = numoftraps = numofitems = numofstatus = NumOfGold = 0;
        Worldtheme = BackGround = playerx = playery = RoomX = roomy = 0;
        User = Tutorial = DemoMode = 0;
        EditMode = 1;
        Game->State = GameState::LevelEditor;
        SN = MSG = "";
    }
    void TearDown() override {
        // Leaves the scratch folder before deleting it; otherwise the process would stand in a
        // removed folder and the next SetUp could fail to read its current path.
        std::filesystem::current_path(oldCwd_);
        std::filesystem::remove_all(dir_);
    }
    std::string Levels(const std::string& name) const { return dir_ + "/Levels/" + name; }
    std::string Mine(const std::string& name) const { return dir_ + "/PlayerLevels/" + name; }

    std::string dir_;
    std::filesystem::path oldCwd_;
};

// `T` cannot be deduced from the argument, so the caller names it. The result keeps the order of
// the walk and shares ownership of the records: changes made through it reach the same objects,
// and they stay alive if the list later drops them.
template <class T>
inline std::vector<std::shared_ptr<T>> ListOf(const plat::ListRef& list) {
    std::vector<std::shared_ptr<T>> out;
    std::shared_ptr<T> r;
    for (plat::Walk w(list); w.Next(r);) out.push_back(r);
    return out;
}
