// The level file: byte layout of SaveStage, LoadStage's conversions and
// refusals, and the guarded cell accessors.
#include <sys/stat.h>

#include "platform/gfx.h"
#include "player/game_step.h"
#include "player/replay.h"
#include "records/handles.h"
#include "render/render_game.h"
#include "shell/shell_globals.h"
#include "support/stage_fixture.h"

namespace {

// Editor-side helpers that build a stage the way the editor leaves it.
void AddRoom(int x, int y) {
    Rooms(x, y) = 1;
    ++NumOfRooms;
}
void AddEnemy(int x, int y, int kind, int frame, int rx, int ry) {
    Enemy = bbEnemies::New();
    Enemy->x = x, Enemy->y = y, Enemy->kind = kind, Enemy->Frame = frame, Enemy->OriginRoomX = rx,
    Enemy->OriginRoomY = ry;
    ++numofenemies;
}
void AddTrap(int x, int y, int kind, int frame, int height, int rx, int ry) {
    Trap = bbTraps::New();
    Trap->X = x, Trap->Y = y, Trap->kind = kind, Trap->Frame = frame, Trap->height = height, Trap->RoomX = rx,
    Trap->roomy = ry;
    ++numoftraps;
}
std::shared_ptr<bbItems> AddItem(int x, int y, int kind, int rx, int ry) {
    item = bbItems::New();
    item->X = x, item->Y = y, item->kind = kind, item->Frame = kind * 8, item->RoomX = rx, item->roomy = ry;
    ++numofitems;
    return item;
}
void AddStatue(int x, int y, int frame, int rx, int ry) {
    Status = bbstatuses::New();
    Status->x = x, Status->y = y, Status->Frame = frame, Status->RoomX = rx, Status->roomy = ry;
    ++numofstatus;
}
void PlacePlayerAndDoor() {
    Player->X = 3, Player->Y = 20, Player->RoomX = 0, Player->roomy = 0;
    Exitdoor->x = 10, Exitdoor->y = 5, Exitdoor->Frame = 0, Exitdoor->RoomX = 0, Exitdoor->roomy = 0;
}

// What a load must not touch when it refuses a file.
struct Snapshot {
    std::vector<int> cells, rooms;
    size_t enemies, items, traps, statues;
    int playerX, playerY, numRooms, theme;
    std::string sn;
    bool operator==(const Snapshot&) const = default;
};
Snapshot Take() {
    Snapshot s;
    s.cells.assign(Stage.Data(), Stage.Data() + Stage.Size());
    s.rooms.assign(Rooms.Data(), Rooms.Data() + Rooms.Size());
    s.enemies = ListOf<bbEnemies>(Enemies_list).size();
    s.items = ListOf<bbItems>(Items_list).size();
    s.traps = ListOf<bbTraps>(Traps_list).size();
    s.statues = ListOf<bbstatuses>(statuses_list).size();
    s.playerX = Player->X, s.playerY = Player->Y, s.numRooms = NumOfRooms, s.theme = Worldtheme;
    return s;
}

}  // namespace

TEST_F(StageTest, OneEmptyRoomIs790Bytes) {
    AddRoom(0, 0);
    for (int c = 0; c < 32; ++c) SetRoomCell(0, 0, c, 23, BlockCode::BlockHard);
    SetRoomCell(0, 0, 5, 0, 300);  // written as its low 8 bits
    PlacePlayerAndDoor();
    Worldtheme = 2, BackGround = 5;
    ASSERT_TRUE(SaveStage("/somewhere/else/One"));
    EXPECT_EQ(SN, "One");
    EXPECT_EQ(MSG, Lang[57]);

    Bytes want = {4, 7, 9, 1, 1, 0, 0};
    Bytes cells(768, 0);
    for (int c = 0; c < 32; ++c) cells[23 * 32 + size_t(c)] = 1;
    cells[5] = 44;
    want.insert(want.end(), cells.begin(), cells.end());
    for (int b : {0, 0, 0, 3, 20, 0, 0, 10, 5, 0, 0, 0, 2, 5, 0}) want.push_back(uint8_t(b));
    EXPECT_EQ(FileBytes(Mine("One")), want);
    EXPECT_EQ(want.size(), 790u);
}

