// The player's motion through the simulation: walking, the fall at the
// room's edge, ladders, jumps, ledge steps and falls, each case a small stage,
// a replay of runs and the expected state at chosen frames.
#include "support/play_fixture.h"

using namespace playtest;
using namespace PlayerAction;

namespace {

// A state expected at the end of a frame; -1 leaves a field unchecked.
struct Expect {
    long frame;
    int X = -1, Y = -1, Action = -1;
};

struct Case {
    const char* name;
    std::string stage;  // the things after the room
    Room room;
    const char* runs;
    std::vector<Expect> expect;
};

Room Plain() {
    return Room();
}

class Motion : public PlayTest {};

TEST_F(Motion, TableOfRuns) {
    // A void under columns 0 and 1 at the left edge (the room has no wall there).
    Room edge = Plain();
    edge.Column(0, 1, 23, '.').Column(1, 22, 23, '.');
    // A ladder in columns 10 and 11 from row 10 down to the floor.
    Room ladder = Plain();
    ladder.Column(10, 10, 21, '[').Column(11, 10, 21, ']');
    // A wall of two cells in column 6 standing on the floor.
    Room wall = Plain();
    wall.Column(6, 20, 21, '#');
    // A floor that ends after column 8.
    Room cliff = Plain();
    for (int c = 9; c < 31; ++c) cliff.Column(c, 22, 23, '.');

    const std::vector<Case> cases = {
        {"walking is 3 px a frame",
         "player 2 20\ndoor 20 18 gold 0\n",
         Plain(),
         "right 10\nleft 4\nidle 5\n",
         {{1, 51, 480, OnFoot}, {10, 78, 480, OnFoot}, {14, 66, 480, OnFoot}, {19, 66, 480, OnFoot}}},
        {"a wall stops the step with the box 3 px in it",
         "player 3 20\ndoor 20 18 gold 0\n",
         wall,
         "right 20\n",
         {{9, 99, 480, OnFoot}, {20, 99, 480, OnFoot}}},
        {"no fall while X stays at 3 or less; the first step past 3 falls",
         "player 0 20\ndoor 20 18 gold 0\n",
         edge,
         "right 1\nidle 3\nright 3\n",
         {{1, 3, 480, OnFoot}, {4, 3, 480, OnFoot}, {5, 6, 492, Falling}}},
        {"walking off an edge starts the fall and its first 12 px in the same frame",
         "player 6 20\ndoor 2 18 gold 0\n",
         cliff,
         "right 40\n",
         {{23, 213, 480, OnFoot}, {24, 216, 492, Falling}, {25, 216, 504, Falling}}},
        {"a fall drops 12 px a frame and lands on the floor below",
         "player 7 16\ndoor 20 18 gold 0\n",
         [] {
             Room r = Plain();
             r.Put(1, 18, "########");
             return r;
         }(),
         "right 10\nidle 20\n",
         {{1, 171, 384, OnFoot}, {6, 186, 384, OnFoot}}},
        {"climbing up snaps the box onto the ladder's column",
         "player 9 20\ndoor 20 18 gold 0\n",
         ladder,
         "right 3\nup 10\n",
         {{3, 225, 480, OnFoot}, {4, 240, 477, Climbing}, {13, 240, 450, Climbing}}},
        {"a straight jump from FrameRate 0 lasts 36 frames, 45 px at the apex",
         "player 10 20\ndoor 20 18 gold 0\n",
         Plain(),
         "jump 1\nidle 60\n",
         {{1, 240, 480, Jumping},
          {17, 240, 438, Jumping},
          {18, 240, 435, Jumping},
          {35, 240, 468, Jumping},
          {36, 240, 480, Falling},
          {37, 240, 480, OnFoot}}},
        {"after a step the jump lasts 35 frames and goes 51 px sideways",
         "player 10 20\ndoor 20 18 gold 0\n",
         Plain(),
         "right 1\njumpright 1\nright 60\n",
         {{2, 243, 480, Jumping}, {35, 291, 468, Jumping}, {36, 294, 480, Falling}, {37, -1, 480, OnFoot}}},
        {"a ledge step after the sixth step lands on the wall",
         "player 3 20\ndoor 20 18 gold 0\n",
         wall,
         "right 10\njumpright 1\nidle 30\n",
         {{10, 99, 480, OnFoot}, {21, 99, 450, Jumping}, {22, 108, 432, Falling}, {23, 108, 432, OnFoot}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Start("theme 0\n" + c.room.Source() + c.stage, c.runs);
        for (const Expect& e : c.expect) {
            PlayTo(e.frame);
            const Snapshot& s = At(e.frame);
            if (e.X >= 0) {
                EXPECT_EQ(s.X, e.X) << "frame " << e.frame;
            }
            if (e.Y >= 0) {
                EXPECT_EQ(s.Y, e.Y) << "frame " << e.frame;
            }
            if (e.Action >= 0) {
                EXPECT_EQ(s.Action, e.Action) << "frame " << e.frame;
            }
        }
    }
}

}  // namespace
