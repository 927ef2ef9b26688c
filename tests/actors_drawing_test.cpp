// The movers' drawing: each enemy, trap, door and weapon drawn where its
// record says, in the room on screen only, with frames a level file gets
// wrong left undrawn. Set KELMORIA_SHOTS to a folder to keep the frames.
#include <cstdlib>
#include <functional>

#include "support/actors_fixture.h"

namespace actortest {
namespace {

namespace S = EnemyState;

class Drawing : public ActorsTest {
  protected:
    void SetUp() override {
        ActorsTest::SetUp();
        plat::ResetDrawState();
    }
    // The room's cells as plain bricks and ladders, under the play origin.
    static void Backdrop() {
        plat::ResetDrawState();
        plat::SetClsColor(40, 30, 60);
        plat::Cls();
        Viewport(16, 0, 768, 600);
        Origin(16, 0);
        for (int r = 0; r < 24; ++r)
            for (int c = 0; c < 32; ++c) {
                const int v = RoomCell(RoomX, roomy, c, r);
                const int frame = v == BlockHard         ? 0
                                  : v == BlockDig        ? 1
                                  : v == BlockLadder     ? 2
                                  : v == BlockTrapLadder ? 18
                                                         : -1;
                if (frame >= 0) {
                    auto img = FromHandle<plat::Image>(Bricks);
                    // Bricks are two cells wide; draw the left half only.
                    plat::SetViewport(16 + c * 24, r * 24, 24, 24);
                    plat::DrawImage(img, float(c * 24), float(r * 24), frame);
                    plat::SetViewport(16, 0, 768, 600);
                }
            }
    }
    // One frame of the movers, as the frame of play draws them.
    void Frame(const std::string& name) {
        Backdrop();
        RenderItems();
        Rendertraps();
        RenderWeapons();
        RenderEnemiesG();
        DrawImage(PlayerSprite, Player->X, Player->Y, Player->Frame);
        if (const char* dir = std::getenv("KELMORIA_SHOTS"))
            plat::SaveFramebufferPNG(std::string(dir) + "/" + name + ".png");
    }
    // The box of pixels that differ from a frame drawn without the movers.
    struct Box {
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
        bool empty() const { return x1 < 0; }
    };
    static Box Changed(const std::vector<uint32_t>& before) {
        Box b;
        const uint32_t* fb = plat::Framebuffer();
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (fb[y * 800 + x] != before[size_t(y * 800 + x)]) {
                    b.x0 = std::min(b.x0, x);
                    b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x);
                    b.y1 = std::max(b.y1, y);
                }
        return b;
    }
    static std::vector<uint32_t> Screen() {
        const uint32_t* fb = plat::Framebuffer();
        return std::vector<uint32_t>(fb, fb + 800 * 600);
    }
};

// Every enemy picture lies in its 48 x 48 box at its world place less its
// room's 768 x 576 offset, shifted by the play origin; enemies of other
// rooms and hidden ones are not drawn.
TEST_F(Drawing, EnemiesDrawnInTheirBoxes) {
    Load({RoomText(0, 0), RoomText(1, 1)}, "enemy mummy 5 5 room 1 1\n");
    auto e = FirstEnemy();
    RoomX = roomy = 1;
    for (int frame : {0, 4, 12, 15, 18, 20, 22, 24, 26, 28}) {
        SCOPED_TRACE(frame);
        e->Frame = frame;
        e->framecounter = 1;
        e->visible = 1;
        e->x = 768 + 300;
        e->y = 576 + 200;
        Backdrop();
        auto before = Screen();
        RenderEnemiesG();
        Box b = Changed(before);
        ASSERT_FALSE(b.empty());
        EXPECT_GE(b.x0, 16 + 300);
        EXPECT_LT(b.x1, 16 + 348);
        EXPECT_GE(b.y0, 200);
        EXPECT_LT(b.y1, 248);
    }
    // Hidden, in another room, or with a frame the sheet does not hold.
    for (auto set : std::vector<std::function<void()>>{[&] { e->visible = 0; }, [&] { e->RoomX = 0; },
                                                       [&] { e->Frame = 29; }, [&] { e->Frame = 200; },
                                                       [&] { e->Frame = -3; }}) {
        e->visible = 1;
        e->RoomX = 1;
        e->Frame = 22;
        set();
        Backdrop();
        auto before = Screen();
        RenderEnemiesG();
        EXPECT_TRUE(Changed(before).empty());
    }
}

// Weapons and items in their boxes; an item whose frame a level file put
// past the item pictures is left out.
TEST_F(Drawing, WeaponsAndItemsDrawnInTheirBoxes) {
    Load({RoomText(0, 0)}, "item gold 3 4\nitem knife 6 4 frame 60\n");
    auto w = bbWeapons::New();
    w->State = WeaponState::Flying;
    w->Frame = 59;
    w->framecounter = 2;
    w->x = 400;
    w->y = 300;
    Backdrop();
    auto before = Screen();
    RenderWeapons();
    Box b = Changed(before);
    ASSERT_FALSE(b.empty());
    EXPECT_GE(b.x0, 416);
    EXPECT_LT(b.x1, 464);
    EXPECT_GE(b.y0, 300);
    EXPECT_LT(b.y1, 348);
    before = Screen();
    RenderItems();
    b = Changed(before);
    ASSERT_FALSE(b.empty());
    EXPECT_GE(b.x0, 16 + 72);
    EXPECT_LT(b.x1, 16 + 120);  // only the gold at column 3
    EXPECT_GE(b.y0, 96);
    EXPECT_LT(b.y1, 144);
}

// Frames to look at: each enemy kind out of its coffin, walking, climbing
// and dying; each trap acting; doors turning and swinging; a knife and a
// boomerang in flight.
TEST_F(Drawing, FramesOfEveryMover) {
    RoomText room(0, 0);
    room.Fill(6, 10, 6, 22, '[').Fill(7, 10, 7, 22, ']').Fill(1, 10, 5, 10, '#');
    room.Fill(20, 10, 20, 22, '{')
        .Fill(21, 10, 21, 22, ']')
        .Put(24, 20, "@@@@")
        .Put(12, 21, "##")
        .Put(12, 22, "##");
    room.Fill(17, 19, 17, 22, '#');
    Load({room},
         "enemy mummy 10 21\nenemy huntermummy 12 17\nenemy rockroll 26 8\nenemy pony 28 21\n"
         "trap walltrap 9 17\ntrap laddertrap 20 10\ntrap floortrap 24 19\ntrap pushstone 12 21\n"
         "trap revolvingdoorleft 16 19\n");
    Player->X = 48;
    Player->Y = 192;
    Player->Frame = 0;
    for (int n : {60, 170, 250, 330, 420, 500}) {
        StepTo(n);
        Frame("movers-" + std::to_string(n));
    }
    // A door turning and a swing door swinging, picture by picture.
    auto traps = All<bbTraps>(Traps_list);
    auto door = traps.back();
    for (int step = 0; step < 4; ++step) {
        door->Frame = 8 + step;
        Frame("door-revolving-" + std::to_string(step));
    }
    door->kind = TrapKind::SwingDoorLeft;
    for (int step = 0; step < 4; ++step) {
        door->Frame = 20 + step;
        Frame("door-swing-" + std::to_string(step));
    }
    // Enemies dying: the killed picture.
    for (plat::Walk w(Enemies_list); w.Next(Enemy);) {
        Enemy->State = S::Dying;
        Enemy->HaltingCounter = 0;
        Enemy->visible = 1;
    }
    Step();
    Frame("movers-dying");
    for (auto e : All<bbEnemies>(Enemies_list)) EXPECT_EQ(e->Frame, 20);
    // A knife and a boomerang in flight, spinning.
    for (int kind : {0, 1}) {
        auto w = bbWeapons::New();
        w->kind = kind;
        w->Frame = kind ? 59 : 56;
        w->State = WeaponState::Flying;
        w->Direction = kind;
        w->x = 300;
        w->y = 100 + 60 * kind;
    }
    for (int n = 0; n < 3; ++n) {
        for (int k = 0; k < 6; ++k) UpdateWeapons();
        Frame("weapons-" + std::to_string(n));
    }
    for (auto w : All<bbWeapons>(Weapons_list)) EXPECT_EQ(w->framecounter, 0);
}

}  // namespace
}  // namespace actortest
