// The readable stage source: a text form of a level file that shows each room
// as a grid of characters and lists the records by name (docs/stage-format.md).
#pragma once
#include <string>
#include <vector>

#include "stage/level_data.h"

namespace level {

struct SourceError {
    int line = 0, column = 0;  // 1-based
    std::string message;
};

// Compiles a source text. False when there are errors (at most 50 are kept).
// Warnings, when asked for, name what compiles but is likely a slip: a thing
// outside its room or in a room without a grid, a kind without a name, a trap
// whose cells are not those the editor would have drawn for it.
bool ParseSource(const std::string& text, Level& out, std::vector<SourceError>& errors,
                 std::vector<SourceError>* warnings = nullptr);
// The canonical source of a level: every stored field written out.
std::string WriteSource(const Level& l);
// "file:line:column: message", or "file:line:column: warning: message"
std::string FormatError(const std::string& file, const SourceError& e, bool warning = false);

// The names of the kinds, as the source writes them.
const char* ItemKindName(int kind);  // nullptr for a kind without a name
const char* EnemyKindName(int kind);
const char* TrapKindName(int kind);

}  // namespace level
