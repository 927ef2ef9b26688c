// The level editor's commands and stage operations: the palette, the room
// map and the button bar, the hot keys that wall a room in, room deletion,
// loading and saving with their questions and notices, the test-play
// request, and the set-up on entry.
#include <fstream>

#include "platform/gfx.h"
#include "platform/input.h"
#include "shell/editor/editor.h"
#include "support/editor_fixture.h"
#include "support/scratch.h"

namespace editor_test {
namespace {

// Reads a saved stage whole, so a case can compare it or patch single bytes and write it back. The
// cases take an empty result to mean that nothing was saved.
std::string Bytes(const std::string& path) {
    return testsupport::FileBytes(path);
}

// --- Palette, room map, button bar -----------------------------------------

TEST_F(EditorTest, PaletteClicksChooseToolsAndPlaceTheirFrame) {
    struct Case {
        int x, y, tool, frameX, frameY;
    };
    // The frame is drawn at PaletteFrameX + 19.
    const Case cases[] = {{645, 10, 1, 643, 2},    {695, 10, 1, 695, 2}, {760, 10, 3, 747, 2},
                          {700, 60, 4, 695, 54},   {796, 10, 3, 799, 2}, {650, 415, 22, 643, 366},
                          {702, 420, 26, 695, 418}};
    // Tool and frame split into columns at different x. 695 and 700 still choose first-column
    // tools (1, and 4 in the next row), yet the frame already stands in the second column at 695.
    // In the same way 796 chooses 3, as 760 does, while the frame moves on from 747 to 799. Frame
    // columns and rows are 52 apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "click at " << c.x << "," << c.y);
        // No case expects tool 9 or timer 0, so a click that did nothing cannot pass on values
        // left by the round before.
        CurrentTool = 9;
        MsgTimer = 0;
        ASSERT_TRUE(ClickOnPanels(c.x, c.y));
        PaletteClick(c.x, c.y);
        EXPECT_EQ(CurrentTool, c.tool);
        EXPECT_EQ(PaletteFrameX + 19, c.frameX);
        EXPECT_EQ(PaletteFrameY + 2, c.frameY);
        EXPECT_EQ(MSG, "LINE 51");
        EXPECT_EQ(MsgTimer, 500);
    }
}

// Either coordinate is enough: x from 642 or y from 442 counts as the panels, and the pixel before
// does not.
TEST_F(EditorTest, ThePanelTestTakesThePointersBox) {
    EXPECT_FALSE(ClickOnPanels(641, 100));
    EXPECT_TRUE(ClickOnPanels(642, 100));
    EXPECT_FALSE(ClickOnPanels(100, 441));
    EXPECT_TRUE(ClickOnPanels(100, 442));
}

TEST_F(EditorTest, TheTestCellWithoutANameOnlyShowsTheHint) {
    CurrentTool = 5;
    // This cell is an action and not a tool, so tool 5 has to survive the click.
    PaletteClick(760, 420);
    EXPECT_EQ(CurrentTool, 5);
    // The :: is needed. Inside a fixture the plain name finds the class testing::Test that it
    // derives from, not the global variable.
    EXPECT_EQ(::Test, 0);
    EXPECT_EQ(MSG, "LINE 51");
    EXPECT_EQ(MsgTimer, 500);
}

TEST_F(EditorTest, TheTestCellSavesTheNamedStageAndHandsItOn) {
    SN = "Mine";
    PlaceOn(23, 3, 5);
    PaletteClick(760, 469);  // the two rows under the ninth row count too
    EXPECT_EQ(::Test, 1);
    EXPECT_EQ(UserStage, "Mine");
    EXPECT_FALSE(Bytes(filepath + "Mine").empty());
}

TEST_F(EditorTest, ATestPlayWhoseSaveFailsStaysWithTheNotice) {
    SN = "Mine";
    // The folder does not exist, so the file cannot be created. Test and UserStage may change only
    // after a save that worked, or play would start on a stage that is not on disk.
    filepath = dir_ + "/missing/";
    UserStage = "Old";
    RequestTestPlay();
    EXPECT_EQ(::Test, 0);
    EXPECT_EQ(UserStage, "Old");
    EXPECT_EQ(MSG, "LINE 52");
    EXPECT_EQ(MsgTimer, 500);
}

TEST_F(EditorTest, TheRoomMapSelectsAndCreatesRooms) {
    // The editor starts with one room. A click on a free place of the map selects it, flags it as
    // existing and raises the count to 2.
    PaletteClick(729, 480);  // column 5 still
    EXPECT_EQ(RoomX, 5);
    EXPECT_EQ(roomy, 0);
    EXPECT_TRUE(RoomExists(5, 0));
    EXPECT_EQ(NumOfRooms, 2);
    EXPECT_EQ(MSG, "LINE 51");
    PaletteClick(729, 480);  // existing: only selected
    EXPECT_EQ(NumOfRooms, 2);
    PaletteClick(731, 500);  // past the sixth column: nothing selected
    EXPECT_EQ(RoomX, 5);
    EXPECT_EQ(roomy, 0);
    // At 36 rooms a click still selects but creates nothing.
    NumOfRooms = 36;
    PaletteClick(660, 540);
    EXPECT_EQ(RoomX, 1);
    EXPECT_EQ(roomy, 4);
    EXPECT_FALSE(RoomExists(1, 4));
}

TEST_F(EditorTest, ThemeButtonsSetThemeAndBackground) {
    struct Case {
        int x, y, theme, background;
    };
    // Buttons are 52 wide and theme 0 starts at x 156. The half that is hit picks one of the
    // theme's two backgrounds, 2 * theme + half: 467 is 51 into the button that starts at 416,
    // which is theme 5, second half, so background 11. Rows 497 and 544 are the first and last of
    // the strip.
    const Case cases[] = {
        {156, 520, 0, 0}, {182, 520, 0, 1}, {467, 520, 5, 11}, {300, 497, 2, 5}, {300, 544, 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "click at " << c.x << "," << c.y);
        Worldtheme = BackGround = 9;
        ButtonBarClick(c.x, c.y);
        EXPECT_EQ(Worldtheme, c.theme);
        EXPECT_EQ(BackGround, c.background);
    }
}

TEST_F(EditorTest, TheBarIgnoresClicksOffItsStripAndPastTheSixthTheme) {
    // The first two points lie one row below and one row above the strip. The others lie right of
    // x 467, where the sixth theme ends.
    const int clicks[][2] = {{300, 545}, {300, 496}, {480, 520}, {530, 520}, {600, 520}, {640, 520}};
    for (auto& c : clicks) {
        Worldtheme = 3;
        BackGround = 7;
        ButtonBarClick(c[0], c[1]);
        EXPECT_EQ(Worldtheme, 3) << c[0] << "," << c[1];
        EXPECT_EQ(BackGround, 7);
    }
    // The same point would choose theme 2 with the panels shown; hidden panels must not take
    // clicks.
    Show = 0;
    ButtonBarClick(300, 520);
    EXPECT_EQ(Worldtheme, 3);
}

// The pair follows the same rule as the buttons, 2 * theme and the one after it: theme 3 gives 6
// for A and 7 for B.
TEST_F(EditorTest, KeysAAndBPickTheThemesBackgrounds) {
    Worldtheme = 3;
    // The key is queued for the current frame, so the direct call below sees it without a whole
    // editor frame being run.
    testsupport::PressKeyAt(hl::FrameNumber(), 'A');
    EditorHotKeys();
    EXPECT_EQ(BackGround, 6);
    testsupport::PressKeyAt(hl::FrameNumber(), 'B');
    EditorHotKeys();
    EXPECT_EQ(BackGround, 7);
}

TEST_F(EditorTest, BorderKeysWallInTheCurrentRoomOnly) {
    // Counts the cells of one room, 24 rows of 32, that hold the given code.
    auto count = [](int x, int y, int code) {
        int n = 0;
        for (int r = 0; r < 24; ++r)
            for (int c = 0; c < 32; ++c) n += RoomCell(x, y, c, r) == code;
        return n;
    };
    CurrentTool = 1;
    testsupport::PressKeyAt(hl::FrameNumber(), '9');
    EditorHotKeys();
    // A border one cell thick: two rows of 32 and two columns of the 22 cells left between them,
    // 64 + 44 = 108.
    EXPECT_EQ(count(0, 0, BlockHard), 108);
    // Deleting the only room empties it but keeps it, so the next key still has a room to wall in.
    DeleteRoom(0, 0);
    CurrentTool = 3;
    testsupport::PressKeyAt(hl::FrameNumber(), '0');
    EditorHotKeys();
    // A border two cells thick: all 768 cells less the inner 28 by 20, 768 - 560 = 208.
    EXPECT_EQ(count(0, 0, BlockDig), 208);
    // A room that does not exist gets no walls (they would never be saved
    // and would come back in a room made there later).
    RoomX = 2;
    DrawBorder(1, 1);
    EXPECT_EQ(count(2, 0, BlockHard), 0);
}

// --- Room deletion -------------------------------------------------------------

TEST_F(EditorTest, DeletingRoomsKeepsOneRoomAndTheCounts) {
    // The only room (0, 0) stays, empty.
    SetCell(3, 3, BlockHard);
    DeleteRoom(0, 0);
    EXPECT_TRUE(RoomExists(0, 0));
    EXPECT_EQ(NumOfRooms, 1);
    EXPECT_EQ(Cell(3, 3), BlockEmpty);

    // The only room (3, 2) goes and (0, 0) comes back, its cells untouched.
    Rooms(0, 0) = 0;
    // The flag only moves from one room to the other, so NumOfRooms is right at 1 without a
    // change.
    Rooms(3, 2) = 1;
    SetRoomCell(0, 0, 1, 1, BlockDig);
    RoomX = 3;
    roomy = 2;
    DeleteRoom(3, 2);
    EXPECT_FALSE(RoomExists(3, 2));
    EXPECT_TRUE(RoomExists(0, 0));
    EXPECT_EQ(NumOfRooms, 1);
    EXPECT_EQ(RoomCell(0, 0, 1, 1), BlockDig);
    // Deletion does not move the selection, so the current room can be one that no longer exists.
    EXPECT_EQ(RoomX, 3);

    // A room that is not flagged changes no count.
    DeleteRoom(4, 4);
    EXPECT_EQ(NumOfRooms, 1);
    EXPECT_FALSE(RoomExists(4, 4));
}

TEST_F(EditorTest, DeletingARoomTakesWhatBelongsToIt) {
    // Flags and count are separate. Setting a flag by hand does not count the room, so NumOfRooms
    // has to be kept in step.
    Rooms(1, 0) = 1;
    NumOfRooms = 2;
    PlaceOn(10, 3, 3);
    PlaceOn(10, 5, 3);
    PlaceOn(4, 7, 3);
    PlaceOn(19, 9, 5);  // origin (0, 0) ...
    Enemy->RoomX = 1;   // ... now in (1, 0)
    PlaceOn(11, 12, 5);
    PlaceOn(25, 14, 5);
    PlaceOn(23, 3, 8);
    PlaceOn(24, 10, 10);
    // PlaceOn works in the current room, so the third gold piece goes into (1, 0) and is the one
    // that the first deletion takes.
    RoomX = 1;
    PlaceOn(10, 3, 3);
    DeleteRoom(1, 0);
    EXPECT_EQ(NumOfGold, 2);
    // An enemy belongs to the room of its origin, not to the one it is in now. It outlives the
    // deletion of (1, 0) and goes with (0, 0).
    EXPECT_EQ(numofenemies, 1);
    EXPECT_EQ(Exitdoor->State, ExitDoorState::ExitClosed);
    DeleteRoom(0, 0);
    EXPECT_EQ(NumOfGold, 0);
    EXPECT_EQ(Exitdoor->Frame, 0);
    EXPECT_EQ(numofitems + numofenemies + numoftraps + numofstatus, 0);
    // The counters and the lists are kept apart, so both are checked: a zero counter alone would
    // not show an entry left in its list.
    EXPECT_EQ(Count(Items_list) + Count(Enemies_list) + Count(Traps_list) + Count(statuses_list), 0);
    EXPECT_EQ(Exitdoor->State, ExitDoorState::ExitAbsent);
    EXPECT_EQ(Player->Exist, 0);
}

TEST_F(EditorTest, OnlyAYesAnswerDeletes) {
    struct Case {
        const char* answer;
        bool deletes;
    };
    const Case cases[] = {{"y", true}, {"Y", true}, {"yes", false}, {"n", false}, {"", false}, {"o", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        PlaceOn(4, 3, 3);
        SN = "Named";
        // The answer must be queued before the call, because DeleteOneRoom asks and reads the
        // reply before it returns.
        Answer(c.answer);
        DeleteOneRoom();
        EXPECT_EQ(numofitems == 0, c.deletes);
        EXPECT_EQ(SN.empty(), c.deletes);
        EXPECT_EQ(MSG, "LINE 60");
        // Deletes without asking, to clear the item that a refused question left, so each round
        // starts with none.
        DeleteRoom(0, 0);
    }
}

TEST_F(EditorTest, TheLanguagesOwnYesKeyConfirmsToo) {
    // The setting holds a key code as decimal text; 79 is the code of the capital O. Both cases of
    // that letter match, and Y goes on working beside it.
    yes = "79";  // "Oui"
    EXPECT_TRUE(AnswerIsYes("o"));
    EXPECT_TRUE(AnswerIsYes("O"));
    EXPECT_TRUE(AnswerIsYes("y"));
    EXPECT_FALSE(AnswerIsYes("oui"));
    EXPECT_FALSE(AnswerIsYes("n"));
    yes = "";
    EXPECT_FALSE(AnswerIsYes("o"));
}

TEST_F(EditorTest, TheKeyThatOpensAQuestionIsNoPartOfTheAnswer) {
    // The "3" typed by the key that asks would make "3y" of the answer.
    PlaceOn(4, 3, 3);
    hl::QueueText(hl::FrameNumber(), "3");
    Answer("y");
    // Key and text fall in the same frame, as with a real key press. The 3 was queued ahead of the
    // answer, so if the question did not drop it, the reply would be no yes and the item would
    // stay.
    testsupport::PressKeyAt(hl::FrameNumber(), '3');
    EditorHotKeys();
    EXPECT_EQ(numofitems, 0);
}

TEST_F(EditorTest, DeleteAllAsksAndEmptiesTheStage) {
    Rooms(2, 3) = 1;
    NumOfRooms = 2;
    PlaceOn(4, 3, 3);
    SN = "Named";
    Answer("n");
    DeleteAll();
    EXPECT_EQ(NumOfRooms, 2);
    EXPECT_EQ(MSG, "LINE 121");
    Answer("Y");
    DeleteAll();
    EXPECT_EQ(NumOfRooms, 1);
    EXPECT_TRUE(RoomExists(0, 0));
    EXPECT_EQ(numofitems, 0);
    EXPECT_EQ(SN, "");
    EXPECT_EQ(MSG, "");
}

// --- Loading and saving ----------------------------------------------------------

TEST_F(EditorTest, SavingANewNameWritesAtOnceAndKeepsTheNotice) {
    PlaceOn(23, 3, 5);
    // Only the last part of the path counts: it becomes SN, and the file is written under
    // filepath.
    Save(dir_ + "/elsewhere/First");
    EXPECT_EQ(SN, "First");
    EXPECT_FALSE(Bytes(filepath + "First").empty());
    EXPECT_EQ(MSG, "LINE 57");
    EXPECT_EQ(ddelay, 10);
}

TEST_F(EditorTest, SavingOverAFileAsksFirst) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Save
    // looks for the file.
    std::ofstream(filepath + "Old", std::ios::binary) << "keep";
    Answer("n");
    Save("Old");
    EXPECT_EQ(Bytes(filepath + "Old"), "keep");
    Answer("y");
    Save("Old");
    EXPECT_NE(Bytes(filepath + "Old"), "keep");
    EXPECT_EQ(MSG, "LINE 57");
}

TEST_F(EditorTest, ACancelledDialogChangesNothing) {
    SN = "Named";
    MSG = "before";
    Save("");
    Load("");
    EXPECT_EQ(SN, "Named");
    EXPECT_EQ(MSG, "before");
    EXPECT_EQ(ddelay, 10);
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(EditorTest, ANewStageStoresAnUnplacedStartAndDoorInTheGrid) {
    Player->X = 700;  // left from play, in pixels
    Player->Y = 400;
    Player->RoomX = 4;
    Exitdoor->x = 90;
    Exitdoor->RoomX = 3;
    // Set-up has to clear what play left in the start and the door, or those values would be
    // written to the stage.
    EditorSetUp();
    ASSERT_TRUE(SaveStage("Bare"));
    const std::string b = Bytes(filepath + "Bare");
    // signature, one room (0, 0), its cells, three empty lists, then the
    // start and the door.
    const size_t at = 4 + 1 + 2 + 768 + 3;
    // The offset comes to 778: 768 is 32 by 24 cells of one byte, and each empty list takes one
    // byte. The size is checked first because substr throws if the offset lies past the end.
    ASSERT_GE(b.size(), at + 9);
    EXPECT_EQ(b.substr(at, 9), std::string(9, '\0'));
}

TEST_F(EditorTest, ALoadedRoomNamedTwiceCountsOnceAndTheLastRoomCanGo) {
    PlaceOn(23, 3, 5);
    ASSERT_TRUE(SaveStage("Twice"));
    // Name room (0, 0) twice in the room list.
    std::string b = Bytes(filepath + "Twice");
    // Byte 4 is the number of rooms and bytes 5 and 6 name the first one, so a second pair goes in
    // at 7. The explicit length 2 is needed, since a plain literal would end at its first zero.
    b[4] = 2;
    b.insert(7, std::string("\0\0", 2));
    std::ofstream(filepath + "Twice", std::ios::binary) << b;
    Load("Twice");
    EXPECT_EQ(NumOfRooms, 1);
    DeleteRoom(0, 0);
    EXPECT_EQ(NumOfRooms, 1);
    EXPECT_TRUE(RoomExists(0, 0));
}

TEST_F(EditorTest, AFileWithNoRoomLeavesTheEditorOneRoom) {
    ASSERT_TRUE(SaveStage("None"));
    std::string b = Bytes(filepath + "None");
    // Takes out the room count, the one room's pair and its cells, 771 bytes after the signature.
    // The zero put in their place is a room count of none.
    b.erase(4, 1 + 2 + 768);
    b.insert(4, std::string("\0", 1));
    std::ofstream(filepath + "None", std::ios::binary) << b;
    Load("None");
    // Such a file still counts as loaded; the editor supplies room (0, 0) itself.
    EXPECT_EQ(MSG, "LINE 58");
    EXPECT_EQ(NumOfRooms, 1);
    EXPECT_TRUE(RoomExists(0, 0));
}

TEST_F(EditorTest, AMissingFileIsReported) {
    SN = "Named";
    Load("Nothing");
    EXPECT_EQ(MSG, "LINE 59");
    // A failed load drops the stage's name, unlike a cancelled dialog, which keeps it.
    EXPECT_EQ(SN, "");
}

// --- The frame: notices on the status line ------------------------------------

TEST_F(EditorTest, AQuickSaveNoticeStaysWithThePanelsHiddenInItsFrame) {
    SN = "Quick";
    Show = 0;
    testsupport::PressKeyAt(hl::FrameNumber(), '6');
    EditorFrame();
    EXPECT_EQ(MSG, "LINE 57");
    // The save sets 500 and the same frame already counts one off.
    EXPECT_EQ(MsgTimer, 499);
    // With the panels hidden the notice lasts for its own frame only; the next one clears it,
    // whatever is left on the timer.
    EditorFrame();
    EXPECT_EQ(MSG, "");
}

TEST_F(EditorTest, ANoticeCountsDownAndTheHintReturns) {
    SN = "Quick";
    testsupport::PressKeyAt(hl::FrameNumber(), '6');
    EditorFrame();
    EXPECT_EQ(MSG, "LINE 57");
    // The first frame left 499, so 497 more bring it to 2. The count then stops at 1 and does not
    // reach 0.
    for (int i = 0; i < 497; ++i) EditorFrame();
    EXPECT_EQ(MsgTimer, 2);
    EditorFrame();
    EXPECT_EQ(MsgTimer, 1);
    EditorFrame();
    EXPECT_EQ(MsgTimer, 1);
}

// Load and Save as through the frame, by key and by the bar's buttons: each
// outcome is shown, and a dialog that was cancelled shows nothing new.
TEST_F(EditorTest, TheStatusLineShowsWhatTheFileActionsDid) {
    ASSERT_TRUE(SaveStage("Known"));
    MSG = "";
    const std::string hint = "LINE 54", loaded = "LINE 58", saved = "LINE 57", notLoaded = "LINE 59";
    enum Act { Wait, Key, Click };
    struct Step {
        const char* what;
        Act act;
        int keyOrButton;    // the digit key, or the bar's button (1 LOAD, 2 SAVE)
        const char* file;   // the dialog's answer; nullptr cancels it
        const char* reply;  // the answer to the replace question, if one comes
        int frames;         // frames run after the step's own
        std::string shows;
    };
    // The steps share one editor and run in order, each starting from the status line and timer
    // that the one before left. In the last three the failed load leaves 499 and the cancelled
    // dialog's frame 498, so 497 more end at 1; a restarted timer would still stand at 2.
    const Step steps[] = {
        {"load by key", Key, '5', "Known", nullptr, 0, loaded},
        {"the notice runs out", Wait, 0, nullptr, nullptr, 500, hint},
        {"load cancelled by key", Key, '5', nullptr, nullptr, 0, hint},
        {"load cancelled by the button", Click, 1, nullptr, nullptr, 0, hint},
        {"save as a new name by key", Key, '7', "Fresh", nullptr, 0, saved},
        {"the notice runs out", Wait, 0, nullptr, nullptr, 500, hint},
        {"save as cancelled by key", Key, '7', nullptr, nullptr, 0, hint},
        {"save as cancelled by the button", Click, 2, nullptr, nullptr, 0, hint},
        {"a failed load", Click, 1, "Missing", nullptr, 0, notLoaded},
        {"no to the replace question", Key, '7', "Fresh", "n", 0, hint},
        {"a failed load", Key, '5', "Missing", nullptr, 0, notLoaded},
        {"save as cancelled while a notice runs", Click, 2, nullptr, nullptr, 0, notLoaded},
        // 499 + 497 frames: the notice ends on its own time, not restarted.
        {"the running notice ends in time", Wait, 0, nullptr, nullptr, 497, hint},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Taken once, so that the dialog's answer, the reply and the key or click of a step all
        // fall in the same frame.
        const long f = hl::FrameNumber();
        if (s.act != Wait) {
            if (s.file) {
                hl::QueueFileAnswer(f, s.file);
            } else {
                hl::QueueFileCancel(f);
            }
            if (s.reply) Answer(s.reply);
        }
        if (s.act == Key) testsupport::PressKeyAt(f, s.keyOrButton);
        if (s.act == Click) {
            // The middle of a button 52 wide: x 78 for LOAD and 130 for SAVE, in a row inside the
            // strip.
            hl::QueueMouseMove(f, 52 * s.keyOrButton + 26, 520);
            hl::QueueMouseDown(f, 1);
            hl::QueueMouseUp(f, 1);
        }
        if (s.act != Wait) EditorFrame();
        for (int i = 0; i < s.frames; ++i) EditorFrame();
        EXPECT_EQ(StatusLineText(), s.shows);
        // An answer still waiting would mean that no dialog opened, and the next step would then
        // get it by mistake.
        EXPECT_EQ(hl::PendingFileAnswers(), 0u);
    }
}

// --- The loop: quit card and test play -----------------------------------------

TEST_F(EditorTest, TheQuitCardAnsweredNoKeepsTheStage) {
    PlaceOn(4, 3, 3);
    const long f = hl::FrameNumber();
    testsupport::PressKeyAt(f, 27);
    // The card runs its own frames inside the one EditorFrame call, so its answer is queued a few
    // frames after the Escape that opens it.
    testsupport::PressKeyAt(f + 5, 'N');
    EditorFrame();
    EXPECT_EQ(quit, 0);
    EXPECT_EQ(numofitems, 1);
    testsupport::PressKeyAt(hl::FrameNumber(), 27);
    testsupport::PressKeyAt(hl::FrameNumber() + 5, 'Y');
    EditorFrame();
    EXPECT_EQ(quit, 1);
    // The flag is global and would otherwise stay set for the cases that follow.
    quit = 0;
}

TEST_F(EditorTest, TestPlayLeavesForTheStageStartOfTheSavedStage) {
    const long f = hl::FrameNumber();
    // The handler runs its own loop until the editor is left, so all input is queued beforehand:
    // save as Trial at frame 20, then test play at 40. The save has to come first, because test
    // play needs a named stage.
    hl::QueueFileAnswer(f + 20, "Trial");
    testsupport::PressKeyAt(f + 20, '7');
    testsupport::PressKeyAt(f + 40, '8');
    // Differs from the 2 expected below, which shows that leaving for play sets the lives itself.
    Player->Lives = 0;
    LevelEditorHandler();
    EXPECT_EQ(Game->State, GameState::StageStart);
    EXPECT_EQ(UserStage, "Trial");
    EXPECT_EQ(User, 1);
    EXPECT_EQ(EditMode, 0);
    EXPECT_EQ(Player->Lives, 2);
    EXPECT_EQ(Game->Stage, 0);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(AppPath));
    int x, y, w, h;
    plat::GetViewport(x, y, w, h);
    EXPECT_EQ(x, 16);
    EXPECT_EQ(w, 768);
    EXPECT_FALSE(Bytes(filepath + "Trial").empty());
}

}  // namespace
}  // namespace editor_test
