// The stage source format: round trips, the editor's default values, exact
// copies of odd files, and the compiler's error messages.
#include "stage/stage_source.h"

#include <set>

#include "stage/level_data.h"
#include "support/stage_fixture.h"

namespace {

const std::string kContentStages = std::string(TEST_DATA_DIR) + "/../../content/stages";

// The bytes are taken over one for one, so line ends and any byte-order mark reach the parser as
// they stand in the file.
std::string ReadText(const std::string& path) {
    Bytes b = FileBytes(path);
    return std::string(b.begin(), b.end());
}

// Goes from text through level::Level to the bytes of a level file. The checks are EXPECT and not
// ASSERT because ASSERT cannot be used in a function that returns a value; after a failure the
// function therefore runs on and returns whatever was written, and the caller's comparison may
// fail too.
Bytes Compile(const std::string& text) {
    level::Level l;
    std::vector<level::SourceError> errors;
    EXPECT_TRUE(level::ParseSource(text, l, errors))
        << (errors.empty() ? "" : level::FormatError("src", errors[0]));
    Bytes out;
    std::string error;
    EXPECT_TRUE(level::WriteLevel(l, out, error)) << error;
    return out;
}

// The way back from Compile: bytes are parsed into a level::Level, which is then written in the
// canonical text form. The round-trip tests chain the two helpers in both directions.
std::string Decompile(const Bytes& b) {
    level::Level l;
    std::string error;
    EXPECT_TRUE(level::ParseLevel(b, l, error)) << error;
    return level::WriteSource(l);
}

// Gives 24 rows of 32 empty cells, with the given texts laid over their rows from column 0. Row
// numbers must be 0..23 and a text at most 32 characters, or the row grows too wide. With its
// newline a row takes 33 characters, so tests cut the grid by that number: substr(33) drops the
// first row, and 33 * 5 is the point after five rows.
std::string Grid(const std::vector<std::pair<int, std::string>>& rows = {}) {
    std::vector<std::string> g(24, std::string(32, '.'));
    for (const auto& [r, text] : rows) g[size_t(r)].replace(0, text.size(), text);
    std::string s;
    for (const auto& row : g) s += row + "\n";
    return s;
}

const std::string kMinimal = "room 0 0\n" + Grid() + "player 1 1\ndoor 2 2\n";

}  // namespace

TEST(StageSource, ContentStagesRoundTrip) {
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(kContentStages)) {
        if (e.path().extension() != ".stage") continue;
        ++count;
        SCOPED_TRACE(e.path().string());
        std::string source = ReadText(e.path());
        Bytes bytes = Compile(source);
        // Written with a byte-order mark and CR LF line ends, it is the same stage.
        std::string crlf = "\xEF\xBB\xBF";
        for (char c : source) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        EXPECT_EQ(Compile(crlf), bytes);
        std::string text = Decompile(bytes);
        EXPECT_EQ(Compile(text), bytes);            // file -> text -> file
        EXPECT_EQ(Decompile(Compile(text)), text);  // canonical text -> file -> text
    }
    // Without this the test would pass with nothing checked if the folder held no stages.
    EXPECT_GE(count, 2);
}

