// The file dialog: what the dialog programs are asked, and how their answer
// and exit status come back. The program itself is a stand-in script put
// first on PATH, so no display is needed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/file_dialog.h"
#include "platform/inspect.h"
#include "platform/system.h"

namespace {

namespace fs = std::filesystem;
namespace fd = plat::filedialog;
using Args = std::vector<std::string>;

// A path with no leading slash is joined to cwd, one with a leading slash ignores it. That test
// comes after the backslashes are turned: "\top.stage" becomes "/top.stage", so its folder is "/"
// and not "/game".
TEST(FileDialogStart, BackslashesBecomeSlashesAndTheLastOneSplitsFolderFromName) {
    struct Case {
        const char* path;
        const char* cwd;
        const char* folder;
        const char* name;
    } cases[] = {
        {"Stages\\custom\\", "/game", "/game/Stages/custom", ""},
        {"Stages\\custom\\mine.stage", "/game", "/game/Stages/custom", "mine.stage"},
        {"Stages/custom\\mixed.stage", "/game/", "/game/Stages/custom", "mixed.stage"},
        {"mine.stage", "/game", "/game", "mine.stage"},
        {"", "/game", "/game", ""},
        {"/home/p/lvl/x.stage", "/game", "/home/p/lvl", "x.stage"},
        {"\\top.stage", "/game", "/", "top.stage"},
        {"a\\b", "/", "/a", "b"},
    };
    for (const Case& c : cases) {
        // The folder comes back without a trailing slash unless it is the root, and joining never
        // doubles one: cwd "/game/" and cwd "/" give "/game/Stages/custom" and "/a".
        fd::Start s = fd::SplitStartPath(c.path, c.cwd);
        EXPECT_EQ(s.folder, c.folder) << c.path;
        EXPECT_EQ(s.name, c.name) << c.path;
    }
}

// Whole vectors are compared, so the order of the arguments counts as well as their text. An empty
// name leaves a slash at the end of --filename, which is how zenity knows a folder to start in
// from a file to preselect; for the root that is "/" and not "//".
TEST(FileDialogArgs, ZenityIsAskedForTheRightDialog) {
    fd::Start folderOnly{"/game/Stages/custom", ""};
    fd::Start withName{"/game/Stages/custom", "mine.stage"};
    struct Case {
        const char* title;
        // Blanks around an entry, a leading "." or "*." and empty entries are dropped, so "
        // .stage, *.txt ,," asks for the same filter as "stage,txt".
        const char* extensions;
        bool save;
        fd::Start start;
        Args want;
    } cases[] = {
        {"Load level",
         "",
         false,
         folderOnly,
         {"zenity", "--file-selection", "--title=Load level", "--filename=/game/Stages/custom/"}},
        {"Save level as",
         "",
         true,
         withName,
         {"zenity", "--file-selection", "--title=Save level as", "--save",
          "--filename=/game/Stages/custom/mine.stage"}},
        {"Load",
         "stage,txt",
         false,
         folderOnly,
         {"zenity", "--file-selection", "--title=Load", "--filename=/game/Stages/custom/",
          "--file-filter=*.stage *.txt | *.stage *.txt"}},
        {"Load",
         " .stage, *.txt ,,",
         false,
         {"/", ""},
         {"zenity", "--file-selection", "--title=Load", "--filename=/",
          "--file-filter=*.stage *.txt | *.stage *.txt"}},
        // Nothing in a title or name is read by a shell or taken as an option.
        {"$(rm -rf ~); 'x' \"y\"",
         "",
         true,
         {"/tmp/--a b", "-n; ls"},
         {"zenity", "--file-selection", "--title=$(rm -rf ~); 'x' \"y\"", "--save",
          "--filename=/tmp/--a b/-n; ls"}},
        // The game's Latin-1 title reaches the dialog as UTF-8.
        {"Level \xF6\x66\x66nen",
         "",
         false,
         folderOnly,
         {"zenity", "--file-selection", "--title=Level \xC3\xB6\x66\x66nen",
          "--filename=/game/Stages/custom/"}},
    };
    // The Latin-1 byte F6 becomes the two UTF-8 bytes C3 B6. The two letters after it are written
    // as \x66 in the table because a plain "f" would be read as a further digit of the hex escape.
    for (const Case& c : cases)
        EXPECT_EQ(fd::ZenityArgs(c.title, c.extensions, c.save, c.start), c.want) << c.title;
}

// No pattern means no filter argument. A blank parts patterns and a bar parts the label from them
// in zenity's filter, so an entry holding either cannot be passed on.
TEST(FileDialogArgs, ExtensionListsThatGiveNoPatternShowAllFiles) {
    for (const char* ext : {"", ",", " , ", "*", "a b", "x|y", "*.*"})
        EXPECT_TRUE(fd::Patterns(ext).empty()) << '"' << ext << '"';
    // A bad entry drops out alone; its neighbours keep their order.
    EXPECT_EQ(fd::Patterns("stage,a b,txt"), (Args{"*.stage", "*.txt"}));
}

// kdialog picks open or save by the option name, takes the start as a plain argument after it and
// gets its filter without a label.
TEST(FileDialogArgs, KdialogGetsTheStartAsOnePathAndTheFilterLast) {
    EXPECT_EQ(fd::KdialogArgs("Open", "stage,txt", false, {"/g/S", ""}),
              (Args{"kdialog", "--title=Open", "--getopenfilename", "/g/S/", "*.stage *.txt"}));
    // With no extensions the filter argument is left out altogether, not passed as an empty
    // string.
    EXPECT_EQ(fd::KdialogArgs("Save", "", true, {"/g/S", "a.stage"}),
              (Args{"kdialog", "--title=Save", "--getsavefilename", "/g/S/a.stage"}));
}

// A folder of stand-in dialog programs, put first on PATH while it lives.
class StandIn : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep test processes that run side by side out of one
        // another's folder; the removal below clears what a killed run with the same id left.
        dir_ = fs::temp_directory_path() / ("kelmoria-dialog-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const char* p = std::getenv("PATH");
        oldPath_ = p ? p : "";
        plat::SelectBackend(plat::Backend::Sdl);  // the native path; SDL itself is never started
    }
    void TearDown() override {
        // PATH and the backend belong to the whole process, so both are put back for the tests
        // that run next.
        setenv("PATH", oldPath_.c_str(), 1);
        plat::SelectBackend(plat::Backend::Headless);
        fs::remove_all(dir_);
    }
    // A program `name` that records its arguments one per line, prints the
    // answer file byte for byte and exits with the status file's number.
    void Program(const std::string& name, const std::string& extra = "") {
        // The script reads the answer and status files when it runs, so one program can serve many
        // Answer calls. It calls cat by its full path because OnlyStandIns leaves no system folder
        // on PATH; printf is built into the shell. `extra` runs before the arguments are recorded.
        std::string file = (dir_ / name).string();
        std::ofstream(file) << "#!/bin/sh\n"
                            << extra << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                            << (dir_ / "args").string() << "'\n/bin/cat '" << (dir_ / "answer").string()
                            << "'\nexit $(/bin/cat '" << (dir_ / "status").string() << "')\n";
        // A stream creates the file without execute permission, and FindProgram passes over such
        // files.
        chmod(file.c_str(), 0755);
    }
    // Must be called before the dialog is requested, as the script opens both files. The bytes go
    // out by the string's length, so a NUL inside is written too.
    void Answer(const std::string& bytes, int status) {
        std::ofstream(dir_ / "answer", std::ios::binary) << bytes;
        std::ofstream(dir_ / "status") << status << "\n";
    }
    void OnlyStandIns() { setenv("PATH", dir_.c_str(), 1); }
    void StandInsFirst() { setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1); }
    // Gives the arguments of the latest run, since the script overwrites its record. If no program
    // ran since, an older record is returned, or an empty list if there is none. An argument with
    // a line break in it would come back as two.
    Args Recorded() {
        std::ifstream f(dir_ / "args");
        Args a;
        for (std::string line; std::getline(f, line);) a.push_back(line);
        return a;
    }
    fs::path dir_;
    std::string oldPath_;
};

