// The install rule of built-in stages, run by the build on the fixture folder
// tests/data/levels/builtin (stage 1 with a replay, stage 2 without) into the
// game folder BUILTIN_TEST_GAME. The names are the ones the game itself
// looks up: line 43 of each shipped language file followed by the number.
#include <filesystem>
#include <map>
#include <set>

#include "player/replay.h"
#include "shell/startup/startup.h"
#include "shell/states/stage_start.h"
#include "support/stage_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLanguages[] = {LanguageNumber::LanguageEnglish, LanguageNumber::LanguageFrench,
                              LanguageNumber::LanguageGerman, LanguageNumber::LanguageItalian};

class BuiltinInstall : public StageTest {
  protected:
    // The file name of built-in stage n in every shipped language, read
    // through the game's language loader from the real game folder.
    std::map<int, std::vector<std::string>> NamesByLanguage(std::initializer_list<int> stages) {
        std::map<int, std::vector<std::string>> names;
        fs::current_path(GAME_DIR);
        for (int language : kLanguages) {
            for (int i = 0; i < Lang.Size(); ++i) Lang[i] = "";
            ReadLanguageFile(LanguageFolder(language) + "Lang.txt");
            EXPECT_FALSE(Lang[43].empty()) << "language " << language << " has no stage word";
            for (int n : stages) names[n].push_back(stagestart::BuiltInName(n));
        }
        fs::current_path(BUILTIN_TEST_GAME);
        return names;
    }
};

TEST_F(BuiltinInstall, EveryLanguageFindsTheSameStageAndOnlyStagesWithRunsHaveReplays) {
    auto names = NamesByLanguage({1, 2});
    const std::string levels = std::string(BUILTIN_TEST_GAME) + "/Levels/";

    std::set<std::string> expected;
    for (auto& [n, list] : names) {
        Bytes first;
        for (const std::string& name : list) {
            expected.insert(name);
            ASSERT_TRUE(fs::is_regular_file(levels + name)) << "missing \"" << name << "\"";
            Bytes b = FileBytes(levels + name);
            EXPECT_FALSE(b.empty()) << name;
            if (first.empty()) first = b;
            EXPECT_EQ(b, first) << "\"" << name << "\" differs from \"" << list[0] << "\"";
            if (n == 1) {
                expected.insert(name + ".SOL");
                EXPECT_TRUE(fs::is_regular_file(levels + name + ".SOL")) << "missing \"" << name << ".SOL\"";
                EXPECT_EQ(FileBytes(levels + name + ".SOL"), FileBytes(levels + list[0] + ".SOL")) << name;
            } else {
                EXPECT_FALSE(fs::exists(levels + name + ".SOL"))
                    << "stage 2 has no runs, yet \"" << name << ".SOL\"";
            }
        }
    }
    EXPECT_NE(FileBytes(levels + names[1][0]), FileBytes(levels + names[2][0]));

    // Nothing but these files lands in the game folder.
    std::set<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(BUILTIN_TEST_GAME))
        found.insert(fs::relative(e.path(), BUILTIN_TEST_GAME).string());
    std::set<std::string> wanted = {"Levels"};
    for (const std::string& name : expected) wanted.insert("Levels/" + name);
    EXPECT_EQ(found, wanted);
}

TEST_F(BuiltinInstall, EachInstalledStageAndReplayLoadsForPlay) {
    struct Case {
        int stage;
        int roomX, playerX, gold, rooms, theme;
        int runs;  // 0: no replay, the stage is played live
    };
    const Case cases[] = {{1, 0, 3 * 24, 1, 1, 0, 3}, {2, 1, 10 * 24, 2, 2, 2, 0}};
    auto names = NamesByLanguage({1, 2});
    EditMode = 0;
    Game->State = GameState::StageStart;
    for (const Case& c : cases) {
        for (const std::string& name : names[c.stage]) {
            SCOPED_TRACE(name);
            Stage.Clear();
            Rooms.Clear();
            ASSERT_TRUE(LoadStage(name));
            EXPECT_EQ(RoomX, c.roomX);
            EXPECT_EQ(Player->X, c.playerX);
            EXPECT_EQ(NumOfGold, c.gold);
            EXPECT_EQ(NumOfRooms, c.rooms);
            EXPECT_EQ(Worldtheme, c.theme);

            User = Tutorial = 0;
            DemoMode = 1;
            TotalActionCount = 0;
            ReplayName = name;
            LoadReplay();
            EXPECT_EQ(DemoMode, c.runs ? 1 : 0);
            if (c.runs) {
                EXPECT_EQ(TotalActionCount, c.runs);
                // Runs of 11, 20 and 4 frames: idle, then right twice.
                EXPECT_EQ(Demo(0, 0), ReplayAction::ActIdle);
                EXPECT_EQ(Demo(1, 0), 11);
                EXPECT_EQ(Demo(0, 1), ReplayAction::ActRight);
                EXPECT_EQ(Demo(1, 1), 20);
                EXPECT_EQ(Demo(1, 2), 4);
            }
        }
    }
}

}  // namespace
