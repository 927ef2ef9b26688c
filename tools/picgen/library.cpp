/*
 * Turns font.txt and glyphs.txt into a Library and stamps its signs onto pictures. Both files go
 * through one line reader, then a header line picks the glyph or sign that the rows after it fill.
 * Malformed input throws, so a returned Library has seven rows for every font glyph. Painting
 * walks the stored rows, where '#' marks a lit cell.
 */
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "pictures.h"

namespace picgen {

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines vanish here, so an empty row inside a sign needs at least one filler
        // character, such as a space.
        if (line.empty() || line[0] == ';') continue;  // ';' starts a comment
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

const std::vector<std::string>& Library::Sign(const std::string& name) const {
    auto it = signs.find(name);
    if (it == signs.end()) throw std::runtime_error("no sign " + name);
    return it->second;
}

Library LoadLibrary(const std::string& dir) {
    Library lib;
    lib.font.glyph.assign(59, {});
    int code = -1;
    for (const std::string& line : ReadLines(dir + "/font.txt")) {
        if (line.rfind("glyph ", 0) == 0) {
            code = std::stoi(line.substr(6));
            if (code < 32 || code > 90) throw std::runtime_error("font.txt: bad code " + line);
            continue;
        }
        // The code < 0 test must come first: it keeps rows ahead of the first header from indexing
        // the table below slot 0. Code 65 fills slot 33.
        if (code < 0 || line.size() != 6 || lib.font.glyph[code - 32].size() >= 7)
            throw std::runtime_error("font.txt: bad row " + line);
        lib.font.glyph[code - 32].push_back(line);
    }
    for (int c = 32; c <= 90; ++c)
        if (lib.font.glyph[c - 32].size() != 7) throw std::runtime_error("font.txt: glyph incomplete");
    std::string name;
    for (const std::string& line : ReadLines(dir + "/glyphs.txt")) {
        if (line.rfind("sign ", 0) == 0) {
            name = line.substr(5);
            continue;
        }
        if (name.empty() || line.size() > 9) throw std::runtime_error("glyphs.txt: bad row " + line);
        lib.signs[name].push_back(line);
    }
    return lib;
}

void DrawSign(Img& img, const std::vector<std::string>& sign, int x, int y, int s, Color c, Color shadow) {
    // Pass 0 lays the whole shadow before pass 1 paints the sign, so no shadow pixel covers a lit
    // cell; a kClear shadow starts at pass 1.
    for (int pass = shadow == kClear ? 1 : 0; pass < 2; ++pass)
        for (int r = 0; r < int(sign.size()); ++r)
            for (int q = 0; q < int(sign[r].size()); ++q)
                if (sign[r][q] == '#') {
                    int px = x + q * s + (pass == 0), py = y + r * s + (pass == 0);
                    img.FillRect(px, py, px + s - 1, py + s - 1, pass == 0 ? shadow : c);
                }
}

}  // namespace picgen
