// Checks of the pixel rules that collisions depend on.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "canvas.h"

namespace picgen {

// Takes the finished pictures by file name; returns one line per broken rule.
std::vector<std::string> CheckPictures(const std::map<std::string, Img>& pics);

}  // namespace picgen
