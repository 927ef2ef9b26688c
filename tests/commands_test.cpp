// The drawing, image and text commands drawn into the framebuffer.
#include "commands/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/gfx.h"
#include "records/bbtype.h"

namespace {

// Checks the drawing commands by what they leave in the framebuffer. The fixture gives every test
// a screen filled with kBack; tests that draw then read single pixels, or take the count and
// bounding box of the pixels that no longer hold that colour. Images are built in memory as plain
// colours or loaded from the test data, and reach the commands as integer handles or as
// references. Framebuffer, colour, origin and viewport are global state that outlives a single
// command, so a test that draws several independent pictures has to call SetUp again between them.
constexpr uint32_t kBack = 0x102030;

// Indexes the framebuffer row by row without a range check, so x and y must lie on the screen. The
// value has no alpha: an opaque green image pixel 0xFF00FF00 reads back as 0x00FF00.
uint32_t Px(int x, int y) {
    return plat::Framebuffer()[y * plat::kScreenW + x];
}

class Commands : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::SetMaskColor(255, 0, 255);
        plat::ResetDrawState();
        std::fill(plat::Framebuffer(), plat::Framebuffer() + plat::kScreenW * plat::kScreenH, kBack);
    }
    // The bounding box and count of changed pixels.
    struct Lit {
        // The start values lie beyond any screen position, so the first changed pixel sets all
        // four edges. While n is 0 the box means nothing.
        int n = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    };
    // Scans the whole screen, so stray pixels far from the expected shape count too. x1 and y1 are
    // the last changed pixels, not one past them, and anything drawn in exactly kBack goes
    // unnoticed.
    static Lit Changed() {
        Lit l;
        for (int y = 0; y < plat::kScreenH; ++y)
            for (int x = 0; x < plat::kScreenW; ++x)
                if (Px(x, y) != kBack) {
                    ++l.n;
                    l.x0 = std::min(l.x0, x), l.y0 = std::min(l.y0, y);
                    l.x1 = std::max(l.x1, x), l.y1 = std::max(l.y1, y);
                }
        return l;
    }
    // Repaints the pixels only; unlike SetUp it leaves colour, origin and viewport as they are.
    static void Fill(uint32_t c) {
        std::fill(plat::Framebuffer(), plat::Framebuffer() + plat::kScreenW * plat::kScreenH, c);
    }
};

// An image whose pixels are all one ARGB colour.
plat::ImageRef Solid(int w, int h, uint32_t argb, int frames = 1) {
    plat::ImageRef img = plat::CreateImage(w, h, frames);
    for (auto& f : img->pixels) std::fill(f.begin(), f.end(), argb);
    // The frames were written directly, so the platform is told that they changed before the image
    // is drawn.
    plat::ImageChanged(img);
    return img;
}