TEST_F(StandIn, TheAnswerComesThroughThePipeAndTheExitStatusTellsCancel) {
    Program("zenity");
    StandInsFirst();
    struct Case {
        // Not a const char*, because one answer has a NUL inside. Its length is given as 15: 6
        // bytes of "/tmp/a", the NUL, 7 of "b.stage" and the line feed.
        std::string out;
        int status;
        std::string want;
    } cases[] = {
        {"/home/p/my levels/a.stage\n", 0, "/home/p/my levels/a.stage"},
        {"/home/p/b.stage", 0, "/home/p/b.stage"},
        {"/home/p/c.stage\n", 1, ""},  // cancelled, whatever it printed
        {"", 1, ""},
        {"", 0, ""},
        {"", 5, ""},                                    // zenity's own failure
        {std::string("/tmp/a\0b.stage\n", 15), 0, ""},  // a NUL cannot be in a path
        {"/" + std::string(PATH_MAX, 'a') + "\n", 0, ""},
        {"/" + std::string(PATH_MAX - 1, 'a') + "\n", 0, "/" + std::string(PATH_MAX - 1, 'a')},
    };
    // The last two answers straddle the length limit: with a PATH_MAX of 4096, a path of 4097
    // bytes is refused and one of 4096 is returned whole. The final line feed is not counted and
    // may be missing.
    for (const Case& c : cases) {
        Answer(c.out, c.status);
        EXPECT_EQ(plat::RequestFile("Load", "", false, "Stages\\custom\\"), c.want)
            << c.out.size() << " bytes, status " << c.status;
    }
    // The rounds all pass the same arguments, so the last record speaks for them. The relative
    // start path must have been joined to the process's own current folder.
    char cwd[PATH_MAX];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    EXPECT_EQ(Recorded(), (Args{"--file-selection", "--title=Load",
                                "--filename=" + std::string(cwd) + "/Stages/custom/"}));
}

