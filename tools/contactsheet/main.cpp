// contactsheet: one review sheet per picture, every frame on a grid with its
// number, and mock room screens composed from the pictures.
//   contactsheet <Pics folder> <output folder>
#include <cstdio>
#include <string>
#include <vector>

#include "canvas.h"
#include "pngio.h"

using namespace picgen;

namespace {

// One picture file, the size of its frames and how many to show; frames are numbered left to
// right, then down.
struct Entry {
    const char* file;
    int cellW, cellH, cells;
};
// Cell sizes and counts as the game loads them (0 means the whole picture).
const Entry kCatalogue[] = {
    {"Flags.png", 0, 0, 1},        {"Back.png", 192, 96, 12},    {"optAlpha.png", 16, 16, 59},
    {"optAlpha2.png", 16, 16, 59}, {"Items.png", 48, 48, 64},    {"BigLogo.png", 0, 0, 1},
    {"ScoreBar.png", 0, 0, 1},     {"buttons.png", 75, 75, 3},   {"map.png", 32, 32, 36},
    {"map2.png", 64, 64, 2},       {"Player.png", 48, 72, 130},  {"Bricks.png", 48, 24, 21},
    {"Enemies.png", 48, 48, 30},   {"HDigBlok.png", 24, 48, 36}, {"VDigBlok.png", 48, 24, 18},
    {"XDoor.png", 96, 96, 32},     {"Doors.png", 48, 96, 30},    {"status.png", 96, 96, 24},
    {"arrow.png", 32, 32, 10},     {"Title.png", 0, 0, 1},
};

// A 3 x 5 digit font of our own for the frame numbers.
const char* kDigits[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                           "101101111001001", "111100111001111", "111100111101111", "111001001010010",
                           "111101111101111", "111101111001111"};

// Writes n in decimal from the top left corner x, y, each font dot an s x s square, with one dot
// of gap after a digit. n must not be negative, since a minus sign has no entry in kDigits.
void Number(Img& img, int n, int x, int y, int s, Color c) {
    std::string t = std::to_string(n);
    for (char ch : t) {
        const char* g = kDigits[ch - '0'];
        for (int r = 0; r < 5; ++r)
            for (int q = 0; q < 3; ++q)
                if (g[r * 3 + q] == '1')
                    img.FillRect(x + q * s, y + r * s, x + q * s + s - 1, y + r * s + s - 1, c);
        x += 4 * s;
    }
}

// Draws a frame at scale s with transparency shown as a checkerboard.
void PutFrame(Img& dst, const Img& src, int sx, int sy, int w, int h, int dx, int dy, int s) {
    // Walks the target pixels; dividing by s repeats each source pixel s times each way. The
    // checks stay 8 target pixels wide at any scale.
    for (int y = 0; y < h * s; ++y)
        for (int x = 0; x < w * s; ++x) {
            Color c = src.Get(sx + x / s, sy + y / s);
            if (c == kClear) c = ((x / 8 + y / 8) % 2) ? Rgb(70, 70, 80) : Rgb(50, 50, 60);
            dst.Set(dx + x, dy + y, c);
        }
}

// Lays the frames out in rows, each under its number, and writes one or more files. out must end
// in a four-character extension such as .png, because the part number is put in front of it.
// Player.png (48 x 72, 130 frames) is drawn at scale 2 in slots of 104 x 164: 11 per row, 5 rows
// and 55 frames per part, so 3 parts, the last with 20 frames in 2 rows.
void WriteSheet(const Entry& e, const Img& pic, const std::string& out) {
    int cw = e.cellW ? e.cellW : pic.w(), ch = e.cellH ? e.cellH : pic.h();
    int cols = pic.w() / cw;
    int s = (cw <= 32 && ch <= 32) ? 3 : (cw <= 96 && ch <= 96) ? 2 : 1;
    int perRow = std::max(1, std::min(e.cells, 1200 / (cw * s + 8)));
    // The 20 is 12 pixels for the number above the frame and 8 of gap below.
    int gw = cw * s + 8, gh = ch * s + 20;
    // Tall sheets are split into parts of at most about 900 px, so each can be viewed whole.
    int rowsPerPart = std::max(1, 900 / gh);
    int perPart = rowsPerPart * perRow, parts = (e.cells + perPart - 1) / perPart;
    for (int part = 0; part < parts; ++part) {
        int first = part * perPart, n = std::min(perPart, e.cells - first);
        int rows = (n + perRow - 1) / perRow;
        Img sheet(perRow * gw + 8, rows * gh + 8, Rgb(20, 20, 24));
        for (int i = 0; i < n; ++i) {
            // k counts on across parts, so the printed number is the frame's index in the picture.
            int k = first + i;
            int x = 8 + (i % perRow) * gw, y = 8 + (i / perRow) * gh;
            Number(sheet, k, x, y, 2, Rgb(255, 255, 120));
            PutFrame(sheet, pic, (k % cols) * cw, (k / cols) * ch, cw, ch, x, y + 12, s);
        }
        std::string name = out;
        if (parts > 1) name = out.substr(0, out.size() - 4) + "_" + std::to_string(part + 1) + ".png";
        WritePng(name, sheet);
    }
}

struct Pics {
    Img back, bricks, items, enemies, doors, xdoor, statues, player, score, font1, font2, hdig;
};

// Finds a frame by its number: in a picture four cells wide, frame 6 is column 2 of row 1,
// counting from 0.
void Draw(Img& dst, const Img& pic, int cw, int ch, int frame, int x, int y) {
    int cols = pic.w() / cw;
    Img cell = pic.Sub((frame % cols) * cw, (frame / cols) * ch, cw, ch);
    dst.Blit(cell, x, y);
}

// x moves on before each letter is drawn, so the first lands at x + 16 and callers pass their
// position less 16. Characters outside space to Z are left blank but still take up their width.
void Text(Img& dst, const Img& font, const std::string& t, int x, int y) {
    for (char c : t) {
        x += 16;
        int n = c - 32;
        if (n < 0 || n >= 59) continue;
        Draw(dst, font, 16, 16, n, x, y);
    }
}

// A mock screen of play in theme t: background, bricks, ladders and objects.
void MockRoom(const Pics& p, int t, const std::string& out) {
    Img screen(800, 600, Rgb(0, 0, 0));
    // The grid takes 32 x 24 cells of 24 pixels, 768 x 576; the 24 pixel rows below it hold the
    // score bar.
    Img play(768, 600, Rgb(0, 0, 60));
    for (int y = 0; y < 576; y += 96)
        for (int x = 0; x < 768; x += 192) Draw(play, p.back, 192, 96, 2 * t + (x >= 384), x, y);
    // Codes 1 to 3 pick the theme's own three bricks, so theme 2 uses frames 6 to 8; code 4 is
    // frame 18 in every theme, and 0 draws nothing. A brick is 48 wide, two cells.
    auto cell = [&](int code, int c, int r) {
        if (code == 1) Draw(play, p.bricks, 48, 24, 3 * t, c * 24, r * 24);
        if (code == 2) Draw(play, p.bricks, 48, 24, 3 * t + 1, c * 24, r * 24);
        if (code == 3) Draw(play, p.bricks, 48, 24, 3 * t + 2, c * 24, r * 24);
        if (code == 4) Draw(play, p.bricks, 48, 24, 18, c * 24, r * 24);
    };
    int grid[24][32] = {};
    for (int c = 0; c < 32; ++c) grid[0][c] = grid[23][c] = 1;
    for (int r = 0; r < 24; ++r) grid[r][0] = grid[r][31] = 1;
    // Row 8 is a floor with a gap at columns 10 to 13; row 16 has code 1 at columns 3, 10, 17 and
    // 24. Loops further down overwrite some of these cells.
    for (int c = 1; c < 31; ++c) grid[8][c] = (c < 10 || c > 13) ? 2 : 0, grid[16][c] = c % 7 == 3 ? 1 : 2;
    for (int r = 9; r < 16; ++r) grid[r][20] = 2;
    for (int r = 2; r < 8; ++r) grid[r][25] = 1, grid[r][24] = 2;
    for (int r = 8; r < 16; ++r) grid[r][4] = 3;
    for (int r = 16; r < 23; ++r) grid[r][14] = 4;
    // Statue and coffin first: they stand behind the blocks.
    Draw(play, p.statues, 96, 96, 4 * t, 24 * 6, 24 * 4);
    Draw(play, p.doors, 48, 96, 24 + (t % 3 == 2 ? 2 : 0), 24 * 27, 24 * 20);
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 32; ++c) {
            // Codes 3 and 4 keep both cells of their width: skipping the next column stops the
            // floor brick there, as at row 8 column 5, from covering their right half. Other
            // bricks are overlapped by their right neighbour.
            if (grid[r][c] == 3 || grid[r][c] == 4)
                cell(grid[r][c], c, r), c++;
            else
                cell(grid[r][c], c, r);
        }
    Draw(play, p.xdoor, 96, 96, t == 0 ? 0 : t, 24 * 26, 24 * 4);
    Draw(play, p.items, 48, 48, 0 + t, 24 * 2, 24 * 6);
    Draw(play, p.items, 48, 48, 48 + t, 24 * 16, 24 * 6);
    Draw(play, p.items, 48, 48, 16 + 8 * (t % 5), 24 * 22, 24 * 14);
    Draw(play, p.items, 48, 48, 63, 24 * 10, 24 * 14);
    Draw(play, p.xdoor, 96, 96, 31, 24 * 14, 24 * 13);
    Draw(play, p.doors, 48, 96, 0, 24 * 17, 24 * 14);
    Draw(play, p.enemies, 48, 48, 0, 24 * 6, 24 * 14);
    Draw(play, p.enemies, 48, 48, 8, 24 * 24, 24 * 14);
    Draw(play, p.enemies, 48, 48, 12, 24 * 28, 24 * 21);
    Draw(play, p.enemies, 48, 48, 15, 24 * 20, 24 * 21);
    Draw(play, p.player, 48, 72, 5 + 12 * (t % 7), 24 * 12, 24 * 6 - 24);
    Draw(play, p.player, 48, 72, 8, 24 * 4, 24 * 12 - 24);
    // Six frames per theme. The block covers rows 14 and 15 of the wall at column 20, so it has to
    // be drawn after the grid.
    Draw(play, p.hdig, 24, 48, 6 * t + 1, 24 * 20, 24 * 14);
    Draw(play, p.items, 48, 48, 57, 24 * 9, 24 * 6);
    play.Blit(p.score, 0, 576);
    Text(play, p.font1, "LIVES", 6 - 16, 580);
    Text(play, p.font2, "001250", 176 - 16, 580);
    Text(play, p.font1, "123", 406 - 16, 580);
    Text(play, p.font1, "ROOM", 676 - 16, 580);
    screen.Blit(play, 16, 0);
    WritePng(out, screen);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: contactsheet <Pics folder> <output folder>\n");
        return 2;
    }
    std::string in = argv[1], out = argv[2];
    int failed = 0;
    for (const Entry& e : kCatalogue) {
        Img pic;
        // An unreadable picture is skipped and counted: the others still get sheets, but the exit
        // status becomes 1.
        if (!ReadPng(in + "/" + e.file, pic)) {
            std::fprintf(stderr, "contactsheet: cannot read %s\n", e.file);
            ++failed;
            continue;
        }
        WriteSheet(e, pic, out + "/sheet_" + e.file);
    }
    Pics p;
    // The rooms need all twelve pictures; one failed read skips every room.
    bool ok = ReadPng(in + "/Back.png", p.back) && ReadPng(in + "/Bricks.png", p.bricks) &&
              ReadPng(in + "/Items.png", p.items) && ReadPng(in + "/Enemies.png", p.enemies) &&
              ReadPng(in + "/Doors.png", p.doors) && ReadPng(in + "/XDoor.png", p.xdoor) &&
              ReadPng(in + "/status.png", p.statues) && ReadPng(in + "/Player.png", p.player) &&
              ReadPng(in + "/ScoreBar.png", p.score) && ReadPng(in + "/optAlpha.png", p.font1) &&
              ReadPng(in + "/optAlpha2.png", p.font2) && ReadPng(in + "/HDigBlok.png", p.hdig);
    if (ok)
        for (int t = 0; t < 6; ++t) MockRoom(p, t, out + "/room_theme" + std::to_string(t) + ".png");
    return failed || !ok ? 1 : 0;
}
