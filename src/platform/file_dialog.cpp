// The desktop's file dialog program, run without a shell: every title, path
// and name travels as one element of the argument vector, so none of them
// can change what runs.
#include "platform/file_dialog.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/inspect.h"

namespace plat::filedialog {
namespace {

// Asks the user for a path by running zenity or kdialog as a child process and reading what it
// prints. NativeRequest leads through the steps: it splits the starting path, looks for a program
// along PATH, builds that program's arguments and hands them to RunDialogProgram, which forks,
// reads the pipe and collects the exit status. Between waits the caller's callback runs, so the
// game window can keep answering. Separately, g_last holds the latest request and answer, filled
// by NoteRequest and NoteAnswer and exposed by RegisterValues.
constexpr int kWaitSliceMs = 50;

struct Record {
    std::string title, extensions, path, answer;
    int save = 0;
    int count = 0;
};
// RegisterValues gives out pointers to these fields, so the record lives as long as the program
// and is changed in place.
Record g_last;

bool Executable(const std::string& file) {
    // stat follows symbolic links, so a link to a program counts; a folder, which may also have
    // execute permission, does not.
    struct stat st {};
    return stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(file.c_str(), X_OK) == 0;
}

std::string JoinStart(const Start& start) {
    if (start.folder.empty() || start.folder.back() == '/') return start.folder + start.name;
    return start.folder + "/" + start.name;
}

// The folder with a final "/", which tells the dialogs it is a folder.
std::string FolderWithSlash(const Start& start) {
    if (start.folder.empty() || start.folder.back() == '/') return start.folder;
    return start.folder + "/";
}

// The game's texts are Latin-1; the dialogs take UTF-8.
std::string Latin1ToUtf8(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else {
            // Latin-1 bytes from 0x80 up take two UTF-8 bytes: 0xE9 gives 0xC0 | 3 = 0xC3, then
            // 0x80 | 0x29 = 0xA9.
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string Joined(const std::vector<std::string>& items, const char* between) {
    std::string s;
    for (const std::string& i : items) s += (s.empty() ? "" : between) + i;
    return s;
}

}  // namespace

Start SplitStartPath(const std::string& path, const std::string& cwd) {
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    Start s;
    size_t slash = p.rfind('/');
    std::string folder;
    if (slash == std::string::npos) {
        s.name = p;
    } else {
        // A slash at index 0 is the root; cutting there would leave an empty folder, which is
        // taken for the current one below.
        folder = slash == 0 ? "/" : p.substr(0, slash);
        s.name = p.substr(slash + 1);
    }
    // With cwd "/games", "maps\a.stage" gives folder "/games/maps" and name "a.stage", and
    // "a.stage" alone gives folder "/games".
    if (folder.empty() || folder[0] != '/') {
        std::string base = cwd.empty() ? "/" : cwd;
        if (folder.empty())
            folder = base;
        else
            folder = (base.back() == '/' ? base : base + "/") + folder;
    }
    s.folder = folder;
    return s;
}

std::vector<std::string> Patterns(const std::string& extensions) {
    std::vector<std::string> out;
    size_t from = 0;
    // The last entry has no comma after it: comma is then size(), from becomes size() + 1 and the
    // loop ends.
    while (from <= extensions.size()) {
        size_t comma = extensions.find(',', from);
        if (comma == std::string::npos) comma = extensions.size();
        std::string e = extensions.substr(from, comma - from);
        from = comma + 1;
        size_t a = e.find_first_not_of(" \t");
        size_t b = e.find_last_not_of(" \t");
        e = a == std::string::npos ? "" : e.substr(a, b - a + 1);
        // rfind from position 0 can match only at the start, so this is a prefix test.
        if (e.rfind("*.", 0) == 0)
            e.erase(0, 2);
        else if (e.rfind('.', 0) == 0)
            e.erase(0, 1);
        // Blanks and "|" separate patterns in the dialogs' filter syntax,
        // and "*" alone or an empty entry would offer everything anyway.
        if (e.empty() || e.find_first_of(" \t|*()\n\r") != std::string::npos) continue;
        out.push_back("*." + e);
    }
    return out;
}

std::vector<std::string> ZenityArgs(const std::string& title, const std::string& extensions, bool save,
                                    const Start& start) {
    std::vector<std::string> args = {"zenity", "--file-selection", "--title=" + Latin1ToUtf8(title)};
    // No --confirm-overwrite: the editor asks itself about the file it will
    // actually write, which sits in its own stages folder.
    if (save) args.push_back("--save");
    args.push_back("--filename=" + (start.name.empty() ? FolderWithSlash(start) : JoinStart(start)));
    std::vector<std::string> patterns = Patterns(extensions);
    if (!patterns.empty()) {
        std::string list = Joined(patterns, " ");
        // zenity takes a label, "|" and the patterns; the list is its own label, as in "*.a *.b |
        // *.a *.b".
        args.push_back("--file-filter=" + list + " | " + list);
    }
    return args;
}

std::vector<std::string> KdialogArgs(const std::string& title, const std::string& extensions, bool save,
                                     const Start& start) {
    // kdialog reads the start path and then the filter as plain arguments after the mode option,
    // so their order matters.
    std::vector<std::string> args = {"kdialog", "--title=" + Latin1ToUtf8(title),
                                     save ? "--getsavefilename" : "--getopenfilename",
                                     start.name.empty() ? FolderWithSlash(start) : JoinStart(start)};
    std::vector<std::string> patterns = Patterns(extensions);
    if (!patterns.empty()) args.push_back(Joined(patterns, " "));
    return args;
}

std::string FindProgram(const std::string& name, const std::string& searchPath) {
    if (name.empty() || name.find('/') != std::string::npos) return "";
    size_t from = 0;
    while (from <= searchPath.size()) {
        size_t colon = searchPath.find(':', from);
        if (colon == std::string::npos) colon = searchPath.size();
        std::string dir = searchPath.substr(from, colon - from);
        from = colon + 1;
        if (dir.empty()) continue;  // an empty entry would mean the current folder: not searched
        std::string file = dir + (dir.back() == '/' ? "" : "/") + name;
        if (Executable(file)) return file;
    }
    return "";
}

std::string RunDialogProgram(const std::vector<std::string>& args,
                             const std::function<void()>& whileWaiting) {
    if (args.empty()) return "";
    // Everything the child needs is made before fork: after it, in a process
    // with other threads, the child may only make plain system calls.
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until the child has
    // called execvp.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return "";
    int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        if (devNull >= 0) close(devNull);
        return "";
    }
    if (pid == 0) {
        if (devNull >= 0) dup2(devNull, 0);
        // The copy that dup2 makes does not inherit close-on-exec, so the pipe stays open in the
        // program as its standard output.
        dup2(fds[1], 1);
        // The game's own files, sockets and devices stay with the game.
        close_range(3, ~0u, 0);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails. A plain exit would run the atexit handlers copied from
        // the game, such as the one that commits open files; 127 makes the parent return "".
        _exit(127);
    }
    // While the parent held a write end itself, the read below would never see the end of the
    // output.
    close(fds[1]);
    if (devNull >= 0) close(devNull);

    // A path is at most PATH_MAX bytes and a newline: more is drained and refused.
    constexpr size_t kKeep = PATH_MAX + 2;
    std::string out;
    bool tooLong = false;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        int r = poll(&p, 1, kWaitSliceMs);
        // A timeout or an interrupted poll goes on to the callback below; any other error ends the
        // reading.
        if (r < 0 && errno != EINTR) break;
        if (r > 0) {
            char buf[4096];
            ssize_t n = read(fds[0], buf, sizeof buf);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) break;  // end of output
            // Past the limit the bytes are dropped but reading goes on, so the program does not
            // block on a full pipe.
            if (out.size() + size_t(n) > kKeep) {
                tooLong = true;
            } else {
                out.append(buf, size_t(n));
            }
            continue;
        }
        if (whileWaiting) whileWaiting();
    }
    close(fds[0]);
    int status = 0;
    // The program may close its output before it ends, so the wait is also cut into slices and the
    // callback keeps running.
    for (;;) {
        pid_t w = waitpid(pid, &status, WNOHANG);
        if (w == pid) break;
        // Without an exit status the output cannot be told from that of a failed run, so it is
        // dropped.
        if (w < 0 && errno != EINTR) return "";
        if (w == 0) {
            if (whileWaiting) whileWaiting();
            poll(nullptr, 0, kWaitSliceMs);
        }
    }
    // Both programs exit with a non-zero status on a cancel, which therefore gives "" just as a
    // failure does.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || tooLong) return "";
    if (!out.empty() && out.back() == '\n') out.pop_back();
    if (!out.empty() && out.back() == '\r') out.pop_back();
    if (out.find('\0') != std::string::npos || out.size() > PATH_MAX) return "";
    return out;
}

