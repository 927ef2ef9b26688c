// Files and folders. Paths use "/"; GamePath turns the game's "\" into "/"
// (every operation here applies it too, so either form may be passed).
//
// Names are matched without regard to case: the exact name first, else the
// entry of each folder on the way whose name differs only in the case of the
// letters A-Z (the first such entry in byte order when there are several).
// New files and folders keep the case they are given.
//
// Streams are little-endian byte streams. Reads at the end give 0 or the empty
// text and never fail. Writing never destroys a file first: WriteFile writes
// a temporary file in the target's folder and renames it over the old file
// when the stream is closed (or at program end, see internal.h); a write error
// drops the write and leaves the old file as it was. OpenFile keeps the file in
// memory and commits its changes the same way on close.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

namespace plat {

std::string GamePath(const std::string& path);
// The existing path whose components match `path` ignoring case, or `path`
// with the components that match nothing left as given.
std::string ResolveCase(const std::string& path);

struct Stream;  // a little-endian byte stream on a file
using StreamRef = std::shared_ptr<Stream>;
namespace detail {
struct FileStream;
}
struct Stream : Object {
    virtual ~Stream() = default;
    // The file stream behind this one; null for a stream made elsewhere.
    virtual detail::FileStream* File() { return nullptr; }
};

// Read: existing file (or an embedded one, "Incbin::name"). Write: a new file
// written beside the old one and renamed over it on close; none when the
// folder is missing or cannot be written. Update: read and write an existing
// file; a file that may be read but not written opens for reading only, and
// writes to it are dropped. Write and Update give none for embedded names.
StreamRef ReadFile(const std::string& path);
StreamRef WriteFile(const std::string& path);
StreamRef OpenFile(const std::string& path);
// Commits (Write/Update) and closes; a second call does nothing.
void CloseFile(const StreamRef& s);
// True for none, a closed stream, or a stream at its end.
bool Eof(const StreamRef& s);
int ReadByte(const StreamRef& s);  // 0..255; 0 at the end
// 4 bytes, least significant first. With fewer than 4 bytes left it gives 0
// and leaves the stream at its end.
int ReadInt(const StreamRef& s);
// Bytes up to a line feed, a NUL or the end; carriage returns are dropped.
std::string ReadLine(const StreamRef& s);
void WriteByte(const StreamRef& s, int v);  // the low 8 bits
void WriteInt(const StreamRef& s, int v);
void WriteLine(const StreamRef& s, const std::string& text);  // text + LF
// False once a write to the stream has failed or, after CloseFile, when its
// file could not be put in place; false for none. Reading streams stay true.
bool StreamOk(const StreamRef& s);
// Reads a whole regular file (or an embedded one); false, and `out` empty,
// when it cannot be read (missing, a folder, a pipe or a device).
bool LoadBytes(const std::string& path, std::vector<uint8_t>& out);

enum FileKind { kFileNone = 0, kFileNormal = 1, kFileDir = 2 };
int FileType(const std::string& path);
// The absolute current folder, without a trailing "/" (except the root "/").
std::string CurrentDir();
bool ChangeDir(const std::string& path);
// Creates one folder (not its parents); true when the folder exists afterwards.
bool CreateDir(const std::string& path);
// The entry names of a folder without "." and ".." (and without the
// temporary files of writes in progress), sorted by their bytes; empty when
// the folder cannot be read.
std::vector<std::string> ListDir(const std::string& path);
// The part after the last "/" or "\".
std::string StripDir(const std::string& path);
// The path without one trailing "/" or "\" (the root "/" stays as it is).
std::string StripSlash(const std::string& path);

// Files compiled into the program, opened as "Incbin::name": the prefix in any
// case, the name exactly. The bytes are copied; the first registration of a
// name wins. FindEmbedded takes the "Incbin::" path or the bare name.
void RegisterEmbedded(const std::string& name, const uint8_t* data, size_t size);
bool FindEmbedded(const std::string& path, const uint8_t*& data, size_t& size);

}  // namespace plat
