// The level file: LoadStage reads it into the grid, the rooms and the record
// lists; SaveStage writes them back. One unsigned byte per field:
//   signature (4, summing to 21), room count R, R pairs (column, row),
//   768 cells per existing room in grid order (rows top to bottom),
//   enemies (count, then x y kind Frame OriginRoomX OriginRoomY),
//   traps (count, then X Y kind Frame height RoomX roomy),
//   items (count, then X Y kind Frame RoomX roomy),
//   player X Y RoomX roomy, exit door x y Frame RoomX roomy,
//   Worldtheme, BackGround, statues (count, then x y Frame RoomX roomy).
#include <vector>

#include "commands/commands.h"
#include "platform/files.h"
#include "platform/list.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/records.h"
#include "stage/stage.h"

namespace {

int Byte(int file) {
    return ReadByte(file);
}

void EnsureSingletons() {
    // The shell makes these at start-up; a tool or test may not have.
    if (!Player) Player = bbPlayers::New();
    if (!Exitdoor) Exitdoor = bbExitDoors::New();
}

template <class T>
int CountOf(const plat::ListRef& list) {
    int n = 0;
    std::shared_ptr<T> r;
    for (plat::Walk w(list); w.Next(r);) ++n;
    return n;
}

}  // namespace

bool LoadStage(const std::string& name) {
    // Player-made stages in play, and every load in the editor, come from the
    // player-stage folder; built-in stages and tutorials from "Levels\".
    std::string used, path;
    if ((User != 0 && Tutorial == 0) || (Game && Game->State == GameState::LevelEditor)) {
        used = plat::StripDir(name);
        path = filepath + used;
    } else {
        used = name;
        path = "Levels\\" + name;
    }

    int f = OpenFile(path);
    auto refuse = [&] {
        MSG = Lang[kLangNotLoaded];
        SN = "";
        CloseFile(f);
        return false;
    };
    if (f == 0) return refuse();
    int sum = 0;
    for (int i = 0; i < 4; ++i) sum += Byte(f);
    if (sum != kStageSignatureSum) return refuse();

    // The room list decides how every later byte is read: a room outside the
    // grid would misalign the whole file, so it is refused before anything
    // of the stage in memory is replaced.
    int rooms = Byte(f);
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < rooms; ++i) {
        int x = Byte(f), y = Byte(f);
        if (x >= kRoomGrid || y >= kRoomGrid) return refuse();
        pairs.emplace_back(x, y);
    }

    SN = used;
    for (int y = 0; y < kRoomGrid; ++y)
        for (int x = 0; x < kRoomGrid; ++x) Rooms(x, y) = 0;
    RemoveStageRecords();

    // A room named twice is one room: the count is that of the rooms flagged.
    NumOfRooms = 0;
    for (auto [x, y] : pairs) {
        if (Rooms(x, y) == 0) ++NumOfRooms;
        Rooms(x, y) = 1;
    }

    for (int ry = 0; ry < kRoomGrid; ++ry)
        for (int rx = 0; rx < kRoomGrid; ++rx) {
            bool exists = Rooms(rx, ry) != 0;
            for (int r = 0; r < kRoomRows; ++r)
                for (int c = 0; c < kRoomCols; ++c) SetRoomCell(rx, ry, c, r, exists ? Byte(f) : 0);
        }

    numofenemies = Byte(f);
    for (int i = 1; i <= numofenemies; ++i) {
        Enemy = bbEnemies::New();
        Enemy->ID = i;
        Enemy->x = Byte(f);
        Enemy->y = Byte(f);
        Enemy->kind = Byte(f);
        Enemy->Frame = Byte(f);
        Enemy->OriginRoomX = Byte(f);
        Enemy->OriginRoomY = Byte(f);
        Enemy->RoomX = Enemy->OriginRoomX;
        Enemy->roomy = Enemy->OriginRoomY;
        Enemy->CoffineX = Enemy->x * kBlock;
        Enemy->CoffineY = Enemy->y * kBlock - kBlock;
        if (EditMode == 0) {
            Enemy->x = Enemy->x * kBlock + Enemy->RoomX * kRoomStrideX;
            Enemy->y = Enemy->y * kBlock + Enemy->roomy * kRoomStrideY;
        }
    }

    numoftraps = Byte(f);
    for (int i = 0; i < numoftraps; ++i) {
        Trap = bbTraps::New();
        Trap->X = Byte(f);
        Trap->Y = Byte(f);
        Trap->kind = Byte(f);
        Trap->Frame = Byte(f);
        Trap->height = Byte(f);
        Trap->RoomX = Byte(f);
        Trap->roomy = Byte(f);
        if (Trap->kind == TrapKind::WallTrap && EditMode == 0) Trap->Y += Trap->height;
    }

    numofitems = Byte(f);
    for (int i = 0; i < numofitems; ++i) {
        item = bbItems::New();
        item->X = Byte(f);
        item->Y = Byte(f);
        item->kind = Byte(f);
        item->Frame = Byte(f);
        item->RoomX = Byte(f);
        item->roomy = Byte(f);
    }

    EnsureSingletons();
    Player->X = Byte(f);
    Player->Y = Byte(f);
    Player->RoomX = Byte(f);
    Player->roomy = Byte(f);
    Player->Exist = 1;
    Player->Frame = 6;
    playerx = Player->X;
    playery = Player->Y;
    RoomX = Player->RoomX;
    roomy = Player->roomy;
    if (EditMode == 0) {
        Player->X *= kBlock;
        Player->Y *= kBlock;
    }

    Exitdoor->x = Byte(f);
    Exitdoor->y = Byte(f);
    Exitdoor->Frame = Byte(f);
    Exitdoor->RoomX = Byte(f);
    Exitdoor->roomy = Byte(f);
    Exitdoor->State = ExitDoorState::ExitClosed;
    NumOfGold = Exitdoor->Frame;

    Worldtheme = Byte(f);
    BackGround = Byte(f);

    numofstatus = Byte(f);
    for (int i = 0; i < numofstatus; ++i) {
        Status = bbstatuses::New();
        Status->x = Byte(f);
        Status->y = Byte(f);
        Status->Frame = Byte(f);
        Status->RoomX = Byte(f);
        Status->roomy = Byte(f);
    }

    MSG = Lang[kLangLoaded];
    CloseFile(f);
    return true;
}

