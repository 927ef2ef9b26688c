// The level editor: set-up on entry, the loop of frames, and the way out to
// the title or into a test play of the stage being edited.
#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "render/borders.h"
#include "screens/quit.h"
#include "shell/editor/editor.h"
#include "shell/editor/editor_state.h"
#include "shell/shell_globals.h"
#include "shell/states/states.h"
#include "stage/editor_ops.h"
#include "stage/stage.h"

int CurrentTool = 1;
int PaletteFrameX = 624, PaletteFrameY = 0;
int RoomBlink = 1;
int Show = 0;
int EditHelp = 0;
int EditLegend = 0;
int Test = 0;

namespace {

// The display opened anew, as start-up opens it.
void ReopenDisplay(bool fullScreen) {
    plat::Graphics(800, 600, fullScreen);
    plat::SetClsColor(0, 0, 0);
    plat::SetMaskColor(255, 0, 255);
    plat::HidePointer();
}

bool IsQuestion(const std::string& text) {
    return !text.empty() &&
           (text == Lang[kLangDeleteRoom] || text == Lang[kLangDeleteAll] || text == Lang[kLangOverwrite]);
}

}  // namespace

int CursorColumn() {
    int c = CursorX / kBlock;
    return c < 0 ? 0 : c > kRoomCols - 1 ? kRoomCols - 1 : c;
}
int CursorRow() {
    int r = CursorY / kBlock;
    return r < 0 ? 0 : r > kRoomRows - 1 ? kRoomRows - 1 : r;
}

namespace {
bool noticeFresh = false;  // a notice was set in this frame
}

void EditorNotice(const std::string& text) {
    MSG = text;
    MsgTimer = kNoticeFrames;
    noticeFresh = true;
}

void ArmNotice() {
    // An answered question, or nothing, is no outcome to show: a notice
    // still running ends and the hint comes back.
    if (MSG.empty() || IsQuestion(MSG)) {
        MsgTimer = 0;
        return;
    }
    MsgTimer = kNoticeFrames;
    noticeFresh = true;
}

const std::string& StatusLineText() {
    return MsgTimer > 1 ? MSG : Lang[kLangStatusHint];
}

void EditorSetUp() {
    if (GraphicsFullScreen == 1) ReopenDisplay(false);
    plat::FlushMouse();
    StopChannel(song);
    ddelay = 10;
    Tutorial = 0;
    EditHelp = 1;
    plat::ChangeDir(filepath);
    if (Game) Game->Stage = 0;
    SN = "";
    NumOfRooms = 1;
    for (int y = 0; y < kRoomGrid; ++y)
        for (int x = 0; x < kRoomGrid; ++x) DeleteRoom(x, y);
    // An unplaced start or door is saved at cell (0, 0) of room (0, 0), in
    // the grid, never at a value left over from play.
    if (Player) Player->X = Player->Y = Player->RoomX = Player->roomy = 0;
    if (Exitdoor) Exitdoor->x = Exitdoor->y = Exitdoor->RoomX = Exitdoor->roomy = 0;
    PaletteFrameX = 624;
    PaletteFrameY = 0;
    RoomBlink = 1;
    CurrentTool = 1;
    RoomX = roomy = 0;
    Rooms(0, 0) = 1;
    NumOfRooms = 1;
    Worldtheme = BackGround = 0;
    numofenemies = numofstatus = NumOfGold = numofitems = numoftraps = 0;
    if (Exitdoor) Exitdoor->Frame = 0;
    Test = 0;
    quit = 0;
    plat::FlushKeys();
}

void EditorFrame() {
    noticeFresh = false;

    if (VKeyHit(1)) QuitFunc();

    if (plat::MouseHit(1)) {
        const int mx = plat::MouseX(), my = plat::MouseY();
        if (Show == 1 && ClickOnPanels(mx, my)) {
            PaletteClick(mx, my);
        } else {
            PlaceAt(mx, my);
        }
        ButtonBarClick(plat::MouseX(), plat::MouseY());
    }
    if (plat::MouseHit(2)) RemoveAt(plat::MouseX(), plat::MouseY());

    if (VKeyHit(SpaceBar)) Show = 1 - Show;
    PaintStep(plat::MouseX(), plat::MouseY(), plat::MouseDown(1) != 0, plat::MouseDown(2) != 0);

    DrawEditorView();
    EditorHotKeys();

    // With the panels hidden a notice is dropped, but not in the frame it
    // was set.
    if (Show == 0 && !noticeFresh) MSG = "";

    DrawEditorOverlays(plat::MouseX(), plat::MouseY());
    plat::Flip(-1);
    RenderOverBorders();
}

void LevelEditorHandler() {
    EditorSetUp();
    while (!(quit == 1 || (quit == 0 && Test == 1))) EditorFrame();

    if (GraphicsFullScreen == 1) ReopenDisplay(true);
    plat::ChangeDir(AppPath);
    quit = 0;
    if (Test != 0) {
        SetNewGameValues();
        Player->JumpFrame = 124;
        DoorOpened = 0;
        plat::Cls();
        Viewport(16, 0, 768, 600);
        Origin(16, 0);
        StopChannel(song);
        jcounter = 0;
        User = 1;
    } else {
        Game->State = GameState::TitleMenu;
    }
}
