// Files and folders: stream byte rules, atomic replacement, case-insensitive
// names, read-only fallbacks and embedded files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/files.h"
#include "platform/internal.h"

namespace fs = std::filesystem;
using namespace plat;

namespace {

using Bytes = std::vector<uint8_t>;

// Gives the test a fresh folder. Put, Get and RawList reach it through the standard library, so
// what the platform calls did is checked by other means than those calls.
class Files : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be an array and not a pointer
        // to a literal. The folder it makes is open to its owner alone, hence the chmod that
        // follows.
        char tmpl[] = "/tmp/kelmoria-files-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        chmod(dir_.c_str(), 0777);  // the unprivileged checks work in here too
        oldCwd_ = fs::current_path();
    }
    // The order matters: a test may have made the folder current, so that is undone first. Then
    // the owner's rights are added back, because files in a folder without write permission cannot
    // be removed by an ordinary user.
    void TearDown() override {
        fs::current_path(oldCwd_);
        for (auto& e : fs::recursive_directory_iterator(dir_))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    // Joins the name as it stands, with no matching of case.
    std::string P(const std::string& name) const { return dir_ + "/" + name; }
    void Put(const std::string& name, const Bytes& b) const {
        std::ofstream(P(name), std::ios::binary).write((const char*)b.data(), b.size());
    }
    // Takes the string's own length. Content with a NUL inside must be built with an explicit
    // count, or it ends at the NUL before it gets here.
    void Put(const std::string& name, const std::string& s) const { Put(name, Bytes(s.begin(), s.end())); }
    // A missing file also gives an empty result, so comparing with Bytes{} does not show that the
    // file exists.
    Bytes Get(const std::string& name) const {
        std::ifstream in(P(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Every entry of the folder, hidden ones included.
    std::vector<std::string> RawList(const std::string& sub = "") const {
        // The iterator's order is not specified, so the names are sorted for comparing. What
        // ListDir leaves out shows up here, which is how leftover temporary files are found.
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(sub.empty() ? dir_ : P(sub)))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Runs `body` in a child process that file permissions apply to (root's
    // override dropped); the body answers 0, or the number of the failed check.
    void RunUnprivileged(const std::function<int()>& body) {
        // An EXPECT in the child would be lost to the parent, as the child has its own copy of the
        // test state. The exit status carries the result instead, so check numbers must stay below
        // 256, and 99 is taken.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The group goes first: once the user is changed, the process no longer has the right
            // to change its group.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
            // _exit skips the exit handlers inherited from the test process, so streams still open
            // are not committed behind the body's back.
            _exit(body());
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal has no exit status to read, so that case stops here.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "check " << WEXITSTATUS(status) << " failed in the child";
    }

    std::string dir_;
    fs::path oldCwd_;
};

Bytes B(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Eof has to steer the loop, because ReadByte gives 0 both for a zero byte and at the end. Eof
// holds for a missing stream too, so a failed open gives an empty result and not an endless loop.
Bytes ReadAllBytes(const StreamRef& s) {
    Bytes out;
    while (!Eof(s)) out.push_back(uint8_t(ReadByte(s)));
    return out;
}

}  // namespace

TEST_F(Files, BackslashPathsAndMissingFiles) {
    fs::create_directories(P("Pics/French"));
    Put("Pics/French/Lang.txt", "bonjour\n");
    // The relative paths below are looked up from the current folder.
    ASSERT_TRUE(ChangeDir(dir_));
    for (const char* path : {"Pics\\French\\Lang.txt", "Pics/French/Lang.txt", "Pics\\French/Lang.txt"}) {
        StreamRef s = ReadFile(path);
        ASSERT_TRUE(s) << path;
        EXPECT_EQ(ReadLine(s), "bonjour");
    }
    EXPECT_EQ(GamePath("a\\b\\c.txt"), "a/b/c.txt");
    EXPECT_FALSE(ReadFile("missing.txt"));
    EXPECT_FALSE(OpenFile("missing.txt"));
    // The missing parent folder is not created; the open fails.
    EXPECT_FALSE(WriteFile("NoSuchFolder\\x.txt"));
    EXPECT_FALSE(ReadFile("Pics"));  // a folder is not a file
    EXPECT_FALSE(OpenFile("Pics"));
    EXPECT_FALSE(WriteFile("Pics"));
    EXPECT_FALSE(ReadFile(""));
}

// A FIFO with no writer would block a plain open for ever; a device is no file.
TEST_F(Files, PipesAndDevicesAreNoFiles) {
    ASSERT_EQ(mkfifo(P("pipe").c_str(), 0600), 0);
    alarm(20);  // a blocking open fails the test instead of hanging it
    // Starts with a byte in it so that the first failed LoadBytes is seen to empty the buffer and
    // not just leave it alone.
    Bytes bytes{1};
    for (const std::string& path : {P("pipe"), std::string("/dev/null"), std::string("/dev/zero")}) {
        EXPECT_FALSE(ReadFile(path)) << path;
        EXPECT_FALSE(OpenFile(path)) << path;
        EXPECT_FALSE(WriteFile(path)) << path;
        EXPECT_FALSE(LoadBytes(path, bytes)) << path;
        EXPECT_TRUE(bytes.empty()) << path;
        EXPECT_EQ(FileType(path), kFileNone) << path;
    }
    // The timer belongs to the process and would otherwise end a later test.
    alarm(0);
    EXPECT_EQ(RawList(), std::vector<std::string>{"pipe"});  // no temporary file left
}

TEST_F(Files, WriteLayoutIsLittleEndianLowBytes) {
    StreamRef w = WriteFile(P("out.bin"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(Eof(w));  // a write stream is always at its end
    // -2 is FFFFFFFE, stored as 254, 255, 255, 255. 197121 is 3*65536 + 2*256 + 1, stored as 1, 2,
    // 3, 0. A byte write keeps the low 8 bits: 300 gives 44, -1 gives 255 and 256 gives 0.
    WriteInt(w, -2);
    WriteInt(w, 197121);
    WriteByte(w, 300);
    WriteByte(w, -1);
    WriteByte(w, 256);
    WriteLine(w, "ab");
    EXPECT_TRUE(Eof(w));
    EXPECT_EQ(ReadByte(w), 0);  // reading a write stream gives nothing
    CloseFile(w);
    EXPECT_EQ(Get("out.bin"), (Bytes{254, 255, 255, 255, 1, 2, 3, 0, 44, 255, 0, 'a', 'b', 10}));

    // Bytes read back as 0 to 255, so the -1 written above returns as 255. Past the end the reads
    // give 0 or an empty line, which looks like data, so a reader has to ask Eof.
    StreamRef r = ReadFile(P("out.bin"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(Eof(r));
    EXPECT_EQ(ReadInt(r), -2);
    EXPECT_EQ(ReadInt(r), 197121);
    EXPECT_EQ(ReadByte(r), 44);
    EXPECT_EQ(ReadByte(r), 255);
    EXPECT_EQ(ReadByte(r), 0);
    EXPECT_EQ(ReadLine(r), "ab");
    EXPECT_TRUE(Eof(r));
    EXPECT_EQ(ReadByte(r), 0);
    EXPECT_EQ(ReadInt(r), 0);
    EXPECT_EQ(ReadLine(r), "");
}

TEST_F(Files, ShortReadsGiveZeroAndReachTheEnd) {
    Put("three.bin", Bytes{1, 2, 3});
    StreamRef s = ReadFile(P("three.bin"));
    // The three bytes are used up by the failed read, not left for ReadByte.
    EXPECT_EQ(ReadInt(s), 0);  // fewer than 4 bytes: no value
    EXPECT_TRUE(Eof(s));
    EXPECT_EQ(ReadByte(s), 0);

    Put("five.bin", Bytes{1, 2, 3, 4, 5});
    s = ReadFile(P("five.bin"));
    EXPECT_EQ(ReadInt(s), 0x04030201);
    EXPECT_FALSE(Eof(s));
    // One byte, the 5, was left. It is used up without being returned.
    EXPECT_EQ(ReadInt(s), 0);
    EXPECT_TRUE(Eof(s));

    Put("empty.bin", Bytes{});
    // An empty file still opens, so the stream itself is valid and its end is reached at once,
    // with either way of opening.
    for (auto open : {ReadFile, OpenFile}) {
        s = open(P("empty.bin"));
        ASSERT_TRUE(s);
        EXPECT_TRUE(Eof(s));
        EXPECT_EQ(ReadByte(s), 0);
        EXPECT_EQ(ReadLine(s), "");
        EXPECT_EQ(ReadInt(s), 0);
    }
}

// A line ends at a line feed, a NUL or the end of the file. Carriage returns are dropped wherever
// they stand and end nothing. A final line feed adds no empty line after it, but empty lines
// before the end are kept.
TEST_F(Files, ReadLineRules) {
    struct Case {
        std::string content;
        std::vector<std::string> lines;  // read in turn; Eof must hold after the last
    } cases[] = {
        {"ab\r\ncd", {"ab", "cd"}},
        {std::string("ab\0cd\n", 6), {"ab", "cd"}},
        {"a\rb\rc\r", {"abc"}},  // lone CRs: one line, CRs dropped
        {"one\ntwo\n", {"one", "two"}},
        {"\n\nx", {"", "", "x"}},
        {std::string("caf\xe9\n"), {std::string("caf") + char(233)}},
        {std::string(100000, 'z'), {std::string(100000, 'z')}},  // longer than any buffer
    };
    for (const auto& c : cases) {
        Put("lines.txt", c.content);
        StreamRef s = ReadFile(P("lines.txt"));
        ASSERT_TRUE(s);
        for (const auto& want : c.lines) EXPECT_EQ(ReadLine(s), want);
        EXPECT_TRUE(Eof(s)) << c.content.substr(0, 20);
        EXPECT_EQ(ReadLine(s), "");
    }
    // The file still holds the last case. The stream is a temporary that lives until the whole
    // expression is done, so it can be read without being named.
    EXPECT_EQ(uint8_t(ReadLine(ReadFile(P("lines.txt")))[0]), 'z');
}

TEST_F(Files, NoneAndClosedStreamsAreHarmless) {
    StreamRef none;
    EXPECT_EQ(ReadByte(none), 0);
    EXPECT_EQ(ReadInt(none), 0);
    EXPECT_EQ(ReadLine(none), "");
    EXPECT_TRUE(Eof(none));
    // Writes and closes on a missing stream are dropped without a crash, so callers may go on
    // after a failed open.
    WriteByte(none, 1);
    WriteInt(none, 1);
    WriteLine(none, "x");
    CloseFile(none);
    // A stream object that is not a file behaves as none.
    StreamRef foreign = std::make_shared<Stream>();
    EXPECT_EQ(ReadByte(foreign), 0);
    EXPECT_TRUE(Eof(foreign));
    WriteByte(foreign, 1);
    CloseFile(foreign);
    EXPECT_FALSE(StreamOk(foreign));

    Put("data.bin", Bytes{7, 8, 9});
    StreamRef s = ReadFile(P("data.bin"));
    EXPECT_EQ(ReadByte(s), 7);
    // 8 and 9 are still unread, yet a closed stream counts as being at its end.
    CloseFile(s);
    CloseFile(s);  // the second close does nothing
    EXPECT_TRUE(Eof(s));
    EXPECT_EQ(ReadByte(s), 0);
    EXPECT_EQ(ReadLine(s), "");
}

TEST_F(Files, LargeFilesCrossBufferBoundaries) {
    // An odd length, so the last buffer of any even size is only partly filled and has to be
    // flushed at the close.
    Bytes pattern(200003);
    // i * 7 alone would repeat every 256 bytes. The second term shifts it, so byte 0 is 0 and byte
    // 256 is 1, and a buffer written twice or in the wrong place shows up.
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = uint8_t(i * 7 + i / 251);
    StreamRef w = WriteFile(P("big.bin"));
    for (uint8_t b : pattern) WriteByte(w, b);
    CloseFile(w);
    EXPECT_EQ(Get("big.bin"), pattern);
    EXPECT_EQ(ReadAllBytes(ReadFile(P("big.bin"))), pattern);
    EXPECT_EQ(ReadAllBytes(OpenFile(P("big.bin"))), pattern);
    Bytes loaded;
    ASSERT_TRUE(LoadBytes(P("big.bin"), loaded));
    EXPECT_EQ(loaded, pattern);
    EXPECT_FALSE(LoadBytes(P("nothing.bin"), loaded));
}

TEST_F(Files, WriteReplacesTheOldFileOnlyWhenClosed) {
    Put("Played.Bin", "old contents");
    StreamRef w = WriteFile(P("Played.Bin"));
    ASSERT_TRUE(w);
    for (int i = 0; i < 100000; ++i) WriteByte(w, 'n');  // more than one buffer reaches the disk
    // The new bytes go to a temporary file beside the old one, so a reader sees the whole old
    // content until the close.
    EXPECT_EQ(Get("Played.Bin"), B("old contents"));
    EXPECT_EQ(ListDir(dir_), std::vector<std::string>{"Played.Bin"});  // the temporary file is hidden
    CloseFile(w);
    EXPECT_EQ(Get("Played.Bin"), Bytes(100000, 'n'));
    EXPECT_EQ(RawList(), std::vector<std::string>{"Played.Bin"});  // nothing left behind

    // Closing without writing anything leaves an empty file.
    CloseFile(WriteFile(P("Played.Bin")));
    EXPECT_EQ(Get("Played.Bin"), Bytes{});

    // The old file's permissions carry over.
    Put("perm.bin", "x");
    // A mode that differs from what a new file usually gets, so the check below fails if the
    // replacement keeps its own.
    chmod(P("perm.bin").c_str(), 0600);
    CloseFile(WriteFile(P("perm.bin")));
    struct stat st;
    ASSERT_EQ(stat(P("perm.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The replacement has to be made at the link's target. Renamed over the link's own name, it would
// turn the link into a plain file and leave the target old.
TEST_F(Files, WriteThroughASymbolicLinkKeepsTheLink) {
    fs::create_directory(P("real"));
    Put("real/target.cfg", "old");
    fs::create_symlink(P("real/target.cfg"), P("link.cfg"));
    StreamRef w = WriteFile(P("link.cfg"));
    WriteLine(w, "new");
    CloseFile(w);
    EXPECT_TRUE(fs::is_symlink(P("link.cfg")));
    EXPECT_EQ(Get("real/target.cfg"), (Bytes{'n', 'e', 'w', 10}));
}

TEST_F(Files, KilledWriterLeavesTheOldFile) {
    Put("dkeys.cfg", Bytes{205, 203, 200, 208, 57});
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The name differs in case from the file on disk, so the matched file is the one at risk.
        StreamRef w = WriteFile(P("dKeys.cfg"));
        for (int i = 0; i < 200000; ++i) WriteByte(w, 1);
        // SIGKILL cannot be caught, so no handler or destructor gets to commit or tidy up. The
        // exit below is reached only if the signal failed, and WIFSIGNALED would then report it.
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Get("dkeys.cfg"), (Bytes{205, 203, 200, 208, 57}));
    // ListDir and not RawList: a killed process cannot remove its temporary file, but the listing
    // must not show it.
    EXPECT_EQ(ListDir(dir_), std::vector<std::string>{"dkeys.cfg"});
}

TEST_F(Files, WriteErrorDropsTheWriteAndTheProgramGoesOn) {
    Put("level.dat", "previous level");
    // The child may run as another user, who needs write permission on the file itself.
    chmod(P("level.dat").c_str(), 0666);
    RunUnprivileged([&] {
        // A file-size limit makes the disk refuse the bytes, like a full disk.
        signal(SIGXFSZ, SIG_IGN);
        // Going over the limit raises SIGXFSZ, which by default ends the process; with it ignored
        // the write fails with an error instead.
        rlimit lim{100000, 100000};
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) return 1;
        StreamRef w = WriteFile(P("level.dat"));
        if (!w) return 2;
        // Three times the limit, so the failure comes partway through, and the calls after it must
        // be accepted quietly.
        for (int i = 0; i < 300000; ++i) WriteByte(w, 'x');
        WriteInt(w, 5);
        CloseFile(w);
        if (Get("level.dat") != B("previous level")) return 3;
        // The two listings agree only if the temporary file was removed and not merely hidden.
        if (ListDir(dir_) != std::vector<std::string>{"level.dat"} || RawList() != ListDir(dir_)) return 4;
        // A small write still works afterwards.
        w = WriteFile(P("level.dat"));
        // One byte is within the limit, and the earlier failure must not stick to a new stream.
        WriteByte(w, 'k');
        CloseFile(w);
        return Get("level.dat") == Bytes{'k'} ? 0 : 5;
    });
}

TEST_F(Files, ReadOnlyFolderKeepsTheOldFile) {
    fs::create_directory(P("locked"));
    Put("locked/Country.ini", Bytes{2});
    // The file is writable and its folder is not. A replacement needs a new entry in the folder,
    // so the write is refused even though the file's own mode would allow it.
    chmod(P("locked/Country.ini").c_str(), 0666);
    chmod(P("locked").c_str(), 0555);
    RunUnprivileged([&] {
        if (WriteFile(P("locked/Country.ini"))) return 1;  // no temporary file can be made
        if (WriteFile(P("locked/new.ini"))) return 2;
        StreamRef u = OpenFile(P("locked/Country.ini"));  // readable: opens for reading
        if (!u || ReadByte(u) != 2) return 3;
        // Dropped without a word, as the file could be opened for reading only.
        WriteByte(u, 9);
        CloseFile(u);
        return Get("locked/Country.ini") == Bytes{2} ? 0 : 4;
    });
    EXPECT_EQ(RawList("locked"), std::vector<std::string>{"Country.ini"});
}

TEST_F(Files, ReadOnlyFileOpensForReadingOnly) {
    Put("prefs.ini", Bytes{1, 2, 3});
    // The folder is writable, so a rename could replace this file. WriteFile must go by the file's
    // own mode and refuse.
    chmod(P("prefs.ini").c_str(), 0444);
    RunUnprivileged([&] {
        if (WriteFile(P("prefs.ini"))) return 1;
        StreamRef r = ReadFile(P("prefs.ini"));
        if (!r || ReadByte(r) != 1) return 2;
        StreamRef u = OpenFile(P("prefs.ini"));
        if (!u) return 3;
        WriteByte(u, 0);  // dropped
        // The dropped write did not move the position: the first read still gives 1.
        if (ReadByte(u) != 1 || ReadByte(u) != 2) return 4;
        CloseFile(u);
        return Get("prefs.ini") == Bytes{1, 2, 3} ? 0 : 5;
    });
}

TEST_F(Files, UpdateOverwritesInPlaceAndCommitsOnClose) {
    Put("prefs.ini", Bytes{1, 2, 3});
    StreamRef u = OpenFile(P("prefs.ini"));
    ASSERT_TRUE(u);
    // Reads and writes share one position, so the write over the 1 makes the next read give 2.
    WriteByte(u, 0);
    EXPECT_EQ(Get("prefs.ini"), (Bytes{1, 2, 3}));  // nothing lands before the close
    EXPECT_EQ(ReadByte(u), 2);
    EXPECT_FALSE(Eof(u));
    EXPECT_EQ(ReadByte(u), 3);
    EXPECT_TRUE(Eof(u));
    // The low byte goes first, so 7, 8, 9, 10 are added and the file grows from 3 bytes to 7.
    WriteInt(u, 0x0A090807);  // past the end: the file grows
    EXPECT_TRUE(Eof(u));
    CloseFile(u);
    EXPECT_EQ(Get("prefs.ini"), (Bytes{0, 2, 3, 7, 8, 9, 10}));
    EXPECT_EQ(RawList(), std::vector<std::string>{"prefs.ini"});

    // An update stream that only reads leaves the file untouched.
    struct stat before, after;
    // Committing puts a new file in place of the old one, which would show as another inode
    // number.
    stat(P("prefs.ini").c_str(), &before);
    u = OpenFile(P("prefs.ini"));
    // The first four bytes are 0, 2, 3, 7, and the last of them is the highest: 0x07030200.
    EXPECT_EQ(ReadInt(u), 0x07030200);
    CloseFile(u);
    stat(P("prefs.ini").c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST_F(Files, NamesMatchWithoutRegardToCase) {
    Put("dkeys.cfg", Bytes{1, 1, 1, 1, 1});
    StreamRef w = WriteFile(P("dKeys.cfg"));
    for (int b : {205, 203, 200, 208, 57}) WriteByte(w, b);
    CloseFile(w);
    EXPECT_EQ(RawList(), std::vector<std::string>{"dkeys.cfg"});  // replaced, not written beside it
    for (const char* name : {"dkeys.cfg", "DKEYS.CFG", "dKeys.cfg"})
        EXPECT_EQ(ReadAllBytes(ReadFile(P(name))), (Bytes{205, 203, 200, 208, 57})) << name;

    // Folders on the way match too; a new file keeps the case it is given.
    fs::create_directories(P("PlayerLevels"));
    // The folder is matched to "PlayerLevels" although the file does not exist yet.
    w = WriteFile(P("playerlevels/MyStage.SOL"));
    ASSERT_TRUE(w);
    CloseFile(w);
    EXPECT_EQ(RawList("PlayerLevels"), std::vector<std::string>{"MyStage.SOL"});
    EXPECT_EQ(ResolveCase(P("PLAYERLEVELS/mystage.sol")), P("PlayerLevels/MyStage.SOL"));
    // From the first part with no match on, the rest is kept as given; the result need not exist.
    EXPECT_EQ(ResolveCase(P("playerlevels/New/x")), P("PlayerLevels/New/x"));
    EXPECT_EQ(FileType(P("PLAYERLEVELS")), kFileDir);
    EXPECT_EQ(ListDir(P("playerLEVELS")), std::vector<std::string>{"MyStage.SOL"});

    // An exact match wins over a case variant; among variants the first by bytes.
    Put("Song.ogg", "upper");
    // Two files on a file system that tells case apart, which this test relies on.
    Put("song.ogg", "lower");
    EXPECT_EQ(ReadLine(ReadFile(P("Song.ogg"))), "upper");
    EXPECT_EQ(ReadLine(ReadFile(P("song.ogg"))), "lower");
    // Neither name is exact. "S" is 0x53 and "s" is 0x73, so "Song.ogg" comes first.
    EXPECT_EQ(ReadLine(ReadFile(P("SONG.OGG"))), "upper");
    // Only A-Z fold: a Latin-1 letter's case is part of the name.
    Put("\xc9t\xe9.txt", "x");
    // E9 and C9 are the small and capital forms of one Latin-1 letter and do not match. In the
    // next check both such letters are exact and just the ASCII ones differ.
    EXPECT_FALSE(ReadFile(P("\xe9t\xe9.txt")));
    EXPECT_TRUE(ReadFile(P("\xc9T\xe9.TXT")));
}

TEST_F(Files, CommitOpenFilesLandsUnclosedWrites) {
    Put("Played.Bin", "old");
    Put("prefs.ini", Bytes{0});
    StreamRef w = WriteFile(P("Played.Bin"));
    WriteLine(w, "new");
    StreamRef u = OpenFile(P("prefs.ini"));
    WriteByte(u, 1);
    // Lands write and update streams alike, without the caller's references.
    internal::CommitOpenFiles();
    EXPECT_EQ(Get("Played.Bin"), (Bytes{'n', 'e', 'w', 10}));
    EXPECT_EQ(Get("prefs.ini"), Bytes{1});
    CloseFile(w);  // already committed: nothing more happens
    EXPECT_EQ(Get("Played.Bin"), (Bytes{'n', 'e', 'w', 10}));

    // A program that ends without closing its file still writes it.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        static StreamRef leaked = WriteFile(P("Played.Bin"));
        WriteLine(leaked, "at exit");
        // std::exit runs the exit handlers, so the line is committed. With _exit the old file
        // would stay, since nothing lands before a commit.
        std::exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(Get("Played.Bin"), (Bytes{'a', 't', ' ', 'e', 'x', 'i', 't', 10}));
}

TEST_F(Files, EmbeddedFiles) {
    static const uint8_t font[] = {0, 1, 0, 0, 'f', 'o', 'n', 't'};
    static const uint8_t other[] = {9};
    // The arrays are static so that their bytes stay valid after the test ends; nothing here takes
    // the registration back.
    RegisterEmbedded("Verdana.ttf", font, sizeof font);
    RegisterEmbedded("Verdana.ttf", other, sizeof other);  // the first registration wins
    for (const char* name : {"Incbin::Verdana.ttf", "incbin::Verdana.ttf", "INCBIN::Verdana.ttf"}) {
        StreamRef s = ReadFile(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(ReadAllBytes(s), Bytes(font, font + sizeof font));
    }
    EXPECT_FALSE(ReadFile("Incbin::verdana.ttf"));  // the name itself is exact
    EXPECT_FALSE(ReadFile("Incbin::Other.ttf"));
    // Embedded data cannot be written. OpenFile refuses it too, although it falls back to reading
    // for a read-only file on disk.
    EXPECT_FALSE(WriteFile("Incbin::Verdana.ttf"));
    EXPECT_FALSE(OpenFile("Incbin::Verdana.ttf"));
    const uint8_t* data = nullptr;
    size_t size = 0;
    ASSERT_TRUE(FindEmbedded("incbin::Verdana.ttf", data, size));
    EXPECT_EQ(Bytes(data, data + size), Bytes(font, font + sizeof font));
    // The prefix may be left out for FindEmbedded. Case is ignored in the prefix but not in the
    // name after it.
    EXPECT_TRUE(FindEmbedded("Verdana.ttf", data, size));
    EXPECT_FALSE(FindEmbedded("Incbin::VERDANA.TTF", data, size));
    Bytes loaded;
    EXPECT_TRUE(LoadBytes("Incbin::Verdana.ttf", loaded));
    EXPECT_EQ(loaded.size(), sizeof font);
    EXPECT_EQ(FileType("INCBIN::Verdana.ttf"), kFileNormal);
    EXPECT_EQ(FileType("Incbin::nothing"), kFileNone);
}

TEST_F(Files, Folders) {
    ASSERT_TRUE(ChangeDir(dir_));
    std::string cwd = CurrentDir();
    // canonical resolves symbolic links, which the temporary path may contain, so it is compared
    // with what the system reports.
    EXPECT_EQ(cwd, fs::canonical(dir_).string());
    EXPECT_NE(cwd.back(), '/');
    EXPECT_EQ(StripSlash(cwd) + "\\PlayerLevels\\", cwd + "\\PlayerLevels\\");

    EXPECT_TRUE(CreateDir(cwd + "\\PlayerLevels\\"));
    Put("PlayerLevels/keep.lev", "k");
    EXPECT_TRUE(CreateDir("PlayerLevels"));  // already there: content kept
    EXPECT_TRUE(CreateDir("playerlevels"));  // matches it, makes no second folder
    EXPECT_EQ(RawList(), std::vector<std::string>{"PlayerLevels"});
    EXPECT_EQ(Get("PlayerLevels/keep.lev"), Bytes{'k'});
    // "a/b" is missing, and just the last part of a path is created.
    EXPECT_FALSE(CreateDir("a/b/c"));  // not recursive
    Put("plain", "x");
    // An existing folder counts as success, an existing file does not.
    EXPECT_FALSE(CreateDir("plain"));

    EXPECT_TRUE(ChangeDir("PlayerLevels"));
    EXPECT_EQ(CurrentDir(), cwd + "/PlayerLevels");
    EXPECT_TRUE(ChangeDir(".."));
    EXPECT_FALSE(ChangeDir("nowhere"));
    // The failed change left the current folder as it was.
    EXPECT_EQ(CurrentDir(), cwd);

    for (const char* n : {"b", "B", "a", "_x", "Zeta", ".hidden"}) Put(n, "");
    // Order is by byte value: "." is 0x2E, capitals start at 0x41, "_" is 0x5F and small letters
    // start at 0x61. So "Zeta" comes before "a", and ordinary dot files are listed.
    EXPECT_EQ(ListDir("."),
              (std::vector<std::string>{".hidden", "B", "PlayerLevels", "Zeta", "_x", "a", "b", "plain"}));
    // An empty name means the current folder to ListDir, whereas FileType below calls it nothing.
    EXPECT_EQ(ListDir(""), ListDir("."));
    EXPECT_TRUE(ListDir("nowhere").empty());
    EXPECT_TRUE(ListDir("plain").empty());

    EXPECT_EQ(FileType("plain"), kFileNormal);
    EXPECT_EQ(FileType("PLAIN"), kFileNormal);
    EXPECT_EQ(FileType("PlayerLevels"), kFileDir);
    EXPECT_EQ(FileType("PlayerLevels\\keep.lev"), kFileNormal);
    EXPECT_EQ(FileType("nothing"), kFileNone);
    EXPECT_EQ(FileType(""), kFileNone);
}

// Both functions take either kind of slash and leave the others in the text unchanged. StripDir
// gives what follows the last one, so a path ending in a slash gives an empty name. StripSlash
// removes at most one and keeps a lone "/", since an empty string would no longer mean the root.
TEST(FilePaths, StripDirAndStripSlash) {
    struct Case {
        std::string in, dir, slash;
    } cases[] = {
        {"/home/me/PlayerLevels/Stage1", "Stage1", "/home/me/PlayerLevels/Stage1"},
        {"Levels\\Level12", "Level12", "Levels\\Level12"},
        {"plain", "plain", "plain"},
        {"/a/b/", "", "/a/b"},
        {"C:\\x\\", "", "C:\\x"},
        {"/", "", "/"},
        {"", "", ""},
        {"a//", "", "a/"},  // one slash only
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripDir(c.in), c.dir) << c.in;
        EXPECT_EQ(StripSlash(c.in), c.slash) << c.in;
    }
}
