// Thrown weapons: flying, stopping at a wall, spinning, falling, landing as
// an item, being caught, and what they do to the enemies they touch; and
// the items' shared animation clock.
#include "support/actors_fixture.h"

namespace actortest {
namespace {

namespace W = WeaponState;
namespace S = EnemyState;
constexpr int L = Facing::FacingLeft, R = Facing::FacingRight;

class Weapons : public ActorsTest {
  protected:
    // A weapon as the player's throw makes it, from the player's place.
    static std::shared_ptr<bbWeapons> Throw(int kind, int direction) {
        auto w = bbWeapons::New();
        w->kind = kind;
        w->Direction = direction;
        w->Frame = kind == 0 ? 56 : 59;
        w->State = W::Flying;
        w->RoomX = RoomX;
        w->roomy = roomy;
        w->x = Player->X + RoomX * 768;
        w->y = Player->Y + roomy * 576;
        return w;
    }
    static std::vector<std::shared_ptr<bbItems>> Items() { return All<bbItems>(Items_list); }
};

// Thrown right from a ledge: 9 px a frame until the wall, snapped back to
// the cell boundary, 41 frames of spinning, a fall of 12 px a frame and a
// knife lying where it landed.
TEST_F(Weapons, KnifeFliesStopsSpinsFallsAndLands) {
    RoomText room(0, 0);
    room.Fill(3, 10, 6, 10, '#');
    Load({room}, "");
    Player->X = 100;
    Player->Y = 192;
    auto w = Throw(WeaponKind::ItemKnife, R);
    Listen(sndKnife);
    const struct {
        int frame, state, x, y, spin, phase;
    } rows[] = {
        {1, W::Flying, 109, 192, 0, 0},    {5, W::Flying, 145, 192, 0, 0},
        {6, W::Flying, 154, 192, 0, 1},    {18, W::Flying, 262, 192, 0, 0},
        {67, W::Flying, 703, 192, 0, 2},   {68, W::Stopped, 696, 192, 0, 2},
        {69, W::Stopped, 696, 192, 1, 2},  {108, W::Stopped, 696, 192, 40, 0},
        {109, W::Falling, 696, 192, 0, 0}, {110, W::Falling, 696, 204, 0, 0},
        {135, W::Falling, 696, 504, 0, 1},
    };
    for (const auto& r : rows) {
        StepTo(r.frame);
        if (r.frame == 1) {
            EXPECT_TRUE(Heard());
        }
        sndKnife = 0;
        SCOPED_TRACE("frame " + std::to_string(r.frame));
        EXPECT_EQ(w->State, r.state);
        EXPECT_EQ(w->x, r.x);
        EXPECT_EQ(w->y, r.y);
        EXPECT_EQ(w->SpiningCounter, r.spin);
        EXPECT_EQ(w->framecounter, r.phase);
    }
    EXPECT_TRUE(Items().empty());
    Step();
    EXPECT_TRUE(All<bbWeapons>(Weapons_list).empty());
    auto items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->kind, ItemKind::ItemKnife);
    EXPECT_EQ(items[0]->Frame, 0);
    EXPECT_EQ(items[0]->X, 29);
    EXPECT_EQ(items[0]->Y, 21);
    EXPECT_EQ(Player->State, CarriedTool::ToolNone);
}

// Through an opening in the walls a weapon leaves a room whose row holds no
// other room and comes back at the same room's left edge, where the empty-
// handed player catches it in flight.
TEST_F(Weapons, BoomerangWrapsAroundItsRoomAndIsCaught) {
    RoomText room(0, 0);
    room.Fill(0, 8, 0, 9, '.').Fill(31, 8, 31, 9, '.');
    Load({room}, "");
    Player->X = 300;
    Player->Y = 192;
    Player->Direction = L;
    auto w = Throw(WeaponKind::ItemBoome, R);
    bool wrapped = false;
    for (int n = 1; n <= 200 && w->State != W::Gone; ++n) {
        Step();
        if (n == 52) {
            EXPECT_EQ(w->x, 300 + 9 * 52);
        }
        if (w->x < 300) wrapped = true;
        if (n == 53) {
            EXPECT_EQ(w->x, 4 + 9);  // 777 > 766 on the 768 stride: back at x 4, then on
        }
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(w->State, W::Gone);
    EXPECT_LT(w->x, 300);
    EXPECT_TRUE(All<bbWeapons>(Weapons_list).empty());
    EXPECT_EQ(Player->State, CarriedTool::ToolBoome);
    EXPECT_EQ(Player->Frame, 2 * 12 + L * 4);
}

// Flying left any corner in a wall stops a weapon; flying right only its
// top-left and bottom-right corners do (kept as the game has it), so it
// flies on into a wall met at its other corners.
TEST_F(Weapons, WallCornersThatStopAFlight) {
    const struct {
        int direction, dxCell, dyCell;  // the wall cell, relative to the weapon's cell
        bool stops;
    } cases[] = {
        {L, 0, 0, true}, {L, 1, 0, true}, {L, 0, 1, true},  {L, 1, 1, true},
        {R, 0, 0, true}, {R, 1, 1, true}, {R, 1, 0, false}, {R, 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + ": " + std::to_string(c.dxCell) + "," +
                     std::to_string(c.dyCell));
        Load({RoomText(0, 0)}, "");
        auto w = bbWeapons::New();
        w->Frame = 56;
        w->State = W::Flying;
        w->Direction = c.direction;
        w->x = 240;  // corners in cells 10 and 11, rows 8 and 9
        w->y = 192;
        w->CollideCounter = 20;
        SetStageCell(10 + c.dxCell, 8 + c.dyCell, BlockDig);
        Player->X = 700;
        Player->Y = 48;
        Step();
        EXPECT_EQ(w->State, c.stops ? W::Stopped : W::Flying);
        if (c.stops) {
            EXPECT_EQ(w->x, c.direction == L ? 264 : 240);  // snapped to a cell boundary
        }
    }
}

// A falling weapon lands on brick under either foot, or on ladder-right
// under both, and lies as an item in the block its corner is in.
TEST_F(Weapons, LandingCells) {
    const struct {
        int left, right;
        bool lands;
    } cases[] = {
        {BlockHard, 0, true},
        {0, BlockDig, true},
        {BlockLadderRight, BlockLadderRight, true},
        {BlockLadderRight, 0, false},
        {BlockLadder, BlockLadderRight, false},
        {BlockStone, BlockStone, false},
    };
    for (const auto& c : cases) {
        Load({RoomText(0, 0), RoomText(0, 1)}, "");
        auto w = bbWeapons::New();
        w->kind = WeaponKind::ItemBoome;
        w->Frame = 59;
        w->State = W::Falling;
        w->roomy = 1;
        w->x = 300;
        w->y = 576 + 100;  // 100 px down its room: block row 4
        SetStageCell(300 / 24 + 0, (676 + 48) / 24, c.left);
        SetStageCell((300 + 42) / 24, (676 + 48) / 24, c.right);
        Player->X = 700;
        Player->Y = 48;
        Step();
        EXPECT_EQ(w->State, c.lands ? W::Gone : W::Falling);
        auto items = Items();
        ASSERT_EQ(items.size(), c.lands ? 1u : 0u);
        if (c.lands) {
            EXPECT_EQ(items[0]->kind, ItemKind::ItemBoome);
            EXPECT_EQ(items[0]->Frame, 8);
            EXPECT_EQ(items[0]->X, 12);
            EXPECT_EQ(items[0]->Y, 4);
            EXPECT_EQ(items[0]->roomy, 1);
        }
    }
}

// Who catches: the empty-handed player on foot, touching it, after its
// ninth step; not while it sticks in a wall.
TEST_F(Weapons, CatchBoundaries) {
    const struct {
        const char* what;
        int stepsBefore, state, tool, action;
        bool caught;
    } cases[] = {
        {"8 steps", 7, W::Flying, CarriedTool::ToolNone, PlayerAction::OnFoot, false},
        {"9 steps", 8, W::Flying, CarriedTool::ToolNone, PlayerAction::OnFoot, true},
        {"stuck", 20, W::Stopped, CarriedTool::ToolNone, PlayerAction::OnFoot, false},
        {"falling", 20, W::Falling, CarriedTool::ToolNone, PlayerAction::OnFoot, true},
        {"hands full", 20, W::Flying, CarriedTool::ToolPick, PlayerAction::OnFoot, false},
        {"jumping", 20, W::Flying, CarriedTool::ToolNone, PlayerAction::Jumping, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Load({RoomText(0, 0)}, "");
        Player->X = 300;
        Player->Y = 192;
        Player->State = c.tool;
        Player->Action = c.action;
        auto w = Throw(WeaponKind::ItemKnife, R);
        w->CollideCounter = c.stepsBefore;
        w->State = c.state;
        Step();
        EXPECT_EQ(w->State == W::Gone, c.caught);
        EXPECT_EQ(Player->State, c.caught ? CarriedTool::ToolKnife : c.tool);
    }
}

// A weapon kills a mummy or pony it touches within 10 px of its height,
// stops a rolling rock that is rolling, and leaves spawning, dying, halting
// rocks and enemies further off alone. Caught or landed in that same step,
// it touches nothing.
TEST_F(Weapons, HitsOnEnemies) {
    const struct {
        const char* what;
        int kind, state, dy, weaponState, steps;
        int stateAfter, weaponAfter;
    } cases[] = {
        {"mummy level", EnemyKind::Mummy, S::Moving, 0, W::Flying, 0, S::Dying, W::Stopped},
        {"mummy 10 px", EnemyKind::Mummy, S::Moving, 10, W::Flying, 0, S::Dying, W::Stopped},
        {"mummy 11 px", EnemyKind::Mummy, S::Moving, 11, W::Flying, 0, S::Moving, W::Flying},
        {"pony", EnemyKind::Pony, S::Falling, -10, W::Flying, 0, S::Dying, W::Stopped},
        {"spawning", EnemyKind::HunterMummy, S::Spawning, 0, W::Flying, 0, S::Spawning, W::Flying},
        {"rolling rock", EnemyKind::RockRoll, S::Moving, 0, W::Flying, 0, S::Stopped, W::Stopped},
        {"halting rock", EnemyKind::RockRoll, S::Halting, 0, W::Flying, 0, S::Halting, W::Flying},
        {"caught the same step", EnemyKind::Mummy, S::Moving, 0, W::Flying, 20, S::Moving, W::Gone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Load({RoomText(0, 0)}, "enemy 9 1 1\n");
        auto e = FirstEnemy();
        Player->X = 600;
        Player->Y = 48;
        if (c.steps) {  // the player stands where the weapon is
            Player->X = 300;
            Player->Y = 300;
        }
        e->kind = c.kind;
        e->State = c.state;
        e->x = 316;
        e->y = 300 + c.dy;
        e->Frame = c.kind == EnemyKind::RockRoll ? 12 : 0;
        e->LifeSpan = 3;
        e->framecounter = 1;
        const int before = e->HaltingCounter;
        auto w = bbWeapons::New();
        w->kind = WeaponKind::ItemKnife;
        w->Frame = 56;
        w->State = c.weaponState;
        w->Direction = R;
        w->x = 300;
        w->y = 300;
        w->CollideCounter = c.steps;
        UpdateWeapons();
        EXPECT_EQ(e->State, c.stateAfter);
        EXPECT_EQ(w->State, c.weaponAfter);
        if (c.stateAfter == S::Dying) {
            EXPECT_EQ(e->framecounter, 0);
            EXPECT_EQ(e->LifeSpan, 0);
            EXPECT_EQ(e->HaltingCounter, before);
        }
        if (c.stateAfter == S::Stopped) {
            EXPECT_EQ(e->x, 312);  // snapped to its cell
            EXPECT_EQ(e->LifeSpan, 4);
        }
    }
}

// A mummy hit while halting keeps its halt count: no kill sound, and it
// rises again in its 398th dying step instead of the 400th.
TEST_F(Weapons, MummyHitWhileHaltingRisesSooner) {
    Load({RoomText(0, 0)}, "enemy mummy 10 21\n");
    auto e = FirstEnemy();
    Player->X = 700;
    Player->Y = 48;
    e->State = S::Halting;
    e->HaltingCounter = 2;
    e->Frame = 22;
    auto w = bbWeapons::New();
    w->Frame = 56;
    w->State = W::Flying;
    w->Direction = L;
    w->x = e->x + 10;
    w->y = e->y;
    Listen(sndKillEnemy);
    Step();
    ASSERT_EQ(e->State, S::Dying);
    EXPECT_FALSE(Heard());
    int risenAt = 0;  // the dying step in which it rises, the hit's frame being the first
    for (int n = 2; n <= 400 && !risenAt; ++n) {
        Step();
        if (e->State == S::Spawning) risenAt = n;
    }
    EXPECT_EQ(risenAt, 398);
}

// Every item steps through its eight pictures at one per eight frames, all
// in step, in every room.
TEST_F(Weapons, ItemsShareOneAnimationClock) {
    Load({RoomText(0, 0)}, "item gold 5 5\n");
    for (int n = 1; n <= 70; ++n) {
        RenderItems();
        EXPECT_EQ(itemframecounter, (n / 8) % 8) << n;
        EXPECT_EQ(itemframeRate, n % 8) << n;
    }
}

}  // namespace
}  // namespace actortest
