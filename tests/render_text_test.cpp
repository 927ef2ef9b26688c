// Bitmap-font text: glyph positions, centring, the two sheets, characters
// without a glyph, the blinking text's phases and the editor's counts.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/clock.h"
#include "platform/gfx.h"
#include "records/bbtype.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "render/panel.h"
#include "render/text.h"
#include "shell/shell_globals.h"
#include "stage/stage.h"

namespace {

struct Glyph {
    int x, y, frame, sheet;
    bool operator==(const Glyph& o) const {
        return std::tie(x, y, frame, sheet) == std::tie(o.x, o.y, o.frame, o.sheet);
    }
};
std::ostream& operator<<(std::ostream& os, const Glyph& g) {
    return os << "(" << g.x << "," << g.y << " frame " << g.frame << " sheet " << g.sheet << ")";
}

// A sheet of 59 glyphs, each one opaque pixel at its top-left whose blue
// tells the frame and whose green tells the sheet.
int MakeSheet(int sheet) {
    plat::ImageRef img = plat::CreateImage(16, 16, 59);
    for (int f = 0; f < 59; ++f) {
        img->pixels[f].assign(16 * 16, 0);
        img->pixels[f][0] = 0xFF000000u | (static_cast<uint32_t>(sheet) << 8) | static_cast<uint32_t>(f + 1);
    }
    plat::ImageChanged(img);
    return HandleFromObject(img);
}

class BitmapText : public ::testing::Test {
  protected:
    void SetUp() override {
        AllocateGlobalArrays();
        plat::ResetDrawState();
        if (!sheet1) sheet1 = MakeSheet(1), sheet2 = MakeSheet(2);
        optAlpha = sheet1;
        optAlpha2 = sheet2;
        Clear();
    }
    static void Clear() {
        float ox, oy;
        plat::GetOrigin(ox, oy);
        plat::SetOrigin(0, 0);
        plat::SetViewport(0, 0, 800, 600);
        plat::SetClsColor(0, 0, 0);
        plat::Cls();
        plat::SetOrigin(ox, oy);
    }
    // Every glyph drawn since the last Clear (pixels with red are pictures), top to bottom, left to right.
    static std::vector<Glyph> Drawn() {
        std::vector<Glyph> out;
        const uint32_t* fb = plat::Framebuffer();
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                uint32_t p = fb[y * 800 + x] & 0xFFFFFF;
                if (p && !(p & 0xFF0000))
                    out.push_back({x, y, static_cast<int>(p & 0xFF) - 1, static_cast<int>((p >> 8) & 0xFF)});
            }
        return out;
    }
    static inline int sheet1 = 0, sheet2 = 0;
};

TEST_F(BitmapText, FirstGlyphOneAdvanceRightOfX) {
    DisplayText("A", 0, 40);
    EXPECT_EQ(Drawn(), (std::vector<Glyph>{{16, 40, 33, 1}}));
    Clear();
    DisplayText(" !Z", 100, 7, 0, 1);  // codes 32, 33 and 90: the sheet's ends
    EXPECT_EQ(Drawn(), (std::vector<Glyph>{{116, 7, 0, 2}, {132, 7, 1, 2}, {148, 7, 58, 2}}));
}

TEST_F(BitmapText, CentringOnColumn384OfTheOrigin) {
    DisplayText("ABCDEFGHIJ", 999, 300, 1, 0);  // x is replaced
    std::vector<Glyph> want;
    for (int i = 0; i < 10; ++i) want.push_back({304 + 16 * i, 300, 33 + i, 1});
    EXPECT_EQ(Drawn(), want);

    // An odd length: 368 - 8n, so the text spans 384 - 8n .. 384 + 8n - 1.
    Clear();
    DisplayText("ABC", 0, 0, 1, 0);
    EXPECT_EQ(Drawn(), (std::vector<Glyph>{{360, 0, 33, 1}, {376, 0, 34, 1}, {392, 0, 35, 1}}));

    // In play the origin is (16, 0): the text centres on the window's middle.
    Clear();
    plat::SetOrigin(16, 0);
    DisplayText("AB", 0, 10, 1, 0);
    plat::SetOrigin(0, 0);
    EXPECT_EQ(Drawn(), (std::vector<Glyph>{{384, 10, 33, 1}, {400, 10, 34, 1}}));
}

