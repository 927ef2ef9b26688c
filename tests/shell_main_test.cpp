// Start-up: the global lists, the global arrays and the constant tables.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/files.h"
#include "platform/inspect.h"
#include "platform/system.h"
#include "player/replay.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "shell/main.h"
#include "shell/shell_globals.h"
#include "stage/stage.h"

namespace {

// Both ends are included, so Sum(a, 0, 17) adds eighteen entries. The table checks below use such
// sums to catch a wrong entry that no single-index check would hit.
int Sum(GArray<int>& a, int from, int to) {
    int s = 0;
    for (int i = from; i <= to; ++i) s += a[i];
    return s;
}

TEST(GlobalArrays, EmptyBeforeAllocationThenSizedOnce) {
    // Nothing has allocated in this test program before this point.
    if (!Stage.Allocated()) {
        // Before allocation the array reports size 0, and reading a cell gives 0 instead of
        // touching missing storage. The branch is skipped when an earlier test in the same process
        // has already allocated.
        EXPECT_EQ(Stage.Size(), 0);
        EXPECT_EQ(Stage(0, 0), 0);
    }
    AllocateGlobalArrays();
    // The sizes are read while this table is being initialised, so it has to stand after the
    // allocation. Each size is one more than the highest usable index: 19 means indices 0 to 18.
    struct Size1 {
        const char* name;
        int size;
        int want;
    } sizes[] = {
        {"file_list", file_list.Size(), 1000},
        {"file_type", file_type.Size(), 1000},
        {"file_size", file_size.Size(), 1000},
        {"KNO", KNO.Size(), 5},
        {"KN", KN.Size(), 5},
        {"PlayerJump", PlayerJump.Size(), 19},
        {"PlayerJumpX", PlayerJumpX.Size(), 19},
        {"Boom", Boom.Size(), 29},
        {"Bounce", Bounce.Size(), 19},
        {"Songs", Songs.Size(), 61},
        {"SolidRoll", SolidRoll.Size(), 9},
        {"ItemName", ItemName.Size(), 31},
        {"Option", Option.Size(), 16},
        {"W", W.Size(), 26},
        {"H", H.Size(), 26},
        {"Played", Played.Size(), 71},
        {"txt", txt.Size(), 31},
        {"Tut", Tut.Size(), 12},
        {"Lang", Lang.Size(), 186},
        {"TimeOfLevel", TimeOfLevel.Size(), 71},
    };
    for (auto& s : sizes) EXPECT_EQ(s.size, s.want) << s.name;
    EXPECT_EQ(Stage.SizeA(), 197);
    EXPECT_EQ(Stage.SizeB(), 147);
    EXPECT_EQ(Rooms.SizeA(), 7);
    EXPECT_EQ(Rooms.SizeB(), 7);
    EXPECT_EQ(Demo.SizeA(), 2);
    EXPECT_EQ(Demo.SizeB(), 6001);
    EXPECT_EQ(arrKeyMap.SizeA(), 101);
    EXPECT_EQ(arrKeyMap.SizeB(), 2);

    // A second allocation keeps the same storage and contents.
    Stage(3, 4) = 2;
    // A new block would show as a different address, and a block cleared in place would show as a
    // lost 2 in cell (3, 4). The two checks after the second call cover both cases.
    int* data = Stage.Data();
    AllocateGlobalArrays();
    EXPECT_EQ(Stage.Data(), data);
    EXPECT_EQ(Stage(3, 4), 2);
    // The arrays are shared by the whole test program, and a later test expects the freshly
    // allocated grid to be 0, so the mark is taken out again.
    Stage(3, 4) = 0;
}

TEST(GlobalArrays, StageLayoutAndGuards) {
    AllocateGlobalArrays();
    // Cell (c, r) of room (x, y) sits at (32x + c) * 147 + 24y + r.
    Stage(32 * 2 + 5, 24 * 3 + 7) = 88;
    // Worked through: column 69 and row 79 give 69 * 147 + 79 = 10222. The second index runs
    // through neighbouring ints, so code that walks Data() depends on this order.
    EXPECT_EQ(Stage.Data()[(32 * 2 + 5) * 147 + 24 * 3 + 7], 88);
    Stage(32 * 2 + 5, 24 * 3 + 7) = 0;

    // Each index is checked on its own: (0, 147) is not (1, 0).
    Stage(1, 0) = 3;
    // Unchecked, (0, 147) would be flat position 147, the same int as (1, 0), and would read the 3
    // stored there.
    EXPECT_EQ(Stage(0, 147), 0);
    Stage(0, 147) = 9;  // dropped
    EXPECT_EQ(Stage(1, 0), 3);
    EXPECT_EQ(Stage(0, 147), 0);
    Stage(1, 0) = 0;
    // The pairs lie just outside the edges of the 197 by 147 grid, plus one far away. Writes to
    // them are dropped, and both ways of reading give 0.
    for (auto [a, b] : {std::pair{-1, 0}, {197, 0}, {0, -1}, {0, 147}, {1000000, 1000000}}) {
        Stage(a, b) = 7;
        EXPECT_EQ(Stage(a, b), 0);
        EXPECT_EQ(Stage.Get(a, b), 0);
    }
    // The first index of Demo may be 0 or 1 only. Further down, (0, 6001) would share flat
    // position 6001 with (1, 0), so that cell must still be 0 after the write.
    Demo(2, 0) = 5;
    EXPECT_EQ(Demo(2, 0), 0);
    Demo(0, 6001) = 5;
    EXPECT_EQ(Demo(0, 6001), 0);
    EXPECT_EQ(Demo(1, 0), 0);
    W[-1] = 4;
    EXPECT_EQ(W[-1], 0);
    EXPECT_EQ(W[26], 0);
    // For text arrays the out-of-range value is the empty string, and a write there is dropped
    // just as for numbers.
    Lang[186] = "x";
    EXPECT_EQ(Lang[186], "");
    EXPECT_EQ(arrKeyMap(101, 0), "");

    // Right after allocation the grid, margin included, and the rooms are 0.
    for (int i = 0; i < Stage.Size(); ++i) ASSERT_EQ(Stage.Data()[i], 0) << i;
    for (int i = 0; i < Rooms.Size(); ++i) ASSERT_EQ(Rooms.Data()[i], 0) << i;
}

TEST(ConstantTables, Values) {
    AllocateGlobalArrays();
    // Every line holds its own number, so a text copied into ItemName shows which Lang index it
    // came from.
    for (int i = 0; i <= 174; ++i) Lang[i] = "line " + std::to_string(i);
    ResetConstants();
    FillConstantTables();

    // A sum of 0 means the jump ends at the height it started from. Negative steps go up: entries
    // 3 to 8 climb 45, and the rest must bring the same 45 back down.
    EXPECT_EQ(Sum(PlayerJump, 0, 17), 0);
    EXPECT_EQ(Sum(PlayerJump, 3, 8), -45);  // the rise
    EXPECT_EQ(Sum(PlayerJumpX, 0, 17), 51);
    EXPECT_EQ(PlayerJumpX[0], 0);
    EXPECT_EQ(PlayerJump[3], -12);
    EXPECT_EQ(PlayerJump[17], 12);
    // The table holds three separate bounces, at 0 to 9, 10 to 14 and 15 to 17. Each must return
    // to its own starting height, so a change to one cannot be balanced in another.
    EXPECT_EQ(Sum(Bounce, 0, 9), 0);
    EXPECT_EQ(Sum(Bounce, 10, 14), 0);
    EXPECT_EQ(Sum(Bounce, 15, 17), 0);
    EXPECT_EQ(Bounce[0], -12);
    EXPECT_EQ(Boom[0], 24);
    EXPECT_EQ(Boom[27], -9);
    // These slots lie outside the filled range: the last one of the movement tables, and index 0
    // of the tables counted by stage from 1.
    for (int v : {PlayerJump[18], PlayerJumpX[18], Bounce[18], Boom[28], TimeOfLevel[0], Played[0], Songs[0]})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(TimeOfLevel[1], 30);
    EXPECT_EQ(TimeOfLevel[14], 120);
    EXPECT_EQ(TimeOfLevel[70], 800);
    // The total covers the stages that are not checked singly, so one mistyped time among the
    // seventy still fails.
    EXPECT_EQ(Sum(TimeOfLevel, 1, 70), 10510);
    EXPECT_EQ(Songs[1], 1);
    EXPECT_EQ(Songs[20], 2);
    EXPECT_EQ(Songs[40], 4);
    EXPECT_EQ(Songs[50], 5);
    EXPECT_EQ(Songs[51], 3);
    EXPECT_EQ(Songs[60], 3);

    // Editor cursor of tool t is W[t - 1] x H[t - 1].
    struct Cursor {
        int tool, w, h;
    } cursors[] = {{1, 24, 24},  {3, 48, 24},  {4, 48, 48},  {11, 24, 48}, {12, 96, 24},
                   {15, 24, 48}, {23, 48, 48}, {24, 96, 96}, {26, 96, 96}};
    for (auto c : cursors) {
        EXPECT_EQ(W[c.tool - 1], c.w) << "tool " << c.tool;
        EXPECT_EQ(H[c.tool - 1], c.h) << "tool " << c.tool;
    }

    EXPECT_EQ(ItemName[0], "");
    EXPECT_EQ(ItemName[1], "line 147");
    EXPECT_EQ(ItemName[26], "line 172");
    EXPECT_EQ(ItemName[28], "line 174");
    EXPECT_EQ(ItemName[29], "");
    EXPECT_EQ(ItemName[30], "");
}

// The lists in the order the start-up creates them.
std::vector<plat::ListRef*> AllLists() {
    return {&AllPrecachedMusic, &Frag_list,  &Games_list,   &ExitDoors_list, &statuses_list, &BackDrops_list,
            &Weapons_list,      &Traps_list, &Enemies_list, &Items_list,     &Players_list};
}

TEST(StartUp, MainBuildsListsTableAndArraysOnce) {
    plat::SelectBackend(plat::Backend::Headless);
    shell::StartFoundation();
    std::vector<plat::List*> made;
    for (plat::ListRef* l : AllLists()) {
        // This has to stop the test, because the next line goes through the reference to the list.
        ASSERT_TRUE(*l);
        EXPECT_TRUE((*l)->IsEmpty());
        made.push_back(l->get());
    }
    EXPECT_EQ(VKEY.Size(), 238);
    EXPECT_EQ(Stage.SizeA(), 197);
    EXPECT_EQ(Lang.Size(), 186);
    EXPECT_EQ(Demo.SizeB(), 6001);
    // The driver can read the game state before the shell creates Game.
    EXPECT_EQ(plat::LookupValue("Game.State").value_or("?"), "0");
    // An unregistered name yields "?", which keeps it apart from a registered value that is really
    // "0".
    EXPECT_EQ(plat::LookupValue("Enemies.Count").value_or("?"), "0");
    // Every folder's values are registered, one of each here.
    for (const char* name :
         {"DemoMode", "MusicName", "Sng", "ReplayName", "tmpMusicVol", "quit", "UserStage"})
        EXPECT_TRUE(plat::LookupValue(name).has_value()) << name;

    // A second entry returns at once and leaves everything as it was.
    Enemies_list->AddLast(std::make_shared<bbEnemies>());
    // Together with the enemy just added, this mark would vanish if the second start-up cleared or
    // rebuilt anything.
    Stage(10, 10) = 2;
    const int* vkey = VKEY.Data();
    shell::StartFoundation();
    std::vector<plat::List*> again;
    for (plat::ListRef* l : AllLists()) again.push_back(l->get());
    EXPECT_EQ(again, made);
    EXPECT_EQ(Enemies_list->Count(), 1);
    EXPECT_EQ(Stage(10, 10), 2);
    EXPECT_EQ(VKEY.Data(), vkey);
    // The lists outlive this test, so it leaves them empty and the grid at 0 for whichever test
    // runs next.
    Enemies_list->Clear();
    Stage(10, 10) = 0;
}

TEST(StartUp, EmbeddedFontOpensByItsName) {
    plat::SelectBackend(plat::Backend::Headless);
    shell::StartFoundation();
    const uint8_t* data = nullptr;
    size_t size = 0;
    ASSERT_TRUE(plat::FindEmbedded("Incbin::Verdana.ttf", data, size));
    EXPECT_GT(size, 1000u);
    const uint8_t* again = nullptr;
    size_t size2 = 0;
    // The prefix is matched without regard to case, while the file name after it must match
    // exactly, extension included, as the two failing lookups show.
    EXPECT_TRUE(plat::FindEmbedded("incbin::Verdana.ttf", again, size2));
    EXPECT_EQ(size2, size);
    EXPECT_FALSE(plat::FindEmbedded("Incbin::verdana.ttf", again, size2));
    EXPECT_FALSE(plat::FindEmbedded("Incbin::Verdana.TTF", again, size2));
    // Opened as the game does: a font at both sizes, and a read-only stream.
    EXPECT_NE(LoadFont("Incbin::Verdana.ttf", 14), nullptr);
    EXPECT_NE(LoadFont("Incbin::Verdana.ttf", 11), nullptr);
    EXPECT_EQ(LoadFont("Incbin::verdana.ttf", 14), nullptr);
    int s = ReadFile("Incbin::Verdana.ttf");
    EXPECT_GT(s, 0);
    CloseFile(s);
    // Embedded data can be read through a file handle but not opened for writing; 0 is the failure
    // value, where a good handle is above 0.
    EXPECT_EQ(WriteFile("Incbin::Verdana.ttf"), 0);
}

}  // namespace
