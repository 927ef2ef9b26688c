// Draws the thirteen pictures that carry words, in one language:
// the tool tips and the replay banner, the main menu, the help cards, the
// quit card and the editor's panels. The wording comes from
// content/lang/pictures/<code>.txt, the quit letters from content/lang/quit.txt.
//
//   wordpics <font.ttf> <words.txt> <quit.txt> <code> <out folder> [--art <Pics folder>] [--sheet <png>]
//
// With --art, the editor palette shows the game's own pictures of each tool
// (scaled from the shared sheets); without it, drawn icons stand in.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas.h"
#include "shapes.h"

using namespace wordpics;

namespace {

// Wordings by key. A key that is not in the file throws instead of giving empty text, so one
// missing wording stops the run with its key in the message.
struct Words {
    std::map<std::string, std::u32string> text;
    const std::u32string& operator[](const std::string& key) const {
        // Uses find because the map's own operator[] would insert an empty entry, and could not be
        // called from a const method.
        auto it = text.find(key);
        if (it == text.end()) throw std::runtime_error("no wording for " + key);
        return it->second;
    }
};

// Returns the meaningful lines of a text file, for both the wordings and the quit letters. Only a
// file that cannot be opened throws; an empty one gives an empty list, and the callers find out
// later that something is missing.
std::vector<std::string> ReadLines(const std::string& path) {
    // Binary mode leaves line ends alone on every platform, so the '\r' of a CRLF file is stripped
    // by hand below.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::string> lines;
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        // Comes after the '\r' is removed, so a blank line of a CRLF file counts as empty too. A
        // '#' starts a comment only in the first column.
        if (l.empty() || l[0] == '#') continue;
        lines.push_back(l);
    }
    return lines;
}

// Parses key|text| lines. The closing bar must be the last character, so spaces before it belong
// to the text.
Words ReadWords(const std::string& path) {
    Words w;
    for (const std::string& l : ReadLines(path)) {
        // The first bar ends the key and the last one ends the text, so bars in between stay in
        // the text. With no bar at all both searches give npos and the line is refused.
        size_t bar = l.find('|'), last = l.rfind('|');
        if (bar == std::string::npos || last == bar || last != l.size() - 1)
            throw std::runtime_error(path + ": expected key|text| in: " + l);
        // For "ed.new|New|" bar is 6 and last is 10, so the key is the first 6 characters and the
        // text the 3 from position 7. If a key occurs twice, the later line wins.
        w.text[l.substr(0, bar)] = Utf8(l.substr(bar + 1, last - bar - 1));
    }
    return w;
}

// The largest size, from `maxPx` down to `minPx`, at which every text fits.
int Fit(const Font& f, const std::vector<std::u32string>& texts, bool bold, int width, int maxPx, int minPx,
        const char* what) {
    // One size is chosen for the whole list, so the longest text decides and the labels of a
    // picture look alike. Nothing is cut or wrapped: if even minPx is too wide, the run ends with
    // the name of the picture in the message.
    for (int px = maxPx; px >= minPx; --px) {
        bool ok = true;
        for (const auto& t : texts) ok = ok && f.Width(t, px, bold) <= width;
        if (ok) return px;
    }
    throw std::runtime_error(std::string(what) + ": the words do not fit");
}

// An en dash between spaces. TipBar measures and draws it together with the explanation, in the
// regular weight.
const std::u32string kDash = U" \u2013 ";

// Tool tips and the replay banner: one line on a stone bar the width of the status bar.
Canvas TipBar(const Font& f, const std::u32string& name, const std::u32string& text, int seed) {
    Canvas c(768, 24);
    DarkStone(c, 0, 0, 767, 23, seed, 1.1);
    c.Rect(0, 0, 767, 0, {150, 112, 44});
    c.Rect(0, 1, 767, 1, {226, 182, 82});
    c.Rect(0, 22, 767, 22, {120, 88, 36});
    c.Rect(0, 23, 767, 23, {14, 10, 8});
    // Gold studs at both ends.
    for (int x : {7, 760}) {
        // The dark diamond goes first and the gold one, a pixel smaller on each side, on top of
        // it, which leaves a dark rim.
        FillPoly(c, {{x - 4.0, 12.0}, {double(x), 7.0}, {x + 4.0, 12.0}, {double(x), 17.0}}, {120, 84, 30});
        FillPoly(c, {{x - 3.0, 12.0}, {double(x), 8.0}, {x + 3.0, 12.0}, {double(x), 16.0}}, {240, 196, 80});
    }
    // 18 pixels stay free on each side, 732 remain for the words. The left stud reaches to x = 11
    // and the right one starts at 756, so the text keeps clear of both.
    int room = 768 - 2 * 18;
    // Declared outside the loop because its value afterwards is the result: 13 or 12 if the words
    // fit at that size, 11 if they fit at neither.
    int px = 13;
    for (; px >= 12; --px)
        if (f.Width(name, px, true) + f.Width(kDash + text, px, false) <= room) break;
    // The excess is measured at 12, the smallest size tried, so the message tells how much the
    // wording must shrink to pass.
    if (px < 12)
        throw std::runtime_error(
            "tool tip: the words do not fit: " +
            std::to_string(f.Width(name, 12, true) + f.Width(kDash + text, 12, false) - room) +
            " px too many");
    // 12 is the middle of the bar; the baseline lies two fifths of the ascent and one pixel below
    // it, which centres the letters by eye. An ascent of 12 gives 12 + 4 + 1 = 17. Menu and
    // KeyCard use the same formula.
    int x = 18, base = 12 + f.Ascent(px) * 2 / 5 + 1;
    Write(c, f, x, base, name, px, true, Ink::Gold);
    // Name and explanation differ in weight and ink, so they are two Write calls; the second
    // starts where the bold width of the first ends.
    x += f.Width(name, px, true);
    Write(c, f, x, base, kDash + text, px, false, Ink::Sand);
    return c;
}

