// A registry of named values that tools (the headless driver) can read
// while the game runs. The game registers its globals by name.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat {

using ValueReader = std::function<std::string()>;

// Registers (or replaces) a value under a name.
void RegisterValue(const std::string& name, ValueReader read);
// Shorthands for plain globals, read as decimal numbers or as text.
void RegisterInt(const std::string& name, const int* value);
void RegisterFloat(const std::string& name, const float* value);
void RegisterString(const std::string& name, const std::string* value);

// The value's current text, or nothing when no value has that name.
std::optional<std::string> LookupValue(const std::string& name);
// Every registered name, sorted.
std::vector<std::string> ValueNames();

}  // namespace plat
