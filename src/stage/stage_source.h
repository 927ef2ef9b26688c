// The readable stage source: a text form of a level file that shows each room
// as a grid of characters and lists the records by name (docs/stage-format.md).
#pragma once
#include <string>
#include <vector>

#include "stage/level_data.h"

namespace level {

struct SourceError {
    int line = 0, column = 0;  // 1-based; column 0 when the whole line is meant
    std::string message;
};

// Compiles a source text. False when there are errors (at most 50 are kept).
bool ParseSource(const std::string& text, Level& out, std::vector<SourceError>& errors);
// The canonical source of a level: every stored field written out.
std::string WriteSource(const Level& l);
// "file:line:column: message"
std::string FormatError(const std::string& file, const SourceError& e);

// The names of the kinds, as the source writes them.
const char* ItemKindName(int kind);  // nullptr for a kind without a name
const char* EnemyKindName(int kind);
const char* TrapKindName(int kind);

}  // namespace level