// The main menu: six stone plaques, one per 44-pixel row; lit and gilded when highlighted.
Canvas Menu(const Font& f, const Words& w, bool lit) {
    Canvas c(295, 264);
    DarkStone(c, 0, 0, 294, 263, 11, 0.7);
    std::vector<std::u32string> labels;
    // The labels come from the keys menu.0 to menu.5, top to bottom.
    for (int i = 0; i < 6; ++i) labels.push_back(w["menu." + std::to_string(i)]);
    // The size depends on the labels alone and not on `lit`, so the words sit at the same place in
    // the plain and the highlighted picture.
    int px = Fit(f, labels, true, 244, 22, 12, "menu");
    for (int i = 0; i < 6; ++i) {
        // Row 0 covers y 3 to 40 and row 1 starts at 47, which leaves six rows of background
        // between plaques.
        int y0 = 44 * i + 3, y1 = 44 * i + 40;
        c.Rect(3, y0, 291, y1, {12, 9, 7});
        if (lit) {
            // Warm light on the stone, a gold rim.
            for (int y = y0 + 1; y < y1; ++y)
                for (int x = 4; x < 291; ++x) {
                    // Both distances are 0 at the plaque's centre and grow to about 0.92 and 0.95
                    // at its edges. Weighted with 0.6 and 0.5 they add up to about 1.03 in the
                    // corners, so the second colour takes over there.
                    double t = std::abs(y - (y0 + y1) / 2.0) / 19.0, s = std::abs(x - 147) / 150.0;
                    double n = Noise(x, y, 6, 40 + i);
                    c.Set(x, y,
                          Shade(Mix(Rgb{120, 80, 34}, Rgb{58, 38, 20}, t * 0.6 + s * 0.5), 0.9 + 0.2 * n));
                }
            // Two nested bevels, the second one pixel further in with softer colours, make the rim
            // two pixels thick. They follow the fill, which would otherwise paint over them.
            Bevel(c, 4, y0 + 1, 290, y1 - 1, {255, 226, 120}, {176, 120, 36});
            Bevel(c, 5, y0 + 2, 289, y1 - 2, {214, 164, 62}, {120, 80, 26});
        } else {
            DarkStone(c, 4, y0 + 1, 290, y1 - 1, 20 + i, 1.25);
            Bevel(c, 4, y0 + 1, 290, y1 - 1, {112, 90, 62}, {18, 13, 10});
            Bevel(c, 5, y0 + 2, 289, y1 - 2, {82, 64, 44}, {26, 19, 14});
        }
        // Small carved diamonds at the plaque's ends.
        for (int x : {14, 280}) {
            // Divided by 2.0 to keep the half pixel: plaque 0 has its centre at 21.5, between two
            // rows.
            double cy = (y0 + y1) / 2.0;
            Rgb d = lit ? Rgb{255, 230, 130} : Rgb{150, 118, 70};
            FillPoly(c, {{x - 4.0, cy}, {double(x), cy - 4}, {x + 4.0, cy}, {double(x), cy + 4}}, d);
        }
        int tw = f.Width(labels[i], px, true);
        int base = (y0 + y1) / 2 + f.Ascent(px) * 2 / 5 + 1;
        Write(c, f, 148 - tw / 2, base, labels[i], px, true, lit ? Ink::BrightGold : Ink::Sand);
    }
    return c;
}

// A card: dark stone inside a gold frame, with a title band.
Canvas Card(const Font& f, int w, int h, const std::u32string& title, int titlePx, int band, int seed) {
    Canvas c(w, h);
    DarkStone(c, 0, 0, w - 1, h - 1, seed, 1.0);
    GoldFrame(c, 0, 0, w - 1, h - 1);
    // A band of 0 means a card without a title, as QuitCard asks for; title and titlePx are then
    // not used.
    if (band > 0) {
        // Darkens the stone that is already there, so it has to follow DarkStone. It starts 4
        // pixels in, to leave the outer edge with the gold frame as it is.
        for (int y = 4; y < band; ++y)
            for (int x = 4; x < w - 4; ++x) c.Set(x, y, Shade(c.Get(x, y), 0.7));
        c.Rect(8, band, w - 9, band, {176, 130, 50});
        c.Rect(8, band + 1, w - 9, band + 1, {18, 13, 10});
        int tw = f.Width(title, titlePx, true);
        Write(c, f, (w - tw) / 2, band / 2 + 2 + f.Ascent(titlePx) * 2 / 5, title, titlePx, true, Ink::Gold);
    }
    return c;
}

// One line of a key card. Either `key` or `icon` is used: with an icon other than 0 KeyCard draws
// the picture and not the label, though a label left in `key` would still count for the column's
// width.
struct Row {
    std::u32string key;  // the key cap's label; empty when an icon stands there
    int icon;            // 0 none, 1 left mouse button, 2 right mouse button, 3 the room map
    std::u32string text;
};

// Draws a mouse seen from above, `h` pixels high and 0.72 times as wide, with the button numbered
// `button` in orange.
void MouseIcon(Canvas& c, int x, int y, int h, int button) {
    double w = h * 0.72, cx = x + w / 2;
    FillEllipse(c, cx, y + h / 2.0, w / 2, h / 2.0, {24, 17, 12});
    // One pixel smaller than the dark ellipse beneath it, so that one shows as an outline.
    FillEllipse(c, cx, y + h / 2.0, w / 2 - 1, h / 2.0 - 1, {214, 190, 146});
    Rgb hot{236, 170, 40};
    if (button == 1) FillBox(c, cx - w / 2 + 1.5, y + 1.5, cx - 0.5, y + h * 0.42, hot);
    if (button == 2) FillBox(c, cx + 0.5, y + 1.5, cx + w / 2 - 1.5, y + h * 0.42, hot);
    // The lines between the buttons and below them come last, so they run over the edges of the
    // orange box.
    Stroke(c, cx - w / 2, y + h * 0.44, cx + w / 2, y + h * 0.44, 1, {24, 17, 12});
    Stroke(c, cx, y + 1, cx, y + h * 0.44, 1, {24, 17, 12});
}