// Takes a stage all the way: source text, level bytes, a file in the levels folder, then the
// game's own loader. The numbers below belong to Example2.stage and must change along with it.
TEST_F(StageTest, CompiledStageLoadsIntoTheModel) {
    Bytes bytes = Compile(ReadText(kContentStages + "/Example2.stage"));
    PutFile(Levels("Example2"), bytes);
    EditMode = 0;
    Game->State = GameState::StageStart;
    // ASSERT, because the checks below index lists and follow pointers that a failed load may not
    // have filled.
    ASSERT_TRUE(LoadStage("Example2"));
    EXPECT_EQ(NumOfRooms, 3);
    EXPECT_TRUE(RoomExists(0, 0) && RoomExists(1, 0) && RoomExists(0, 1));
    // RoomCell takes the room's x and y, then the cell's column and row: 4, 23 is column 4 of the
    // bottom row. A ladder is two cells wide, with its own code for the right half.
    EXPECT_EQ(RoomCell(0, 0, 4, 23), BlockCode::BlockLadder);
    EXPECT_EQ(RoomCell(0, 0, 5, 23), BlockCode::BlockLadderRight);
    EXPECT_EQ(RoomCell(0, 1, 10, 12), BlockCode::BlockDig);
    EXPECT_EQ(RoomCell(1, 0, 12, 21), BlockCode::BlockHard);
    EXPECT_EQ(ListOf<bbEnemies>(Enemies_list).size(), 3u);
    EXPECT_EQ(ListOf<bbItems>(Items_list).size(), 6u);
    EXPECT_EQ(ListOf<bbstatuses>(statuses_list).size(), 1u);
    auto traps = ListOf<bbTraps>(Traps_list);
    ASSERT_EQ(traps.size(), 2u);
    EXPECT_EQ(traps[1]->kind, TrapKind::SwingDoorRight);
    EXPECT_EQ(traps[1]->height, 5);  // four blocking cells below the door's top
    EXPECT_EQ(traps[1]->Frame, 23);
    EXPECT_EQ(NumOfGold, 2);
    EXPECT_EQ(Exitdoor->RoomX, 0);
    EXPECT_EQ(Exitdoor->roomy, 1);
    EXPECT_EQ(Worldtheme, 4);
    EXPECT_EQ(BackGround, 8);  // not given: the theme's first background
    auto pony = ListOf<bbEnemies>(Enemies_list)[0];
    EXPECT_EQ(pony->kind, EnemyKind::Pony);
    EXPECT_EQ(pony->Frame, 14);
    // Positions in play are pixels across the whole stage. A cell is 24 pixels and a room 32 * 24
    // = 768 wide, so column 25 in the room at x 1 gives 600 + 768 = 1368.
    EXPECT_EQ(pony->x, 25 * 24 + 768);
}