TEST_F(StageTest, RoomsAndRecordsAreStoredInTheirOrders) {
    // Rooms go in grid order whatever order they were made in.
    AddRoom(0, 1);
    AddRoom(1, 0);
    SetRoomCell(1, 0, 0, 0, 7);
    SetRoomCell(0, 1, 0, 0, 8);
    AddEnemy(5, 10, 0, 22, 1, 0);
    AddTrap(4, 4, 0, 23, 6, 0, 1);
    auto first = AddItem(1, 2, 6, 1, 0);
    AddItem(3, 4, 4, 0, 1);
    first->Remove();  // delete the first item and place it again: it now comes last
    AddItem(1, 2, 6, 1, 0);
    --numofitems;
    AddStatue(7, 8, 1, 0, 1);
    PlacePlayerAndDoor();
    ASSERT_TRUE(SaveStage("Two"));

    Bytes b = FileBytes(Mine("Two"));
    ASSERT_EQ(b.size(), 20u + 770 * 2 + 6 + 7 + 6 * 2 + 5);
    EXPECT_EQ(Bytes(b.begin() + 4, b.begin() + 9), (Bytes{2, 1, 0, 0, 1}));
    EXPECT_EQ(b[9], 7);        // first cell block: room (1, 0)
    EXPECT_EQ(b[9 + 768], 8);  // then room (0, 1)
    size_t at = 9 + 768 * 2;
    auto next = [&](size_t n) {
        Bytes part(b.begin() + long(at), b.begin() + long(at + n));
        at += n;
        return part;
    };
    EXPECT_EQ(next(7), (Bytes{1, 5, 10, 0, 22, 1, 0}));
    EXPECT_EQ(next(8), (Bytes{1, 4, 4, 0, 23, 6, 0, 1}));
    EXPECT_EQ(next(13), (Bytes{2, 3, 4, 4, 32, 0, 1, 1, 2, 6, 48, 1, 0}));
    EXPECT_EQ(next(4), (Bytes{3, 20, 0, 0}));
    EXPECT_EQ(next(5), (Bytes{10, 5, 0, 0, 0}));
    EXPECT_EQ(next(2), (Bytes{0, 0}));
    EXPECT_EQ(next(6), (Bytes{1, 7, 8, 1, 0, 1}));
}

TEST_F(StageTest, EditorLoadAndSaveGiveTheSameBytes) {
    // A foreign file (another signature, rooms listed out of grid order) is
    // written back with the game's signature and the room list in grid order.
    Bytes foreign = {1, 2, 3, 15, 2, 1, 0, 0, 0};
    Bytes cellsA(768, 2), cellsB(768, 3);
    foreign.insert(foreign.end(), cellsA.begin(), cellsA.end());  // room (0, 0) comes first in grid order
    foreign.insert(foreign.end(), cellsB.begin(), cellsB.end());
    for (int v : {0, 0, 0, 3, 20, 1, 0, 9, 9, 0, 1, 0, 4, 8, 0, 42, 42}) foreign.push_back(uint8_t(v));
    PutFile(Mine("foreign"), foreign);
    ASSERT_TRUE(LoadStage("foreign"));
    ASSERT_TRUE(SaveStage("again"));
    Bytes first = FileBytes(Mine("again"));
    Bytes want = {4, 7, 9, 1, 2, 0, 0, 1, 0};
    want.insert(want.end(), cellsA.begin(), cellsA.end());
    want.insert(want.end(), cellsB.begin(), cellsB.end());
    for (int v : {0, 0, 0, 3, 20, 1, 0, 9, 9, 0, 1, 0, 4, 8, 0}) want.push_back(uint8_t(v));
    EXPECT_EQ(first, want);

    ASSERT_TRUE(LoadStage("again"));
    ASSERT_TRUE(SaveStage("third"));
    EXPECT_EQ(FileBytes(Mine("third")), first);
}