// Draws a 3 x 3 patch of rooms with the middle one marked in red.
void MapIcon(Canvas& c, int x, int y, int h) {
    // Cells are s wide with one pixel between them. The editor help card passes h = 17, so s is 13
    // / 3 = 4 and the patch measures 3 * 4 + 2 = 14 pixels. Cells do not shrink below 3.
    int s = std::max(3, (h - 4) / 3);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // The centre is tested first because 1 + 1 is even and would give it the dark colour
            // of the corners. The four cells beside it have an odd sum and turn grey.
            Rgb col = (i == 1 && j == 1) ? Rgb{220, 60, 40}
                      : (i + j) % 2      ? Rgb{130, 130, 130}
                                         : Rgb{60, 50, 40};
            c.Rect(x + i * (s + 1), y + 1 + j * (s + 1), x + i * (s + 1) + s - 1, y + j * (s + 1) + s, col);
        }
}

// A help card: a column of key caps and a column of explanations.
Canvas KeyCard(const Font& f, int w, int h, const std::u32string& title, const std::vector<Row>& rows,
               int titlePx, int band, int rowH, int capPx, int maxTextPx, int seed, const char* what) {
    Canvas c = Card(f, w, h, title, titlePx, band, seed);
    // The cap column is as wide as its widest label plus padding, and at least rowH + 4, so single
    // digits do not get a narrow cap. The text column starts where this one ends, so longer key
    // names leave less room for the explanations.
    int capW = 0;
    for (const Row& r : rows)
        capW = std::max(capW, r.key.empty() ? rowH : f.Width(r.key, capPx, true) + capPx);
    capW = std::max(capW, rowH + 4);
    int left = 12, textX = left + capW + 10;
    std::vector<std::u32string> texts;
    for (const Row& r : rows) texts.push_back(r.text);
    // Must follow the cap width, since textX decides how much room is left. All explanations share
    // the one size found here.
    int px = Fit(f, texts, false, w - textX - 10, maxTextPx, 9, what);
    // Centres the rows between the title band and the lower frame. The F1 card has 11 rows of 31:
    // 400 - 6 - 40 - 2 - 341 = 11, so top is 42 + 5 = 47. The cast to int matters: the editor
    // card's 15 rows of 19 give -2, which would become a huge number in unsigned arithmetic.
    int top = band + 2 + (h - 6 - band - 2 - rowH * int(rows.size())) / 2;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // Both ends are inclusive, so a cap is rowH - 2 pixels high and two stay free below it.
        // The icons get the same height.
        int y0 = top + int(i) * rowH, y1 = y0 + rowH - 3;
        // Icons are centred in the cap column. The mouse is 0.72 of its height wide, so its left
        // edge goes about 36 hundredths of rowH left of the middle.
        if (r.icon == 0)
            KeyCap(c, f, left, y0, left + capW - 1, y1, r.key, capPx);
        else if (r.icon == 3)
            MapIcon(c, left + (capW - rowH) / 2, y0, rowH - 2);
        else
            MouseIcon(c, left + capW / 2 - rowH * 36 / 100, y0, rowH - 2, r.icon);
        int base = (y0 + y1) / 2 + f.Ascent(px) * 2 / 5 + 1;
        Write(c, f, textX, base, r.text, px, false, Ink::Sand);
    }
    return c;
}

Canvas HelpCard(const Font& f, const Words& w) {
    // Digits are the same in every language and stand here as literals; the names of the other
    // keys come from the wordings.
    std::vector<Row> rows = {
        {w["f1.key.move"], 0, w["f1.move"]},
        {w["f1.key.fire"], 0, w["f1.fire"]},
        {U"1", 0, w["f1.1"]},
        {U"2", 0, w["f1.2"]},
        {U"3", 0, w["f1.3"]},
        {U"4", 0, w["f1.4"]},
        {U"5", 0, w["f1.5"]},
        {U"6", 0, w["f1.6"]},
        {U"7", 0, w["f1.7"]},
        {U"8", 0, w["f1.8"]},
        {w["f1.key.esc"], 0, w["f1.esc"]},
    };
    return KeyCard(f, 460, 400, w["f1.title"], rows, 20, 40, 31, 12, 14, 3, "F1 card");
}

Canvas EditHelpCard(const Font& f, const Words& w) {
    // Rows with an empty key carry an icon number instead. The order here is the order on the
    // card, and KeyCard centres the block again if the number of rows changes.
    std::vector<Row> rows = {
        {w["fe.key.fire"], 0, w["fe.fire"]},
        {U"", 1, w["fe.left"]},
        {U"", 2, w["fe.right"]},
        {U"", 3, w["fe.map"]},
        {U"1", 0, w["fe.1"]},
        {U"2", 0, w["fe.2"]},
        {U"3", 0, w["fe.3"]},
        {U"4", 0, w["fe.4"]},
        {U"5", 0, w["fe.5"]},
        {U"6", 0, w["fe.6"]},
        {U"7", 0, w["fe.7"]},
        {U"8", 0, w["fe.8"]},
        {w["fe.key.90"], 0, w["fe.90"]},
        {w["fe.key.ab"], 0, w["fe.ab"]},
        {w["fe.key.esc"], 0, w["fe.esc"]},
    };
    return KeyCard(f, 341, 315, w["fe.title"], rows, 13, 24, 19, 9, 11, 5, "editor help card");
}