bool SaveStage(const std::string& name) {
    if (name.empty()) return false;
    SN = plat::StripDir(name);

    // The counts written are those of what is written, so the file always
    // reads back whole; a count that does not fit its byte cannot be stored.
    int rooms = 0;
    for (int y = 0; y < kRoomGrid; ++y)
        for (int x = 0; x < kRoomGrid; ++x)
            if (Rooms(x, y) != 0) ++rooms;
    const int enemies = CountOf<bbEnemies>(Enemies_list);
    const int traps = CountOf<bbTraps>(Traps_list);
    const int items = CountOf<bbItems>(Items_list);
    const int statues = CountOf<bbstatuses>(statuses_list);
    if (enemies > 255 || traps > 255 || items > 255 || statues > 255) {
        MSG = Lang[kLangNotSaved];
        return false;
    }

    int f = WriteFile(filepath + SN);
    if (f == 0) {
        MSG = Lang[kLangNotSaved];
        return false;
    }
    auto put = [&](int v) { WriteByte(f, v); };
    for (int b : kStageSignature) put(b);
    put(rooms);
    for (int y = 0; y < kRoomGrid; ++y)
        for (int x = 0; x < kRoomGrid; ++x)
            if (Rooms(x, y) != 0) {
                put(x);
                put(y);
            }
    for (int y = 0; y < kRoomGrid; ++y)
        for (int x = 0; x < kRoomGrid; ++x)
            if (Rooms(x, y) != 0)
                for (int r = 0; r < kRoomRows; ++r)
                    for (int c = 0; c < kRoomCols; ++c) put(RoomCell(x, y, c, r));

    put(enemies);
    for (plat::Walk w(Enemies_list); w.Next(Enemy);) {
        put(Enemy->x);
        put(Enemy->y);
        put(Enemy->kind);
        put(Enemy->Frame);
        put(Enemy->OriginRoomX);
        put(Enemy->OriginRoomY);
    }
    put(traps);
    for (plat::Walk w(Traps_list); w.Next(Trap);) {
        put(Trap->X);
        put(Trap->Y);
        put(Trap->kind);
        put(Trap->Frame);
        put(Trap->height);
        put(Trap->RoomX);
        put(Trap->roomy);
    }
    put(items);
    for (plat::Walk w(Items_list); w.Next(item);) {
        put(item->X);
        put(item->Y);
        put(item->kind);
        put(item->Frame);
        put(item->RoomX);
        put(item->roomy);
    }
    EnsureSingletons();
    put(Player->X);
    put(Player->Y);
    put(Player->RoomX);
    put(Player->roomy);
    put(Exitdoor->x);
    put(Exitdoor->y);
    put(Exitdoor->Frame);
    put(Exitdoor->RoomX);
    put(Exitdoor->roomy);
    put(Worldtheme);
    put(BackGround);
    put(statues);
    for (plat::Walk w(statuses_list); w.Next(Status);) {
        put(Status->x);
        put(Status->y);
        put(Status->Frame);
        put(Status->RoomX);
        put(Status->roomy);
    }
    // The file lands only when every byte was written and it could be put in
    // place of the old one.
    plat::StreamRef stream = FromHandle<plat::Stream>(f);
    CloseFile(f);
    if (!plat::StreamOk(stream)) {
        MSG = Lang[kLangNotSaved];
        return false;
    }
    MSG = Lang[kLangSaved];
    return true;
}

void RemoveStageRecords() {
    for (plat::Walk w(Enemies_list); w.Next(Enemy);) Enemy->Remove();
    for (plat::Walk w(Items_list); w.Next(item);) item->Remove();
    for (plat::Walk w(Traps_list); w.Next(Trap);) Trap->Remove();
    for (plat::Walk w(statuses_list); w.Next(Status);) Status->Remove();
    for (plat::Walk w(Weapons_list); w.Next(Weapon);) Weapon->Remove();
}