TEST_F(Commands, RectanglesAndLines) {
    // An outline of w x h spans w + 1 by h + 1 pixels, a filled one exactly w by h. The 5 x 3
    // outline at (10, 20) thus ends at (15, 23) with 2 * 6 + 2 * 2 = 16 pixels, the filled one at
    // (14, 22) with 15. By the same rule an empty outline is a single pixel and an empty fill is
    // nothing.
    struct Case {
        const char* name;
        void (*draw)();
        int n, x0, y0, x1, y1;  // n 0: nothing drawn
    } cases[] = {
        {"outline 5x3", [] { Rect(10, 20, 5, 3, 0); }, 2 * 6 + 2 * 2, 10, 20, 15, 23},
        {"filled 5x3", [] { Rect(10, 20, 5, 3, 1); }, 15, 10, 20, 14, 22},
        {"outline 0x0", [] { Rect(7, 9, 0, 0, 0); }, 1, 7, 9, 7, 9},
        {"filled 0x0", [] { Rect(7, 9, 0, 0, 1); }, 0, 0, 0, 0, 0},
        {"line of 4", [] { Line(0, 0, 3, 0); }, 4, 0, 0, 3, 0},
        {"line of 1", [] { Line(5, 5, 5, 5); }, 1, 5, 5, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh screen the pixels of the previous case would be counted in this one.
        SetUp();
        Color(255, 255, 255);
        c.draw();
        Lit l = Changed();
        EXPECT_EQ(l.n, c.n);
        if (c.n) {
            EXPECT_EQ(l.x0, c.x0);
            EXPECT_EQ(l.y0, c.y0);
            EXPECT_EQ(l.x1, c.x1);
            EXPECT_EQ(l.y1, c.y1);
        }
    }
}

TEST_F(Commands, RectAndLineFollowOrigin) {
    Origin(16, 0);
    Color(255, 0, 0);
    Rect(0, 0, 2, 2, 1);
    Lit l = Changed();
    EXPECT_EQ(l.x0, 16);
    EXPECT_EQ(l.n, 4);
    EXPECT_EQ(Px(16, 0), 0xFF0000u);
}

TEST_F(Commands, ImagesDrawUntintedAndKeepTheColour) {
    plat::ImageRef img = Solid(4, 4, 0xFF00FF00u);  // opaque green
    int h = HandleFromObject(img);
    Color(255, 0, 0);
    DrawImage(h, 100, 100, 0);
    EXPECT_EQ(Px(101, 101), 0x00FF00u);
    // A filled 1 x 1 rectangle serves as a probe for the colour now in force.
    Rect(200, 200, 1, 1, 1);
    EXPECT_EQ(Px(200, 200), 0xFF0000u);  // still red after the image

    // Out-of-range colours are kept as set and applied clamped.
    Color(300, -5, 128);
    DrawBlock(img, 10, 10, 0);
    EXPECT_EQ(Px(10, 10), 0x00FF00u);
    int r, g, b;
    plat::GetColor(r, g, b);
    EXPECT_EQ(r, 300);
    EXPECT_EQ(g, -5);
    EXPECT_EQ(b, 128);
    Rect(300, 300, 1, 1, 1);
    // Clamping turns 300 into 255 and -5 into 0, while 128 stays, which gives FF 00 80.
    EXPECT_EQ(Px(300, 300), 0xFF0080u);
}

TEST_F(Commands, MissingImagesAndFramesDrawNothing) {
    plat::ImageRef img = Solid(4, 4, 0xFFFFFFFFu, 2);
    int h = HandleFromObject(img);
    // A live handle to an object that is no image, so the commands must check the kind and not
    // just whether the handle is known.
    int other = HandleFromObject(std::make_shared<plat::Stream>());
    Color(1, 2, 3);
    DrawImage(0, 0, 0, 0);
    DrawImage(other, 0, 0, 0);
    // With two frames the valid numbers are 0 and 1, so 2 and -1 are the nearest misses on either
    // side.
    DrawImage(h, 0, 0, 2);
    DrawImage(h, 0, 0, -1);
    DrawBlock(nullptr, 0, 0, 0);
    TileImage(0, 0, 0, 0);
    TileImage(h, 0, 0, 5);
    TileBlock(other, 0, 0, 0);
    EXPECT_EQ(Changed().n, 0);
    int r, g, b;
    plat::GetColor(r, g, b);
    // Packs the three parts into one number, 1 * 10000 + 2 * 100 + 3, which is unambiguous while
    // each part is between 0 and 99.
    EXPECT_EQ(r * 10000 + g * 100 + b, 10203);
    DrawImage(h, 0, 0, 1);  // the last frame draws
    EXPECT_EQ(Changed().n, 16);
}

// A picture or font file that is missing, empty, cut short or of another
// kind loads as none: its handle is 0 and every later command on it does
// nothing, while the colour and the rest of the drawing state stay.
TEST_F(Commands, BrokenPictureAndFontFilesGiveHandleZero) {
    const std::string data = std::string(TEST_DATA_DIR) + "/gfx/";
    for (const char* f :
         {"missing.png", "empty.png", "truncated.png", "garbage.png", "badcrc.png", "empty.ttf"}) {
        SCOPED_TRACE(f);
        int img = HandleFromObject(plat::LoadImage(data + f));
        // Asks for two 4 x 4 frames, so frame 1 drawn below would be valid had the file loaded.
        int anim = HandleFromObject(plat::LoadAnimImage(data + f, 4, 4, 0, 2));
        EXPECT_EQ(img, 0);
        EXPECT_EQ(anim, 0);
        Color(40, 50, 60);
        DrawImage(img, 10, 10, 0);
        DrawBlock(anim, 10, 10, 1);
        TileImage(img, 0, 0, 0);
        TileBlock(anim, 0, 0, 0);
        HandleImage(img, 5, 5);
        EXPECT_EQ(MaskImage(img, 255, 0, 255), 0);
        EXPECT_EQ(Changed().n, 0);
        int r, g, b;
        plat::GetColor(r, g, b);
        EXPECT_EQ(r * 10000 + g * 100 + b, 405060);
        // A 0 x 0 box at its position.
        EXPECT_EQ(ImagesOverlap(img, 3, 3, anim, 3, 3), 1);
        // Touching counts as overlap, so two empty boxes at one point meet, but one pixel apart
        // they do not.
        EXPECT_EQ(ImagesOverlap(img, 3, 3, anim, 4, 3), 0);
    }
    // The last file is a good picture, here standing for a file of the wrong kind.
    for (const char* f : {"missing.ttf", "empty.ttf", "garbage.ttf", "rgba8.png"}) {
        SCOPED_TRACE(f);
        plat::FontRef font = LoadFont(data + f, 14);
        EXPECT_EQ(font, nullptr);
        // A null font becomes handle 0, and setting that selects the built-in font, so text can
        // still be measured.
        SetFont(HandleFromObject(font));
        EXPECT_EQ(plat::GetImageFont(), nullptr);  // the built-in font
        EXPECT_GT(StringHeight(""), 0);
    }
}

TEST_F(Commands, HandlePointMovesDrawsNotOverlap) {
    int h = HandleFromObject(Solid(4, 4, 0xFFFFFFFFu));
    // The handle point is subtracted from the drawing position: y becomes 50 - 2 = 48 and x stays
    // 50.
    HandleImage(h, 0, 2);
    DrawImage(h, 50, 50, 0);
    Lit l = Changed();
    EXPECT_EQ(l.x0, 50);
    EXPECT_EQ(l.y0, 48);
    EXPECT_EQ(ImagesOverlap(h, 0, 0, h, 4, 4), 1);
    HandleImage(0, 5, 5);  // nothing to change
}

TEST_F(Commands, TilingCoversTheViewport) {
    // A 192 x 96 frame tiled at (0, 0) over the play viewport.
    plat::ImageRef img = plat::CreateImage(192, 96, 1);
    // One red pixel in the top left corner marks where each tile begins; the rest is blue.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 192; ++x)
            img->pixels[0][y * 192 + x] = (x == 0 && y == 0) ? 0xFFFF0000u : 0xFF0000FFu;
    plat::ImageChanged(img);
    Viewport(16, 0, 768, 600);
    Origin(16, 0);
    // Green is in neither frame colour, so a tile tinted by the current colour would show up as
    // wrong pixels.
    Color(0, 255, 0);
    TileImage(HandleFromObject(img), 0, 0, 0);
    std::set<int> cols, rows;
    int wrong = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const uint32_t p = Px(x, y);
            if (p == 0xFF0000u) cols.insert(x), rows.insert(y);
            const bool inside = x >= 16 && x < 784;
            // Inside: untinted frame pixels only; outside: untouched.
            wrong += inside ? (p != 0xFF0000u && p != 0x0000FFu) : (p != kBack);
        }
    EXPECT_EQ(wrong, 0);
    // Tiles start at the origin, 16, and repeat every 192 pixels: four fill the 768 wide viewport
    // exactly.
    EXPECT_EQ(cols, (std::set<int>{16, 208, 400, 592}));
    // 600 is not a multiple of 96, so the seventh row starts at 576 and is cut off after 24 lines.
    EXPECT_EQ(rows, (std::set<int>{0, 96, 192, 288, 384, 480, 576}));
    int r, g, b;
    plat::GetColor(r, g, b);
    EXPECT_EQ(g, 255);

    // A frame larger than the viewport still covers all of it.
    SetUp();
    Viewport(100, 100, 50, 40);
    TileBlock(Solid(64, 64, 0xFFFFFFFFu), 30, 7, 0);
    Lit l = Changed();
    // All 2000 viewport pixels must be covered and none outside it, although the tile is offset by
    // 30 and 7. The last row is 100 + 40 - 1 = 139.
    EXPECT_EQ(l.n, 50 * 40);
    EXPECT_EQ(l.x0, 100);
    EXPECT_EQ(l.y1, 139);
}