// The quit card: the question, and the two letters that answer it.
Canvas QuitCard(const Font& f, const Words& w, const std::u32string& yes, const std::u32string& no) {
    // An empty title and a band of 0 give bare stone and frame; the question is drawn below in its
    // own, larger size.
    Canvas c = Card(f, 400, 170, U"", 0, 0, 7);
    const std::u32string& q = w["quit.question"];
    int qpx = Fit(f, {q}, true, 360, 34, 16, "quit card");
    Write(c, f, (400 - f.Width(q, qpx, true)) / 2, 62, q, qpx, true, Ink::Gold);
    c.Rect(40, 84, 359, 84, {150, 110, 44});
    c.Rect(40, 85, 359, 85, {18, 13, 10});
    // The strings hold one code point per element, so the first letter comes out whole even
    // outside ASCII. main passes both answers in upper case and refuses empty ones.
    std::u32string yl = yes.substr(0, 1), nl = no.substr(0, 1);
    std::u32string ys = U" = " + yes, ns = U" = " + no;
    int px = 20, cap = 36, gap = 40;
    // Both answers are measured as one line so that the pair is centred. With words 60 and 50 wide
    // the total is 36 + 60 + 40 + 36 + 50 = 222 and x starts at 89; the second cap then stands at
    // 225 and the line ends 89 pixels from the right edge.
    int total = cap + f.Width(ys, px, true) + gap + cap + f.Width(ns, px, true);
    int x = (400 - total) / 2, y0 = 104, base = y0 + cap / 2 + 8;
    KeyCap(c, f, x, y0, x + cap - 1, y0 + cap - 1, yl, 22);
    x += cap;
    Write(c, f, x, base, ys, px, true, Ink::Sand);
    x += f.Width(ys, px, true) + gap;
    KeyCap(c, f, x, y0, x + cap - 1, y0 + cap - 1, nl, 22);
    x += cap;
    Write(c, f, x, base, ns, px, true, Ink::Sand);
    return c;
}

// Pictures of the game itself, when the shared sheets are at hand.
struct Art {
    // Stays false until every sheet is loaded. Palette and ButtonBar test it before they ask for a
    // frame, and fall back to drawn pictures otherwise.
    bool ok = false;
    std::map<std::string, Canvas> sheets;
    // Width and height of one frame in each sheet. Load also takes its list of files from here, so
    // a new sheet needs only an entry in this table.
    std::map<std::string, std::pair<int, int>> cells = {
        {"Bricks.png", {48, 24}}, {"Items.png", {48, 48}}, {"Enemies.png", {48, 48}},
        {"Doors.png", {48, 96}},  {"XDoor.png", {96, 96}}, {"status.png", {96, 96}},
        {"Player.png", {48, 72}}, {"Back.png", {192, 96}},
    };
    // All or nothing: the first sheet that cannot be loaded ends the work with `ok` still false.
    // main does not look at the result, so the run goes on with the drawn icons.
    bool Load(const std::string& dir) {
        for (auto& [name, cell] : cells) {
            Canvas c(1, 1);
            if (!c.LoadPng(dir + "/" + name)) return false;
            sheets.emplace(name, std::move(c));
        }
        return ok = true;
    }
    // Frame n of a sheet, cropped to (x, y, w, h) inside the cell.
    Canvas Frame(const std::string& name, int n, int x, int y, int w, int h) const {
        // at() throws for a name that was not loaded, so Frame may only be called once `ok` is
        // true.
        const Canvas& s = sheets.at(name);
        auto [cw, ch] = cells.at(name);
        // At least one column, so a sheet narrower than its cell does not lead to a division by
        // zero in the next line.
        int cols = std::max(1, s.W() / cw);
        // Frames count from left to right, then down. On an Items.png with 8 columns, frame 25 is
        // column 1 of row 3, which starts at (48, 144).
        int ox = (n % cols) * cw + x, oy = (n / cols) * ch + y;
        Canvas out(w, h);
        // Pixels that are transparent or lie beyond the sheet are skipped and stay as the new
        // canvas has them.
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if (s.In(ox + i, oy + j) && s.Solid(ox + i, oy + j)) out.Set(i, j, s.Get(ox + i, oy + j));
        return out;
    }
};

// Scales a picture down into a box (area average of its solid pixels), centred,
// and lays it over the canvas; fully transparent samples stay as they were.
// With `crop`, the picture's empty margins are left out first.
void PlaceScaled(Canvas& c, const Canvas& src, int x, int y, int w, int h, bool crop = true) {
    // The bounds start inside out, so the first solid pixel sets all four. If there is none, sx1
    // is still -1 and the canvas is left alone.
    int sx0 = src.W(), sy0 = src.H(), sx1 = -1, sy1 = -1;
    for (int j = 0; j < src.H(); ++j)
        for (int i = 0; i < src.W(); ++i)
            if (src.Solid(i, j))
                sx0 = std::min(sx0, i), sy0 = std::min(sy0, j), sx1 = std::max(sx1, i),
                sy1 = std::max(sy1, j);
    if (sx1 < 0) return;
    // Comes after the test for an empty picture, so that one is skipped with and without `crop`.
    if (!crop) sx0 = sy0 = 0, sx1 = src.W() - 1, sy1 = src.H() - 1;
    int bw = sx1 - sx0 + 1, bh = sy1 - sy0 + 1;
    // The smaller ratio keeps the proportions, and the limit of 1.0 means a picture is never
    // enlarged. A fully solid 48 x 24 picture in a 16 x 14 box scales by 1/3 to 16 x 8 and is
    // placed 3 pixels below the top of the box.
    double scale = std::min({1.0, double(w) / bw, double(h) / bh});
    int dw = std::max(1, int(bw * scale)), dh = std::max(1, int(bh * scale));
    int dx = x + (w - dw) / 2, dy = y + (h - dh) / 2;
    for (int j = 0; j < dh; ++j)
        for (int i = 0; i < dw; ++i) {
            // The patch of the source that this pixel stands for. Its edges can be fractions; the
            // loops widen them to whole pixels, so neighbouring samples may share a row or column.
            double a0 = sx0 + i / scale, a1 = sx0 + (i + 1) / scale, b0 = sy0 + j / scale,
                   b1 = sy0 + (j + 1) / scale;
            double r = 0, g = 0, b = 0, n = 0, total = 0;
            for (int v = int(b0); v < int(std::ceil(b1)); ++v)
                for (int u = int(a0); u < int(std::ceil(a1)); ++u) {
                    ++total;
                    // Transparent pixels, and those beyond the edge through rounding, still count
                    // in `total`: they lower the coverage but do not tint the average.
                    if (!src.In(u, v) || !src.Solid(u, v)) continue;
                    Rgb p = src.Get(u, v);
                    r += p.r, g += p.g, b += p.b, ++n;
                }
            // A sample is written only if at least half of its patch is solid: 5 of 9 pixels will
            // do, 4 will not. This keeps outlines hard instead of fringed, and n > 0 guards the
            // division.
            if (n * 2 >= total && n > 0) c.Set(dx + i, dy + j, {int(r / n), int(g / n), int(b / n)});
        }
}

