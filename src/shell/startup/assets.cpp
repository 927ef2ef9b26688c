// Every picture, sound and tune after the logo, with the loading bar.
#include "commands/commands.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "records/bbtype.h"
#include "records/handles.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"

namespace {

using K = AssetRow::Kind;

// Expands to two arguments, the address and the spelling of one variable: VAR(tip) becomes &tip,
// "tip". The handle and its name therefore cannot drift apart.
#define VAR(v) &v, #v

// The variable is null here, so code that walks the rows must test the kind before writing through
// the pointer. The step is 0: a music row draws no tick.
AssetRow MusicStep(int flag, int present = 0) {
    return {K::Music, nullptr, "", "", 0, 0, 0, flag, 0, present};
}
AssetRow Img(int* v, const char* n, std::string path, int step, int present = 0) {
    return {K::Image, v, n, std::move(path), 0, 0, 0, 0, step, present};
}
// w and h are the size of one cell, not of the whole picture; cells is how many are cut from it.
AssetRow Anim(int* v, const char* n, std::string path, int w, int h, int cells, int step, int present = 0) {
    return {K::Anim, v, n, std::move(path), w, h, cells, 0, step, present};
}
AssetRow Snd(int* v, const char* n, std::string path, int step) {
    return {K::Sound, v, n, std::move(path), 0, 0, 0, 0, step, 0};
}

}  // namespace

// Builds the list afresh on each call and loads nothing itself, so LoadAssets and LoadPlayPictures
// can share it and act on the kinds they need. The steps are screen x positions that rise from 346
// to 456 in row order, so a row put in the wrong place would make the ticks jump back.
std::vector<AssetRow> AssetCatalogue(int language) {
    std::vector<AssetRow> rows;
    // Four rows with flag 1 are spread through the list, so the tunes they load are interleaved
    // with the pictures and sounds; the flag 0 row near the end takes what remains.
    rows.push_back(MusicStep(1));
    // A blank one-cell picture, 768 by 24, made in memory, hence the empty path.
    rows.push_back({K::Empty, VAR(tip), "", 768, 24, 1, 0, 0, 0});
    rows.push_back(Snd(VAR(sndOptions), "Sfx\\Options.ogg", 346));
    rows.push_back(Img(VAR(ScoreBar), "Pics\\ScoreBar.png", 350));
    // The thirteen pictures that carry words; none for a number that names
    // no language.
    std::string f = LanguageFolder(language);
    // The folder already ends in a backslash, so file names are appended directly: French gives
    // "Pics\French\Hammer.png", English "Pics\Hammer.png".
    if (!f.empty()) {
        rows.push_back(Img(VAR(Hammer), f + "Hammer.png", 352));
        rows.push_back(Img(VAR(Drill), f + "Drill.png", 354));
        rows.push_back(Img(VAR(Shovel), f + "Shovel.png", 356));
        rows.push_back(Img(VAR(Pick), f + "Pick.png", 358));
        rows.push_back(Img(VAR(Knife), f + "Knife.png", 360));
        rows.push_back(Img(VAR(Replay), f + "Replay.png", 362));
        // The tick is drawn at x 364 first; then the bar is filled 18 wide from 346, up to 363,
        // and shown. Without a language folder this refresh is skipped along with the picture.
        rows.push_back(Img(VAR(Editor), f + "Editor.png", 364, 18));
        rows.push_back(Img(VAR(Editor2), f + "Editor2.png", 368));
        rows.push_back(Img(VAR(Options1), f + "Options1.png", 370));
        rows.push_back(Anim(VAR(Options2), f + "Options2.png", 295, 44, 6, 372));
        rows.push_back(Img(VAR(F1_Help), f + "F1.png", 374));
        rows.push_back(Img(VAR(ESC_Quit), f + "quit.png", 376));
        rows.push_back(Img(VAR(F1_Edit), f + "F1-Edit.png", 378));
    }
    rows.push_back(MusicStep(1, 30));
    rows.push_back(Anim(VAR(Buttons), "Pics\\buttons.png", 75, 75, 3, 382));
    rows.push_back(Anim(VAR(Mappy), "Pics\\map.png", 32, 32, 36, 384));
    rows.push_back(Anim(VAR(Mappy2), "Pics\\map2.png", 64, 64, 2, 386));
    // LoadPlayPictures judges its success by this handle, so the row must stay in the catalogue
    // for headless play to start.
    rows.push_back(Anim(VAR(PlayerSprite), "Pics\\Player.png", 48, 72, 130, 388));
    rows.push_back(Anim(VAR(Bricks), "Pics\\Bricks.png", 48, 24, 21, 390));
    rows.push_back(Anim(VAR(Enemiesprite), "Pics\\Enemies.png", 48, 48, 30, 392));
    rows.push_back(Anim(VAR(HDigBlock), "Pics\\HDigBlok.png", 24, 48, 36, 394));
    rows.push_back(Anim(VAR(VDigBlock), "Pics\\VDigBlok.png", 48, 24, 18, 396));
    rows.push_back(Anim(VAR(XDoor), "Pics\\XDoor.png", 96, 96, 32, 400));
    rows.push_back(Anim(VAR(Doors), "Pics\\Doors.png", 48, 96, 30, 402));
    rows.push_back(Anim(VAR(Statusprite), "Pics\\status.png", 96, 96, 24, 404));
    rows.push_back(Anim(VAR(Arrow), "Pics\\arrow.png", 32, 32, 10, 406));
    rows.push_back(Img(VAR(Title), "Pics\\Title.png", 408, 56));
    rows.push_back(Snd(VAR(jumpsound), "Sfx\\Jump.ogg", 412));
    rows.push_back(Snd(VAR(HitFloor), "Sfx\\HitFloor.ogg", 414));
    rows.push_back(Snd(VAR(sndDrill), "Sfx\\Drill.ogg", 416));
    rows.push_back(Snd(VAR(sndPick), "Sfx\\Pick.ogg", 418));
    rows.push_back(Snd(VAR(sndFall), "Sfx\\Fall.ogg", 420));
    rows.push_back(Snd(VAR(sndItem), "Sfx\\Item.ogg", 422));
    rows.push_back(Snd(VAR(sndKnife), "Sfx\\Knife.ogg", 424));
    rows.push_back(Snd(VAR(sndBoome), "Sfx\\Boome.ogg", 426));
    rows.push_back(Snd(VAR(sndScoop), "Sfx\\Scoop.ogg", 428));
    rows.push_back(Snd(VAR(sndHammer), "Sfx\\Hammer.ogg", 430));
    rows.push_back(Snd(VAR(sndLadder), "Sfx\\Ladder.ogg", 432));
    rows.push_back(MusicStep(1, 78));
    rows.push_back(Snd(VAR(sndFloor), "Sfx\\Floor.ogg", 434));
    rows.push_back(Snd(VAR(sndCreateWall), "Sfx\\CrtWall.ogg", 436));
    rows.push_back(Snd(VAR(sndCloseCoffine), "Sfx\\CloseCof.ogg", 438));
    rows.push_back(Snd(VAR(sndKilled), "Sfx\\Killed.ogg", 440));
    rows.push_back(Snd(VAR(sndKillEnemy), "Sfx\\KillEnmy.ogg", 442));
    rows.push_back(Snd(VAR(sndPonyJump), "Sfx\\Pony.ogg", 444));
    rows.push_back(Snd(VAR(sndCreatePony), "Sfx\\CrtPony.ogg", 446));
    rows.push_back(Snd(VAR(sndDoor), "Sfx\\RLDoor.ogg", 448));
    rows.push_back(Snd(VAR(sndPushStone), "Sfx\\PushSton.ogg", 450));
    rows.push_back(Snd(VAR(sndRollStop), "Sfx\\RollStop.ogg", 452));
    rows.push_back(Snd(VAR(sndAllGold), "Sfx\\AllGold.ogg", 454));
    rows.push_back(Snd(VAR(sndExiting), "Sfx\\Exiting.ogg", 456));
    rows.push_back(MusicStep(1, 102));
    rows.push_back(MusicStep(0));
    // Must follow the PlayerSprite load above, since it works on the handle stored there. The size
    // fields carry a point instead: x 0, y 24, a third of the way down a 72-high cell.
    rows.push_back({K::Handle, VAR(PlayerSprite), "", 0, 24, 0, 0, 0, 0});
    return rows;
}