TEST_F(BitmapText, EmptyTextAndCharactersWithoutGlyphs) {
    DisplayText("", 0, 0);
    DisplayText("", 0, 0, 1, 1);
    EXPECT_TRUE(Drawn().empty());
    // Lower case, accented and control characters keep their place blank.
    DisplayText(std::string("a\xe9\x01") + "B", 0, 50);
    EXPECT_EQ(Drawn(), (std::vector<Glyph>{{64, 50, 34, 1}}));
}

TEST_F(BitmapText, FlashingMsgShowsForAllButTheLast25OfEachPeriod) {
    pausecounter = 0;
    std::vector<int> shownAt;  // the counter values after the frames that showed it
    for (int frame = 0; frame < 200; ++frame) {
        Clear();
        FlashingMsg("go", 100, 0, 0, 0, 0);
        if (!Drawn().empty()) shownAt.push_back(pausecounter);
    }
    std::vector<int> want;
    for (int round = 0; round < 2; ++round) {
        for (int c = 1; c <= 74; ++c) want.push_back(c);
        want.push_back(0);
    }
    EXPECT_EQ(shownAt, want);

    // It is drawn upper-cased with the flags passed on.
    pausecounter = 0;
    Clear();
    FlashingMsg("go", 1000, 0, 20, 1, 1);
    EXPECT_EQ(Drawn(), (std::vector<Glyph>{{368, 20, 'G' - 32, 2}, {384, 20, 'O' - 32, 2}}));
}

TEST_F(BitmapText, FlashingMsgWithAShortOrNoPeriod) {
    struct Case {
        int period;
        int counterAfter;
    } cases[] = {{25, 1}, {1, 0}, {0, 7}, {-3, 7}};
    for (const Case& c : cases) {
        pausecounter = 0;
        if (c.period <= 0) pausecounter = 7;  // left alone
        Clear();
        for (int i = 0; i < (c.period > 0 ? 60 : 3); ++i) FlashingMsg("X", c.period, 0, 0, 0, 0);
        EXPECT_TRUE(Drawn().empty()) << "period " << c.period;
        if (c.period <= 0) {
            EXPECT_EQ(pausecounter, c.counterAfter) << "period " << c.period;
        }
    }
}

TEST_F(BitmapText, DisplayStatsSixCountsInTheSecondSheet) {
    for (int i = 0; i < 6; ++i) Lang[125 + i] = std::string(1, static_cast<char>('a' + i));
    NumOfRooms = 3, numofenemies = 0, numofitems = 12, numofstatus = 1, numoftraps = 4, NumOfGold = 9;
    DisplayStats(495);
    std::vector<Glyph> want = {
        {511, 10, 'A' - 32, 2},  {527, 10, '3' - 32, 2}, {511, 30, 'B' - 32, 2}, {527, 30, '0' - 32, 2},
        {511, 50, 'C' - 32, 2},  {527, 50, '1' - 32, 2}, {543, 50, '2' - 32, 2}, {511, 70, 'D' - 32, 2},
        {527, 70, '1' - 32, 2},  {511, 90, 'E' - 32, 2}, {527, 90, '4' - 32, 2}, {511, 110, 'F' - 32, 2},
        {527, 110, '9' - 32, 2},
    };
    EXPECT_EQ(Drawn(), want);
    Lang.Clear();
}

// A one-colour picture of the status bar's size.
int Bar(uint32_t argb) {
    plat::ImageRef img = plat::CreateImage(768, 24, 1);
    img->pixels[0].assign(768 * 24, argb);
    plat::ImageChanged(img);
    return HandleFromObject(img);
}