// The palette's picture of tool t, from the game's sheets.
Canvas ToolPicture(const Art& a, int t) {
    // The numbers are those that Palette counts through its cells and also hands to DrawToolIcon,
    // so the order must stay the same there. Number 27 never gets here, because Palette draws that
    // cell itself.
    switch (t) {
        case 1:
        case 2: {  // a 2 x 2 block of the brick
            // Tools 1 and 2 take frames 0 and 1, and only the left 24 pixels of the 48 wide cell.
            // k runs through the four quarters: k % 2 is the column, k / 2 the row.
            Canvas b = a.Frame("Bricks.png", t - 1, 0, 0, 24, 24), out(48, 48);
            for (int k = 0; k < 4; ++k) out.Paste(b, 24 * (k % 2), 24 * (k / 2));
            return out;
        }
        case 3: {
            Canvas l = a.Frame("Bricks.png", 2, 0, 0, 48, 24), out(48, 48);
            out.Paste(l, 0, 0), out.Paste(l, 0, 24);
            return out;
        }
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        // Each item's pictures start 8 frames after the previous one's, and the second of them is
        // used: tool 4 takes frame 1, tool 5 frame 9, tool 10 frame 49.
        case 10: return a.Frame("Items.png", 8 * (t - 4) + 1, 0, 0, 48, 48);  // the help legend's picture
        case 11: {  // the trigger mark under the column the wall will fill
            Canvas m = a.Frame("Bricks.png", 19, 0, 0, 24, 24), out(24, 72);
            // 48 pixels of plain blue above the 24 pixel mark, so the column stays part of the
            // picture when PlaceScaled crops it.
            out.Rect(0, 0, 23, 47, {0, 0, 130});
            out.Paste(m, 0, 48);
            return out;
        }
        case 12: return a.Frame("XDoor.png", 31, 0, 24, 48, 24);
        case 13: return a.Frame("Items.png", 63, 0, 0, 48, 48);
        case 14: {
            Canvas l = a.Frame("Bricks.png", 18, 0, 0, 48, 24), out(48, 48);
            out.Paste(l, 0, 0), out.Paste(l, 0, 24);
            return out;
        }
        // Door cells are 96 high; the four door tools show the upper half.
        case 15: return a.Frame("Doors.png", 0, 0, 0, 48, 48);
        case 16: return a.Frame("Doors.png", 3, 0, 0, 48, 48);
        case 17: return a.Frame("Doors.png", 12, 0, 0, 48, 48);
        case 18: return a.Frame("Doors.png", 15, 0, 0, 48, 48);
        case 19: return a.Frame("Enemies.png", 22, 0, 0, 48, 48);
        case 20: return a.Frame("Enemies.png", 24, 0, 0, 48, 48);
        case 21: return a.Frame("Enemies.png", 26, 0, 0, 48, 48);
        case 22: return a.Frame("Enemies.png", 14, 0, 0, 48, 48);
        case 23: return a.Frame("Player.png", 6, 0, 0, 48, 72);
        case 24: return a.Frame("XDoor.png", 0, 0, 0, 96, 96);
        case 25: return a.Frame("status.png", 0, 0, 0, 96, 96);
        case 26: return a.Frame("status.png", 1, 0, 0, 96, 96);
    }
    return Canvas(1, 1);
}

