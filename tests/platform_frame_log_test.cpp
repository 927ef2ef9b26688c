// Recorded frames drawn at Flip only where they differ from the frame
// before: the picture must be exactly what drawing every call at once gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/gfx_internal.h"
#include "platform/system.h"

using namespace plat;

namespace {

// The picture after a frame, read without counting as a write (which would
// have the next frame drawn whole).
std::vector<uint32_t> Screen() {
    const uint32_t* fb = gfx::Pixels();
    return std::vector<uint32_t>(fb, fb + kScreenW * kScreenH);
}

// One draw call of a test frame.
struct Call {
    int kind;  // 0 cls, 1 rect, 2 image, 3 tile, 4 text, 5 line
    int blend, r, g, b;
    float alpha, x, y, w, h;
    int frame;
    int vx, vy, vw, vh;
};

class FrameLog : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        SelectBackend(Backend::Headless);
        Graphics(800, 600, false);
    }
    void SetUp() override {
        gfx::SetRecording(true);
        ResetDrawState();
        SetClsColor(0, 0, 0);
        // A sprite with clear, half-clear and solid pixels, two frames, and an
        // opaque backdrop.
        sprite = CreateImage(20, 14, 2);
        for (int f = 0; f < 2; ++f)
            for (int i = 0; i < 20 * 14; ++i)
                sprite->pixels[f][i] = (i % 7 == 0 ? 0u : (i % 5 == 0 ? 0x80000000u : 0xFF000000u)) |
                                       uint32_t(0x123456 * (i + f + 1) & 0xFFFFFF);
        ImageChanged(sprite);
        back = CreateImage(800, 600, 1);
        for (int i = 0; i < 800 * 600; ++i) back->pixels[0][i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
        ImageChanged(back);
        Flip(0);
    }
    void TearDown() override { gfx::SetRecording(true); }

    void Draw(const Call& c) {
        SetBlend(c.blend);
        SetAlpha(c.alpha);
        SetColor(c.r, c.g, c.b);
        SetViewport(c.vx, c.vy, c.vw, c.vh);
        switch (c.kind) {
            case 0: Cls(); break;
            case 1: DrawRect(c.x, c.y, c.w, c.h); break;
            case 2: DrawImage(sprite, c.x, c.y, c.frame); break;
            case 3: TileImage(sprite, c.x, c.y, c.frame); break;
            case 4: DrawText("Kelmoria 70", c.x, c.y); break;
            default: DrawLine(c.x, c.y, c.x + c.w, c.y + c.h); break;
        }
        SetViewport(0, 0, kScreenW, kScreenH);
    }

    // A frame: the backdrop as one opaque cover (1), or as two opaque halves
    // under a border rectangle (2), or none (0); then the calls.
    void DrawFrame(int cover, const std::vector<Call>& calls) {
        ResetDrawState();
        if (cover == 1) {
            SetBlend(kSolidBlend);
            DrawImage(back, 0, 0, 0);
        } else if (cover == 2) {
            SetViewport(0, 0, 500, 576);
            DrawImage(back, 0, 0, 0);
            SetViewport(500, 0, 300, 576);
            TileImage(back, 0, 0, 0);
            SetViewport(0, 0, kScreenW, kScreenH);
            SetColor(20, 20, 20);
            DrawRect(0, 576, 800, 24);
        }
        for (const Call& c : calls) Draw(c);
        ResetDrawState();
        Flip(0);
    }

    ImageRef sprite, back;
};

Call RandomCall(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Call c{};
    c.kind = pick(0, 5);
    if (c.kind == 0 && pick(0, 3) != 0) c.kind = 1;  // few clears
    c.blend = pick(kMaskBlend, kShadeBlend);
    c.r = pick(0, 255);
    c.g = pick(0, 255);
    c.b = pick(0, 255);
    const float alphas[] = {1.0f, 0.5f, 0.3f, 0.0f};
    c.alpha = alphas[pick(0, 3)];
    c.x = float(pick(-30, 800));
    c.y = float(pick(-30, 600));
    c.w = float(pick(-40, 120));
    c.h = float(pick(-40, 90));
    c.frame = pick(0, 1);
    c.vx = 0;
    c.vy = 0;
    c.vw = kScreenW;
    c.vh = kScreenH;
    if (pick(0, 4) == 0) {
        c.vx = pick(0, 400);
        c.vy = pick(0, 300);
        c.vw = pick(0, 400);
        c.vh = pick(0, 300);
    }
    return c;
}

