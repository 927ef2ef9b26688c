// The game's file streams: path rule, modes, byte-level reads and writes, and
// what every operation does with none.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "records/bbtype.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in a fresh temporary folder, the current folder.
class FileStreams : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = testsupport::FreshScratchDir("kelmoria_streams_");
        fs::current_path(dir_);
    }
    // Leaves the folder before deleting it. The error_code forms keep the cleanup from throwing,
    // as in the tests that never make ro.bin.
    void TearDown() override {
        fs::current_path(old_);
        std::error_code ec;
        fs::permissions(dir_ / "ro.bin", fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    static void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        fs::create_directories(fs::path(name).parent_path().empty() ? "." : fs::path(name).parent_path());
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    static std::vector<uint8_t> Get(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    fs::path old_, dir_;
};

TEST_F(FileStreams, BackslashPathsAndMissingFiles) {
    Put("Pics/French/Lang.txt", {'h', 'i', '\n'});
    int a = ReadFile("Pics\\French\\Lang.txt");
    ASSERT_GT(a, 0);
    EXPECT_EQ(ReadLine(a), "hi");
    CloseFile(a);
    int b = OpenFile("Pics/French/Lang.txt");
    ASSERT_GT(b, 0);
    EXPECT_EQ(ReadLine(b), "hi");
    CloseFile(b);
    // The first stream is already closed, yet its handle is not given out again.
    EXPECT_NE(a, b);

    EXPECT_EQ(ReadFile("missing.bin"), 0);
    EXPECT_EQ(OpenFile("missing.bin"), 0);
    EXPECT_EQ(WriteFile("NoFolder\\x.bin"), 0);
    EXPECT_FALSE(fs::exists("missing.bin"));
}

TEST_F(FileStreams, WriteThenReadIgnoringCase) {
    int w = WriteFile("dKeys.cfg");
    ASSERT_GT(w, 0);
    EXPECT_EQ(Eof(w), 1);  // a written stream is at its end
    for (int v : {205, 203, 200, 208, 57}) WriteByte(w, v);
    CloseFile(w);
    // The name differs in case from the one written, so opening must also match names on a file
    // system that tells case apart.
    int r = ReadFile("dkeys.cfg");
    ASSERT_GT(r, 0);
    std::vector<int> got;
    for (int i = 0; i < 5; ++i) got.push_back(ReadByte(r));
    EXPECT_EQ(got, (std::vector<int>{205, 203, 200, 208, 57}));
    EXPECT_EQ(Eof(r), 1);
    // Past the end a read gives 0, just like a stored zero byte; only Eof tells them apart.
    EXPECT_EQ(ReadByte(r), 0);
    CloseFile(r);
}

TEST_F(FileStreams, ByteAndIntEncoding) {
    int w = WriteFile("n.bin");
    WriteInt(w, -2);
    WriteByte(w, 300);
    WriteByte(w, -1);
    WriteByte(w, 256);
    CloseFile(w);
    // Ints are four bytes, low byte first, so -2 is 254, 255, 255, 255. WriteByte keeps the low
    // eight bits: 300 - 256 = 44, -1 becomes 255 and 256 becomes 0.
    EXPECT_EQ(Get("n.bin"), (std::vector<uint8_t>{254, 255, 255, 255, 44, 255, 0}));
    int r = ReadFile("n.bin");
    EXPECT_EQ(ReadInt(r), -2);
    CloseFile(r);

    // A short tail gives its bytes as the low ones.
    Put("three.bin", {1, 2, 3});
    r = ReadFile("three.bin");
    // 1 + 2 * 256 + 3 * 65536 = 197121; the missing high byte counts as 0.
    EXPECT_EQ(ReadInt(r), 197121);
    EXPECT_EQ(Eof(r), 1);
    EXPECT_EQ(ReadInt(r), 0);
    CloseFile(r);
}

TEST_F(FileStreams, OpenFileOverwritesInPlace) {
    Put("p.ini", {1, 2, 3});
    int s = OpenFile("p.ini");
    ASSERT_GT(s, 0);
    EXPECT_EQ(Eof(s), 0);
    // The position starts at 0, so this replaces the first byte and keeps the rest, where
    // WriteFile would have emptied the file.
    WriteByte(s, 0);
    CloseFile(s);
    EXPECT_EQ(Get("p.ini"), (std::vector<uint8_t>{0, 2, 3}));
}

// Run in a child process without root's override of file modes, so that the
// file really may not be written.
TEST_F(FileStreams, ReadOnlyFileStillOpensForReading) {
    Put("ro.bin", {7, 8});
    fs::permissions("ro.bin", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Dropping root in a child leaves the test process's own rights alone. A failed gtest check in
    // the child would not reach the parent, so each check there has its own exit code, and _exit
    // skips the exit handlers inherited from the parent.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group goes first: once the user is no longer root, setgid would be refused. Codes 99
        // and 98 mean the setup failed, not the streams.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
        if (access("ro.bin", W_OK) == 0) _exit(98);
        if (ReadFile("ro.bin") <= 0) _exit(1);
        int s = OpenFile("ro.bin");
        if (s <= 0) _exit(2);
        if (ReadByte(s) != 7) _exit(3);
        WriteByte(s, 9);  // dropped
        CloseFile(s);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "check " << WEXITSTATUS(status) << " failed in the child";
    EXPECT_EQ(Get("ro.bin"), (std::vector<uint8_t>{7, 8}));
}

TEST_F(FileStreams, Lines) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<std::string> lines;  // read until Eof
    } cases[] = {
        {"CR LF", {'a', 'b', 13, 10, 'c', 'd'}, {"ab", "cd"}},
        {"NUL ends a line", {'a', 'b', 0, 'c', 'd', 10}, {"ab", "cd"}},
        {"CR alone", {'a', 13, 'b', 13, 'c', 13}, {"abc"}},
        {"Latin-1 byte", {233, 10}, {std::string(1, char(233))}},
        {"empty line", {10, 'x'}, {"", "x"}},
    };
    // A line ends at byte 10 or byte 0 and byte 13 is dropped wherever it stands, so a, 13, b, 13,
    // c, 13 is the one line abc. A last line needs no ending.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put("l.txt", c.bytes);
        int r = ReadFile("l.txt");
        std::vector<std::string> got;
        while (!Eof(r)) got.push_back(ReadLine(r));
        EXPECT_EQ(got, c.lines);
        EXPECT_EQ(ReadLine(r), "");
        CloseFile(r);
    }
}