// The editor's palette: 27 cells in 3 columns, the room map, the readouts.
Canvas Palette(const Font& f, const Words& w, const Art& art) {
    Canvas c(159, 600);
    DarkStone(c, 0, 0, 158, 599, 31, 0.9);
    c.Rect(0, 0, 0, 599, {176, 130, 50});
    c.Rect(1, 0, 1, 599, {18, 13, 10});
    // Columns repeat every 52 pixels like the rows. The icon offsets are listed separately because
    // the first column's icon sits one pixel nearer to its cell's left edge than the other two.
    const int colX[3] = {2, 54, 106}, iconX[3] = {9, 63, 115};
    for (int r = 0; r < 9; ++r)
        for (int col = 0; col < 3; ++col) {
            // Row 1, column 1 gives the cell from (56, 56) to (104, 104) and tool 5. The ninth row
            // ends at y = 468, just above the room map at 470.
            int x0 = colX[col] + 2, y0 = 2 + 52 * r + 2, x1 = colX[col] + 50, y1 = 2 + 52 * r + 50;
            int tool = r * 3 + col + 1;
            Recess(c, x0, y0, x1, y1);
            // Fills only the inside, one pixel in from each edge, so the border drawn by Recess
            // remains.
            for (int y = y0 + 1; y < y1; ++y)
                for (int x = x0 + 1; x < x1; ++x)
                    c.Set(x, y, Shade(Rgb{34, 27, 22}, 0.9 + 0.2 * Noise(x, y, 5, tool)));
            if (tool == 27) {
                // Test play: a play mark and the word.
                FillPoly(c, {{128.0, 425.0}, {128.0, 443.0}, {144.0, 434.0}}, {236, 190, 62});
                const std::u32string& word = w["ed.test"];
                // The word is centred on x = 135. This cell uses fixed coordinates, so it does not
                // follow if the grid above is moved.
                int px = Fit(f, {word}, true, 42, 12, 7, "palette");
                Write(c, f, 135 - f.Width(word, px, true) / 2, 461, word, px, true, Ink::Gold);
                continue;
            }
            if (art.ok) {
                // Doors keep their whole box, so that the panel's side shows;
                // an arrow tells which way the door is passed.
                bool door = tool >= 15 && tool <= 18;
                PlaceScaled(c, ToolPicture(art, tool), iconX[col], 7 + 52 * r, 40, 40, !door);
                if (door) {
                    // Odd door tools point right (d = 1) and even ones left (d = -1). For tool 16
                    // ax is 29, so the shaft runs from x = 38 to 24 and the tip lies at 18.
                    double ay = 7 + 52 * r + 36, ax = iconX[col] + 20, d = (tool % 2) ? -1 : 1;
                    // The wider dark stroke lies under the bright one and sets the shaft off from
                    // the door picture.
                    Stroke(c, ax - 9 * d, ay, ax + 5 * d, ay, 3, {20, 14, 10});
                    Stroke(c, ax - 9 * d, ay, ax + 5 * d, ay, 1.6, {255, 226, 120});
                    FillPoly(c, {{ax + 11 * d, ay}, {ax + 4 * d, ay - 4.5}, {ax + 4 * d, ay + 4.5}},
                             {255, 226, 120});
                }
            } else
                DrawToolIcon(c, tool, iconX[col], 7 + 52 * r);
        }
    // The room map: empty slots that the game paints over for existing rooms.
    Recess(c, 2, 470, 89, 557);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // Slots are 13 pixels wide on a 14 pixel step, which leaves one pixel between them;
            // the last one ends at (86, 554), inside the recess.
            int sx = 4 + 14 * x, sy = 472 + 14 * y;
            c.Rect(sx, sy, sx + 12, sy + 12, {22, 17, 13});
            c.Box(sx, sy, sx + 12, sy + 12, {96, 76, 50});
        }
    const std::u32string& rooms = w["ed.rooms"];
    // 64 pixels centred on x = 124 reach from 92 to 156, between the map and the right edge.
    int rpx = Fit(f, {rooms}, true, 64, 11, 7, "palette");
    Write(c, f, 124 - f.Width(rooms, rpx, true) / 2, 552, rooms, rpx, true, Ink::Gold);
    FillPoly(c, {{96.0, 560.0}, {104.0, 556.0}, {104.0, 564.0}}, {200, 160, 70});
    // Cursor readouts and the stage name: plain dark fields the game writes in.
    for (int y : {477, 512}) {
        // The loop's y also picks the letter: X for the upper field, Y for the lower one.
        Recess(c, 116, y, 157, y + 21);
        Write(c, f, 101, y + 16, y == 477 ? U"X" : U"Y", 13, true, Ink::Gold);
    }
    Recess(c, 5, 572, 157, 596);
    return c;
}