TEST_F(StageTest, EveryKindOfThingLoadsFromItsSource) {
    Bytes bytes = Compile(ReadText(kContentStages + "/Example3.stage"));
    PutFile(Levels("Example3"), bytes);
    EditMode = 0;
    Game->State = GameState::StageStart;
    ASSERT_TRUE(LoadStage("Example3"));
    // Four rooms in an L, stored in grid order.
    EXPECT_EQ(NumOfRooms, 4);
    // Bytes 0 to 3 are the signature and byte 4 is the room count; then come two bytes, x and y,
    // for each room. Four rooms fill bytes 5 to 12: 0 0, 0 1, 0 2 and 1 2.
    EXPECT_EQ(Bytes(bytes.begin() + 5, bytes.begin() + 13), (Bytes{0, 0, 0, 1, 0, 2, 1, 2}));
    EXPECT_EQ(RoomCell(0, 0, 22, 8), 5);  // a declared cell character
    EXPECT_EQ(RoomCell(0, 1, 12, 12), BlockCode::BlockStone);
    EXPECT_EQ(RoomCell(0, 1, 24, 22), BlockCode::BlockTrapLadder);
    EXPECT_EQ(RoomCell(0, 1, 25, 22), BlockCode::BlockLadderRight);
    // Sets drop repeats, so the stage may hold several things of a kind. Comparing whole sets
    // catches both a kind that got lost and one that should not be there.
    std::set<int> items, enemies, traps, statues;
    for (const auto& i : ListOf<bbItems>(Items_list)) items.insert(i->kind);
    for (const auto& e : ListOf<bbEnemies>(Enemies_list)) enemies.insert(e->kind);
    for (const auto& t : ListOf<bbTraps>(Traps_list)) traps.insert(t->kind);
    for (const auto& s : ListOf<bbstatuses>(statuses_list)) statues.insert(s->Frame);
    EXPECT_EQ(items, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(enemies, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(traps, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(statues, (std::set<int>{0, 1}));
    EXPECT_EQ(NumOfGold, 4);
    EXPECT_EQ(Exitdoor->RoomX, 1);
    EXPECT_EQ(Exitdoor->roomy, 2);
    auto wall = ListOf<bbTraps>(Traps_list)[0];
    EXPECT_EQ(wall->kind, TrapKind::WallTrap);
    EXPECT_EQ(wall->height, 6);  // empty cells of its column from two rows below it
    EXPECT_EQ(wall->Y, 15 + 6);  // moved down by its height for play
    EXPECT_EQ(Worldtheme, 2);
    EXPECT_EQ(BackGround, 5);
    EXPECT_EQ(RoomX, 0);
    EXPECT_EQ(roomy, 0);
    // The player's Y is in pixels: row 21 at 24 pixels a cell is 504. The wall trap's Y above is
    // still counted in cells.
    EXPECT_EQ(Player->Y, 21 * 24);
}

// The source lines give just kind and place, so height, frame, door gold and background have to be
// worked out by the parser. For the wall trap at 0 3, its own cells are rows 3 and 4, rows 5 to 9
// are empty and the '##' in row 10 ends the count: height 5.
TEST(StageSource, DefaultsAreWhatTheEditorWrites) {
    // Cells: a wall trap's column is empty for 5 rows below its two cells; a
    // vanishing ladder of 3 rows; door columns of 2, 3 and 4 hard cells.
    std::string text =
        "theme 3\nroom 0 0\n" +
        Grid({{2, "......{]..#.#...#"},
              {3, "......{]..#.#...#"},
              {4, "......{]....#...#"},
              {5, "................#"},
              {10, "##"}}) +
        "player 1 1\ndoor 2 2\n"
        "trap walltrap 0 3\n"
        "trap laddertrap 6 2\n"
        "trap revolvingdoorleft 9 2\n"
        "trap revolvingdoorright 12 2\n"
        "trap swingdoorleft 15 2\n"
        "trap swingdoorright 16 2\n"
        "trap floortrap 3 3\n"
        "trap pushstone 3 3\n"
        "trap 9 3 3\n"
        "trap revolvingdoorleft 20 8\n"  // no blocking cell: the editor's frame -8 is stored as 248
        "trap revolvingdoorright 21 8\n"
        "item gold 1 1\nitem gold 2 1\nitem shovel 3 1\nitem 12 4 1\n"
        "enemy mummy 1 1\nenemy huntermummy 1 1\nenemy rockroll 1 1\nenemy pony 1 1\nenemy 8 1 1\n"
        "statue 1 1\n";
    level::Level l;
    std::vector<level::SourceError> errors;
    ASSERT_TRUE(level::ParseSource(text, l, errors)) << level::FormatError("t", errors.at(0));
    // One entry for each trap line, in order. A door's height is its run of blocking cells plus
    // one: the left revolving door at 9 2 has two in column 10, so 3. The revolving doors' frames
    // fit 4 * (height - 3), plus 3 for the right-hand one: heights 3 and 4 give 0 and 7, while
    // height 1 gives -8 and -5, stored in a byte as 248 and 251.
    struct Want {
        int height, frame;
    } traps[] = {{5, 23}, {3, 26}, {3, 0}, {4, 7},   {5, 20}, {5, 23},
                 {0, 24}, {0, 25}, {0, 0}, {1, 248}, {1, 251}};
    // Must stop the test on a mismatch, since the loop uses one index for both arrays.
    ASSERT_EQ(l.traps.size(), std::size(traps));
    for (size_t i = 0; i < l.traps.size(); ++i) {
        EXPECT_EQ(l.traps[i].height, traps[i].height) << "trap " << i;
        EXPECT_EQ(l.traps[i].frame, traps[i].frame) << "trap " << i;
    }
    std::vector<int> itemFrames, enemyFrames;
    for (const auto& i : l.items) itemFrames.push_back(i.frame);
    for (const auto& e : l.enemies) enemyFrames.push_back(e.frame);
    // The last item and the last enemy are given by number, 12 and 8, and have no name; such kinds
    // get frame 0.
    EXPECT_EQ(itemFrames, (std::vector<int>{48, 48, 40, 0}));
    EXPECT_EQ(enemyFrames, (std::vector<int>{22, 24, 26, 14, 0}));
    EXPECT_EQ(l.statues[0].frame, 0);
    // Counted from the two gold items above, as the door line names no amount.
    EXPECT_EQ(l.doorGold, 2);
    // Twice the theme number, 3 * 2. Example2 agrees: theme 4 gives background 8.
    EXPECT_EQ(l.background, 6);
    // Records without a room of their own take the room above them.
    EXPECT_EQ(l.items[0].roomX, 0);
}

TEST(StageSource, OddFilesCopyExactly) {
    // A room is 32 * 24 = 768 cells of one byte, so i % 256 runs through the codes exactly three
    // times.
    Bytes cells(768, 0);
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = uint8_t(i % 256);  // every code: a hex room
    Bytes few(768, 200);  // one unusual code: a declared cell character
    few[0] = 5;
    // `bytes` starts with just the header: four signature bytes, the room count and a pair of
    // bytes for each room named. The cells and the tail are added below.
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"another signature", Bytes{1, 2, 3, 15, 0}},
        {"rooms out of grid order, one named twice", Bytes{4, 7, 9, 1, 3, 1, 0, 0, 0, 1, 0}},
        {"every code", Bytes{4, 7, 9, 1, 1, 2, 3}},
        {"two unusual codes", Bytes{4, 7, 9, 1, 1, 5, 5}},
    };
    // The signature 1 2 3 15 differs from 4 7 9 1 but also sums to 21, which is what the format
    // asks for. With no rooms, the 15 zeros complete the file: three counts for enemies, traps and
    // items, 11 bytes for player, door, theme and background, and the statue count.
    cases[0].bytes.insert(cases[0].bytes.end(), 20 - 5, 0);
    // The header names three rooms but just two grids follow, because 1 0 is there twice and has a
    // single grid.
    cases[1].bytes.insert(cases[1].bytes.end(), 768, 1);
    cases[1].bytes.insert(cases[1].bytes.end(), 768, 2);
    cases[2].bytes.insert(cases[2].bytes.end(), cells.begin(), cells.end());
    cases[3].bytes.insert(cases[3].bytes.end(), few.begin(), few.end());
    for (auto& c : cases) {
        // The file without rooms is exactly 20 bytes and already complete, so it gets no tail.
        if (c.bytes.size() > 20) {
            // Two enemies, no traps or items, the player, the door, theme and
            // background, one statue, then two bytes the game never reads.
            Bytes tail = {2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0,  0,
                          0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 9,  9,  9,  9, 9, 77, 78};
            c.bytes.insert(c.bytes.end(), tail.begin(), tail.end());
        }
        SCOPED_TRACE(c.what);
        std::string text = Decompile(c.bytes);
        EXPECT_EQ(Compile(text), c.bytes);
        EXPECT_EQ(Decompile(Compile(text)), text);
    }
    // Each oddity has its own form in the text. With too many different codes for characters the
    // room turns to hex rows, and a few unusual codes get declared letters.
    EXPECT_NE(Decompile(cases[2].bytes).find("room 2 3 hex"), std::string::npos);
    EXPECT_NE(Decompile(cases[3].bytes).find("cell A 5\ncell B 200"), std::string::npos);
    // The grids alone cannot tell the order or the repeat in the header, so a roomlist line
    // carries both.
    EXPECT_NE(Decompile(cases[1].bytes).find("roomlist 1 0 0 0 1 0"), std::string::npos);
}

TEST(StageSource, LevelFilesTheGameRefusesAreRefused) {
    // `message` is a part of the expected error text. It names the offending value, such as a
    // signature that sums to 22 where 21 is needed, so a file refused for some other reason fails
    // the test.
    struct Case {
        std::string file, message;
    } cases[] = {
        {"bad_signature.lev", "sum to 22"},
        {"room_column_outside.lev", "(6, 0), outside 0..5"},
        {"room_far_outside.lev", "(255, 255)"},
        {"ends_in_enemies.lev", "ends early, in an enemy"},
    };
    for (const auto& c : cases) {
        level::Level l;
        std::string error;
        EXPECT_FALSE(level::ParseLevel(FileBytes(DataFile(c.file)), l, error)) << c.file;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.file << ": " << error;
    }
}

TEST(StageSource, ErrorsNameTheLineAndColumn) {
    const std::string grid = Grid();
    struct Case {
        std::string text;
        // Both count from 1. For `item ruby 3 4` the column is 6, where 'ruby' starts. Something
        // missing is placed one past the last character that counts: 11 after `player 1 1`, and 9
        // after `door 1 1` even with blanks and a comment behind it.
        int line, column;
        std::string message;
    } cases[] = {
        // What the whole stage lacks is told at the end of its last line.
        {"room 0 0\n" + grid + "player 1 1\n\n", 26, 11, "no exit door"},
        {"room 0 0\n" + grid + "door 1 1   # the door\n", 26, 9, "no player start"},
        {kMinimal + "item ruby 3 4\n", 28, 6, "unknown item kind 'ruby'"},
        {kMinimal + "enemy mummy 3 400\n", 28, 15, "expected a number 0..255, found '400'"},
        {kMinimal + "trap walltrap 3 4 hieght 2\n", 28, 19, "unexpected 'hieght'"},
        {kMinimal + "statue 3 4 frame\n", 28, 12, "'frame' needs a value"},
        {kMinimal + "teleporter 1 2\n", 28, 1, "unknown word 'teleporter'"},
        {kMinimal + "Item gold 1 2\n", 28, 1, "unknown word 'Item': write it in lower case, 'item'"},
        {kMinimal + "player 5 5\n", 28, 1, "player start is given twice (first on line 26)"},
        {"room 6 0\n" + grid + "player 1 1\ndoor 1 1\n", 1, 6, "expected a number 0..5"},
        {"room 0 0\n" + grid + "room 0 0\n" + grid + "player 1 1\ndoor 1 1\n", 26, 6,
         "already given on line 1"},
        {"room 0 0\n....\n", 1, 1, "needs 24 rows"},
        {"room 0\n" + grid + "player 1 1\ndoor 1 1\n", 1, 7, "missing values (usage: room"},
        {"room 0 0\n" + std::string(31, '.') + "\n" + grid.substr(33) + "player 1 1\ndoor 1 1\n", 2, 32,
         "a room row has 32 cells, this one has 31"},
        {"room 0 0\n" + std::string(10, '.') + "X" + std::string(21, '.') + "\n" + grid.substr(33) +
             "player 1 1\ndoor 1 1\n",
         2, 11, "unknown cell character 'X' (declare it with: cell X <code>)"},
        {"cell . 5\n" + kMinimal, 1, 6, "'.' already stands for code 0"},
        {"cell # 5\n" + kMinimal, 1, 6, "'#' already stands for code 1 (a hard brick), and starts a comment"},
        // Lines inside a grid that are plainly not rows.
        {"room 0 0\n" + grid.substr(0, 33 * 5) + "\n" + grid.substr(33 * 5) + "player 1 1\ndoor 1 1\n", 7, 1,
         "an empty line inside the grid of room 0 0"},
        {"room 0 0\n" + grid.substr(0, 33 * 5) + "# the ledge\n" + grid.substr(33 * 5) +
             "player 1 1\ndoor 1 1\n",
         7, 1, "a comment inside the grid of room 0 0"},
        {"room 0 0\n" + grid.substr(33) + "player 1 1\ndoor 1 1\n", 25, 1,
         "room 0 0 has 23 rows of cells, it needs 24: this line is 'player ...', not a row"},
        {"room 0 0\n" + std::string(10, '.') + " " + std::string(21, '.') + "\n" + grid.substr(33) +
             "player 1 1\ndoor 1 1\n",
         2, 11, "a blank in a room row"},
        {"room 0 0\n" + std::string(32, '.') + "  # top\n" + grid.substr(33) + "player 1 1\ndoor 1 1\n", 2,
         33, "nothing may follow the 32 cells of a row"},
        {"room 0 0 hex\n" + grid + "player 1 1\ndoor 1 1\n", 2, 33,
         "a hex row needs 64 digits (2 per cell), this one has 32 (without 'hex' on the room line a row is "
         "32 "
         "characters) (23 more rows of this room have that width)"},
        {"player 1 1\n", 1, 1, "no room"},
        {kMinimal + "signature 4 7 9 2\n", 28, 11, "must sum to 21"},
        {kMinimal + "roomlist 0 0 1 1\n", 28, 14, "room 1 1 is listed but has no grid"},
    };
    for (const auto& c : cases) {
        level::Level l;
        std::vector<level::SourceError> errors;
        EXPECT_FALSE(level::ParseSource(c.text, l, errors)) << c.message;
        // Has to be an ASSERT, since errors[0] is read below when the wanted message is not found.
        ASSERT_FALSE(errors.empty()) << c.message;
        // Other errors may stand beside the wanted one here; OneMistakeGivesOneMessage is the test
        // that forbids them. The position is checked on each error that contains the text.
        bool found = false;
        for (const auto& e : errors)
            if (e.message.find(c.message) != std::string::npos) {
                found = true;
                EXPECT_EQ(e.line, c.line) << c.message;
                EXPECT_EQ(e.column, c.column) << c.message;
            }
        EXPECT_TRUE(found) << "wanted \"" << c.message << "\", got \"" << level::FormatError("t", errors[0])
                           << "\"";
        // Covers the accompanying errors too: whatever their text, they need a column that can be
        // shown.
        for (const auto& e : errors) EXPECT_GE(e.column, 1) << level::FormatError("t", e);
    }
    // Declared characters, comments and trailing blanks are fine.
    std::string ok = "cell X 57   # a code of its own\n" + std::string("room 0 0   # the hall\n") + "X" +
                     grid.substr(1, 31) + "   \r\n" + grid.substr(33) + "player 1 1 # start\ndoor 1 1\n";
    Bytes b = Compile(ok);
    ASSERT_GT(b.size(), 7u);
    // Four signature bytes, the room count and the room's x and y come first, so byte 7 is the top
    // left cell, where the declared 'X' stands.
    EXPECT_EQ(b[7], 57);
}

TEST(StageSource, OneMistakeGivesOneMessage) {
    // What follows from a mistake is not reported again.
    const std::string grid = Grid();
    // Correct records placed after the mistake. If the parser lost its footing, they would be
    // reported as well and the count of one would fail.
    const std::string tail = "item gold 3 3\nenemy mummy 4 4\n";
    struct Case {
        std::string text, message;
    } cases[] = {
        {"room 0 9\n" + grid + tail + "player 1 1 room 0 0\ndoor 1 1 room 0 0\n", "expected a number 0..5"},
        {kMinimal + "room 0 0\n" + grid + tail, "already given on line 1"},
        {"room 0 0\n" + grid.substr(33) + tail + "player 1 1\ndoor 1 1\n", "has 23 rows"},
        // The line after a short grid is read as what it is: the next room's rows are not words.
        {"room 0 0\n" + grid.substr(33) + "room 1 0\n" + Grid({{0, "..."}}) + tail + "player 1 1\ndoor 1 1\n",
         "room 0 0 has 23 rows"},
        {"room 0\n" + grid + "room 1 0\n" + grid + tail + "player 1 1\ndoor 1 1\n",
         "missing values (usage: room"},
        {"room 0 0\n" + grid + "player 1\ndoor 1 1\n", "missing values (usage: player"},
        {"room 0 0\n" + grid + "player 1 1\ndoor x 1\n", "found 'x'"},
    };
    for (const auto& c : cases) {
        level::Level l;
        std::vector<level::SourceError> errors;
        EXPECT_FALSE(level::ParseSource(c.text, l, errors));
        // The message shows the first and last error, which tells the real mistake from what
        // followed it. It is built just when the check fails, so at(0) is not reached with a good
        // result.
        ASSERT_EQ(errors.size(), 1u) << c.message << ": " << level::FormatError("t", errors.at(0)) << " ... "
                                     << level::FormatError("t", errors.back());
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
    }
    // Too many records for a count byte: told at the first one too many.
    std::string many = kMinimal;
    for (int i = 0; i < 256; ++i) many += "item knife 1 1\n";
    level::Level l;
    std::vector<level::SourceError> errors;
    EXPECT_FALSE(level::ParseSource(many, l, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 28 + 255);
    EXPECT_NE(errors[0].message.find("the 256th item"), std::string::npos);
}

TEST(StageSource, WarningsForLikelySlips) {
    // A floor trap's strip, a push stone, a vanishing ladder and a door
    // column as the editor draws them, and a wall trap over empty cells.
    const std::string base =
        "room 0 0\n" +
        Grid({{10, "..........##....{]..#"}, {11, "..........##....{]..#"}, {12, "...@@@@.........{]..#"}}) +
        "player 1 1\ndoor 2 2\n";
    const std::string good =
        "trap floortrap 3 11\ntrap pushstone 10 10\ntrap laddertrap 16 10\ntrap swingdoorleft 19 10\n"
        "trap walltrap 25 3\nitem gold 1 1\n";
    {
        // The correct stage has to be silent first; otherwise the single warning expected in each
        // case below could not be put down to the added line.
        level::Level l;
        std::vector<level::SourceError> errors, warnings;
        ASSERT_TRUE(level::ParseSource(base + good, l, errors, &warnings));
        EXPECT_TRUE(warnings.empty()) << level::FormatError("t", warnings.at(0), true);
    }
    struct Case {
        std::string line;
        // Column 1 means the warning is about the line as a whole, such as a trap that does not
        // fit its cells. Otherwise it points at the value: in `enemy pony 40 3` the 40 starts at
        // column 12.
        int column;
        std::string message;
    } cases[] = {
        {"trap floortrap 4 11", 1, "needs its stone strip '@@@@' in row 12, columns 4..7"},
        {"trap pushstone 11 10", 1, "a push stone needs '##' in columns 11..12 of rows 10 and 11"},
        {"trap laddertrap 17 10", 1, "vanishing ladder '{]' from its own cell down, and 17 10 is no '{'"},
        {"trap swingdoorright 19 10", 1, "blocking column is 19 (its x)"},
        {"trap revolvingdoorleft 20 10", 1, "blocking column is 21 (one right of its x)"},
        {"trap walltrap 10 9", 1, "cells 10 9 and 10 10 must be empty"},
        {"item gold 1 1 room 4 4", 1, "room 4 4, which has no grid"},
        {"enemy pony 40 3", 12, "the enemy lies outside its room"},
        {"statue 3 30", 10, "the statue lies outside its room"},
        {"item 7 1 1", 6, "item kind 7 has no name"},
        {"statue 3 3 frame 2", 1, "statue frame 2"},
        {"theme 7", 7, "theme 7 has no block pictures"},
        {"background 12", 12, "background 12"},
    };
    for (const auto& c : cases) {
        level::Level l;
        std::vector<level::SourceError> errors, warnings;
        // A warning does not stop the stage from compiling.
        ASSERT_TRUE(level::ParseSource(base + good + c.line + "\n", l, errors, &warnings)) << c.line;
        // Exactly one, so a slip must not set off a second warning, and the correct lines before
        // it must stay quiet.
        ASSERT_EQ(warnings.size(), 1u) << c.line;
        EXPECT_EQ(warnings[0].line, 34) << c.line;
        EXPECT_EQ(warnings[0].column, c.column) << c.line;
        EXPECT_NE(warnings[0].message.find(c.message), std::string::npos) << warnings[0].message;
    }
    // The exit door's picture counts 16 gold at most: 16 pass, the 17th is
    // named (the stage above has one already).
    for (int count : {15, 16}) {
        std::string gold;
        // i % 8 keeps the items in columns 1 to 8, inside the room. Several share a cell, and that
        // must not bring a warning.
        for (int i = 0; i < count; ++i) gold += "item gold " + std::to_string(1 + i % 8) + " 1\n";
        level::Level l;
        std::vector<level::SourceError> errors, warnings;
        ASSERT_TRUE(level::ParseSource(base + good + gold, l, errors, &warnings));
        // 15 here and the one in `good` make 16, the most allowed, so there is nothing to report.
        if (count == 15) {
            EXPECT_TRUE(warnings.empty());
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].line, 34 + 15);
        EXPECT_NE(warnings[0].message.find("17th gold"), std::string::npos) << warnings[0].message;
    }
}
