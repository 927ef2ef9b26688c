// The quit dialog: which keys answer, what each answer does in each state,
// and that nothing but the two answers ends it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "records/records.h"
#include "screens/quit.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"

namespace {

namespace hl = plat::headless;

struct NoAnswer : std::runtime_error {
    NoAnswer() : std::runtime_error("the dialog waits for more keys") {}
};

class QuitDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::SelectBackend(plat::Backend::Headless);
        plat::StartServices();
        hl::Reset();
        hl::SetStallHandler([](const char*) { throw NoAnswer(); });
        CreateSingletons();
        yes = "89";
        no = "78";
        quit = 0;
    }
    void TearDown() override {
        hl::SetStallHandler(nullptr);
        quit = 0;
    }
    // Presses the keys one after the other, from a few frames ahead (what the
    // dialog's own flush takes in is dropped).
    static void Press(const std::vector<int>& keys) {
        long f = hl::FrameNumber() + 3;
        for (int k : keys) {
            hl::QueueKeyDown(f, k);
            hl::QueueKeyUp(f, k);
            f += 2;
        }
    }
    // Runs the dialog in the editor's state, where a yes is left in quit.
    // Returns 1 for yes, 0 for no, -1 when the keys did not answer.
    static int AnswerInEditor(const std::vector<int>& keys) {
        Game->State = GameState::LevelEditor;
        quit = 0;
        Press(keys);
        try {
            QuitFunc();
        } catch (const NoAnswer&) {
            quit = 0;
            return -1;
        }
        int r = quit;
        quit = 0;
        return r;
    }
};

TEST_F(QuitDialog, KeysThatAnswer) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        int answer;
    } cases[] = {
        {"the yes letter", {89}, 1},
        {"the no letter", {78}, 0},
        {"F10, 32 above Y", {121}, 1},
        {"keypad point, 32 above N", {110}, 0},
        {"Escape, Return, Space and other letters do not", {27, 13, 32, 65}, -1},
        {"until an answer comes", {27, 65, 89}, 1},
        {"the first answer counts", {78, 89}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(AnswerInEditor(c.keys), c.answer) << c.what;
}

TEST_F(QuitDialog, LettersOfTheLanguageAndNoWinningATie) {
    yes = "79";  // O, as "Oui"
    EXPECT_EQ(AnswerInEditor({89}), -1);
    EXPECT_EQ(AnswerInEditor({79}), 1);
    yes = "78";  // both lines with the same letter: no decides
    EXPECT_EQ(AnswerInEditor({78}), 0);
}

TEST_F(QuitDialog, DuringPlay) {
    // Yes abandons the stage for the title menu.
    Game->State = GameState::Playing;
    Press({89});
    QuitFunc();
    EXPECT_EQ(Game->State, GameState::TitleMenu);
    EXPECT_EQ(quit, 0);

    // No restores the play viewport and origin and leaves the state.
    Game->State = GameState::Playing;
    plat::SetViewport(0, 0, 800, 600);
    plat::SetOrigin(0, 0);
    Press({78});
    QuitFunc();
    EXPECT_EQ(Game->State, GameState::Playing);
    EXPECT_EQ(quit, 0);
    int x, y, w, h;
    plat::GetViewport(x, y, w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({16, 0, 768, 600}));
    float ox, oy;
    plat::GetOrigin(ox, oy);
    EXPECT_EQ(ox, 16);
    EXPECT_EQ(oy, 0);
    // The dialog leaves alpha 1, white and alpha blending.
    EXPECT_EQ(plat::GetAlpha(), 1.0f);
    EXPECT_EQ(plat::GetBlend(), plat::kAlphaBlend);
}

TEST_F(QuitDialog, OnTheTitleNoGoesOnAndYesEndsWithStatus0) {
    Game->State = GameState::TitleMenu;
    Press({78});
    QuitFunc();
    EXPECT_EQ(quit, 0);
    EXPECT_EQ(Game->State, GameState::TitleMenu);
    EXPECT_EXIT(
        {
            Press({89});
            QuitFunc();
            std::exit(9);  // not reached
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
