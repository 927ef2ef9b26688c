/*
 * Keeps a map from names to small reader functions and runs a reader only when its name is looked
 * up, so the text shows the value at that moment. The typed registration calls wrap a pointer in
 * such a reader and pass it to RegisterValue.
 */
#include "platform/inspect.h"

#include <map>

#include "platform/clock.h"
#include "platform/headless.h"

namespace plat {
namespace {

// Built on first use so that registrations from static initialisers work.
std::map<std::string, ValueReader>& Registry() {
    static std::map<std::string, ValueReader> r = [] {
        std::map<std::string, ValueReader> m;
        m["frame"] = [] { return std::to_string(headless::FrameNumber()); };
        m["MilliSecs"] = [] { return std::to_string(MilliSecs()); };
        return m;
    }();
    return r;
}

std::string FloatText(float f) {
    std::string s = std::to_string(f);
    // Trim trailing zeros: 0.300000 reads as 0.3.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        // Whole numbers lose the point as well: 100.000000 shrinks to "100." and then to "100", as
        // the point stops the loop before the integer's own zeros.
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

}  // namespace

void RegisterValue(const std::string& name, ValueReader read) {
    if (read) Registry()[name] = std::move(read);
}

// The reader keeps the pointer, not the number, so the variable must outlive its entry.
void RegisterInt(const std::string& name, const int* value) {
    if (value) RegisterValue(name, [value] { return std::to_string(*value); });
}

void RegisterFloat(const std::string& name, const float* value) {
    if (value) RegisterValue(name, [value] { return FloatText(*value); });
}

void RegisterString(const std::string& name, const std::string* value) {
    if (value) RegisterValue(name, [value] { return *value; });
}

std::optional<std::string> LookupValue(const std::string& name) {
    auto& r = Registry();
    auto it = r.find(name);
    if (it == r.end()) return std::nullopt;
    return it->second();
}

std::vector<std::string> ValueNames() {
    std::vector<std::string> names;
    for (auto& [name, read] : Registry()) names.push_back(name);
    return names;
}

}  // namespace plat