TEST_F(StageTest, LoadingForPlayConvertsPositions) {
    Bytes f = {4, 7, 9, 1, 2, 2, 1, 1, 2};
    f.insert(f.end(), 768 * 2, 0);
    for (int v : {1, 5, 10, 0, 22, 2, 1}) f.push_back(uint8_t(v));  // enemy
    for (int v : {2, 7, 4, 0, 23, 6, 1, 2, 7, 4, 1, 24, 6, 1, 2})
        f.push_back(uint8_t(v));  // wall trap, floor trap
    f.push_back(0);               // no items
    for (int v : {3, 20, 1, 2, 10, 5, 3, 2, 1, 1, 4, 0}) f.push_back(uint8_t(v));
    PutFile(Levels("Stage 7"), f);

    EditMode = 0;
    Game->State = GameState::StageStart;
    ASSERT_TRUE(LoadStage("Stage 7"));
    EXPECT_EQ(SN, "Stage 7");
    EXPECT_EQ(MSG, Lang[58]);
    auto enemies = ListOf<bbEnemies>(Enemies_list);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->x, 1656);
    EXPECT_EQ(enemies[0]->y, 816);
    EXPECT_EQ(enemies[0]->RoomX, 2);
    EXPECT_EQ(enemies[0]->roomy, 1);
    EXPECT_EQ(enemies[0]->CoffineX, 120);
    EXPECT_EQ(enemies[0]->CoffineY, 216);
    EXPECT_EQ(enemies[0]->ID, 1);
    auto traps = ListOf<bbTraps>(Traps_list);
    ASSERT_EQ(traps.size(), 2u);
    EXPECT_EQ(traps[0]->Y, 10);  // wall trap: stored row + height
    EXPECT_EQ(traps[1]->Y, 4);
    EXPECT_EQ(Player->X, 72);
    EXPECT_EQ(Player->Y, 480);
    EXPECT_EQ(RoomX, 1);
    EXPECT_EQ(roomy, 2);
    EXPECT_EQ(playerx, 3);
    EXPECT_EQ(playery, 20);
    EXPECT_EQ(Player->Exist, 1);
    EXPECT_EQ(Player->Frame, 6);
    EXPECT_EQ(Exitdoor->State, ExitDoorState::ExitClosed);
    EXPECT_EQ(Exitdoor->Frame, 3);
    EXPECT_EQ(NumOfGold, 3);
    EXPECT_EQ(Worldtheme, 1);
    EXPECT_EQ(BackGround, 4);
    EXPECT_EQ(NumOfRooms, 2);
    EXPECT_TRUE(RoomExists(2, 1));
    EXPECT_TRUE(RoomExists(1, 2));
    EXPECT_FALSE(RoomExists(0, 0));

    // In the editor the same file keeps blocks.
    EditMode = 1;
    Game->State = GameState::LevelEditor;
    PutFile(Mine("Stage 7"), f);
    ASSERT_TRUE(LoadStage("Stage 7"));
    enemies = ListOf<bbEnemies>(Enemies_list);
    EXPECT_EQ(enemies[0]->x, 5);
    EXPECT_EQ(enemies[0]->y, 10);
    EXPECT_EQ(enemies[0]->CoffineY, 216);
    EXPECT_EQ(ListOf<bbTraps>(Traps_list)[0]->Y, 4);
    EXPECT_EQ(Player->X, 3);
}