// The editor's button bar: new, load, save, six themes, the tool name field and the status line.
Canvas ButtonBar(const Font& f, const Words& w, const Art& art) {
    Canvas c(641, 110);
    DarkStone(c, 0, 0, 640, 109, 41, 0.9);
    c.Rect(0, 0, 640, 0, {176, 130, 50});
    c.Rect(0, 1, 640, 1, {18, 13, 10});
    std::vector<std::u32string> words = {w["ed.new"], w["ed.load"], w["ed.save"]};
    // One size for the three words. 46 pixels leave two free on each side of a 50 pixel button.
    int px = Fit(f, words, false, 46, 11, 8, "button bar");
    for (int b = 0; b < 3; ++b) {
        int x0 = 52 * b + 1, x1 = 52 * b + 50, y0 = 7, y1 = 54;
        c.Rect(x0, y0, x1, y1, {18, 13, 10});
        Sandstone(c, x0 + 1, y0 + 1, x1 - 1, y1 - 1, 50 + b, 0.95);
        Bevel(c, x0 + 1, y0 + 1, x1 - 1, y1 - 1, {240, 214, 160}, {110, 84, 50});
        double cx = (x0 + x1) / 2.0;
        Rgb ink{60, 40, 22};
        // A tablet, with a star for a new one, an arrow out for loading, in for saving.
        FillBox(c, cx - 9, 12, cx + 9, 34, ink);
        FillBox(c, cx - 8, 13, cx + 8, 33, {238, 222, 186});
        if (b == 0) {
            // Four strokes through the same centre, 45 degrees apart, make a star of eight rays.
            for (int k = 0; k < 4; ++k) {
                double a = k * 3.14159 / 4;
                Stroke(c, cx - 6 * std::cos(a), 23 - 6 * std::sin(a), cx + 6 * std::cos(a),
                       23 + 6 * std::sin(a), 2, {214, 150, 30});
            }
        } else {
            // y grows downwards, so from 30 to 16 points up for loading and from 16 to 30 down for
            // saving. The shaft stops 4 pixels short of yb, where the head already covers it.
            double ya = b == 1 ? 30 : 16, yb = b == 1 ? 16 : 30;
            Stroke(c, cx, ya, cx, yb + (b == 1 ? 4 : -4), 3, {40, 110, 60});
            double d = b == 1 ? -1 : 1;
            FillPoly(c, {{cx, yb + d * 2}, {cx - 6, yb - d * 5}, {cx + 6, yb - d * 5}}, {40, 110, 60});
        }
        int tw = f.Width(words[b], px, false);
        Write(c, f, int(cx) - tw / 2 + 1, 49, words[b], px, false, Ink::Dark);
    }
    // Theme buttons: a sample of the theme's bricks and ladder; the two halves
    // below show the backgrounds that the left and the right half choose.
    const Rgb fallbackBrick[6] = {{188, 150, 96}, {150, 150, 160}, {176, 96, 60},
                                  {100, 140, 90}, {90, 110, 160},  {150, 100, 150}};
    // Two backgrounds per theme, read as 2 * t + half, the same numbering as the frames of
    // Back.png.
    const Rgb fallbackBack[12] = {{60, 44, 30}, {40, 32, 40}, {50, 50, 60}, {30, 40, 50},
                                  {60, 30, 24}, {44, 36, 28}, {30, 50, 34}, {40, 44, 30},
                                  {28, 34, 60}, {36, 30, 50}, {50, 30, 50}, {30, 30, 30}};
    for (int t = 0; t < 6; ++t) {
        // Theme buttons continue the row after the three file buttons: theme 0 is button 3, from x
        // = 157 to 206 with its middle at 182.
        int b = t + 3, x0 = 52 * b + 1, x1 = 52 * b + 50, y0 = 7, y1 = 54, mid = 52 * b + 26;
        c.Rect(x0, y0, x1, y1, {18, 13, 10});
        for (int half = 0; half < 2; ++half) {
            // For theme 0 the halves cover x 158 to 181 and 182 to 205, 24 columns each. The
            // dividing line below is then drawn over the last column of the left half.
            int hx0 = half ? mid : x0 + 1, hx1 = half ? x1 - 1 : mid - 1;
            if (art.ok) {
                Canvas back = art.Frame("Back.png", 2 * t + half, 0, 0, 192, 96);
                for (int y = 8; y <= 53; ++y)
                    for (int x = hx0; x <= hx1; ++x) {
                        // The background is shown unscaled from its top left corner; the
                        // remainders would repeat it if a button ever grew larger than the frame.
                        int u = (x - hx0) % 192, v = (y - 8) % 96;
                        c.Set(x, y, back.Solid(u, v) ? back.Get(u, v) : Rgb{0, 0, 0});
                    }
            } else {
                c.Rect(hx0, 8, hx1, 53, fallbackBack[2 * t + half]);
            }
        }
        c.Rect(mid - 1, 8, mid - 1, 53, {18, 13, 10});
        // The sample: two bricks and a ladder across the top of the button.
        if (art.ok) {
            // Each theme has three frames in a row: hard brick, soft brick, ladder. Theme 2 uses
            // 6, 7 and 8. The bricks fill only half the width of their cells, the ladder all of
            // it.
            Canvas hard = art.Frame("Bricks.png", 3 * t, 0, 0, 24, 24);
            Canvas soft = art.Frame("Bricks.png", 3 * t + 1, 0, 0, 24, 24);
            Canvas ladder = art.Frame("Bricks.png", 3 * t + 2, 0, 0, 48, 24);
            PlaceScaled(c, hard, x0 + 2, 10, 14, 14);
            PlaceScaled(c, soft, x0 + 17, 10, 14, 14);
            PlaceScaled(c, ladder, x0 + 32, 10, 16, 14);
        } else {
            Rgb br = fallbackBrick[t];
            c.Rect(x0 + 2, 10, x0 + 15, 23, Shade(br, 0.7));
            c.Rect(x0 + 17, 10, x0 + 30, 23, br);
            c.Rect(x0 + 17, 16, x0 + 30, 16, Shade(br, 0.6));
            // Rungs at y 12, 16 and 20 first; the two rails then cross over them.
            for (int k = 0; k < 3; ++k) c.Rect(x0 + 33, 12 + 4 * k, x0 + 46, 12 + 4 * k, {156, 102, 54});
            c.Rect(x0 + 34, 10, x0 + 35, 23, {120, 80, 40});
            c.Rect(x0 + 44, 10, x0 + 45, 23, {120, 80, 40});
        }
        Write(c, f, x0 + 9, 48, U"A", 11, true, Ink::White);
        Write(c, f, mid + 9, 48, U"B", 11, true, Ink::White);
        Bevel(c, x0, y0, x1, y1, {210, 170, 90}, {60, 44, 24});
    }
    // The field where the game writes the current tool's name.
    Recess(c, 466, 9, 638, 52);
    // The status line, and an ornament band along the bottom.
    Recess(c, 86, 57, 639, 81);
    for (int x = 4; x < 637; ++x) {
        c.Set(x, 86, {150, 110, 44});
        c.Set(x, 105, {150, 110, 44});
    }
    // One diamond, 8 pixels wide, and one dot for every 16 pixels, between the two lines above.
    for (int k = 0; k < 40; ++k) {
        double x = 8 + k * 16;
        FillPoly(c, {{x, 96}, {x + 4, 90}, {x + 8, 96}, {x + 4, 102}}, {200, 156, 64});
        FillDisc(c, x + 12, 96, 1.5, {150, 110, 44});
    }
    // Diamonds centred on x = 16, 42 and 68 fill the space left of the status line, which starts
    // at 86.
    for (int k = 0; k < 3; ++k) {
        double cx = 16 + k * 26;
        FillPoly(c, {{cx - 6, 70}, {cx, 62}, {cx + 6, 70}, {cx, 78}}, {200, 156, 64});
        FillPoly(c, {{cx - 3, 70}, {cx, 66}, {cx + 3, 70}, {cx, 74}}, {60, 40, 20});
    }
    return c;
}