std::string NativeRequest(const std::string& title, const std::string& extensions, bool save,
                          const std::string& path, const std::function<void()>& whileWaiting) {
    const char* envPath = std::getenv("PATH");
    // An unset PATH gets the usual folders; one that is set but empty finds nothing, because
    // FindProgram skips empty entries.
    std::string searchPath = envPath ? envPath : "/usr/local/bin:/usr/bin:/bin";
    char cwdBuf[PATH_MAX];
    std::string cwd = getcwd(cwdBuf, sizeof cwdBuf) ? cwdBuf : "/";
    Start start = SplitStartPath(path, cwd);
    std::vector<std::string> args;
    std::string program = FindProgram("zenity", searchPath);
    if (!program.empty()) {
        args = ZenityArgs(title, extensions, save, start);
    } else if (!(program = FindProgram("kdialog", searchPath)).empty()) {
        args = KdialogArgs(title, extensions, save, start);
    } else {
        static bool noted = false;
        if (!noted)
            std::fprintf(stderr, "kelmoria: no file dialog: neither zenity nor kdialog is installed\n");
        noted = true;
        return "";
    }
    args[0] = program;  // the one found, not a second look-up
    return RunDialogProgram(args, whileWaiting);
}

void NoteRequest(const std::string& title, const std::string& extensions, bool save,
                 const std::string& path) {
    g_last.title = title;
    g_last.extensions = extensions;
    g_last.save = save ? 1 : 0;
    g_last.path = path;
    // Cleared so that the new request is not shown with the previous answer while the dialog is
    // open.
    g_last.answer.clear();
    g_last.count++;
}

void NoteAnswer(const std::string& answer) {
    g_last.answer = answer;
}

void RegisterValues() {
    RegisterString("filedialog.title", &g_last.title);
    RegisterString("filedialog.extensions", &g_last.extensions);
    RegisterInt("filedialog.save", &g_last.save);
    RegisterString("filedialog.path", &g_last.path);
    RegisterString("filedialog.answer", &g_last.answer);
    RegisterInt("filedialog.count", &g_last.count);
}

}  // namespace plat::filedialog
