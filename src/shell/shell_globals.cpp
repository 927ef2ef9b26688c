#include "shell/shell_globals.h"

std::string filepath;
std::string SN;
std::string MSG;