TEST_F(StageTest, WhereTheFileIsLookedFor) {
    Bytes good = FileBytes(DataFile("good.lev"));
    PutFile(Levels("Tut3"), good);
    PutFile(Mine("Mine"), good);
    struct Case {
        int user, tutorial, state;
        std::string name, sn;
        bool loads;
    } cases[] = {
        {0, 0, GameState::StageStart, "Tut3", "Tut3", true},                  // built-in: Levels
        {1, 1, GameState::StageStart, "Tut3", "Tut3", true},                  // tutorial: Levels
        {1, 0, GameState::StageStart, "/elsewhere/Mine", "Mine", true},       // player-made: filepath
        {0, 0, GameState::LevelEditor, "/dialog/folder/Mine", "Mine", true},  // editor: filepath
        {0, 0, GameState::LevelEditor, "Tut3", "", false},                    // not in filepath
        {1, 0, GameState::StageStart, "Tut3", "", false},
        {0, 0, GameState::StageStart, "", "", false},  // the folder itself
        {0, 0, GameState::LevelEditor, "/dialog/folder/", "", false},
    };
    for (const auto& c : cases) {
        User = c.user, Tutorial = c.tutorial, Game->State = c.state;
        SN = "before";
        EXPECT_EQ(LoadStage(c.name), c.loads) << c.name;
        EXPECT_EQ(SN, c.sn) << c.name;
        EXPECT_EQ(MSG, Lang[c.loads ? 58 : 59]) << c.name;
    }
}

TEST_F(StageTest, RefusedFilesLeaveTheStageAlone) {
    PutFile(Mine("good"), FileBytes(DataFile("good.lev")));
    ASSERT_TRUE(LoadStage("good"));
    Snapshot before = Take();
    for (const char* name : {"missing.lev", "bad_signature.lev", "room_column_outside.lev",
                             "room_row_outside.lev", "room_far_outside.lev"}) {
        if (std::string(name) != "missing.lev") PutFile(Mine(name), FileBytes(DataFile(name)));
        SN = "good";
        MSG = "";
        EXPECT_FALSE(LoadStage(name)) << name;
        EXPECT_EQ(SN, "") << name;
        EXPECT_EQ(MSG, Lang[59]) << name;
        EXPECT_TRUE(Take() == before) << name;
    }
    // Another signature summing to 21 is a level file.
    PutFile(Mine("alt"), FileBytes(DataFile("alt_signature.lev")));
    EXPECT_TRUE(LoadStage("alt"));
}

TEST_F(StageTest, ARoomNamedTwiceIsReadOnce) {
    // The room counts once; its cells are read once, in grid order, and the
    // records follow them.
    Bytes f = {4, 7, 9, 1, 3, 1, 0, 0, 0, 1, 0};
    f.insert(f.end(), 768, 2);  // room (0, 0)
    f.insert(f.end(), 768, 3);  // room (1, 0)
    for (int v : {1, 5, 6, 1, 24, 1, 0, 0, 0, 3, 20, 1, 0, 9, 9, 0, 1, 0, 4, 8, 0}) f.push_back(uint8_t(v));
    PutFile(Mine("twice"), f);
    ASSERT_TRUE(LoadStage("twice"));
    EXPECT_EQ(NumOfRooms, 2);
    EXPECT_TRUE(RoomExists(0, 0) && RoomExists(1, 0));
    EXPECT_EQ(RoomCell(1, 0, 31, 23), 3);
    auto enemies = ListOf<bbEnemies>(Enemies_list);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->x, 5);
    EXPECT_EQ(enemies[0]->kind, 1);
    EXPECT_EQ(Player->X, 3);
    EXPECT_EQ(BackGround, 8);
    // Saved back, it names each room once.
    ASSERT_TRUE(SaveStage("once"));
    Bytes b = FileBytes(Mine("once"));
    EXPECT_EQ(Bytes(b.begin() + 4, b.begin() + 9), (Bytes{2, 0, 0, 1, 0}));
    EXPECT_EQ(b.size(), f.size() - 2);
}

