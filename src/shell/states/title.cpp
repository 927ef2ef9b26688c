// The title picture and the six-entry main menu.
#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "records/bbtype.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "render/borders.h"
#include "render/play_frame.h"
#include "screens/choosers.h"
#include "screens/help.h"
#include "screens/quit.h"
#include "shell/shell_globals.h"
#include "shell/states/states.h"
#include "stage/stage.h"

namespace {

// The digit key 0 unlocks the hidden keys of play.
constexpr int kHiddenKey = 48;

// Six entries of 44 pixels each: entry 0 starts at 327 and entry 5 at 547.
int EntryTop(int entry) {
    return 327 + 44 * entry;
}

void CursorSound() {
    Sfx = PlaySound(sndOptions);
    SetChannelVolume(Sfx, SfxVol);
}

// A cursor key moved the highlight: the pointer follows onto the entry.
void CursorMoved() {
    CursorSound();
    // The 20 pixels put the pointer well inside the row, so the pointer test finds the same entry:
    // for entry 2, (435 - 327) / 44 = 2.
    plat::MoveMouse(405, EntryTop(MenuCursor) + 20);
}

// Sets the next state through SetNewGameValues but does not leave the menu; the caller still has
// to set done.
void StartGame() {
    SetNewGameValues();
    Color(0, 0, 0);
    Rect(0, 0, 800, 600, 1);
    Color(255, 255, 255);
    Viewport(16, 0, 768, 600);
    Origin(16, 0);
    StopChannel(song);
    DoorOpened = 0;
}

}  // namespace

// Leaves User, Tutorial and DemoMode alone, so what the caller chose before the call still decides
// which kind of stage starts.
void SetNewGameValues() {
    Player->Score = 0;
    Player->Lives = 2;
    Player->XS = 3;
    Player->YS = 3;
    // StageStartHandler adds one before it loads a built-in stage, so 0 leads to stage 1. A 0 also
    // makes it offer the level chooser when neither User nor DemoMode is set.
    Game->Stage = 0;
    Game->State = GameState::StageStart;
    EditMode = 0;
}

// Sets up once, then loops until an entry that has changed Game->State sets done. Leaving without
// a new state would make MainLoop start this handler again.
void TitleMenuHandler() {
    // Brings back the volumes saved before a tutorial, which plays with both at 0.
    SfxVol = tmpSfxVol;
    MusicVol = tmpMusicVol;
    Tutorial = 0;
    // Has to come before PlayMusic, whose path is relative.
    plat::ChangeDir(AppPath);
    User = 0;
    MainMenu = 0;
    DemoMode = 0;
    plat::FlushKeys();
    StopChannel(Sfx);
    StopChannel(song);
    song = HandleFromObject(PlayMusic("Music\\Title.ogg"));
    Viewport(0, 0, 800, 600);
    Origin(0, 0);
    bool done = false;
    EditMode = 1;
    MenuCursor = 0;
    plat::MoveMouse(405, 355);
    CantFly = 1;
    ShowGrid = 1;

    while (!done) {
        DrawBlock(Title, 0, 0, 0);
        plat::SetBlend(plat::kAlphaBlend);
        plat::SetAlpha(1.0f);
        plat::SetColor(255, 255, 255);
        // Set in every pass because OptionsScreen, called from this loop, leaves fntSmall behind.
        plat::SetImageFont(fntBig);

        if (VKeyHit(uparrow)) {
            MenuCursor = MenuCursor == 0 ? 5 : MenuCursor - 1;
            CursorMoved();
        }
        if (VKeyHit(downarrow)) {
            MenuCursor = MenuCursor == 5 ? 0 : MenuCursor + 1;
            CursorMoved();
        }
        int mx = plat::MouseX(), my = plat::MouseY();
        // The limits keep row within 0..5: my = 589 gives 262 / 44 = 5.
        if (mx > 260 && mx < 535 && my > 327 && my < 590) {
            int row = (my - 327) / 44;
            if (row != MenuCursor) {
                CursorSound();
                MenuCursor = row;
            }
        }
        if (plat::KeyHit(kHiddenKey)) {
            CantFly = 0;
            Rect(0, 0, 800, 600, 1);  // one frame of the menu on white
        }
        DrawBlock(Options1, 258, 327, 0);
        // Covers the chosen entry of the menu picture just drawn with its highlighted frame, so
        // the order of the two matters.
        DrawBlock(Options2, 258, EntryTop(MenuCursor), MenuCursor);
        ArrowSubCounter = (ArrowSubCounter + 1) % 6;
        if (ArrowSubCounter == 0) ArrowFrame = (ArrowFrame + 1) % 10;
        DrawImage(Arrow, 235, EntryTop(MenuCursor) + 5, ArrowFrame);
        DrawImage(ItemSprite, plat::MouseX(), plat::MouseY(), 62);

        if (VKeyHit(1)) QuitFunc();

        int space = VKeyHit(SpaceBar);
        int ret = VKeyHit(28);
        int enter = VKeyHit(156);
        int click = plat::MouseHit(1);
        if (space || ret || enter || click) {
            Player->Frame = 6;
            switch (MenuCursor) {
                case 2:
                    // The tutorial series: silent, saved volumes restored at the
                    // next arrival here.
                    MenuCursor = 0;
                    Tutorial = 1;
                    // StageStartHandler raises this to 1 and, on finding 1, opens the tutorial
                    // chooser.
                    TutNo = 0;
                    DemoMode = 1;
                    User = 1;
                    // Each volume must be saved before it is set to 0, or the next arrival would
                    // restore silence.
                    tmpMusicVol = MusicVol;
                    MusicVol = 0;
                    tmpSfxVol = SfxVol;
                    SfxVol = 0;
                    StartGame();
                    done = true;
                    break;
                case 0:
                    StartGame();
                    done = true;
                    break;
                case 1: Instructions(); break;
                case 3:
                    Game->State = GameState::LevelEditor;
                    done = true;
                    break;
                // Done stays false, so the menu carries on where it was, without the setup above
                // and with the title music still running.
                case 4: OptionsScreen(); break;
                case 5: QuitFunc(); break;
                default: break;
            }
        }
        plat::Flip(-1);
        RenderOverBorders();
    }
}
