// The options screen, run from the title menu: difficulty, control, keys,
// both volumes, display mode and language. Only the display mode
// ("prefs.ini"), the language ("Country.ini") and the keys ("dKeys.cfg")
// reach a file; the rest lasts for the run.
#include "shell/states/options.h"

#include <cmath>
#include <string>

#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "render/borders.h"
#include "render/play_frame.h"
#include "render/text.h"
#include "screens/keys.h"
#include "screens/screen_parts.h"
#include "shell/shell_globals.h"
#include "shell/states/states.h"

std::string md;

namespace options {

const char* const kTicker =
    "Kelmoria  -  stages, pictures, sounds and tunes made for this game by the Kelmoria developers  -  "
    "thank you for playing!";

// Rounds instead of cutting off because tenths are not exact in a float: 0.7f times 10 comes to
// just under 7, which a plain int conversion would show as 6.
int VolumeTenths(float volume) {
    return int(std::lround(double(volume) * 10.0));
}

// Goes through the whole number of tenths, so repeated steps add up no rounding error: 0.7 with
// dir -1 gives n = 7 and returns 6 / 10. At 0 or 10 the volume comes back unchanged.
float VolumeStep(float volume, int dir) {
    int n = VolumeTenths(volume);
    if (dir < 0 && n > 0) return float(n - 1) / 10.0f;
    if (dir > 0 && n < 10) return float(n + 1) / 10.0f;
    return volume;
}

// Subtracting 240, one flag width less than the strip's left edge at 288, makes the count start at
// 1: x = 289 gives 49 / 48 = 1 and x = 479 gives 239 / 48 = 4. Ask InFlagStrip first, as x is not
// checked here.
int FlagUnderPointer(int x) {
    return (x - 240) / 48;
}
bool InFlagStrip(int x, int y) {
    return x > 288 && x < 480 && y > 48 && y < 96;
}

// Rows are 40 pixels high from y = 220. The limit of 485 keeps the result within 0..6: y = 484
// gives 264 / 40 = 6.
int EntryUnderPointer(int x, int y) {
    if (x > 260 && x < 596 && y > 220 && y < 485) return (y - 220) / 40;
    return -1;
}

}  // namespace options

namespace {

using namespace options;

// The cursor wraps on this count. The Option captions, EntryUnderPointer and the switch in
// OptionsScreen use the same numbering, so a new entry has to be added to each of them.
constexpr int kEntries = 7;

// Has to be called after each change of mode, since DrawEntries shows md and not mode. A mode
// outside 0..2 leaves the old label standing.
void SetModeLabel() {
    if (mode == 0)
        md = Lang[11];
    else if (mode == 1)
        md = Lang[12];
    else if (mode == 2)
        md = Lang[13];
}

void CursorSound() {
    Sfx = PlaySound(sndOptions);
    SetChannelVolume(Sfx, SfxVol);
}

// Changes the volume of the entry under the cursor by one step.
void StepVolume(int cursor, int dir) {
    // Rows 3 and 4 are the two volumes; on another row the volume keys do nothing. The new value
    // also goes to the channel at once, so that what is playing follows it.
    if (cursor == 3) {
        MusicVol = VolumeStep(MusicVol, dir);
        SetChannelVolume(song, MusicVol);
    } else if (cursor == 4) {
        SfxVol = VolumeStep(SfxVol, dir);
        SetChannelVolume(Sfx, SfxVol);
    }
}

// Takes over the stream and closes it after the byte, so a caller can pass the result of the open
// call straight in and must not use the stream again.
void WriteOneByte(int stream, int value) {
    if (stream == 0) return;  // the file could not be opened: the choice lasts for this run only
    WriteByte(stream, value);
    CloseFile(stream);
}

void DrawFlags() {
    DrawImage(FlagsImage, 288, 48, 0);
    Color(255, 255, 0);
    Rect(240 + 48 * LanguageCursor, 48, 48, 48, 0);
    int x = plat::MouseX(), y = plat::MouseY();
    if (InFlagStrip(x, y)) {
        Color(255, 255, 255);
        // Snaps the pointer to the corner of its flag. This works because the strip starts at
        // multiples of 48 (288 and 48): x = 300 gives 6 * 48 = 288.
        Rect((x / 48) * 48, (y / 48) * 48, 48, 48, 0);
    }
}

void DrawEntries(const std::string& difficulty) {
    for (int i = 0; i < 4; ++i) DisplayText(plat::Upper(Option[i]), 250, 220 + 40 * i, 0, 1);
    DisplayText("$ #", 500, 340, 0, 0);
    Rect(514, 338, 20, 20, 0);
    Rect(546, 338, 20, 20, 0);
    DisplayText(plat::FromInt(VolumeTenths(MusicVol)), 460, 340, 0, 1);
    DisplayText(plat::Upper(Option[4]), 250, 380, 0, 1);
    DisplayText("$ #", 500, 380, 0, 0);
    Rect(514, 378, 20, 20, 0);
    Rect(546, 378, 20, 20, 0);
    DisplayText(plat::FromInt(VolumeTenths(SfxVol)), 460, 380, 0, 1);
    DisplayText(plat::Upper(Option[5]), 250, 420, 0, 1);
    DisplayText(plat::Upper(Option[6]), 250, 460, 0, 1);
    DisplayText(difficulty, 500, 220, 0, 0);
    DisplayText(Cont, 500, 260, 0, 0);
    DisplayText(md, 500, 420, 0, 0);
}

}  // namespace

