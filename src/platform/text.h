// Text and number helpers with the game's exact rules (Latin-1 bytes: one
// character per byte, no multi-byte decoding).
#pragma once
#include <string>

namespace plat {

std::string Upper(const std::string& s);  // a-z only
std::string Lower(const std::string& s);  // A-Z only
std::string Trim(const std::string& s);   // drops bytes <= 32 at both ends
// The first / last n characters; "" for n <= 0, the whole text for n >= length.
std::string Left(const std::string& s, int n);
std::string Right(const std::string& s, int n);
// n characters from the 1-based position pos (n < 0: to the end). The range is
// clipped to the text, so a position before 1 shortens the result.
std::string Mid(const std::string& s, int pos, int n = -1);
// 1-based position of sub in s, searching from start (clamped to 1); 0 when
// absent. An empty sub is found at start while start <= length + 1.
int Instr(const std::string& s, const std::string& sub, int start = 1);
// Leading bytes <= 32 skipped, an optional sign, decimal digits up to the first
// other character; 0 when there are none. Overflow wraps modulo 2^32.
int ToInt(const std::string& s);
std::string FromInt(int v);

}  // namespace plat
