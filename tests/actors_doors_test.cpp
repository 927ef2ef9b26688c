// Doors: the frames of pushing they count, what opens them, and the keys
// they read live and in a replay.
#include "support/actors_fixture.h"

namespace actortest {
namespace {

namespace T = TrapState;
constexpr int L = Facing::FacingLeft, R = Facing::FacingRight;

class Doors : public ActorsTest {};

// A door opens on its 40th frame of pushing (39 are not enough), with the
// key of its own direction held alone: a revolving door empties its solid
// column and turns, a swing door only swings. Both keys count but never
// open it; the wrong key counts to 40 and starts again.
TEST_F(Doors, DoorsOpenOnTheFortiethFrame) {
    const struct {
        const char* what;
        int kind, solidColumn, playerX, dxValue;
        std::vector<int> keys;
        int demo, recorded;
        bool opens;
        int kindAfter, action;
    } cases[] = {
        {"revolving left",
         TrapKind::RevolvingDoorLeft,
         11,
         288,
         -12,
         {kKeyLeft},
         0,
         0,
         true,
         TrapKind::RevolvingDoorRight,
         PlayerAction::PassRevolvingLeft},
        {"revolving right",
         TrapKind::RevolvingDoorRight,
         10,
         192,
         12,
         {kKeyRight},
         0,
         0,
         true,
         TrapKind::RevolvingDoorLeft,
         PlayerAction::PassRevolvingRight},
        {"swing left",
         TrapKind::SwingDoorLeft,
         11,
         288,
         -12,
         {kKeyLeft},
         0,
         0,
         true,
         TrapKind::SwingDoorLeft,
         PlayerAction::PassSwingLeft},
        {"swing right",
         TrapKind::SwingDoorRight,
         10,
         192,
         12,
         {kKeyRight},
         0,
         0,
         true,
         TrapKind::SwingDoorRight,
         PlayerAction::PassSwingRight},
        {"both keys",
         TrapKind::RevolvingDoorLeft,
         11,
         288,
         -12,
         {kKeyLeft, kKeyRight},
         0,
         0,
         false,
         TrapKind::RevolvingDoorLeft,
         PlayerAction::OnFoot},
        {"the wrong key",
         TrapKind::RevolvingDoorLeft,
         11,
         288,
         -12,
         {kKeyRight},
         0,
         0,
         false,
         TrapKind::RevolvingDoorLeft,
         PlayerAction::OnFoot},
        {"replay, recorded",
         TrapKind::RevolvingDoorLeft,
         11,
         288,
         -12,
         {},
         1,
         1,
         true,
         TrapKind::RevolvingDoorRight,
         PlayerAction::PassRevolvingLeft},
        {"replay, live key only",
         TrapKind::RevolvingDoorLeft,
         11,
         288,
         -12,
         {kKeyLeft},
         1,
         0,
         false,
         TrapKind::RevolvingDoorLeft,
         PlayerAction::OnFoot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoomText room(0, 0);
        room.Fill(c.solidColumn, 19, c.solidColumn, 22, '#');
        Load({room}, std::string("trap ") + level::TrapKindName(c.kind) + " 10 19\n");
        auto t = FirstTrap();
        EXPECT_EQ(t->height, 5);
        Player->X = c.playerX;
        Player->Y = 504;
        Player->Frame = c.dxValue < 0 ? 0 : 5;
        dx = c.dxValue;
        DemoMode = c.demo;
        Demo(0, 0) = c.recorded;
        ReleaseKeys();
        for (int k : c.keys) HoldKey(k);
        Listen(sndDoor);
        // In a replay the live keys are not read.
        const bool pushed = c.demo ? c.recorded != 0 : !c.keys.empty();
        StepTo(39);
        EXPECT_EQ(t->NumOfPass, pushed ? 39 : 0);
        EXPECT_EQ(t->State, T::TrapIdle);
        Step();
        EXPECT_EQ(Heard(), c.opens);
        EXPECT_EQ(t->State, c.opens ? T::TrapPassage : T::TrapIdle);
        EXPECT_EQ(t->NumOfPass, 0);
        EXPECT_EQ(t->kind, c.kindAfter);
        EXPECT_EQ(Player->Action, c.action);
        EXPECT_EQ(Player->FrameRate, pushed ? 40 : 0);
        const bool emptied = c.opens && c.kind <= TrapKind::RevolvingDoorRight;
        for (int r = 19; r <= 22; ++r)
            EXPECT_EQ(RoomCell(0, 0, c.solidColumn, r), emptied ? BlockEmpty : BlockHard);
        if (!c.opens) {
            StepTo(200);  // never, however long it is pushed
            EXPECT_EQ(t->State, T::TrapIdle);
        }
    }
}
// Letting go while touching the door starts the count again; stepping away
// keeps it.
TEST_F(Doors, DoorCountKeptAwayAndClearedWhenLetGo) {
    RoomText room(0, 0);
    room.Fill(11, 19, 11, 22, '#');
    Load({room}, "trap revolvingdoorleft 10 19\n");
    auto t = FirstTrap();
    Player->X = 288;
    Player->Y = 504;
    dx = -12;
    HoldKey(kKeyLeft);
    StepTo(20);
    EXPECT_EQ(t->NumOfPass, 20);
    Player->X = 500;  // away: nothing changes
    StepTo(30);
    EXPECT_EQ(t->NumOfPass, 20);
    Player->X = 288;
    ReleaseKeys();
    Step();
    EXPECT_EQ(t->NumOfPass, 0);
}

}  // namespace
}  // namespace actortest