TEST_F(FileStreams, EmptyFileAndWriteEmptiesOnClose) {
    Put("e.bin", {});
    int r = ReadFile("e.bin");
    EXPECT_EQ(Eof(r), 1);
    EXPECT_EQ(ReadByte(r), 0);
    EXPECT_EQ(ReadLine(r), "");
    CloseFile(r);

    Put("full.bin", {1, 2, 3});
    // Opened and closed without a write, and still the old three bytes are gone.
    int w = WriteFile("full.bin");
    CloseFile(w);
    EXPECT_TRUE(Get("full.bin").empty());
}

TEST_F(FileStreams, NoneAndClosedStreams) {
    // Handle 0, a handle of another kind, and a closed stream.
    int other = HandleFromObject(std::make_shared<plat::Image>());
    Put("c.bin", {5, 6});
    int closed = ReadFile("c.bin");
    CloseFile(closed);
    CloseFile(closed);                                             // a second close does nothing
    EXPECT_EQ(FromHandle<plat::Stream>(closed) != nullptr, true);  // stays registered
    // A closed stream still resolves to an object, so each command must check for that state and
    // not just for a missing one. Eof answers 1 for all four, which ends a read loop.
    for (int h : {0, -3, other, closed}) {
        SCOPED_TRACE(h);
        EXPECT_EQ(ReadByte(h), 0);
        EXPECT_EQ(ReadInt(h), 0);
        EXPECT_EQ(ReadLine(h), "");
        EXPECT_EQ(Eof(h), 1);
        WriteByte(h, 1);
        WriteInt(h, 1);
        WriteLine(h, "x");
        CloseFile(h);
    }
    EXPECT_EQ(Get("c.bin"), (std::vector<uint8_t>{5, 6}));
}

TEST_F(FileStreams, LengthPrefixedText) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string text;
    } cases[] = {
        {"abc", {3, 0, 0, 0, 'a', 'b', 'c'}, "abc"},
        {"zero length", {0, 0, 0, 0, 'a'}, ""},
        {"negative", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}, ""},
        {"2^20", {0, 0, 0x10, 0, 'a'}, ""},
        {"short file", {5, 0, 0, 0, 'a', 'b'}, std::string("ab\0\0\0", 5)},
        {"empty file", {}, ""},
    };
    // The text follows a four-byte length, low byte first. 0, 0, 0x10, 0 means 16 * 65536 =
    // 1048576, which gives empty text; a length of 5 with two bytes left gives those two padded
    // with zero bytes to 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put("s.bin", c.bytes);
        int h = ReadFile("s.bin");
        EXPECT_EQ(ReadString(FromHandle<plat::Stream>(h)), c.text);
        CloseFile(h);
    }
    EXPECT_EQ(ReadString(nullptr), "");
}

}  // namespace