TEST_F(StageTest, SignatureOnlyAndShortFilesLoadWithZeros) {
    // Leave something behind that the load must clear.
    PutFile(Mine("good"), FileBytes(DataFile("good.lev")));
    ASSERT_TRUE(LoadStage("good"));
    Weapon = bbWeapons::New();
    Exitdoor->State = 0;

    PutFile(Mine("sig"), FileBytes(DataFile("signature_only.lev")));
    ASSERT_TRUE(LoadStage("sig"));
    EXPECT_EQ(MSG, Lang[58]);
    EXPECT_EQ(NumOfRooms, 0);
    for (int c = 0; c < 192; ++c)
        for (int r = 0; r < 144; ++r) ASSERT_EQ(StageCell(c, r), 0);
    EXPECT_TRUE(ListOf<bbEnemies>(Enemies_list).empty());
    EXPECT_TRUE(ListOf<bbItems>(Items_list).empty());
    EXPECT_TRUE(ListOf<bbWeapons>(Weapons_list).empty());
    EXPECT_EQ(Player->X, 0);
    EXPECT_EQ(Player->Exist, 1);
    EXPECT_EQ(RoomX, 0);
    EXPECT_EQ(Exitdoor->State, ExitDoorState::ExitClosed);
    EXPECT_EQ(NumOfGold, 0);

    // Ends inside the one enemy: it is still made, with zeros where bytes are missing.
    PutFile(Mine("short"), FileBytes(DataFile("ends_in_enemies.lev")));
    ASSERT_TRUE(LoadStage("short"));
    auto enemies = ListOf<bbEnemies>(Enemies_list);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->x, 5);
    EXPECT_EQ(enemies[0]->kind, 0);
    EXPECT_EQ(enemies[0]->Frame, 0);
    EXPECT_EQ(numoftraps, 0);
    EXPECT_EQ(RoomCell(0, 0, 0, 0), 1);
}

TEST_F(StageTest, ValuesAtTheirLimitsLoadAndStayInBounds) {
    PutFile(Levels("all255"), FileBytes(DataFile("all_255.lev")));
    EditMode = 0;
    Game->State = GameState::StageStart;
    ASSERT_TRUE(LoadStage("all255"));
    EXPECT_EQ(NumOfRooms, 36);
    EXPECT_EQ(ListOf<bbEnemies>(Enemies_list).size(), 255u);
    EXPECT_EQ(ListOf<bbItems>(Items_list).size(), 255u);
    EXPECT_EQ(RoomX, 255);  // the current room lies outside the grid: every lookup reads 0
    EXPECT_EQ(CellAtPixel(Player->X, Player->Y), 0);
    EXPECT_EQ(StageCell(192, 0), 0);  // the margin was not loaded
    ResetAll();
    // Frames of the replay machinery and grid probes over the loaded positions.
    DemoMode = 1;
    for (int frame = 0; frame < 300; ++frame) {
        for (const auto& e : ListOf<bbEnemies>(Enemies_list)) {
            CellAtWorld(e->x, e->y);
            CellAtWorld(e->x + 47, e->y + 47);
        }
        for (const auto& t : ListOf<bbTraps>(Traps_list)) {
            SetRoomCell(t->RoomX, t->roomy, t->X, t->Y + 1, 0);
            RoomCell(t->RoomX, t->roomy, t->X + 1, t->Y + t->height);
        }
        CellAtPixel(Player->X - 9, Player->Y - 3);
        ReplayStep();
    }
    // Frames of play, as far as play is built: the game step and the frame of
    // play, drawing the loaded room with the shipped bricks.
    Bricks = HandleFromObject(plat::LoadAnimImage(std::string(GAME_DIR) + "/Pics/Bricks.png", 48, 24, 0, 21));
    ASSERT_NE(Bricks, 0);
    Game->State = GameState::Playing;
    for (int frame = 0; frame < 300; ++frame) {
        UpdateGame();
        RenderGame(0, 0);
    }
    // The stage is saved back with every value as it was read.
    EditMode = 1;
    Game->State = GameState::LevelEditor;
    PutFile(Mine("all255"), FileBytes(DataFile("all_255.lev")));
    ASSERT_TRUE(LoadStage("all255"));
    ASSERT_TRUE(SaveStage("copy"));
    EXPECT_EQ(FileBytes(Mine("copy")), FileBytes(DataFile("all_255.lev")));
}

