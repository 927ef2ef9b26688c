// The editor's commands that do not act on a cell: the tool palette, the
// room map, the button bar, the hot keys and the test-play action.
#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/display.h"
#include "platform/input.h"
#include "records/globals.h"
#include "records/handles.h"
#include "screens/file_select.h"
#include "shell/editor/editor_state.h"
#include "shell/shell_globals.h"
#include "stage/editor_ops.h"
#include "stage/stage.h"

namespace {

constexpr int kRoomMapLeft = 646, kRoomMapRight = 730, kRoomMapTop = 472, kRoomMapBottom = 553,
              kRoomPitch = 14;
constexpr int kMaxRooms = 36;

std::string ChooseFile(int titleLine, int save) {
    return fileselect(Lang[titleLine], "", filepath, "", "", 0, save);
}

// A cancelled dialog did nothing, so it leaves the status line as it was:
// only a chosen file has an outcome to show.
void LoadFromDialog() {
    const std::string chosen = ChooseFile(kLangLoadTitle, 0);
    Load(chosen);
    if (!chosen.empty()) ArmNotice();
}

void SaveFromDialog() {
    const std::string chosen = ChooseFile(kLangSaveTitle, 1);
    Save(chosen);
    if (!chosen.empty()) ArmNotice();
}

}  // namespace

bool ClickOnPanels(int mx, int my) {
    // The pointer's 48 x 48 box against the palette (tested at x 690) and
    // the bar; touching edges count.
    return ImagesOverlap(ItemSprite, mx, my, Editor, 690, 0) != 0 ||
           ImagesOverlap(ItemSprite, mx, my, Editor2, 0, 490) != 0;
}

void RequestTestPlay() {
    // Play runs on what is on screen: the stage is stored under its name
    // first and played from that file.
    if (SN.empty()) {
        EditorNotice(Lang[kLangEditorHint]);
        return;
    }
    if (!SaveStage(SN)) {
        ArmNotice();
        return;
    }
    UserStage = SN;
    Test = 1;
}

void PaletteClick(int mx, int my) {
    if (mx <= 641 || my >= 570) return;
    const int cell = (mx - 650) / 52 + ((my + 52) / 52) * 3 - 2;
    if (cell >= 27 && mx < 799 && my < 470) {
        RequestTestPlay();
        return;
    }
    EditorNotice(Lang[kLangEditorHint]);
    if (cell <= 26) {
        CurrentTool = cell;
        PaletteFrameX = ((mx - 16) / 52) * 52;
        PaletteFrameY = (my / 52) * 52;
        return;
    }
    if (mx > kRoomMapLeft && mx < kRoomMapRight && my > kRoomMapTop && my < kRoomMapBottom) {
        RoomX = (mx - kRoomMapLeft) / kRoomPitch;
        roomy = (my - kRoomMapTop) / kRoomPitch;
        if (!RoomExists(RoomX, roomy) && NumOfRooms < kMaxRooms) {
            Rooms(RoomX, roomy) = 1;
            ++NumOfRooms;
        }
    }
}

void ButtonBarClick(int mx, int my) {
    if (Show != 1 || my >= 545 || ImagesOverlap(ItemSprite, mx, my, Editor2, 0, 545) == 0) return;
    const int button = mx / 52 + ((my - 545) / 52) * 3;
    switch (button) {
        case 0:
            DeleteAll();
            ArmNotice();
            break;
        case 1: LoadFromDialog(); break;
        case 2: SaveFromDialog(); break;
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
            Worldtheme = button - 3;
            BackGround = mx / 26 - 6;
            break;
        default:
            // Past the sixth theme there are no pictures: nothing to choose.
            break;
    }
}

void EditorHotKeys() {
    if (plat::KeyHit(49)) EditHelp = 1 - EditHelp;
    if (plat::KeyHit(50)) EditLegend = 1 - EditLegend;
    if (plat::KeyHit(51)) {
        DeleteOneRoom();
        ArmNotice();
    }
    if (plat::KeyHit(52)) {
        ShowPanel();
        plat::Flip(-1);
        ShowPanel();
        DeleteAll();
        ArmNotice();
    }
    if (plat::KeyHit(53)) {
        LoadFromDialog();
        plat::FlushMouse();
    }
    if (plat::KeyHit(54) && !SN.empty()) {
        SaveStage(SN);
        ArmNotice();
    }
    if (plat::KeyHit(55)) SaveFromDialog();
    if (plat::KeyHit(57)) DrawBorder(0, CurrentTool);
    if (plat::KeyHit(48)) DrawBorder(1, CurrentTool);
    if (VKeyHit(30)) BackGround = Worldtheme * 2;
    if (VKeyHit(48)) BackGround = Worldtheme * 2 + 1;
    if (plat::KeyHit(56)) RequestTestPlay();
}