TEST_F(FrameLog, EveryFrameIsThePictureOfDrawingAtOnce) {
    // Runs of frames that change a little from one to the next (moves, a
    // call added or removed, now and then no cover), drawn recorded and again
    // drawn at once from the same start; the pictures must be the same after
    // every frame.
    int diffed = 0;
    for (int seed = 1; seed <= 4; ++seed) {
        std::mt19937 rng(seed);
        std::vector<std::vector<Call>> frames;
        std::vector<int> covers;
        std::vector<Call> calls;
        for (int i = 0; i < 12; ++i) calls.push_back(RandomCall(rng));
        for (int f = 0; f < 30; ++f) {
            const int change = std::uniform_int_distribution<int>(0, 5)(rng);
            if (change == 1 && !calls.empty()) calls[rng() % calls.size()].x += 3;
            if (change == 2) calls.insert(calls.begin() + long(rng() % (calls.size() + 1)), RandomCall(rng));
            if (change == 3 && !calls.empty()) calls.erase(calls.begin() + long(rng() % calls.size()));
            if (change == 4 && !calls.empty()) calls[rng() % calls.size()].r ^= 0x40;
            frames.push_back(calls);
            covers.push_back(rng() % 8 == 0 ? 0 : int(1 + rng() % 2));
        }
        std::vector<std::vector<uint32_t>> recorded, atOnce;
        for (bool record : {true, false}) {
            gfx::SetRecording(record);
            ResetDrawState();
            std::fill_n(Framebuffer(), kScreenW * kScreenH, 0x445566u);
            Flip(0);
            for (size_t f = 0; f < frames.size(); ++f) {
                DrawFrame(covers[f], frames[f]);
                if (record && gfx::LastFrameStats().diffed) ++diffed;
                (record ? recorded : atOnce).push_back(Screen());
            }
        }
        for (size_t f = 0; f < frames.size(); ++f)
            ASSERT_TRUE(recorded[f] == atOnce[f]) << "seed " << seed << ", frame " << f;
    }
    EXPECT_GT(diffed, 60) << "most frames are drawn against the frame before";
}

TEST_F(FrameLog, AStillFrameDrawsNothingAndAMoveOnlyItsRows) {
    Call box{1, kSolidBlend, 200, 10, 10, 1.0f, 100, 100, 10, 10, 0, 0, 0, kScreenW, kScreenH};
    DrawFrame(1, {box});
    DrawFrame(1, {box});
    gfx::FrameStats st = gfx::LastFrameStats();
    EXPECT_TRUE(st.diffed);
    EXPECT_EQ(st.drawn, 0);
    EXPECT_EQ(st.rows, 0);
    gfx::ClearPresentDamage();

    box.y = 110;
    DrawFrame(1, {box});
    st = gfx::LastFrameStats();
    EXPECT_EQ(st.rows, 20) << "rows 100..119: where the box was and where it is";
    EXPECT_EQ(gfx::Pixels()[115 * kScreenW + 105], 0xC80A0Au);

    // Two things that change with a still one between them: only their rows.
    Call still{1, kSolidBlend, 10, 200, 10, 1.0f, 300, 300, 40, 40, 0, 0, 0, kScreenW, kScreenH};
    Call low = box;
    low.y = 500;
    DrawFrame(1, {box, still, low});
    box.x += 5;
    low.r = 90;
    DrawFrame(1, {box, still, low});
    EXPECT_EQ(gfx::LastFrameStats().rows, 20) << "rows 110..119 and 500..509";
    EXPECT_EQ(gfx::Pixels()[105 * kScreenW + 105], back->pixels[0][105 * 800 + 105] & 0xFFFFFF);
}

