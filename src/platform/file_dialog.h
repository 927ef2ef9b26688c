// The file dialog behind RequestFile. On the sdl backend it is the desktop's
// own dialog program (zenity, else kdialog), started without a shell and read
// through a pipe; headless, it answers from a script. Not for the game: it
// calls RequestFile (display.h).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat::filedialog {

// Where the dialog opens: the starting path with every "\" turned into "/",
// split at its last "/". A relative folder (or none) is taken from `cwd`, so
// the folder is always absolute; `name` is the proposed file name ("" for a
// path that ends in a separator).
struct Start {
    std::string folder;
    std::string name;
};
Start SplitStartPath(const std::string& path, const std::string& cwd);

// The extensions of a comma-separated list as file patterns ("stage" and
// ".stage" and "*.stage" all give "*.stage"); blanks around an entry are
// dropped, and so are empty entries and entries a pattern list cannot hold.
std::vector<std::string> Patterns(const std::string& extensions);

// The argument vectors of the two dialog programs (argv[0] is the program's
// name). The title is the game's Latin-1 text and goes out as UTF-8; paths
// are file names and go out byte for byte.
std::vector<std::string> ZenityArgs(const std::string& title, const std::string& extensions, bool save,
                                    const Start& start);
std::vector<std::string> KdialogArgs(const std::string& title, const std::string& extensions, bool save,
                                     const Start& start);

// The first executable file called `name` in the colon-separated folder list
// `searchPath`; "" when there is none.
std::string FindProgram(const std::string& name, const std::string& searchPath);

// Runs the program args[0] (found through PATH) with that argument vector,
// no shell, standard input from /dev/null and standard output into a pipe.
// `whileWaiting` runs about every 50 ms until the program has ended. Returns
// the chosen path: its output less the final newline when it exits with 0,
// "" when it exits otherwise, cannot be started, prints nothing, prints a
// NUL or prints a path longer than PATH_MAX.
std::string RunDialogProgram(const std::vector<std::string>& args, const std::function<void()>& whileWaiting);

// The native dialog: zenity, else kdialog, else "" (noted once on stderr).
std::string NativeRequest(const std::string& title, const std::string& extensions, bool save,
                          const std::string& path, const std::function<void()>& whileWaiting);

// What the last request asked and answered, and how many there were; kept
// for both backends and readable as the values filedialog.title,
// filedialog.extensions, filedialog.save, filedialog.path,
// filedialog.answer and filedialog.count.
void NoteRequest(const std::string& title, const std::string& extensions, bool save, const std::string& path);
void NoteAnswer(const std::string& answer);
void RegisterValues();

// Headless: the first scripted answer due by the current frame (a path, or
// "" for a cancel), taken off the queue; nothing when none is due.
std::optional<std::string> TakeScriptedAnswer();
void ResetScriptedAnswers();

}  // namespace plat::filedialog