// Runs the catalogue in order, storing each result through the row's pointer and then moving the
// loading bar. CurrentLanguage must be settled before this, as it picks the folder of the worded
// pictures; RunStartup calls ChooseLanguage first.
void LoadAssets() {
    for (const AssetRow& r : AssetCatalogue(CurrentLanguage)) {
        // No load result is tested: a missing file leaves its handle 0.
        switch (r.kind) {
            // Passes the flag through; the row's null variable is not touched.
            case K::Music: PrecacheAllMusic(r.musicFlag); break;
            case K::Empty:
                *r.variable = HandleFromObject(plat::CreateImage(r.cellW, r.cellH, r.cells));
                break;
            case K::Image: *r.variable = HandleFromObject(plat::LoadImage(plat::GamePath(r.path))); break;
            case K::Anim:
                *r.variable = HandleFromObject(
                    plat::LoadAnimImage(plat::GamePath(r.path), r.cellW, r.cellH, 0, r.cells));
                break;
            case K::Sound: *r.variable = HandleFromObject(plat::LoadSound(plat::GamePath(r.path), 0)); break;
            // Changes a picture that is already loaded, so the variable is read here and not
            // assigned.
            case K::Handle: HandleImage(*r.variable, r.cellW, r.cellH); break;
        }
        // The tick comes before the refresh because LoadingBarStep does not flip; the Flip in
        // LoadingBarPresent follows it. A 0 in either field means no bar action.
        if (r.step > 0) LoadingBarStep(r.step);
        if (r.present > 0) LoadingBarPresent(r.present);
    }
    Color(0, 0, 255);
}