// Frames without a single call change nothing and mark nothing for the
// present, whatever came before; a write through the framebuffer, and calls
// drawn at once while recording is off, still count.
TEST_F(FrameLog, AFrameThatDrawsNothingMarksNothing) {
    auto marked = [] {
        const internal::RowSpan* d = gfx::PresentDamage();
        return int(std::count_if(d, d + kScreenH, [](const internal::RowSpan& r) { return r.x0 < r.x1; }));
    };
    SetColor(255, 255, 255);
    SetBlend(kSolidBlend);
    DrawRect(0, 0, 800, 300);  // no cover of the whole screen
    // The frame's end alone: the headless present would clear what it marks.
    gfx::EndRecordedFrame();
    const std::vector<uint32_t> drawn = Screen();
    gfx::ClearPresentDamage();
    for (int f = 0; f < 3; ++f) {
        gfx::EndRecordedFrame();
        EXPECT_EQ(marked(), 0) << "frame " << f;
    }
    EXPECT_TRUE(Screen() == drawn);

    Framebuffer()[10] = 0x123456;
    gfx::EndRecordedFrame();
    EXPECT_EQ(marked(), kScreenH) << "a write through the framebuffer";
    gfx::ClearPresentDamage();

    gfx::SetRecording(false);
    DrawRect(0, 400, 10, 10);
    gfx::EndRecordedFrame();
    EXPECT_GT(marked(), 0) << "drawn at once, not recorded";
}

TEST_F(FrameLog, AFrameWithoutACoverKeepsWhatItDrawsOver) {
    // A veil drawn every frame over what is there darkens it further each time.
    SetColor(255, 255, 255);
    SetBlend(kSolidBlend);
    DrawRect(0, 0, 800, 600);
    Flip(0);
    Call veil{1, kAlphaBlend, 0, 0, 0, 0.5f, 0, 0, 800, 600, 0, 0, 0, kScreenW, kScreenH};
    uint32_t last = 0xFFFFFF;
    for (int i = 0; i < 3; ++i) {
        DrawFrame(0, {veil});
        const uint32_t now = gfx::Pixels()[300 * kScreenW + 400];
        EXPECT_LT(now & 0xFF, last & 0xFF) << "frame " << i;
        last = now;
    }
}

TEST_F(FrameLog, ReadsAndChangesInTheMiddleOfAFrame) {
    // A grab sees what the frame drew before it; a change of an image's
    // pixels between frames is drawn though the call is the same; a pixel
    // written through the framebuffer is drawn over by the next cover.
    DrawFrame(1, {});
    SetBlend(kSolidBlend);
    DrawImage(back, 0, 0, 0);
    SetColor(1, 2, 3);
    DrawRect(10, 10, 4, 4);
    ImageRef grab = CreateImage(4, 4, 1);
    GrabImage(grab, 10, 10, 0);
    EXPECT_EQ(grab->pixels[0][0] & 0xFFFFFF, 0x010203u);
    ResetDrawState();
    Flip(0);

    Call spriteAt{2, kSolidBlend, 255, 255, 255, 1.0f, 50, 50, 0, 0, 0, 0, 0, kScreenW, kScreenH};
    DrawFrame(1, {spriteAt});
    sprite->pixels[0][0] = 0xFF00FF00u;
    ImageChanged(sprite);
    DrawFrame(1, {spriteAt});
    EXPECT_EQ(gfx::Pixels()[50 * kScreenW + 50], 0x00FF00u);

    Framebuffer()[5] = 0xABCDEFu;
    DrawFrame(1, {spriteAt});
    EXPECT_FALSE(gfx::LastFrameStats().diffed);
    EXPECT_EQ(gfx::Pixels()[5], back->pixels[0][5] & 0xFFFFFF);
}

TEST_F(FrameLog, FramesThatChangeWhollyAreDrawnAsTheyCome) {
    // A pulsing full-screen colour: after a run of such frames recording
    // stops for a while, and the pictures stay those of drawing at once.
    std::vector<std::vector<uint32_t>> seen[2];
    bool stopped = false;
    for (bool record : {true, false}) {
        gfx::SetRecording(record);
        for (int f = 0; f < 30; ++f) {
            Call pulse{1, kAlphaBlend, f * 5, 0, 100, 0.5f, 0, 0, 800, 600, 0, 0, 0, kScreenW, kScreenH};
            DrawFrame(1, {pulse});
            if (record && gfx::LastFrameStats().recorded == 0) stopped = true;
            seen[record].push_back(Screen());
        }
    }
    EXPECT_TRUE(stopped);
    for (int f = 0; f < 30; ++f) ASSERT_TRUE(seen[0][size_t(f)] == seen[1][size_t(f)]) << "frame " << f;
}

}  // namespace