// Runs inside the title menu's own loop and returns to it. Game->State is set to OptionsDone only
// to end the loop below, and is put back to TitleMenu at the end.
void OptionsScreen() {
    plat::SetImageFont(fntSmall);
    float tickerX = 800.0f;
    const std::string ticker = kTicker;
    SetModeLabel();
    // Option 0..6 are the entry names and 8..14 their captions, so the caption of row n is
    // Option[n + 8]. The last caption is set by itself because its language line, 31, does not
    // follow on from 29.
    for (int i = 0; i <= 6; ++i) Option[i] = Lang[17 + i];
    for (int i = 8; i <= 13; ++i) Option[i] = Lang[16 + i];
    Option[14] = Lang[31];
    int cursor = 0;
    // Puts the pointer on row 0, (228 - 220) / 40 = 0, so that the pointer test in the loop agrees
    // with the starting cursor.
    plat::MoveMouse(318, 228);
    std::string difficulty = Difficulity == Difficulty::DifficultyNormal ? Lang[32] : Lang[33];
    Cont = Control == ControlMode::ControlKeyboard ? Lang[34] : Lang[35];

    while (VKeyHit(1) == 0 && Game->State != GameState::OptionsDone) {
        DrawDimmedBack(0, 100);

        if (VKeyHit(downarrow)) {
            cursor = cursor + 1 >= kEntries ? 0 : cursor + 1;
            CursorSound();
            // The pointer has to follow the cursor; left on its old row, it would pull the cursor
            // back in the pointer test further down.
            plat::MoveMouse(318, 228 + 40 * cursor);
        }
        if (VKeyHit(uparrow)) {
            cursor = cursor - 1 < 0 ? kEntries - 1 : cursor - 1;
            CursorSound();
            plat::MoveMouse(318, 228 + 40 * cursor);
        }
        // The language runs 1..4 and wraps at both ends. The arrow keys change LanguageCursor
        // alone; Country.ini is written further down, when a flag is picked with the pointer.
        if (VKeyHit(rightarrow)) LanguageCursor = LanguageCursor + 1 > 4 ? 1 : LanguageCursor + 1;
        if (VKeyHit(leftarrow)) LanguageCursor = LanguageCursor - 1 < 1 ? 4 : LanguageCursor - 1;

        DrawFlags();
        DrawEntries(difficulty);

        int row = EntryUnderPointer(plat::MouseX(), plat::MouseY());
        // A row of -1, with the pointer off the entries, leaves the cursor where the keys put it.
        if (row >= 0 && row != cursor) {
            CursorSound();
            cursor = row;
        }
        // Drawn over the copy from DrawEntries with a different last argument, which sets the
        // chosen entry apart from the rest.
        DisplayText(plat::Upper(Option[cursor]), 250, 220 + 40 * cursor, 0, 0);
        DrawCaptionBox(Option[cursor + 8], 150, 1);

        // The arrow moves on one frame in every sixth pass, through ten frames. The title menu
        // uses the same two counters.
        ArrowSubCounter = (ArrowSubCounter + 1) % 6;
        if (ArrowSubCounter == 0) ArrowFrame = (ArrowFrame + 1) % 10;
        DrawImage(Arrow, 230, 210 + 40 * cursor, ArrowFrame);
        DrawImage(ItemSprite, plat::MouseX(), plat::MouseY(), 62);
        FlashingMsg(Lang[36], 1000, 0, 560, 1, 0);

        // The rest of the pass still runs after this, so the frame is finished and shown before
        // the loop condition ends the screen.
        if (VKeyHit(1)) {
            Game->State = GameState::OptionsDone;
            plat::FlushKeys();
        }

        // Both keys are asked in every pass, and hitting the two together still makes a single
        // step.
        int down = VKeyHit(12);
        if (VKeyHit(74)) down = 1;
        if (down != 0) StepVolume(cursor, -1);
        int up = VKeyHit(13);
        if (VKeyHit(78)) up = 1;
        if (up != 0) StepVolume(cursor, +1);

        int space = VKeyHit(SpaceBar);
        int ret = VKeyHit(28);
        int enter = VKeyHit(156);
        int click = plat::MouseHit(1);
        if (space != 0 || ret != 0 || enter != 0 || click != 0) {
            int x = plat::MouseX(), y = plat::MouseY();
            if (InFlagStrip(x, y)) {
                LanguageCursor = FlagUnderPointer(x);
                WriteOneByte(WriteFile("Country.ini"), LanguageCursor);
            }
            plat::FlushKeys();
            bool below = y > 200;
            switch (cursor) {
                case 0:
                    if (Difficulity == Difficulty::DifficultyNormal && below) {
                        Difficulity = Difficulty::DifficultyHard;
                        difficulty = Lang[33];
                        // The grid goes with the difficulty: off for hard, on for normal.
                        ShowGrid = 0;
                    } else {
                        Difficulity = Difficulty::DifficultyNormal;
                        difficulty = Lang[32];
                        ShowGrid = 1;
                    }
                    break;
                case 1:
                    if (Control == ControlMode::ControlKeyboard && below) {
                        Control = ControlMode::ControlJoystick;
                        Cont = Lang[35];
                    } else {
                        Control = ControlMode::ControlKeyboard;
                        Cont = Lang[34];
                    }
                    break;
                case 2:
                    // Needs the pointer below y = 200, so picking a flag at the top while this row
                    // is chosen does not start the key screen. Entries 5 and 6 have the same
                    // guard.
                    if (below) {
                        RKey = 0;
                        for (int i = 0; i < 5; ++i) {
                            KN[i] = Lang[37 + i];
                            KNO[i] = 0;
                        }
                        RedfineKeys();
                    }
                    break;
                case 3:
                case 4: {
                    // The height of the row's two small boxes. An x below 534 steps down, an x
                    // above 546 steps up, and the gap between does nothing: 520 lowers, 540 is
                    // ignored, 550 raises.
                    int top = cursor == 3 ? 340 : 380, bottom = cursor == 3 ? 358 : 396;
                    if (x >= 514 && x <= 568 && y >= top && y <= bottom) {
                        if (x < 534)
                            StepVolume(cursor, -1);
                        else if (x > 546)
                            StepVolume(cursor, +1);
                    }
                    break;
                }
                case 5:
                    if (below) {
                        // Switches between 0 and 1; a mode of 2 becomes 3 % 2 = 1. Only the
                        // variable, its label and the file change here, with no display call.
                        mode = (mode + 1) % 2;
                        SetModeLabel();
                        int prefs = OpenFile("prefs.ini");
                        if (prefs == 0) prefs = WriteFile("prefs.ini");  // gone since start-up: made anew
                        WriteOneByte(prefs, mode);
                    }
                    break;
                case 6:
                    if (below) {
                        Game->State = GameState::OptionsDone;
                        // Empties keys and mouse so that a hit still waiting is not taken by the
                        // title menu, whose cursor is on the entry that opens this screen.
                        plat::FlushKeys();
                        plat::FlushMouse();
                    }
                    break;
                default: break;
            }
        }

        Color(0, 0, 0);
        plat::SetBlend(plat::kAlphaBlend);
        plat::SetAlpha(0.7f);
        plat::DrawRect(0, 582, 800, 600);
        plat::SetAlpha(1.0f);
        plat::SetColor(70, 230, 250);
        plat::DrawText(ticker, tickerX, 583);
        tickerX -= 1.0f;
        // Starts again at the right edge once the whole line has left on the left. The line moves
        // one pixel a pass, so its speed follows the frame rate.
        if (tickerX < -float(plat::TextWidth(ticker))) tickerX = 800.0f;

        Color(255, 255, 255);
        plat::Flip(-1);
        RenderOverBorders();
    }
    // TitleMenuHandler sets the live volumes from these copies each time it starts, so without
    // them the choices made here would be lost at the next arrival.
    tmpMusicVol = MusicVol;
    tmpSfxVol = SfxVol;
    Game->State = GameState::TitleMenu;
}
