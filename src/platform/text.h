// Text and number helpers with the game's exact rules (Latin-1 bytes).
#pragma once
#include <string>

namespace plat {

std::string Upper(const std::string& s);  // a-z only
std::string Lower(const std::string& s);  // A-Z only
std::string Trim(const std::string& s);   // drops bytes <= 32 at both ends
std::string Left(const std::string& s, int n);
std::string Right(const std::string& s, int n);
std::string Mid(const std::string& s, int pos, int n = -1);  // 1-based
int Instr(const std::string& s, const std::string& sub, int start = 1);  // 1-based, 0 absent
int ToInt(const std::string& s);  // blanks, sign, digits; 0 when none
std::string FromInt(int v);

}  // namespace plat
