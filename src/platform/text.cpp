// Stand-in until the text helpers land.
#include "platform/text.h"
namespace plat {
std::string Upper(const std::string& s) { return s; }
std::string Lower(const std::string& s) { return s; }
std::string Trim(const std::string& s) { return s; }
std::string Left(const std::string& s, int) { return s; }
std::string Right(const std::string& s, int) { return s; }
std::string Mid(const std::string& s, int, int) { return s; }
int Instr(const std::string&, const std::string&, int) { return 0; }
int ToInt(const std::string&) { return 0; }
std::string FromInt(int v) { return std::to_string(v); }
}  // namespace plat
