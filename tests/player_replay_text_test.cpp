// The readable form of replay files used by the replay tool.
#include <gtest/gtest.h>

#include "player/replay_text.h"

using replay::Recording;

// Checks that a recording survives the trips to bytes and to text and back, and that bad input is
// refused with a message that names the trouble. A run holds a kind and a stored number one below
// its frame count, so the text shows stored + 1 and reading it takes the 1 off again. Recordings
// are compared through the bytes WriteReplay makes of them, which cover the runs and the filler
// together.
TEST(ReplayText, PrintsRunsWithTheirPlaybackFrames) {
    Recording r;
    r.runs = {{0, 10}, {2, 19}, {6, 36}};
    r.filler = {9, 77};
    std::string text = replay::ReplayToText(r);
    EXPECT_NE(text.find("idle 11"), std::string::npos);
    // Each range starts one past the end of the run before: stored 10 gives 11 frames, 1-11, then
    // stored 19 gives 20 frames, 12-31.
    EXPECT_NE(text.find("# frames 1-11"), std::string::npos);
    EXPECT_NE(text.find("right 20"), std::string::npos);
    EXPECT_NE(text.find("# frames 12-31"), std::string::npos);
    EXPECT_NE(text.find("jumpleft 37"), std::string::npos);
    EXPECT_NE(text.find("filler digsideways 78"), std::string::npos);

    Recording back;
    std::vector<replay::TextError> errors;
    ASSERT_TRUE(replay::ReplayFromText(text, back, errors));
    EXPECT_EQ(replay::WriteReplay(back), replay::WriteReplay(r));
    EXPECT_EQ(replay::ReplayToText(back), text);
}

TEST(ReplayText, BytesRoundTripWithOddValues) {
    Recording r;
    // Extremes of the stored int: -1 becomes 0 frames in the text, and 2147483647 becomes
    // 2147483648, which no longer fits a 32-bit int.
    r.runs = {{0, 0}, {255, -1}, {100, 2147483647}, {11, int(-2147483647 - 1)}};
    r.filler = {0, 0};
    std::vector<uint8_t> bytes = replay::WriteReplay(r);
    // Four bytes of run count, then five for each of the four runs and the filler: one of kind,
    // four of stored number. The second run's kind is therefore at 4 + 5 = 9.
    ASSERT_EQ(bytes.size(), 4u + 5 * 5);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[9], 255);
    EXPECT_EQ(bytes[10], 255);  // -1 stored
    Recording parsed;
    std::string error;
    // Starts nonzero, so the 0 expected below has to come from ParseReplay.
    size_t extra = 1;
    ASSERT_TRUE(replay::ParseReplay(bytes, parsed, error, &extra));
    EXPECT_EQ(extra, 0u);
    Recording back;
    std::vector<replay::TextError> errors;
    ASSERT_TRUE(replay::ReplayFromText(replay::ReplayToText(parsed), back, errors));
    EXPECT_EQ(replay::WriteReplay(back), bytes);
}

TEST(ReplayText, BadFilesAndTexts) {
    std::string error;
    Recording r;
    EXPECT_FALSE(replay::ParseReplay({1, 0, 0}, r, error));
    EXPECT_FALSE(replay::ParseReplay({255, 255, 255, 255, 0, 0, 0, 0, 0}, r, error));
    EXPECT_NE(error.find("negative"), std::string::npos);
    // The count says 3, but the bytes after it hold just one five-byte record.
    EXPECT_FALSE(replay::ParseReplay({3, 0, 0, 0, 0, 9, 0, 0, 0}, r, error));
    EXPECT_NE(error.find("announces 3 runs"), std::string::npos);

    // Lines and columns count from 1. A missing part is reported just past the last word, so
    // "idle" alone gives column 5. The count 2147483649 would have to be stored as 2147483648, one
    // more than an int holds.
    struct Case {
        std::string text;
        int line, column;
        std::string message;
    } cases[] = {
        {"idle 10\nskip 3\n", 2, 1, "unknown action 'skip'"},
        {"idle ten\n", 1, 6, "expected a frame count"},
        {"idle\n", 1, 5, "missing the number of frames"},
        {"right 3 4\n", 1, 9, "unexpected '4'"},
        {"idle 3\nfiller   # the last\n", 2, 7, "missing the action and the number of frames"},
        {"# nothing yet\n\n", 1, 14, "no run: the game plays files of 1 to 6000 runs"},
        {"filler idle 1\n", 1, 14, "no run"},
        {"filler idle 1\nright 3\n", 2, 1, "after the filler"},
        {"idle 2147483649\n", 1, 6, "expected a frame count"},
    };
    for (const auto& c : cases) {
        std::vector<replay::TextError> errors;
        EXPECT_FALSE(replay::ReplayFromText(c.text, r, errors)) << c.text;
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0].line, c.line) << c.text;
        EXPECT_EQ(errors[0].column, c.column) << c.text;
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
    }
    // The game plays at most 6000 runs: the one too many is named.
    std::string many;
    for (int i = 0; i < 6001; ++i) many += i % 2 ? "left 1\n" : "right 1\n";
    std::vector<replay::TextError> errors;
    EXPECT_FALSE(replay::ReplayFromText(many, r, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 6001);
    EXPECT_NE(errors[0].message.find("the 6001st run"), std::string::npos);
    // The last line is a "right 1", since i = 6000 is even; cutting it leaves 6000 runs, the most
    // that is accepted.
    many.resize(many.size() - std::string("right 1\n").size());
    EXPECT_TRUE(replay::ReplayFromText(many, r, errors));

    // No filler line: the filler is (idle, 1); comments and numbers are fine.
    ASSERT_TRUE(replay::ReplayFromText("# a route\n7 37   # a jump to the right\nexit 1\n", r, errors));
    EXPECT_EQ(r.runs.size(), 2u);
    EXPECT_EQ(r.runs[0].kind, 7);
    EXPECT_EQ(r.runs[0].stored, 36);
    EXPECT_EQ(r.filler.kind, 0);
    EXPECT_EQ(r.filler.stored, 0);
}
