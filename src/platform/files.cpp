// Stand-in until the file layer lands.
#include "platform/files.h"
namespace plat {
std::string GamePath(const std::string& p) { return p; }
std::string ResolveCase(const std::string& p) { return p; }
StreamRef ReadFile(const std::string&) { return nullptr; }
StreamRef WriteFile(const std::string&) { return nullptr; }
StreamRef OpenFile(const std::string&) { return nullptr; }
void CloseFile(const StreamRef&) {}
bool Eof(const StreamRef&) { return true; }
int ReadByte(const StreamRef&) { return 0; }
int ReadInt(const StreamRef&) { return 0; }
std::string ReadLine(const StreamRef&) { return ""; }
void WriteByte(const StreamRef&, int) {}
void WriteInt(const StreamRef&, int) {}
void WriteLine(const StreamRef&, const std::string&) {}
bool LoadBytes(const std::string&, std::vector<uint8_t>&) { return false; }
int FileType(const std::string&) { return 0; }
std::string CurrentDir() { return "."; }
bool ChangeDir(const std::string&) { return false; }
bool CreateDir(const std::string&) { return false; }
std::vector<std::string> ListDir(const std::string&) { return {}; }
std::string StripDir(const std::string& p) { return p; }
std::string StripSlash(const std::string& p) { return p; }
void RegisterEmbedded(const std::string&, const uint8_t*, size_t) {}
bool FindEmbedded(const std::string&, const uint8_t*&, size_t&) { return false; }
}  // namespace plat
