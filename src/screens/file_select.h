// The level file dialog: the desktop's own open or save dialog.
#pragma once
#include <string>

// Opens the dialog titled `title` in the folder of `path` (a folder, or a
// folder and a proposed name; "\" or "/" as separator) and returns the
// path chosen, or "" when cancelled. `filter` lists the extensions to offer,
// separated by ":" ("" for every file); save 1 asks for a file to write.
// The second, fifth and sixth arguments are not used.
std::string fileselect(const std::string& title, const std::string& unused1, const std::string& path,
                       const std::string& filter, const std::string& unused2, int unused3, int save);
