// Text and number helpers: byte-wise, ASCII-only case rules.
#include "platform/text.h"

#include <cstdint>

namespace plat {

std::string Upper(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return r;
}

std::string Lower(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return r;
}

// For text made up wholly of such bytes b stops at the length and e stays there, so substr is
// asked at the very end and gives "".
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && uint8_t(s[b]) <= 32) ++b;
    while (e > b && uint8_t(s[e - 1]) <= 32) --e;
    return s.substr(b, e - b);
}

std::string Left(const std::string& s, int n) {
    if (n <= 0) return "";
    return size_t(n) >= s.size() ? s : s.substr(0, size_t(n));
}

std::string Right(const std::string& s, int n) {
    if (n <= 0) return "";
    return size_t(n) >= s.size() ? s : s.substr(s.size() - size_t(n));
}

std::string Mid(const std::string& s, int pos, int n) {
    int64_t len = int64_t(s.size());
    int64_t b = int64_t(pos) - 1;
    // The end is worked out from the unclipped start, so a position before 1 costs characters:
    // Mid("hello", 0, 3) has b = -1 and e = 2, and gives "he".
    int64_t e = n < 0 ? len : b + n;
    if (b < 0) b = 0;
    if (e > len) e = len;
    if (e <= b) return "";
    return s.substr(size_t(b), size_t(e - b));
}

int Instr(const std::string& s, const std::string& sub, int start) {
    int64_t from = int64_t(start) - 1;
    if (from < 0) from = 0;
    // from may equal the length, where find still accepts an empty sub; the sum is 64-bit, so a
    // large start cannot overflow.
    if (from + int64_t(sub.size()) > int64_t(s.size())) return 0;
    size_t at = s.find(sub, size_t(from));
    return at == std::string::npos ? 0 : int(at) + 1;
}

int ToInt(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && uint8_t(s[i]) <= 32) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    uint32_t v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10u + uint32_t(s[i] - '0');
    // Negating as unsigned keeps "-2147483648" defined, where a signed minus would overflow;
    // "4294967297" has already wrapped to 1.
    if (negative) v = 0u - v;
    return int32_t(v);
}

std::string FromInt(int v) {
    return std::to_string(v);
}

}  // namespace plat