// A review sheet of every picture, on a grey check where they are transparent.
void ContactSheet(const std::vector<std::pair<std::string, Canvas>>& pics, const Font& f,
                  const std::string& path) {
    Canvas sheet(1120, 1760);
    for (int y = 0; y < sheet.H(); ++y)
        for (int x = 0; x < sheet.W(); ++x)
            sheet.Set(x, y, ((x / 8 + y / 8) % 2) ? Rgb{90, 90, 96} : Rgb{70, 70, 76});
    int x = 8, y = 8, rowH = 0;
    for (auto& [name, pic] : pics) {
        // Pictures run from left to right and wrap when the next one would pass the margin. After
        // a 768 pixel tip bar x is 788, so a second one wraps to y = 8 + 24 + 26 = 58; the 26
        // holds the 18 pixel caption and a gap of 8.
        if (x + pic.W() > sheet.W() - 8) x = 8, y += rowH + 26, rowH = 0;
        Write(sheet, f, x, y + 13,
              Utf8(name + "  " + std::to_string(pic.W()) + " x " + std::to_string(pic.H())), 12, false,
              Ink::White);
        sheet.Paste(pic, x, y + 18);
        x += pic.W() + 12;
        rowH = std::max(rowH, pic.H());
    }
    sheet.SavePng(path);
}

}  // namespace

// Review aid: an enlarged crop of a picture, for looking at pixels.
int Zoom(int argc, char** argv) {
    // Called as --zoom in.png out.png factor [x y w h]. Returns 2 if arguments are missing or the
    // picture cannot be read, 1 if the result cannot be written.
    Canvas in(1, 1);
    if (argc < 5 || !in.LoadPng(argv[2])) return 2;
    int k = std::atoi(argv[4]);
    // The crop counts only when all four numbers are given; otherwise the whole picture is
    // enlarged.
    int x0 = argc > 8 ? std::atoi(argv[5]) : 0, y0 = argc > 8 ? std::atoi(argv[6]) : 0;
    int w = argc > 8 ? std::atoi(argv[7]) : in.W(), h = argc > 8 ? std::atoi(argv[8]) : in.H();
    Canvas out(w * k, h * k);
    for (int y = 0; y < h * k; ++y)
        for (int x = 0; x < w * k; ++x) {
            // Integer division repeats each source pixel k times both ways: with k = 4, output
            // columns 8 to 11 show source column x0 + 2. Places outside the picture get the grey
            // check.
            int u = x0 + x / k, v = y0 + y / k;
            bool solid = in.In(u, v) && in.Solid(u, v);
            out.Set(x, y, solid ? in.Get(u, v) : ((x / 8 + y / 8) % 2 ? Rgb{90, 90, 96} : Rgb{70, 70, 76}));
        }
    return out.SavePng(argv[3]) ? 0 : 1;
}

int main(int argc, char** argv) {
    // Tested before the argument count, since a zoom call without a crop has fewer arguments than
    // the usage check demands.
    if (argc > 1 && std::string(argv[1]) == "--zoom") return Zoom(argc, argv);
    if (argc < 6) {
        std::fprintf(
            stderr,
            "usage: wordpics <font> <words> <quit.txt> <code> <out folder> [--art dir] [--sheet png]\n");
        return 2;
    }
    try {
        Font font(argv[1]);
        if (!font.Ok()) throw std::runtime_error(std::string("cannot open font ") + argv[1]);
        Words w = ReadWords(argv[2]);
        std::string code = argv[4], out = argv[5], sheet;
        Art art;
        // Options come in pairs of name and value after the five fixed arguments, so the loop
        // steps by two and needs the value to be present.
        for (int i = 6; i + 1 < argc; i += 2) {
            std::string opt = argv[i];
            if (opt == "--art")
                art.Load(argv[i + 1]);
            else if (opt == "--sheet")
                sheet = argv[i + 1];
            else
                throw std::runtime_error("unknown option " + opt);
        }
        std::u32string yes, no;
        // Each line holds a code and the two answers, separated by white space, so an answer is a
        // single word. If a code occurs twice, the last complete line counts.
        for (const std::string& l : ReadLines(argv[3])) {
            std::istringstream ss(l);
            std::string c, y, n;
            if (ss >> c >> y >> n && c == code) yes = UpperCase(Utf8(y)), no = UpperCase(Utf8(n));
        }
        if (yes.empty() || no.empty()) throw std::runtime_error("no quit answers for " + code);

        // Every picture is drawn before the first one is saved, so a missing wording or a text
        // that does not fit ends the run with no picture written.
        std::vector<std::pair<std::string, Canvas>> pics;
        const char* tips[] = {"hammer", "drill", "shovel", "pick", "knife", "replay"};
        const char* files[] = {"Hammer.png", "Drill.png", "Shovel.png",
                               "Pick.png",   "Knife.png", "Replay.png"};
        for (int i = 0; i < 6; ++i) {
            // Builds keys such as tip.hammer.name and tip.hammer.text. tips and files are read
            // with the same index and must keep the same order.
            std::string k = std::string("tip.") + tips[i];
            pics.emplace_back(files[i], TipBar(font, w[k + ".name"], w[k + ".text"], 60 + i));
        }
        pics.emplace_back("Options1.png", Menu(font, w, false));
        pics.emplace_back("Options2.png", Menu(font, w, true));
        pics.emplace_back("F1.png", HelpCard(font, w));
        pics.emplace_back("quit.png", QuitCard(font, w, yes, no));
        pics.emplace_back("F1-Edit.png", EditHelpCard(font, w));
        pics.emplace_back("Editor.png", Palette(font, w, art));
        pics.emplace_back("Editor2.png", ButtonBar(font, w, art));
        // Stops at the first picture that cannot be written; those saved before it stay in the
        // folder.
        for (auto& [name, pic] : pics)
            if (!pic.SavePng(out + "/" + name)) throw std::runtime_error("cannot write " + out + "/" + name);
        if (!sheet.empty()) ContactSheet(pics, font, sheet);
    } catch (const std::exception& e) {
        // Failures thrown above, from the font to the last picture, end here as one line on stderr
        // and exit code 1; code 2 is kept for wrong usage.
        std::fprintf(stderr, "wordpics: %s\n", e.what());
        return 1;
    }
    return 0;
}
