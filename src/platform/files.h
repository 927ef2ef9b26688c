// Files and folders. Paths use "/"; GamePath turns the game's "\" into "/".
// Names are matched without regard to case when the exact name is absent.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

namespace plat {

std::string GamePath(const std::string& path);
// The existing path whose components match `path` ignoring case, or `path`.
std::string ResolveCase(const std::string& path);

struct Stream;  // a little-endian byte stream on a file
using StreamRef = std::shared_ptr<Stream>;
struct Stream : Object {
    virtual ~Stream() = default;
};

// Read: existing file. Write: a new file written beside the old one and
// renamed over it on close. Update: read and write an existing file.
StreamRef ReadFile(const std::string& path);
StreamRef WriteFile(const std::string& path);
StreamRef OpenFile(const std::string& path);
void CloseFile(const StreamRef& s);
bool Eof(const StreamRef& s);
int ReadByte(const StreamRef& s);
int ReadInt(const StreamRef& s);
std::string ReadLine(const StreamRef& s);
void WriteByte(const StreamRef& s, int v);
void WriteInt(const StreamRef& s, int v);
void WriteLine(const StreamRef& s, const std::string& text);
// Reads a whole file; false when it cannot be read.
bool LoadBytes(const std::string& path, std::vector<uint8_t>& out);

enum FileKind { kFileNone = 0, kFileNormal = 1, kFileDir = 2 };
int FileType(const std::string& path);
std::string CurrentDir();
bool ChangeDir(const std::string& path);
bool CreateDir(const std::string& path);
std::vector<std::string> ListDir(const std::string& path);
std::string StripDir(const std::string& path);
std::string StripSlash(const std::string& path);

// Files compiled into the program, opened as "Incbin::name".
void RegisterEmbedded(const std::string& name, const uint8_t* data, size_t size);
bool FindEmbedded(const std::string& path, const uint8_t*& data, size_t& size);

}  // namespace plat