TEST_F(StandIn, ArgumentsArriveIntactWithoutAShell) {
    Program("zenity");
    StandInsFirst();
    Answer("/x.stage\n", 0);
    // The title holds two command substitutions that create this file, so it would exist if a
    // shell had expanded the title at any point.
    fs::path marker = dir_ / "ran";
    std::string title = "T $(touch " + marker.string() + ") `touch " + marker.string() + "`; 'q' \"d\"";
    // "a|b" is dropped from the extensions and "lvl" stays; the backslash in the start path
    // becomes a slash while its blanks are kept.
    EXPECT_EQ(plat::RequestFile(title, "a|b,lvl", true, "/tmp/a b\\c d.stage"), "/x.stage");
    EXPECT_EQ(Recorded(), (Args{"--file-selection", "--title=" + title, "--save",
                                "--filename=/tmp/a b/c d.stage", "--file-filter=*.lvl | *.lvl"}));
    EXPECT_FALSE(fs::exists(marker));
    // The request is on record for the driver.
    EXPECT_EQ(plat::LookupValue("filedialog.title"), title);
    EXPECT_EQ(plat::LookupValue("filedialog.save"), "1");
    // The path is recorded as the caller gave it, backslash included, not in the form the program
    // received.
    EXPECT_EQ(plat::LookupValue("filedialog.path"), "/tmp/a b\\c d.stage");
    EXPECT_EQ(plat::LookupValue("filedialog.answer"), "/x.stage");
}

TEST_F(StandIn, KdialogStandsInForAMissingZenityAndNeitherMeansCancel) {
    Program("kdialog");
    OnlyStandIns();
    Answer("/k.stage\n", 0);
    EXPECT_EQ(plat::RequestFile("Open", "", false, "/lv/"), "/k.stage");
    EXPECT_EQ(Recorded(), (Args{"--title=Open", "--getopenfilename", "/lv/"}));
    // The answer file still says "/k.stage", so an empty result shows that no program ran.
    fs::remove(dir_ / "kdialog");
    EXPECT_EQ(plat::RequestFile("Open", "", false, "/lv/"), "");
}

TEST_F(StandIn, TheGameIsServicedWhileTheDialogIsOpen) {
    // The program sleeps before it answers, so the callback has to run while the pipe is still
    // silent.
    Program("zenity", "/bin/sleep 0.3\n");
    Answer("/slow.stage\n", 0);
    int calls = 0;
    // The folder is searched directly and the full path is run, so this test leaves PATH as it is.
    std::string zenity = fd::FindProgram("zenity", dir_.string());
    ASSERT_EQ(zenity, (dir_ / "zenity").string());
    EXPECT_EQ(fd::RunDialogProgram({zenity, "--file-selection"}, [&] { calls++; }), "/slow.stage");
    // A low bound, so that a busy machine passes too: three calls in 0.3 seconds is about one in
    // each tenth of a second.
    EXPECT_GE(calls, 3);
}

TEST_F(StandIn, OnlyExecutableFilesAreFoundAndEmptyPathEntriesAreSkipped) {
    std::ofstream(dir_ / "plain") << "x";
    Program("runnable");
    // A folder normally has execute permission as well, so the lookup has to check for a regular
    // file besides the permission.
    fs::create_directories(dir_ / "sub" / "folder");
    // The list has an empty entry at its front and another in the middle. A shell would take these
    // as the current folder.
    std::string list = ":" + (dir_ / "sub").string() + "::" + dir_.string();
    EXPECT_EQ(fd::FindProgram("runnable", list), (dir_ / "runnable").string());
    EXPECT_EQ(fd::FindProgram("plain", list), "");
    EXPECT_EQ(fd::FindProgram("folder", list), "");
    EXPECT_EQ(fd::FindProgram("../" + dir_.filename().string() + "/runnable", list), "");
    // A program that cannot be started gives the same empty answer as a cancel, and an empty
    // callback is accepted.
    EXPECT_EQ(fd::RunDialogProgram({(dir_ / "missing").string()}, {}), "");
}

}  // namespace
