// Files and folders over POSIX: buffered little-endian streams, atomic
// replacement of written files, case-insensitive names, embedded files.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include "platform/internal.h"

namespace plat {

namespace {

// Gives the game byte streams, whole-file loads and folder operations over POSIX, and read access
// to files registered in memory under the "incbin::" prefix. Opening a path turns backslashes into
// slashes and lets ResolveCase find an existing entry that differs only in case. The free read and
// write functions are thin wrappers around FileStream's Get and Put. Written data reaches its
// target only when Close commits a temporary file by renaming it. Streams open for writing are
// listed in OpenWrites, so that CommitOpenFiles can close them at exit.
constexpr size_t kBufferSize = 64 * 1024;
// Temporary files of writes in progress start with this; ListDir hides them.
constexpr const char kTempPrefix[] = ".kelmoria-tmp-";

char FoldAscii(char c) {
    // Folds A to Z only, whatever the locale; all other bytes must match exactly.
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool EqualsFolded(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

// The name after an "Incbin::" prefix (prefix in any case), or false.
bool EmbeddedName(const std::string& path, std::string& name) {
    static const std::string prefix = "incbin::";
    if (path.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (FoldAscii(path[i]) != prefix[i]) return false;
    // Only the prefix ignores case: the rest is looked up exactly as it was registered.
    name = path.substr(prefix.size());
    return true;
}

// Leaked on purpose: streams may be closed from destructors that run at exit.
std::map<std::string, std::vector<uint8_t>>& EmbeddedTable() {
    static auto* table = new std::map<std::string, std::vector<uint8_t>>();
    return *table;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".", so a temporary file can be
    // made next to its target.
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Where a write to `path` lands: a symbolic link is followed, so the link stays.
std::string WriteTarget(const std::string& path) {
    struct stat st;
    // rename would replace the link itself and not the file it points to, so the real path is
    // needed first.
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = realpath(path.c_str(), nullptr)) {
            std::string r = real;
            free(real);
            return r;
        }
    }
    return path;
}

bool WriteAll(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

// A new, empty temporary file in `folder`; -1 when the folder cannot take one.
int CreateTemp(const std::string& folder, std::string& tempPath) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The process id keeps running copies of the game apart, the counter the files of one
        // copy. A leftover file of the same name fails with EEXIST and leads to another try.
        tempPath = folder + "/" + kTempPrefix + std::to_string(getpid()) + "-" + std::to_string(++counter);
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Finishes a temporary file and renames it over `target`. On any failure the
// temporary file is removed and `target` is left as it was.
bool CommitTemp(int fd, const std::string& tempPath, const std::string& target, bool ok, bool keepMode,
                mode_t mode) {
    // The replacement is a new file, so the permission bits of the old one have to be put on it.
    if (ok && keepMode && fchmod(fd, mode) != 0) ok = false;
    // The data must be on disk before the rename, or a power failure could leave the target's name
    // on an incomplete file.
    if (ok && fsync(fd) != 0) ok = false;
    // Closed after a failure too, so the descriptor does not leak; an error here counts, since
    // some file systems report failed writes only at close.
    if (::close(fd) != 0) ok = false;
    if (ok && rename(tempPath.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) unlink(tempPath.c_str());
    return ok;
}

enum class Mode { Read, Write, Update };

}  // namespace

namespace detail {
struct FileStream;
}
using detail::FileStream;

namespace {

// Streams that hold unwritten changes; committed at program end.
std::vector<FileStream*>& OpenWrites() {
    // The pointers own nothing: a stream takes itself off the list in Close, which its destructor
    // also calls.
    static auto* list = new std::vector<FileStream*>();
    return *list;
}

void EnsureExitCommit() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit([] { internal::CommitOpenFiles(); });
    }
}

}  // namespace

// One stream. Read mode pulls the file through a buffer; Update mode and
// embedded files read from memory (`view` is the whole content then); Write
// mode pushes through a buffer into the temporary file.
struct detail::FileStream final : Stream {
    FileStream* File() override { return this; }
    Mode mode = Mode::Read;
    bool open = false;
    bool writable = false;  // Update: changes may be committed
    bool dirty = false;     // Update: changes to commit
    bool failed = false;    // Write: a write failed, the file will not land
    bool ok = true;         // no write failed and the file (if any) landed
    int fd = -1;
    // pos and size count bytes of the whole file, while bufPos and bufLen are indexes into the
    // buffer or view.
    uint64_t pos = 0, size = 0;

    // Reading: bytes view[bufPos..bufLen) are the next ones in the file.
    const uint8_t* view = nullptr;
    size_t bufPos = 0, bufLen = 0;
    bool inMemory = false;
    std::vector<uint8_t> buf;   // Read and Write buffer
    std::vector<uint8_t> data;  // Update: the whole file

    std::string target, tempPath;
    // Set when the target existed at opening; its permission bits, in fileMode, then go onto the
    // replacement.
    bool keepMode = false;
    mode_t fileMode = 0;

    // Dropping the last reference commits pending changes just as CloseFile does.
    ~FileStream() override { Close(); }

    void Register() {
        EnsureExitCommit();
        OpenWrites().push_back(this);
    }
    void Unregister() {
        auto& list = OpenWrites();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }

    bool Fill() {
        // A stream in memory has its whole content in view from the start, so there is nothing to
        // fetch.
        if (inMemory || fd < 0) return false;
        ssize_t n;
        do n = ::read(fd, buf.data(), buf.size());
        while (n < 0 && errno == EINTR);
        if (n <= 0) {
            // The file shrank or cannot be read: what was read is all there is.
            size = pos;
            return false;
        }
        bufPos = 0;
        bufLen = size_t(n);
        return true;
    }

    // The next byte, or -1 at the end.
    int Get() {
        // In Read mode size was taken at opening, so bytes appended to the file later are not
        // read.
        if (!open || mode == Mode::Write || pos >= size) return -1;
        if (bufPos == bufLen && !Fill()) return -1;
        ++pos;
        return view[bufPos++];
    }

    void Put(uint8_t b) {
        if (!open) return;
        if (mode == Mode::Write) {
            if (failed) return;
            buf[bufLen++] = b;
            // Flushing as soon as the buffer is full keeps bufLen below buf.size(), so the next
            // store stays in range.
            if (bufLen == buf.size()) Flush();
            ++pos;
            size = pos;
        } else if (mode == Mode::Update && writable) {
            // Reads and writes share pos: at pos 4 of 10 bytes a write replaces the fifth byte,
            // and at pos 10 it makes the file longer.
            if (pos < data.size())
                data[pos] = b;
            else
                data.push_back(b);
            dirty = true;
            ++pos;
            size = data.size();
            // push_back may move the bytes, so view must be taken anew before the next Get.
            view = data.data();
            bufPos = size_t(pos);
            bufLen = data.size();
        } else {
            failed = true;  // a stream opened for reading only drops the write
        }
    }

    void Flush() {
        if (mode != Mode::Write || bufLen == 0) return;
        if (!failed && !WriteAll(fd, buf.data(), bufLen)) failed = true;
        bufLen = 0;
    }

    void Close() {
        if (!open) return;
        // Cleared first, so a second Close, for example from the destructor after CloseFile, does
        // nothing.
        open = false;
        if (mode == Mode::Write) {
            // The last, partly filled buffer must go out before the commit; if that fails, failed
            // is set and the target stays as it was.
            Flush();
            ok = CommitTemp(fd, tempPath, target, !failed, keepMode, fileMode);
        } else if (mode == Mode::Update && writable && dirty) {
            std::string temp;
            int tfd = CreateTemp(FolderOf(target), temp);
            // The whole content is written to a new file before the rename, so an error on the way
            // leaves the old file in place and ok false.
            ok = tfd >= 0 &&
                 CommitTemp(tfd, temp, target, WriteAll(tfd, data.data(), data.size()), keepMode, fileMode);
        } else {
            ok = !failed;
            if (fd >= 0) ::close(fd);
        }
        // An Update stream that is not writable was never registered; removing an absent entry
        // changes nothing.
        if (mode != Mode::Read) Unregister();
        fd = -1;
        pos = size = 0;
        view = nullptr;
        bufPos = bufLen = 0;
        // Swapping with an empty vector frees the memory, which clear would not do, as the closed
        // stream may still be held for long.
        std::vector<uint8_t>().swap(buf);
        std::vector<uint8_t>().swap(data);
    }
};

namespace {

// The stream as one of ours; null for none and for a stream made elsewhere.
FileStream* AsFile(const StreamRef& s) {
    return s ? s->File() : nullptr;
}

bool ReadWholeFd(int fd, std::vector<uint8_t>& out) {
    out.clear();
    struct stat st;
    // The size only saves reallocations: the loop reads until read returns 0, whatever fstat
    // reported.
    if (fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(size_t(st.st_size));
    uint8_t chunk[kBufferSize];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.insert(out.end(), chunk, chunk + n);
    }
}

// Opens an existing regular file for reading; -1 otherwise. The open does not
// block, so a FIFO without a writer or a device is turned away instead of
// hanging the game; blocking reads are restored for the regular file.
int OpenRegular(const std::string& path, struct stat& st) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    // Checked on the open descriptor and not on the path, so the file tested is the file that will
    // be read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

}  // namespace

std::string GamePath(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

// Walks the path from the left and replaces a missing component by an entry that differs only in
// case. Where nothing matches, that component and the rest stay as given, so new files keep the
// name asked for: "Data/A.txt" with only a folder "data" on disk gives "data/A.txt".
std::string ResolveCase(const std::string& path) {
    if (path.empty()) return path;
    struct stat st;
    // An exact match wins without a walk; lstat makes a link count even when its target is
    // missing.
    if (lstat(path.c_str(), &st) == 0) return path;

    std::string result;
    size_t i = 0;
    if (path[0] == '/') {
        result = "/";
        i = 1;
    }
    bool resolving = true;
    // After a trailing slash i equals size(): one empty component follows, which adds nothing, and
    // the slash is kept.
    while (i <= path.size()) {
        size_t slash = path.find('/', i);
        size_t end = slash == std::string::npos ? path.size() : slash;
        std::string comp = path.substr(i, end - i);
        if (resolving && !comp.empty()) {
            std::string candidate = result + comp;
            if (lstat(candidate.c_str(), &st) != 0) {
                std::string best;
                if (DIR* d = opendir(result.empty() ? "." : result.c_str())) {
                    while (dirent* e = readdir(d)) {
                        std::string name = e->d_name;
                        // readdir has no fixed order; taking the smallest name gives the same
                        // choice each time when several entries differ only in case.
                        if (EqualsFolded(name, comp) && (best.empty() || name < best)) best = name;
                    }
                    closedir(d);
                }
                if (best.empty())
                    resolving = false;  // the rest does not exist: keep it as given
                else
                    comp = best;
            }
        }
        result += comp;
        if (slash == std::string::npos) break;
        result += '/';
        i = slash + 1;
    }
    return result;
}

StreamRef ReadFile(const std::string& path) {
    std::string p = GamePath(path);
    std::string name;
    if (EmbeddedName(p, name)) {
        auto& table = EmbeddedTable();
        auto it = table.find(name);
        if (it == table.end()) return nullptr;
        auto s = std::make_shared<FileStream>();
        s->mode = Mode::Read;
        s->inMemory = true;
        // The stream reads the table's bytes in place. That holds because entries are never
        // removed or replaced and a map does not move them.
        s->view = it->second.data();
        s->bufLen = it->second.size();
        s->size = it->second.size();
        s->open = true;
        return s;
    }
    struct stat st;
    int fd = OpenRegular(ResolveCase(p), st);
    if (fd < 0) return nullptr;
    auto s = std::make_shared<FileStream>();
    s->mode = Mode::Read;
    s->fd = fd;
    s->size = uint64_t(st.st_size);
    s->buf.resize(kBufferSize);
    // view points into buf, so buf must not be resized while the stream is open.
    s->view = s->buf.data();
    s->open = true;
    return s;
}

StreamRef WriteFile(const std::string& path) {
    std::string p = GamePath(path);
    std::string name;
    if (p.empty() || EmbeddedName(p, name)) return nullptr;
    std::string target = WriteTarget(ResolveCase(p));
    auto s = std::make_shared<FileStream>();
    struct stat st;
    if (stat(target.c_str(), &st) == 0) {
        // The rename needs rights on the folder only, so a write-protected target has to be turned
        // away here.
        if (!S_ISREG(st.st_mode) || access(target.c_str(), W_OK) != 0) return nullptr;
        s->keepMode = true;
        s->fileMode = st.st_mode & 07777;
    }
    int fd = CreateTemp(FolderOf(target), s->tempPath);
    if (fd < 0) return nullptr;
    s->mode = Mode::Write;
    s->fd = fd;
    s->target = target;
    s->buf.resize(kBufferSize);
    // Set only once all is in place: on the earlier returns the destructor's Close finds the
    // stream not open and commits nothing.
    s->open = true;
    s->Register();
    return s;
}

StreamRef OpenFile(const std::string& path) {
    std::string p = GamePath(path);
    std::string name;
    if (EmbeddedName(p, name)) return nullptr;
    std::string target = WriteTarget(ResolveCase(p));
    struct stat st;
    int fd = OpenRegular(target, st);
    if (fd < 0) return nullptr;
    auto s = std::make_shared<FileStream>();
    bool ok;
    // Running out of memory on a huge file counts as a failed open, and the descriptor is still
    // closed below.
    try {
        ok = ReadWholeFd(fd, s->data);
    } catch (const std::exception&) {
        ok = false;
    }
    ::close(fd);
    if (!ok) return nullptr;
    s->mode = Mode::Update;
    s->inMemory = true;
    s->size = s->data.size();
    s->view = s->data.data();
    s->bufLen = s->data.size();
    s->target = target;
    s->keepMode = true;
    s->fileMode = st.st_mode & 07777;
    // The folder must be writable too, since the commit creates its temporary file there.
    // Otherwise the stream can still be read, but Put drops what is written.
    s->writable = access(target.c_str(), W_OK) == 0 && access(FolderOf(target).c_str(), W_OK | X_OK) == 0;
    s->open = true;
    if (s->writable) s->Register();
    return s;
}

void CloseFile(const StreamRef& s) {
    if (FileStream* f = AsFile(s)) f->Close();
}

bool Eof(const StreamRef& s) {
    FileStream* f = AsFile(s);
    // A null or closed stream counts as ended, so a loop that reads until Eof stops.
    return !f || !f->open || f->pos >= f->size;
}

int ReadByte(const StreamRef& s) {
    FileStream* f = AsFile(s);
    int b = f ? f->Get() : -1;
    // The end gives 0 just like a zero byte; only Eof tells them apart.
    return b < 0 ? 0 : b;
}

int ReadInt(const StreamRef& s) {
    FileStream* f = AsFile(s);
    if (!f) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        int b = f->Get();
        if (b < 0) return 0;  // a short tail: consumed, no value
        // Lowest byte first: the bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
        v |= uint32_t(b) << (8 * i);
    }
    return int32_t(v);
}

std::string ReadLine(const StreamRef& s) {
    std::string line;
    FileStream* f = AsFile(s);
    if (!f) return line;
    for (;;) {
        int b = f->Get();
        // A zero byte ends a line like a newline does. Carriage returns are dropped wherever they
        // stand, so both common line endings read alike.
        if (b < 0 || b == 10 || b == 0) break;
        if (b != 13) line.push_back(char(b));
    }
    return line;
}

void WriteByte(const StreamRef& s, int v) {
    // Only the low 8 bits are written: 256 gives 0 and -1 gives 255.
    if (FileStream* f = AsFile(s)) f->Put(uint8_t(v & 0xFF));
}

void WriteInt(const StreamRef& s, int v) {
    FileStream* f = AsFile(s);
    if (!f) return;
    uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; ++i) f->Put(uint8_t(u >> (8 * i)));
}

void WriteLine(const StreamRef& s, const std::string& text) {
    FileStream* f = AsFile(s);
    if (!f) return;
    for (char c : text) f->Put(uint8_t(c));
    f->Put(10);
}

bool StreamOk(const StreamRef& s) {
    FileStream* f = AsFile(s);
    if (!f) return false;
    // While the stream is open, this covers only the writes tried so far; whether the file landed
    // is known after CloseFile.
    return f->open ? !f->failed : f->ok;
}

bool LoadBytes(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    std::string p = GamePath(path);
    std::string name;
    if (EmbeddedName(p, name)) {
        const uint8_t* data;
        size_t size;
        if (!FindEmbedded(p, data, size)) return false;
        out.assign(data, data + size);
        return true;
    }
    struct stat st;
    int fd = OpenRegular(ResolveCase(p), st);
    if (fd < 0) return false;
    bool ok;
    try {
        ok = ReadWholeFd(fd, out);
    } catch (const std::exception&) {
        ok = false;
    }
    ::close(fd);
    // Drops what was read before the error, so a false result comes with an empty out.
    if (!ok) out.clear();
    return ok;
}

int FileType(const std::string& path) {
    std::string p = GamePath(path);
    std::string name;
    if (EmbeddedName(p, name)) return EmbeddedTable().count(name) ? kFileNormal : kFileNone;
    if (p.empty()) return kFileNone;
    struct stat st;
    if (stat(ResolveCase(p).c_str(), &st) != 0) return kFileNone;
    if (S_ISDIR(st.st_mode)) return kFileDir;
    if (S_ISREG(st.st_mode)) return kFileNormal;
    return kFileNone;
}

std::string CurrentDir() {
    std::vector<char> buf(PATH_MAX);
    for (;;) {
        if (getcwd(buf.data(), buf.size())) break;
        // Only a buffer that is too small is worth another try, and growth stops once it is larger
        // than 1 MiB.
        if (errno != ERANGE || buf.size() > (1u << 20)) return "";
        buf.resize(buf.size() * 2);
    }
    return StripSlash(buf.data());
}

bool ChangeDir(const std::string& path) {
    std::string p = GamePath(path);
    if (p.empty()) return false;
    return chdir(ResolveCase(p).c_str()) == 0;
}

bool CreateDir(const std::string& path) {
    std::string p = GamePath(path);
    if (p.empty()) return false;
    std::string r = ResolveCase(p);
    struct stat st;
    // A folder that already exists is a success, another kind of file a failure. mkdir makes one
    // level only, so the parent must exist.
    if (stat(r.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    return mkdir(r.c_str(), 0777) == 0;
}

std::vector<std::string> ListDir(const std::string& path) {
    std::vector<std::string> names;
    std::string p = GamePath(path);
    if (p.empty()) p = ".";
    DIR* d = opendir(ResolveCase(p).c_str());
    if (!d) return names;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (name.compare(0, sizeof kTempPrefix - 1, kTempPrefix) == 0) continue;
        names.push_back(std::move(name));
    }
    closedir(d);
    // The order of readdir depends on the file system; sorting by bytes makes it the same
    // everywhere, with "B" before "a".
    std::sort(names.begin(), names.end());
    return names;
}

std::string StripDir(const std::string& path) {
    size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string StripSlash(const std::string& path) {
    // A lone "/" stays, as it names the root; from a longer path one final separator is removed.
    if (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        return path.substr(0, path.size() - 1);
    return path;
}

void RegisterEmbedded(const std::string& name, const uint8_t* data, size_t size) {
    auto& table = EmbeddedTable();
    // The first registration stays: replacing its bytes would pull them from under open streams
    // and pointers given out by FindEmbedded.
    if (table.count(name)) return;
    // Null data gives an empty file, whatever size says.
    table.emplace(name, std::vector<uint8_t>(data, data + (data ? size : 0)));
}

bool FindEmbedded(const std::string& path, const uint8_t*& data, size_t& size) {
    std::string name;
    if (!EmbeddedName(path, name)) name = path;
    auto& table = EmbeddedTable();
    auto it = table.find(name);
    if (it == table.end()) return false;
    data = it->second.data();
    size = it->second.size();
    return true;
}

namespace internal {

void CommitOpenFiles() {
    // Closing removes a stream from the list, so work on a copy.
    std::vector<FileStream*> open = OpenWrites();
    // The streams still belong to their holders; closing commits and empties them, and later reads
    // find the end.
    for (FileStream* f : open) f->Close();
}

}  // namespace internal

}  // namespace plat
