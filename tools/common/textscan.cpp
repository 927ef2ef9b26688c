/*
 * Cuts a line at its first word-starting '#': "C#4 # low" becomes "C#4 ", with the space kept.
 */
#include "textscan.h"

#include <cctype>

namespace toolkit {

void StripComment(std::string& line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
            line.erase(i);
            return;
        }
}

}  // namespace toolkit