TEST_F(Commands, OverlapCountsTouchingBoxes) {
    int a = HandleFromObject(Solid(48, 48, 0xFFFFFFFFu));
    int small = HandleFromObject(Solid(10, 20, 0xFFFFFFFFu));
    // Edges are inclusive: two 48 wide boxes still meet at a distance of 48 and part at 49, on
    // either side. The small box is 10 wide and 20 high, so mixing up width and height would fail.
    // At (10, 10) it reaches to (20, 30), where an empty box still touches its corner, while x 21
    // or y 31 misses.
    struct Case {
        int h1, x1, y1, h2, x2, y2, want;
    } cases[] = {
        {a, 0, 0, a, 48, 0, 1},
        {a, 0, 0, a, 49, 0, 0},
        {a, 0, 0, a, -48, 0, 1},
        {a, 0, 0, a, -49, 0, 0},
        {a, 0, 0, a, 0, 48, 1},
        {a, 0, 0, a, 0, -49, 0},
        {a, 5, 5, small, 53, 53, 1},
        {small, 0, 0, a, 10, 20, 1},
        {small, 0, 0, a, 11, 0, 0},
        // A handle of no image is a 0 x 0 box at its position.
        {0, 10, 10, small, 10, 10, 1},
        {0, 20, 30, small, 10, 10, 1},
        {0, 21, 30, small, 10, 10, 0},
        {0, 10, 31, small, 10, 10, 0},
        {0, 5, 5, 0, 5, 5, 1},
        {0, 5, 5, 0, 6, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImagesOverlap(c.h1, c.x1, c.y1, c.h2, c.x2, c.y2), c.want)
            << c.x1 << "," << c.y1 << " vs " << c.x2 << "," << c.y2;
}

TEST_F(Commands, TextAndFonts) {
    plat::FontRef font = LoadFont("Incbin::Verdana.ttf", 14);
    plat::FontRef dejavu = LoadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14);
    // Either font will do, since the checks compare measures with each other and not with fixed
    // numbers. If neither loads, the test stops here.
    plat::FontRef f = font ? font : dejavu;
    ASSERT_NE(f, nullptr);
    int h = HandleFromObject(f);
    SetFont(h);
    EXPECT_EQ(StringWidth(""), 0);
    EXPECT_GT(StringWidth("Kelmoria"), StringWidth("K"));
    // Height belongs to the font, not to the text, so an empty string is as high as a word.
    EXPECT_EQ(StringHeight(""), StringHeight("Kelmoria"));
    EXPECT_GT(StringHeight(""), 0);
    Color(255, 255, 0);
    Text(20, 30, "W");
    Lit l = Changed();
    EXPECT_GT(l.n, 0);
    // The text position is the top left corner: no pixel may lie left of 20 or above 30.
    EXPECT_GE(l.x0, 20);
    EXPECT_GE(l.y0, 30);
    EXPECT_EQ(LoadFont("/no/such/font.ttf", 14), nullptr);
    SetFont(0);  // the built-in font
    EXPECT_EQ(plat::GetImageFont(), nullptr);
}

