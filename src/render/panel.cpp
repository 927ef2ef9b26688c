/*
 * Draws the bottom bar in one of three forms, tested in order: tutorial caption, tip picture,
 * score bar. The first two return early, so the level clock advances only with the score bar on
 * the hard difficulty. Player must exist by then.
 */
#include "render/panel.h"

#include "commands/commands.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "render/text.h"
#include "stage/stage.h"

int RenderPanel() {
    bool hard = Difficulity == Difficulty::DifficultyHard;
    if (Tutorial != 0) {
        const std::string& caption = Tut[TutNo];
        int w = StringWidth(caption);
        Color(0, 200, 255);
        Rect(0, 576, 766, 23, 0);
        Color(0, 0, 0);
        Rect(1, 577, 765, 22, 1);
        Color(255, 255, 255);
        // Centres the caption in the 768-pixel play width: 200 pixels of text start at 284.
        Text(384 - w / 2, 580, caption);
        DisplayText(plat::Upper(Lang[61]), 3, 3, 0, 0);
        if (ShowTip != 0 && !hard) DrawImage(tip, 0, 576, 0);
        return 0;
    }
    if ((ShowTip != 0 || DemoMode != 0) && !hard) {
        DrawImage(tip, 0, 576, 0);
        return 0;
    }
    DrawImage(ScoreBar, 0, 576, 0);
    DisplayText(Lang[173], -10, 580, 0, 0);
    DisplayText(std::to_string(Player->Score), 160, 580, 0, 1);
    DisplayText(Lang[174], 660, 580, 0, 0);
    // Whole seconds are subtracted: a LevelTime of 30 after 12500 ms leaves 18. At 0 or below, the
    // player is set to Dying on each such frame.
    if (hard) {
        // The clock stands still while the player walks out of the stage.
        if (Player->Action != PlayerAction::Exiting)
            NewClock = LevelTime - (plat::MilliSecs() - NewTime) / 1000;
        if (NewClock <= 0) {
            DisplayText("0", 390, 580, 0, 0);
            Player->Action = PlayerAction::Dying;
        } else {
            DisplayText(std::to_string(NewClock), 390, 580, 0, 0);
        }
    }
    return 0;
}
