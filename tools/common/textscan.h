// Line scanning shared by the text formats of the sound tools.
#pragma once
#include <string>

namespace toolkit {

// A comment runs from a '#' that starts a word to the end of the line (a '#'
// inside a word is a sharp, as in "C#4"). Cuts it off the line.
void StripComment(std::string& line);

}  // namespace toolkit
