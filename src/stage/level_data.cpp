/*
 * Turns the bytes of a level file into a Level and back, working in memory only. ParseLevel takes
 * the sections in a fixed order through Reader, and WriteLevel puts them out in the same order, so
 * a change to the layout has to be made in both. On failure both return false, describe the first
 * problem in error and leave the output argument as it was. Rooms are keyed (y, x) in the map but
 * stand as x, y in the room list and in the file.
 */
#include "stage/level_data.h"

#include <set>

namespace level {

// The map runs by y and then x, which is the order of the cell blocks in the file; the pairs are
// turned round to (x, y) for the caller.
std::vector<std::pair<int, int>> GridOrder(const Level& l) {
    std::vector<std::pair<int, int>> order;
    for (const auto& [key, cells] : l.rooms) order.emplace_back(key.second, key.first);
    return order;
}

namespace {

// Holds a reference to the bytes, so the vector must outlive the reader.
struct Reader {
    const std::vector<uint8_t>& b;
    size_t pos = 0;
    std::string field;  // what is being read, for the message at the end
    bool shortFile = false;
    // Past the end it returns 0 and keeps the name of the first missing value only. Callers can
    // therefore read on and test shortFile once; a missing count reads as 0 and its loop does not
    // run.
    int Next(const char* what) {
        if (pos >= b.size()) {
            if (!shortFile) field = what;
            shortFile = true;
            return 0;
        }
        return b[pos++];
    }
};

}  // namespace

bool ParseLevel(const std::vector<uint8_t>& bytes, Level& out, std::string& error) {
    Level l;
    Reader r{bytes, 0, "", false};
    int sum = 0;
    // Stores the four bytes and adds them up in one go. Only the sum is tested, so 5, 5, 5, 6
    // passes in any order.
    for (auto& s : l.signature) sum += (s = uint8_t(r.Next("the signature")));
    // Tested before the sum, so that a file that is too short is not reported as having a wrong
    // signature.
    if (r.shortFile) {
        error = "the file is shorter than the 4-byte signature";
        return false;
    }
    if (sum != 21) {
        error = "not a level file: the signature bytes sum to " + std::to_string(sum) + ", not 21";
        return false;
    }
    int count = r.Next("the room count");
    for (int i = 0; i < count; ++i) {
        int x = r.Next("the room list"), y = r.Next("the room list");
        // Next never returns a negative number, so the upper limit is enough.
        if (x > 5 || y > 5) {
            error = "room " + std::to_string(i + 1) + " of the room list is (" + std::to_string(x) + ", " +
                    std::to_string(y) + "), outside 0..5";
            return false;
        }
        l.roomList.emplace_back(x, y);
        // Creates the room's cells, to be filled below. A room listed twice stays twice in
        // roomList but has one block: (2, 1), (0, 0), (2, 1) gives three list entries and two
        // blocks, (0, 0) first.
        l.rooms[{y, x}];
    }
    for (auto& [key, cells] : l.rooms)
        for (auto& c : cells) c = uint8_t(r.Next("the cells"));
    int n = r.Next("the enemy count");
    for (int i = 0; i < n; ++i) {
        Enemy e;
        // The commas fix the order of the reads from left to right, which has to be the order of
        // the bytes in the file.
        e.x = r.Next("an enemy"), e.y = r.Next("an enemy"), e.kind = r.Next("an enemy");
        e.frame = r.Next("an enemy"), e.roomX = r.Next("an enemy"), e.roomY = r.Next("an enemy");
        l.enemies.push_back(e);
    }
    n = r.Next("the trap count");
    for (int i = 0; i < n; ++i) {
        Trap t;
        t.x = r.Next("a trap"), t.y = r.Next("a trap"), t.kind = r.Next("a trap"), t.frame = r.Next("a trap");
        t.height = r.Next("a trap"), t.roomX = r.Next("a trap"), t.roomY = r.Next("a trap");
        l.traps.push_back(t);
    }
    n = r.Next("the item count");
    for (int i = 0; i < n; ++i) {
        Item it;
        it.x = r.Next("an item"), it.y = r.Next("an item"), it.kind = r.Next("an item");
        it.frame = r.Next("an item"), it.roomX = r.Next("an item"), it.roomY = r.Next("an item");
        l.items.push_back(it);
    }
    l.playerX = r.Next("the player start"), l.playerY = r.Next("the player start");
    l.playerRoomX = r.Next("the player start"), l.playerRoomY = r.Next("the player start");
    l.doorX = r.Next("the exit door"), l.doorY = r.Next("the exit door"),
    l.doorGold = r.Next("the exit door");
    l.doorRoomX = r.Next("the exit door"), l.doorRoomY = r.Next("the exit door");
    l.theme = r.Next("the theme");
    l.background = r.Next("the background");
    n = r.Next("the statue count");
    for (int i = 0; i < n; ++i) {
        Statue s;
        s.x = r.Next("a statue"), s.y = r.Next("a statue"), s.frame = r.Next("a statue");
        s.roomX = r.Next("a statue"), s.roomY = r.Next("a statue");
        l.statues.push_back(s);
    }
    if (r.shortFile) {
        error = "the file ends early, in " + r.field + " (" + std::to_string(bytes.size()) +
                " bytes); the game reads zeros from there";
        return false;
    }
    // Keeps the bytes after the last statue. WriteLevel appends them again, so a level that was
    // read and not changed is written back byte for byte.
    l.extra.assign(bytes.begin() + long(r.pos), bytes.end());
    out = std::move(l);
    return true;
}

bool WriteLevel(const Level& l, std::vector<uint8_t>& out, std::string& error) {
    std::vector<uint8_t> b;
    bool ok = true;
    // After a bad value it goes on adding bytes, which does no harm because b reaches the caller
    // only when ok is still true. The first message is kept.
    auto put = [&](int v, const char* what) {
        if (v < 0 || v > 255) {
            if (ok) error = std::string(what) + " " + std::to_string(v) + " does not fit a byte (0..255)";
            ok = false;
        }
        b.push_back(uint8_t(v));
    };
    for (uint8_t s : l.signature) b.push_back(s);
    put(int(l.roomList.size()), "the room count");
    std::set<std::pair<int, int>> listed;
    for (auto [x, y] : l.roomList) {
        if (x < 0 || x > 5 || y < 0 || y > 5) {
            if (ok) error = "room (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside 0..5";
            ok = false;
        }
        // Listed rooms and cell blocks must match both ways, here and in the loop below; otherwise
        // ParseLevel would expect another number of blocks and read the later sections from the
        // wrong place.
        if (!l.rooms.count({y, x})) {
            if (ok)
                error =
                    "room (" + std::to_string(x) + ", " + std::to_string(y) + ") is listed but has no cells";
            ok = false;
        }
        listed.insert({y, x});
        b.push_back(uint8_t(x));
        b.push_back(uint8_t(y));
    }
    // Writes the blocks in map order, not list order, as ParseLevel reads them.
    for (const auto& [key, cells] : l.rooms) {
        if (!listed.count(key)) {
            if (ok)
                error = "room (" + std::to_string(key.second) + ", " + std::to_string(key.first) +
                        ") has cells but is not in the room list";
            ok = false;
            continue;
        }
        b.insert(b.end(), cells.begin(), cells.end());
    }
    put(int(l.enemies.size()), "the enemy count");
    for (const auto& e : l.enemies)
        for (int v : {e.x, e.y, e.kind, e.frame, e.roomX, e.roomY}) put(v, "an enemy value");
    put(int(l.traps.size()), "the trap count");
    for (const auto& t : l.traps)
        for (int v : {t.x, t.y, t.kind, t.frame, t.height, t.roomX, t.roomY}) put(v, "a trap value");
    put(int(l.items.size()), "the item count");
    for (const auto& it : l.items)
        for (int v : {it.x, it.y, it.kind, it.frame, it.roomX, it.roomY}) put(v, "an item value");
    for (int v : {l.playerX, l.playerY, l.playerRoomX, l.playerRoomY}) put(v, "a player value");
    for (int v : {l.doorX, l.doorY, l.doorGold, l.doorRoomX, l.doorRoomY}) put(v, "a door value");
    put(l.theme, "the theme");
    put(l.background, "the background");
    put(int(l.statues.size()), "the statue count");
    for (const auto& s : l.statues)
        for (int v : {s.x, s.y, s.frame, s.roomX, s.roomY}) put(v, "a statue value");
    b.insert(b.end(), l.extra.begin(), l.extra.end());
    if (ok) out = std::move(b);
    return ok;
}

}  // namespace level
