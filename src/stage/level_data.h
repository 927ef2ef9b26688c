// A level file as plain data, for the stage compiler and the tests: every
// byte the loader reads, in the same order, and the bytes after them.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace level {

using Cells = std::array<uint8_t, 32 * 24>;  // row by row, 32 per row

struct Enemy {
    int x, y, kind, frame, roomX, roomY;
};
struct Trap {
    int x, y, kind, frame, height, roomX, roomY;
};
struct Item {
    int x, y, kind, frame, roomX, roomY;
};
struct Statue {
    int x, y, frame, roomX, roomY;
};

struct Level {
    std::array<uint8_t, 4> signature{4, 7, 9, 1};
    // The room list as stored (a room may be named twice in a foreign file).
    std::vector<std::pair<int, int>> roomList;
    // The cells of each named room, keyed (row, column) so that iteration
    // runs in the file's grid order.
    std::map<std::pair<int, int>, Cells> rooms;
    std::vector<Enemy> enemies;
    std::vector<Trap> traps;
    std::vector<Item> items;
    int playerX = 0, playerY = 0, playerRoomX = 0, playerRoomY = 0;
    int doorX = 0, doorY = 0, doorGold = 0, doorRoomX = 0, doorRoomY = 0;
    int theme = 0, background = 0;
    std::vector<Statue> statues;
    std::vector<uint8_t> extra;  // bytes after the last statue (never read by the game)
};

// The room list in grid order (row outer, column inner) of the rooms held.
std::vector<std::pair<int, int>> GridOrder(const Level& l);

// Reads a level file as the game's loader does. False, with a message, for
// what the loader refuses (a signature not summing to 21, a room outside
// 0..5) and for a file that ends early (the loader would read zeros there).
bool ParseLevel(const std::vector<uint8_t>& bytes, Level& out, std::string& error);
// The file's bytes. False, with a message, when a count or value does not
// fit its byte or a listed room has no cells.
bool WriteLevel(const Level& l, std::vector<uint8_t>& out, std::string& error);

}  // namespace level