TEST_F(StageTest, SaveFailuresKeepTheOldFileAndSaySo) {
    AddRoom(0, 0);
    PlacePlayerAndDoor();
    PutFile(Mine("kept"), Bytes{1, 2, 3});

    MSG = "untouched";
    EXPECT_FALSE(SaveStage(""));  // nothing at all
    EXPECT_EQ(MSG, "untouched");

    for (int i = 0; i < 256; ++i) AddItem(1, 1, 0, 0, 0);
    EXPECT_FALSE(SaveStage("kept"));
    EXPECT_EQ(MSG, Lang[52]);
    EXPECT_EQ(FileBytes(Mine("kept")), (Bytes{1, 2, 3}));
    for (const auto& i : ListOf<bbItems>(Items_list)) i->Remove();

    filepath = dir_ + "\\NoSuchFolder\\";
    EXPECT_FALSE(SaveStage("kept"));
    EXPECT_EQ(MSG, Lang[52]);

    filepath = dir_ + "\\PlayerLevels\\";
    EXPECT_TRUE(SaveStage("kept"));
    EXPECT_EQ(MSG, Lang[57]);
    EXPECT_EQ(FileBytes(Mine("kept")).size(), 790u);
}

TEST(StageCells, GuardedAccessors) {
    AllocateGlobalArrays();
    Stage.Clear();
    struct Case {
        int64_t col, row;
        bool inside;
    } cases[] = {
        {0, 0, true},    {196, 146, true}, {-1, 0, false},        {0, -1, false},
        {197, 0, false}, {0, 147, false},  {1LL << 40, 0, false}, {0, -(1LL << 40), false},
    };
    for (const auto& c : cases) {
        SetStageCell(c.col, c.row, 9);
        EXPECT_EQ(StageCell(c.col, c.row), c.inside ? 9 : 0) << c.col << "," << c.row;
    }
    // Nothing outside was written anywhere inside.
    int nines = 0;
    for (int i = 0; i < Stage.Size(); ++i) nines += Stage.Data()[i] == 9;
    EXPECT_EQ(nines, 2);

    Stage.Clear();
    RoomX = 1, roomy = 1;
    SetRoomCell(1, 1, 0, 0, 5);
    EXPECT_EQ(CellAtPixel(-3, -3), 5);  // -3 / 24 truncates to 0: the room's own first cell
    EXPECT_EQ(CellAtPixel(-9, 10), 5);
    SetRoomCell(2, 1, 0, 0, 6);
    EXPECT_EQ(CellAtPixel(768, 0), 6);  // past the right edge: the next room's first column
    RoomX = 5;
    SetStageCell(193, 24, 7);
    EXPECT_EQ(CellAtPixel(760 + 47, 0), 7);  // the margin column 193
    EXPECT_EQ(CellAtWorld(1656, 816), StageCell(69, 34));
    EXPECT_FALSE(RoomExists(-1, 0));
    EXPECT_FALSE(RoomExists(6, 0));
    RoomX = roomy = 0;
}

TEST_F(StageTest, CountsWrittenAreThoseOfWhatIsWritten) {
    // Counters that drifted from the lists (a room named twice in a foreign
    // file, counts changed in play) still give a file that reads back whole.
    AddRoom(0, 0);
    NumOfRooms = 3;
    AddItem(1, 1, 6, 0, 0);
    AddItem(2, 1, 6, 0, 0);
    numofitems = 7;
    numofenemies = 4;
    PlacePlayerAndDoor();
    ASSERT_TRUE(SaveStage("drift"));
    Bytes b = FileBytes(Mine("drift"));
    EXPECT_EQ(b[4], 1);  // one room
    EXPECT_EQ(b.size(), 20u + 770 + 6 * 2);
    ASSERT_TRUE(LoadStage("drift"));
    EXPECT_EQ(NumOfRooms, 1);
    EXPECT_EQ(numofitems, 2);
    EXPECT_EQ(numofenemies, 0);
    EXPECT_EQ(Player->Y, 20);
}