TEST_F(Commands, CopyImageAndInertCommands) {
    // The number passed in comes back unchanged, even 0 or a negative one.
    for (int h : {0, 1, 7, -3, 123456}) EXPECT_EQ(CopyImage(h), h);
    Fill(kBack);
    int img = HandleFromObject(Solid(4, 4, 0xFFFFFFFFu));
    // A braced list is evaluated from left to right, so FreeImage runs after the commands that use
    // the image.
    const int results[] = {
        MaskImage(img, 255, 0, 255),
        MaskImage(nullptr, 1, 2, 3),
        SetBuffer(ImageBuffer(img)),
        BackBuffer(),
        FrontBuffer(),
        CopyRect(0, 0, 800, 600, 0, 0, ImageBuffer(img), BackBuffer()),
        clsColor(0, 0, 0),
        FreeImage(img),
        GetColor(1, 1),
        ColorRed(),
        ColorGreen(),
        ColorBlue(),
    };
    for (int r : results) EXPECT_EQ(r, 0);
    EXPECT_EQ(Changed().n, 0);
    EXPECT_NE(FromHandle<plat::Image>(img), nullptr);  // FreeImage keeps it
    int vx, vy, vw, vh;
    Viewport(16, 0, 768, 600);
    plat::GetViewport(vx, vy, vw, vh);
    // Packs x and width into one number: 16 * 1000 + 768.
    EXPECT_EQ(vx * 1000 + vw, 16768);
    float ox, oy;
    Origin(16, 0);
    plat::GetOrigin(ox, oy);
    EXPECT_EQ(ox, 16.0f);
}

}  // namespace
