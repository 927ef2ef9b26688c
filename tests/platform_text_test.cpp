// Text helpers: the byte-wise rules the game's texts rely on.
#include <gtest/gtest.h>

#include "platform/text.h"

using namespace plat;

TEST(Text, CaseTouchesOnlyAsciiLetters) {
    // Latin-1 letters (233 = e acute, 201 = E acute) and symbols stay as they are.
    const std::string mixed = std::string("aZ09_[`{@") + char(233) + char(201) + "yA";
    // The bytes next to the letter ranges catch a bound that is one off: @ (64) and [ (91) border
    // A to Z, the backquote (96) and { (123) border a to z.
    EXPECT_EQ(Upper(mixed), std::string("AZ09_[`{@") + char(233) + char(201) + "YA");
    EXPECT_EQ(Lower(mixed), std::string("az09_[`{@") + char(233) + char(201) + "ya");
    EXPECT_EQ(Upper(""), "");
}

TEST(Text, TrimDropsControlAndBlankBytes) {
    // The explicit length 2 keeps the NUL after the a; built from the literal alone, the string
    // would stop before that byte and the row would only test "a".
    struct Case {
        std::string in, out;
    } cases[] = {
        {"  ab c \t", "ab c"},
        {std::string("\r\n\x01x\x1f", 5), "x"},
        {"   ", ""},
        {"", ""},
        {std::string("a\0", 2), "a"},
        {std::string(1, char(160)) + "a", std::string(1, char(160)) + "a"},  // 160 is not a blank
    };
    for (const auto& c : cases) EXPECT_EQ(Trim(c.in), c.out) << c.in;
}

// Mid counts from 1, so Mid("hello", 2, 3) takes the second to fourth letters. A start of -5 gives
// an empty string and is not moved up to 1.
TEST(Text, Slicing) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {Left("hello", 2), "he"},      {Left("hello", 0), ""},      {Left("hello", -3), ""},
        {Left("hello", 99), "hello"},  {Right("hello", 3), "llo"},  {Right("hello", 0), ""},
        {Right("hello", 99), "hello"}, {Mid("hello", 2, 3), "ell"}, {Mid("hello", 2), "ello"},
        {Mid("hello", 5, 9), "o"},     {Mid("hello", 6), ""},       {Mid("hello", 0, 2), "h"},
        {Mid("hello", -5, 3), ""},     {Mid("hello", 3, 0), ""},    {Mid("", 1, 1), ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

// Positions count from 1 and 0 means not found. An empty search text is found at the start itself,
// up to one past the end: in "abc" start 4 gives 4 and start 5 gives 0. Unlike in Mid, the start
// -7 searches from the first letter.
TEST(Text, Instr) {
    struct Case {
        std::string s, sub;
        int start, want;
    } cases[] = {
        {"Song1.ogg", "ogg", 1, 7},
        {"Song1.OGG", "ogg", 1, 0},
        {"abcabc", "bc", 1, 2},
        {"abcabc", "bc", 3, 5},
        {"abcabc", "bc", 6, 0},
        {"abc", "abcd", 1, 0},
        {"abc", "", 1, 1},
        {"abc", "", 4, 4},
        {"abc", "", 5, 0},
        {"abc", "a", -7, 1},
        {"", "a", 1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Instr(c.s, c.sub, c.start), c.want) << c.s << " / " << c.sub;
}

TEST(Text, ToIntAndFromInt) {
    struct Case {
        std::string in;
        int want;
    } cases[] = {
        {"57", 57},
        {"057", 57},
        {" 57", 57},
        {"\t -12x", -12},
        {"+8", 8},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"- 5", 0},
        {"12 34", 12},
        {"2147483647", 2147483647},
        {"-2147483648", int(-2147483647 - 1)},
        {"4294967297", 1},  // wraps modulo 2^32 like a 32-bit accumulator
    };
    for (const auto& c : cases) EXPECT_EQ(ToInt(c.in), c.want) << c.in;
    EXPECT_EQ(FromInt(-2), "-2");
    EXPECT_EQ(FromInt(0), "0");
    // The smallest int is the one value whose magnitude does not fit in an int, so it is sent
    // through both directions.
    EXPECT_EQ(ToInt(FromInt(int(-2147483647 - 1))), int(-2147483647 - 1));
}
