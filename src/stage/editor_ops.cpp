// The editor's room deletions, border walls and file actions.
#include "stage/editor_ops.h"

#include "commands/commands.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/list.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "stage/stage.h"

int ddelay = 0;

namespace {

// The black strip over the status line before a question.
void CoverStatusLine() {
    Color(0, 0, 0);
    Rect(90, 548, 550, 22, 1);
    Color(255, 255, 255);
}

// Puts the question into MSG and reads the answer. The keys are flushed
// first, so that the key that opened the question cannot start the answer.
std::string Ask(int line) {
    plat::FlushKeys();
    CoverStatusLine();
    plat::Flip(-1);
    MSG = Lang[line];
    return Input(MSG);
}

}  // namespace

bool AnswerIsYes(const std::string& answer) {
    if (plat::Lower(answer) == "y") return true;
    if (answer.size() != 1 || yes.empty()) return false;
    // The yes key is kept as the decimal code of its capital letter.
    int code = static_cast<unsigned char>(answer[0]);
    return plat::FromInt(code) == yes || plat::FromInt(code - 32) == yes;
}

void RecountGold() {
    int gold = 0;
    for (plat::Walk w(Items_list); w.Next(item);)
        if (item->kind == ItemKind::ItemGold) ++gold;
    NumOfGold = gold;
    if (Exitdoor) Exitdoor->Frame = NumOfGold;
}

int CountRooms() {
    int n = 0;
    for (int y = 0; y < kRoomGrid; ++y)
        for (int x = 0; x < kRoomGrid; ++x)
            if (RoomExists(x, y)) ++n;
    return n;
}

int DeleteRoom(int x, int y) {
    if (x < 0 || y < 0 || x >= kRoomGrid || y >= kRoomGrid) return 0;
    for (int r = 0; r < kRoomRows; ++r)
        for (int c = 0; c < kRoomCols; ++c) SetRoomCell(x, y, c, r, BlockCode::BlockEmpty);
    if (Rooms(x, y) != 0) --NumOfRooms;
    Rooms(x, y) = 0;
    if (NumOfRooms < 1) {
        NumOfRooms = 1;
        Rooms(0, 0) = 1;
    }
    bool goldGone = false;
    for (plat::Walk w(Items_list); w.Next(item);) {
        if (item->RoomX != x || item->roomy != y) continue;
        if (item->kind == ItemKind::ItemGold) goldGone = true;
        --numofitems;
        item->Remove();
    }
    // The count follows the gold left on the stage, so it never goes below 0.
    if (goldGone) RecountGold();
    for (plat::Walk w(Enemies_list); w.Next(Enemy);) {
        if (Enemy->OriginRoomX != x || Enemy->OriginRoomY != y) continue;
        --numofenemies;
        Enemy->Remove();
    }
    for (plat::Walk w(Traps_list); w.Next(Trap);) {
        if (Trap->RoomX != x || Trap->roomy != y) continue;
        --numoftraps;
        Trap->Remove();
    }
    for (plat::Walk w(statuses_list); w.Next(Status);) {
        if (Status->RoomX != x || Status->roomy != y) continue;
        --numofstatus;
        Status->Remove();
    }
    if (Exitdoor && Exitdoor->RoomX == x && Exitdoor->roomy == y) Exitdoor->State = ExitDoorState::ExitAbsent;
    if (Player && Player->RoomX == x && Player->roomy == y) Player->Exist = 0;
    return 0;
}

int DeleteOneRoom() {
    ShowPanel();
    plat::Flip(-1);
    ShowPanel();
    if (AnswerIsYes(Ask(kLangDeleteRoom))) {
        DeleteRoom(RoomX, roomy);
        SN = "";
    }
    return 0;
}

int DeleteAll() {
    if (AnswerIsYes(Ask(kLangDeleteAll))) {
        for (int y = 0; y < kRoomGrid; ++y)
            for (int x = 0; x < kRoomGrid; ++x) DeleteRoom(x, y);
        SN = "";
        MSG = "";
    }
    return 0;
}

int ShowPanel() {
    DrawBlock(Editor, 641, 0, 0);
    DrawBlock(Editor2, 0, 490, 0);
    return 0;
}

int DrawBorder(int twoRings, int brush) {
    // Cells of a room that is not flagged are never saved, so walls drawn
    // there would come back unasked in a later room of that place.
    if (!RoomExists(RoomX, roomy)) return 0;
    const int code = brush > 1 ? BlockCode::BlockDig : BlockCode::BlockHard;
    auto ring = [&](int d) {
        for (int c = 0; c < kRoomCols; ++c) {
            SetRoomCell(RoomX, roomy, c, d, code);
            SetRoomCell(RoomX, roomy, c, kRoomRows - 1 - d, code);
        }
        for (int r = 0; r < kRoomRows; ++r) {
            SetRoomCell(RoomX, roomy, d, r, code);
            SetRoomCell(RoomX, roomy, kRoomCols - 1 - d, r, code);
        }
    };
    ring(0);
    if (twoRings > 0) ring(1);
    return 0;
}

int Load(const std::string& chosen) {
    if (!chosen.empty() && LoadStage(chosen)) {
        // A file may name a room twice or none at all; the editor always
        // works on at least one flagged room.
        NumOfRooms = CountRooms();
        if (NumOfRooms < 1) {
            NumOfRooms = 1;
            Rooms(0, 0) = 1;
        }
    }
    plat::FlushMouse();
    ddelay = 10;
    return 0;
}

int Save(const std::string& chosen) {
    if (!chosen.empty()) {
        int f = ReadFile(filepath + plat::StripDir(chosen));
        bool exists = f != 0;
        CloseFile(f);
        if (exists) {
            ShowPanel();
            if (AnswerIsYes(Ask(kLangOverwrite))) SaveStage(chosen);
        } else {
            SaveStage(chosen);
        }
    }
    // The outcome of the save stays on the status line.
    ddelay = 10;
    plat::FlushMouse();
    plat::FlushKeys();
    return 0;
}