class StatusBar : public BitmapText {
  protected:
    void SetUp() override {
        BitmapText::SetUp();
        if (!Player) Player = bbPlayers::New();
        tip = Bar(0xFFAA0000u);
        ScoreBar = Bar(0xFF550000u);
        Tutorial = 0, DemoMode = 0, ShowTip = 0;
        Difficulity = 1;
        Player->Score = 0;
        Player->Action = PlayerAction::OnFoot;
    }
    void TearDown() override { Difficulity = 1, DemoMode = 0, ShowTip = 0; }
    static uint32_t At(int x, int y) { return plat::Framebuffer()[y * 800 + x] & 0xFFFFFF; }
    // The glyphs drawn where the clock stands.
    static std::vector<Glyph> Clock() {
        std::vector<Glyph> out;
        for (const Glyph& g : Drawn())
            if (g.x >= 400 && g.x < 460) out.push_back(g);
        return out;
    }
};

TEST_F(StatusBar, ScoreBarWithScoreAndTheHardLevelClock) {
    Player->Score = -40;
    RenderPanel();
    EXPECT_EQ(At(0, 576), 0x550000u);
    // The score in the second sheet from x 176, its minus sign included.
    std::vector<Glyph> want = {{176, 580, '-' - 32, 2}, {192, 580, '4' - 32, 2}, {208, 580, '0' - 32, 2}};
    EXPECT_EQ(Drawn(), want);  // language lines are empty, no clock at normal

    Difficulity = 2;
    LevelTime = 30;
    struct Case {
        int elapsedMs;
        const char* shown;
        bool dying;
    } cases[] = {
        {0, "30", false}, {29000, "1", false}, {29500, "1", false}, {30000, "0", true}, {45000, "0", true}};
    for (const Case& c : cases) {
        Player->Action = PlayerAction::OnFoot;
        Player->Lives = 2;
        NewTime = plat::MilliSecs() - c.elapsedMs;
        Clear();
        RenderPanel();
        std::vector<Glyph> shown;
        for (int i = 0; c.shown[i]; ++i) shown.push_back({406 + 16 * i, 580, c.shown[i] - 32, 1});
        EXPECT_EQ(Clock(), shown) << c.elapsedMs;
        EXPECT_EQ(Player->Action == PlayerAction::Dying, c.dying) << c.elapsedMs;
        EXPECT_EQ(Player->Lives, 2) << c.elapsedMs;  // no life taken here
    }

    // While the player walks out the clock stands still.
    NewClock = 1;
    NewTime = plat::MilliSecs() - 60000;
    Player->Action = PlayerAction::Exiting;
    Clear();
    RenderPanel();
    EXPECT_EQ(NewClock, 1);
    EXPECT_EQ(Player->Action, PlayerAction::Exiting);
}

TEST_F(StatusBar, TipPictureInAReplayOrAfterATool) {
    DemoMode = 1;
    RenderPanel();
    EXPECT_EQ(At(0, 576), 0xAA0000u);
    EXPECT_TRUE(Drawn().empty());  // no score, no clock
    // At the hard difficulty the score bar is shown instead.
    Difficulity = 2;
    LevelTime = 100;
    NewTime = plat::MilliSecs();
    Clear();
    RenderPanel();
    EXPECT_EQ(At(0, 576), 0x550000u);
}

TEST_F(StatusBar, TutorialCaptionBoxAndLabel) {
    Tutorial = 1;
    TutNo = 3;
    Lang[61] = "tutorial";
    ShowTip = 1;
    Difficulity = 2;
    RenderPanel();
    // Light-blue frame, black box, the label at the top left; no tip at hard.
    EXPECT_EQ(At(0, 576), 0x00C8FFu);
    EXPECT_EQ(At(766, 599), 0x00C8FFu);
    EXPECT_EQ(At(10, 590), 0u);
    std::vector<Glyph> top;
    for (const Glyph& g : Drawn())
        if (g.y == 3) top.push_back(g);
    ASSERT_EQ(top.size(), 8u);
    EXPECT_EQ(top[0], (Glyph{19, 3, 'T' - 32, 1}));
    Difficulity = 1;
    Clear();
    RenderPanel();
    EXPECT_EQ(At(0, 576), 0xAA0000u);  // the tip over the caption box
    Tutorial = 0;
    Lang[61] = "";
}

}  // namespace
