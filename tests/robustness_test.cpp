// Every file the game reads, damaged in many deterministic ways and fed
// through the game's own reader, then used the way the game uses it. A
// reader may refuse a mutant or accept it, but it must not crash, hang or
// read out of bounds (the sanitizer build catches the overruns), and what it
// accepts must be usable.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "actors/actors.h"
#include "commands/bbvkey.h"
#include "commands/commands.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/system.h"
#include "platform/text.h"
#include "player/game_step.h"
#include "player/replay.h"
#include "player/replay_text.h"
#include "records/globals.h"
#include "records/handles.h"
#include "records/records.h"
#include "render/render_game.h"
#include "render/text.h"
#include "screens/keys.h"
#include "screens/quit.h"
#include "shell/headless_play.h"
#include "shell/shell_globals.h"
#include "shell/startup/startup.h"
#include "stage/level_data.h"
#include "stage/stage.h"
#include "support/replay_load.h"
#include "support/reseal.h"
#include "support/stage_model.h"
#include "support/vorbis_encode.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

const std::string kGame = GAME_DIR;
const std::string kData = std::string(TEST_DATA_DIR) + "/robustness/";

Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}
void WriteAll(const std::string& path, const Bytes& b) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// ---- The watchdog: a case that runs longer than this is a hang. ----------

constexpr unsigned kCaseSeconds = 20;
char gCase[256] = "";

void OnAlarm(int) {
    const char head[] = "robustness: a case hung: ";
    (void)!write(2, head, sizeof head - 1);
    (void)!write(2, gCase, strnlen(gCase, sizeof gCase));
    (void)!write(2, "\n", 1);
    _exit(3);
}

// Runs one case under the alarm; the name is reported if it hangs and
// attached to any failure it records.
void RunCase(const std::string& name, const std::function<void()>& body) {
    std::snprintf(gCase, sizeof gCase, "%s", name.c_str());
    SCOPED_TRACE(name);
    signal(SIGALRM, OnAlarm);
    alarm(kCaseSeconds);
    body();
    alarm(0);
}

// ---- Mutants --------------------------------------------------------------

struct Mutant {
    std::string what;
    Bytes bytes;
};

// How much of each kind of damage to make from one valid file.
struct Plan {
    size_t truncations;  // cut at every length up to this size, else at this many lengths
    int flips;           // files with 1..8 flipped bits
    int runs;            // files with a run of 0x00, 0xFF or 0x80
    int chunks;          // files with a chunk removed or doubled
    int randoms;         // files of random bytes, of lengths up to twice the size
};

std::vector<Mutant> Mutants(const Bytes& valid, uint32_t seed, const Plan& plan) {
    std::mt19937 rng(seed);
    auto below = [&](size_t n) { return n == 0 ? size_t(0) : size_t(rng() % n); };
    std::vector<Mutant> out;
    out.push_back({"empty", {}});
    const size_t n = valid.size();
    if (n <= plan.truncations) {
        for (size_t len = 1; len < n; ++len)
            out.push_back({"cut at " + std::to_string(len), Bytes(valid.begin(), valid.begin() + len)});
    } else {
        for (size_t i = 1; i <= plan.truncations; ++i) {
            size_t len = n * i / (plan.truncations + 1);
            out.push_back({"cut at " + std::to_string(len), Bytes(valid.begin(), valid.begin() + len)});
        }
    }
    if (n == 0) return out;
    for (int i = 0; i < plan.flips; ++i) {
        Bytes b = valid;
        int count = 1 + int(below(8));
        std::string what = "bits flipped at";
        for (int k = 0; k < count; ++k) {
            size_t at = below(n);
            b[at] ^= uint8_t(1u << below(8));
            what += " " + std::to_string(at);
        }
        out.push_back({what, std::move(b)});
    }
    const uint8_t fills[3] = {0x00, 0xFF, 0x80};
    for (int i = 0; i < plan.runs; ++i) {
        Bytes b = valid;
        uint8_t fill = fills[i % 3];
        size_t at = below(n), len = 1 + below(std::min<size_t>(n - at, i % 2 ? 4 : 64));
        std::fill(b.begin() + at, b.begin() + at + len, fill);
        char what[96];
        std::snprintf(what, sizeof what, "%zu bytes of 0x%02X at %zu", len, fill, at);
        out.push_back({what, std::move(b)});
    }
    for (int i = 0; i < plan.chunks; ++i) {
        Bytes b = valid;
        size_t at = below(n), len = 1 + below(std::min<size_t>(n - at, 256));
        std::string what = std::to_string(len) + " bytes at " + std::to_string(at);
        if (i % 2) {
            b.erase(b.begin() + at, b.begin() + at + len);
            what += " removed";
        } else {
            Bytes chunk(b.begin() + at, b.begin() + at + len);
            b.insert(b.begin() + at, chunk.begin(), chunk.end());
            what += " doubled";
        }
        out.push_back({what, std::move(b)});
    }
    for (int i = 0; i < plan.randoms; ++i) {
        Bytes b(1 + below(2 * n));
        for (auto& v : b) v = uint8_t(rng());
        // Half of them keep the valid file's first bytes (its signature), so
        // they get past the first check.
        if (i % 2) std::copy_n(valid.begin(), std::min<size_t>(std::min(n, b.size()), 16), b.begin());
        out.push_back({"random " + std::to_string(b.size()) + " bytes", std::move(b)});
    }
    return out;
}

using testsupport::ResealOgg;
using testsupport::ResealPng;

// ---- Scratch folder and the game's globals --------------------------------

class Robustness : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        plat::SelectBackend(plat::Backend::Headless);
        plat::StartServices();
        plat::headless::Reset();
        AllocateGlobalArrays();
        InitVKeyTable();
    }
    void SetUp() override {
        char tmpl[] = "/tmp/kelmoria-robust-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        oldCwd_ = fs::current_path();
        fs::create_directories(dir_ + "/Levels");
        fs::create_directories(dir_ + "/PlayerLevels");
        fs::create_directories(dir_ + "/Pics");
        fs::current_path(dir_);
        AppPath = dir_;
        filepath = dir_ + "\\PlayerLevels\\";
        plat::SetMaskColor(255, 0, 255);
        plat::ResetDrawState();
    }
    void TearDown() override {
        alarm(0);
        fs::current_path(oldCwd_);
        fs::remove_all(dir_);
    }
    // Writes a mutant under `name` in the scratch folder; returns its path.
    std::string Put(const std::string& name, const Bytes& b) const {
        std::string path = dir_ + "/" + name;
        fs::remove_all(path);
        WriteAll(path, b);
        return path;
    }
    // A folder where the file should be.
    std::string PutFolder(const std::string& name) const {
        std::string path = dir_ + "/" + name;
        fs::remove_all(path);
        fs::create_directories(path);
        return path;
    }
    std::string dir_;
    fs::path oldCwd_;
};

// ---- Pictures -------------------------------------------------------------

// Draws every frame across the screen edges, tiles it in a small viewport and
// tests it against itself and a solid block: what a loaded picture goes through.
void UsePicture(const plat::ImageRef& img, int cellW, int cellH, int frames) {
    ASSERT_EQ(img->width, cellW);
    ASSERT_EQ(img->height, cellH);
    ASSERT_EQ(img->frames, frames);
    ASSERT_EQ(int(img->pixels.size()), frames);
    for (const auto& f : img->pixels) ASSERT_EQ(f.size(), size_t(cellW) * cellH);
    static const plat::ImageRef block = [] {
        auto b = plat::CreateImage(8, 8);
        std::fill(b->pixels[0].begin(), b->pixels[0].end(), 0xFFFFFFFFu);
        plat::ImageChanged(b);
        return b;
    }();
    plat::ResetDrawState();
    const int blends[] = {plat::kMaskBlend, plat::kSolidBlend, plat::kAlphaBlend, plat::kLightBlend,
                          plat::kShadeBlend};
    for (int f = 0; f < frames; ++f) {
        plat::SetBlend(blends[f % 5]);
        plat::DrawImage(img, -cellW / 2.0f, -cellH / 2.0f, f);
        plat::DrawImage(img, plat::kScreenW - cellW / 2.0f, plat::kScreenH - cellH / 2.0f, f);
        plat::ImagesCollide(img, 10, 10, f, block, 10 + cellW / 2, 10 + cellH / 2, 0);
        plat::ImagesCollide(img, 0, 0, f, img, 1, 1, frames - 1 - f);
    }
    plat::SetViewport(0, 0, 40, 30);
    plat::TileImage(img, 3, 5, 0);
    plat::ResetDrawState();
}

struct PictureCase {
    const char* file;         // in the game's picture folder
    int cellW, cellH, count;  // 0 cells: loaded whole
    Plan plan;
};

TEST_F(Robustness, DamagedPicturesAreRefusedOrDrawable) {
    const PictureCase cases[] = {
        {"arrow.png", 32, 32, 10, {1000, 120, 60, 40, 20}},
        {"map2.png", 64, 64, 2, {150, 60, 30, 20, 6}},
        {"Flags.png", 0, 0, 0, {150, 60, 30, 20, 6}},
    };
    for (const auto& c : cases) {
        const Bytes valid = ReadAll(kGame + "/Pics/" + c.file);
        ASSERT_GT(valid.size(), 33u) << c.file;
        std::vector<Mutant> mutants = Mutants(valid, 7, c.plan);
        // The same damage with the chunk checksums made good again.
        std::vector<Mutant> sealed;
        for (const auto& m : mutants)
            if (m.what.rfind("bits", 0) == 0 || m.what.find("0x") != std::string::npos) {
                Mutant s{m.what + ", resealed", m.bytes};
                ResealPng(s.bytes);
                sealed.push_back(std::move(s));
            }
        mutants.insert(mutants.end(), sealed.begin(), sealed.end());
        // Every header field combination, valid or not, over the real data.
        for (uint8_t depth : {1, 2, 4, 8, 16, 3})
            for (uint8_t type : {0, 2, 3, 4, 6, 5})
                for (uint8_t interlace : {0, 1, 2}) {
                    Bytes b = valid;
                    b[24] = depth;
                    b[25] = type;
                    b[28] = interlace;
                    ResealPng(b);
                    mutants.push_back({"header depth " + std::to_string(depth) + " type " +
                                           std::to_string(type) + " interlace " + std::to_string(interlace),
                                       std::move(b)});
                }
        for (uint32_t side : {0u, 1u, 3u, 0x7FFFFFFFu, 0xFFFFFFFFu, 16385u}) {
            for (int field : {16, 20}) {
                Bytes b = valid;
                for (int k = 0; k < 4; ++k) b[field + k] = uint8_t(side >> (24 - 8 * k));
                ResealPng(b);
                mutants.push_back(
                    {"header size field " + std::to_string(field) + " = " + std::to_string(side),
                     std::move(b)});
            }
        }
        for (const auto& m : mutants) {
            RunCase(std::string(c.file) + ": " + m.what, [&] {
                std::string path = Put("Pics/pic.png", m.bytes);
                plat::ImageRef img =
                    c.count ? plat::LoadAnimImage(path, c.cellW, c.cellH, 0, c.count) : plat::LoadImage(path);
                if (img) {
                    int w = c.count ? c.cellW : img->width, h = c.count ? c.cellH : img->height;
                    ASSERT_GT(w, 0);
                    ASSERT_GT(h, 0);
                    UsePicture(img, w, h, c.count ? c.count : 1);
                }
            });
            if (HasFatalFailure()) return;
        }
    }
    PutFolder("Pics/pic.png");
    EXPECT_EQ(plat::LoadImage("Pics/pic.png"), nullptr);
    EXPECT_EQ(plat::LoadAnimImage("Pics/pic.png", 8, 8, 0, 1), nullptr);
}

// ---- Sounds ---------------------------------------------------------------

// Mutants of one Ogg Vorbis file, plus damage inside its pages with the page
// checksums made good again: that is what reaches the Vorbis decoder.
std::vector<Mutant> SoundMutants(const Bytes& valid, uint32_t seed, const Plan& plan, int resealed) {
    std::vector<Mutant> mutants = Mutants(valid, seed, plan);
    std::mt19937 rng(seed + 1);
    for (int i = 0; i < resealed; ++i) {
        Bytes b = valid;
        int count = 1 + int(rng() % 6);
        std::string what = "resealed, bytes changed at";
        for (int k = 0; k < count; ++k) {
            size_t at = 28 + rng() % (b.size() - 28);
            b[at] = i % 4 == 0 ? uint8_t(rng()) : uint8_t(b[at] ^ (1u << (rng() % 8)));
            what += " " + std::to_string(at);
        }
        ResealOgg(b);
        mutants.push_back({what, std::move(b)});
    }
    return mutants;
}

TEST_F(Robustness, DamagedSoundsAreRefusedOrPlayable) {
    namespace in = plat::internal;
    // A shipped mono effect, and short stereo and six-channel tones.
    std::vector<std::pair<std::string, Bytes>> fixtures = {
        {"HitFloor.ogg", ReadAll(kGame + "/Sfx/HitFloor.ogg")}};
    for (int channels : {2, 6}) {
        std::vector<float> tone(size_t(2205 * channels));
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * float(std::sin(double(i) * 0.05));
        fixtures.push_back(
            {std::to_string(channels) + " channels", testsupport::EncodeVorbis(tone, channels, 22050)});
    }
    std::vector<std::pair<std::string, Mutant>> cases;
    for (size_t f = 0; f < fixtures.size(); ++f) {
        ASSERT_GT(fixtures[f].second.size(), 100u) << fixtures[f].first;
        for (auto& m :
             SoundMutants(fixtures[f].second, 11 + uint32_t(f), {f ? 100u : 200u, 60, 30, 20, 6}, 300))
            cases.push_back({fixtures[f].first, std::move(m)});
    }
    for (const auto& [file, m] : cases) {
        RunCase(file + ": " + m.what, [&] {
            std::string path = Put("sound.ogg", m.bytes);
            plat::SoundRef snd = plat::LoadSound(path, (m.bytes.size() & 1) ? plat::kSoundLoop : 0);
            if (!snd) return;
            ASSERT_GT(plat::SoundFrames(snd), 0);
            ASSERT_TRUE(plat::SoundChannels(snd) == 1 || plat::SoundChannels(snd) == 2);
            ASSERT_GT(plat::SoundRate(snd), 0);
            plat::ChannelRef ch = plat::PlaySound(snd);
            ASSERT_NE(ch, nullptr);
            plat::SetChannelVolume(ch, 0.7f);
            std::vector<int16_t> out(735 * 2);
            for (int frame = 0; frame < 4; ++frame) {
                in::AudioCommit();
                in::AudioMix(out.data(), 735);
            }
            plat::StopChannel(ch);
            in::AudioCommit();
            in::AudioMix(out.data(), 1);
        });
        if (HasFatalFailure()) return;
    }
    PutFolder("sound.ogg");
    EXPECT_EQ(plat::LoadSound("sound.ogg"), nullptr);
}

// ---- The font -------------------------------------------------------------

TEST_F(Robustness, DamagedFontsAreRefusedOrDrawText) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    ASSERT_TRUE(plat::EmbeddedFontData(data, size));
    const Bytes valid(data, data + size);
    std::vector<Mutant> mutants = Mutants(valid, 13, {40, 40, 24, 12, 6});
    // Damage to the table directory and the first tables, where the reader's
    // own checks and FreeType's parsing start.
    std::mt19937 rng(14);
    for (int i = 0; i < 60; ++i) {
        Bytes b = valid;
        size_t at = rng() % std::min<size_t>(b.size(), 4096);
        b[at] = i % 2 ? uint8_t(rng()) : uint8_t(b[at] ^ (1u << (rng() % 8)));
        mutants.push_back({"head byte " + std::to_string(at) + " changed", std::move(b)});
    }
    std::string all;
    for (int c = 1; c < 256; ++c) all += char(c);
    for (size_t i = 0; i < mutants.size(); ++i) {
        const Mutant& m = mutants[i];
        RunCase("font: " + m.what, [&] {
            std::string path = Put("font.ttf", m.bytes);
            const int styles[] = {4, 0, 1 | 4, 2, 1 | 2 | 4};
            plat::FontRef font = plat::LoadImageFont(path, i % 3 ? 14 : 11, styles[i % 5]);
            if (!font) return;
            plat::SetImageFont(font);
            plat::DrawText(all, -20, 300);
            plat::DrawText("Kelmoria", 790, 595);
            EXPECT_GE(plat::TextHeight(all), 0);
            plat::TextWidth(all);
            plat::SetImageFont(nullptr);
        });
        if (HasFatalFailure()) return;
    }
    PutFolder("font.ttf");
    EXPECT_EQ(plat::LoadImageFont("font.ttf", 14, 4), nullptr);
}

// A font whose outlines stand far outside its em (here the em made tiny, so
// every glyph is about a hundred ems tall): the oversized glyphs are left out
// (they neither draw nor take room) instead of rasterising gigabytes.
TEST_F(Robustness, FontWithGiantGlyphsIsRefused) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    ASSERT_TRUE(plat::EmbeddedFontData(data, size));
    Bytes font(data, data + size);
    ASSERT_GT(font.size(), 12u);
    const size_t tables = size_t(font[4]) << 8 | font[5];
    size_t head = 0;
    for (size_t i = 0; i < tables && 12 + i * 16 + 16 <= font.size(); ++i) {
        const uint8_t* rec = &font[12 + i * 16];
        if (std::equal(rec, rec + 4, "head"))
            head = size_t(rec[8]) << 24 | size_t(rec[9]) << 16 | size_t(rec[10]) << 8 | rec[11];
    }
    ASSERT_GT(head, 0u);
    ASSERT_LT(head + 20, font.size());
    const int unitsPerEm = font[head + 18] << 8 | font[head + 19];
    ASSERT_GE(unitsPerEm, 1024);
    font[head + 18] = 0;  // 16 units to the em, the smallest allowed
    font[head + 19] = 16;
    std::string path = Put("giant.ttf", font);
    std::string letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters += {c, char(c + 32)};
    for (int pixels : {11, 14})
        for (int style : {4, 0, 1 | 2 | 4}) {
            plat::FontRef giant = plat::LoadImageFont(path, pixels, style);
            if (!giant) continue;
            plat::SetImageFont(giant);
            for (char c : letters)
                EXPECT_EQ(plat::TextWidth(std::string(1, c)), 0) << c << " style " << style;
            plat::DrawText(letters, 0, 0);
            plat::SetImageFont(nullptr);
        }
    // The font as shipped keeps every glyph of its Latin-1 range.
    Put("font.ttf", Bytes(data, data + size));
    plat::FontRef shipped = plat::LoadImageFont("font.ttf", 11, 1 | 2 | 4);
    ASSERT_NE(shipped, nullptr);
    plat::SetImageFont(shipped);
    EXPECT_GT(plat::TextWidth("W"), 0);
    plat::SetImageFont(nullptr);
}

// ---- Stages and replays ---------------------------------------------------

using testsupport::ClearStageModel;

// What play does with a loaded stage before and while it moves things: the
// reset, then cell reads at every record's position, in room and world terms.
int UseStage(bool wholeGrid) {
    ResetAll();
    ResetReplayCounters();
    int64_t sum = 0;
    for (int y = 0; y < kRoomGrid; ++y)
        for (int x = 0; x < kRoomGrid; ++x) sum += RoomExists(x, y);
    for (plat::Walk w(Enemies_list); w.Next(Enemy);) {
        sum += CellAtWorld(Enemy->x, Enemy->y) + CellAtWorld(Enemy->x + 47, Enemy->y + 47);
        sum += RoomExists(Enemy->RoomX, Enemy->roomy);
    }
    for (plat::Walk w(Traps_list); w.Next(Trap);)
        sum += RoomCell(Trap->RoomX, Trap->roomy, Trap->X, Trap->Y - Trap->height);
    for (plat::Walk w(Items_list); w.Next(item);)
        sum += RoomCell(item->RoomX, item->roomy, item->X, item->Y + 1);
    for (plat::Walk w(statuses_list); w.Next(Status);)
        sum += RoomCell(Status->RoomX, Status->roomy, Status->x, Status->y);
    RoomX = Player->RoomX;
    roomy = Player->roomy;
    sum += CellAtPixel(Player->X, Player->Y) + CellAtPixel(Player->X + 23, Player->Y + 71);
    sum += RoomCell(Exitdoor->RoomX, Exitdoor->roomy, Exitdoor->x, Exitdoor->y);
    if (wholeGrid)
        for (int r = -1; r <= kStageRows; ++r)
            for (int c = -1; c <= kStageCols; ++c) sum += StageCell(c, r);
    return int(sum & 1);
}

TEST_F(Robustness, DamagedStagesAreRefusedOrPlayable) {
    for (int i = 0; i < Lang.Size(); ++i) Lang[i] = "line " + std::to_string(i);
    const struct {
        const char* file;
        Plan plan;
    } cases[] = {
        {"Example1", {1000, 150, 60, 40, 20}},
        {"Example3", {300, 150, 60, 40, 20}},
    };
    for (const auto& c : cases) {
        const Bytes valid = ReadAll(kGame + "/Levels/" + c.file);
        ASSERT_GT(valid.size(), 5u) << c.file;
        std::vector<Mutant> mutants = Mutants(valid, 17, c.plan);
        // Counts and room positions near the start, set to the extremes.
        for (size_t at = 4; at < std::min<size_t>(valid.size(), 24); ++at)
            for (uint8_t v : {0, 5, 6, 36, 37, 255}) {
                Bytes b = valid;
                b[at] = v;
                mutants.push_back({"byte " + std::to_string(at) + " = " + std::to_string(v), std::move(b)});
            }
        for (size_t i = 0; i < mutants.size(); ++i) {
            const Mutant& m = mutants[i];
            RunCase(std::string(c.file) + ": " + m.what, [&] {
                ClearStageModel();
                User = Tutorial = DemoMode = 0;
                EditMode = int(i % 4 == 0);
                Game->State = EditMode ? GameState::LevelEditor : GameState::Playing;
                if (EditMode) {
                    Put("PlayerLevels/stage", m.bytes);
                } else {
                    Put("Levels/stage", m.bytes);
                }
                MSG = "";
                bool loaded = LoadStage("stage");
                if (!loaded) {
                    EXPECT_EQ(MSG, Lang[kLangNotLoaded]);
                    return;
                }
                EXPECT_EQ(MSG, Lang[kLangLoaded]);
                int rooms = 0;
                for (int y = 0; y < kRoomGrid; ++y)
                    for (int x = 0; x < kRoomGrid; ++x) rooms += Rooms.Get(x, y) != 0;
                EXPECT_LE(rooms, NumOfRooms);
                UseStage(i % 16 == 0);
            });
            if (HasFatalFailure()) return;
        }
    }
    ClearStageModel();
    Game->State = GameState::Playing;
    EditMode = 0;
    PutFolder("Levels/stage");
    EXPECT_FALSE(LoadStage("stage"));
}

// A recording made by the game's own recorder: runs of every action kind.
Bytes RecordedReplay(const std::string& dir) {
    Demo.Clear();
    ResetAll();
    ResetReplayCounters();
    std::mt19937 rng(19);
    for (int call = 0; call < 400; ++call) {
        if (rng() % 8 == 0) ActionType = int(rng() % 12);
        RecordAction();
    }
    ActionType = ReplayAction::ActExit;
    RecordAction();
    ReplayName = "replay";
    SaveReplay();
    return ReadAll(dir + "/PlayerLevels/replay.SOL");
}

TEST_F(Robustness, DamagedReplaysAreRefusedOrPlayBack) {
    const Bytes valid = RecordedReplay(dir_);
    ASSERT_GT(valid.size(), 20u);
    std::vector<Mutant> mutants = Mutants(valid, 23, {400, 120, 60, 40, 20});
    // The run count at the edges of what the reader takes, and beyond.
    for (int32_t n : {0, 1, 2, 5999, 6000, 6001, -1, INT32_MIN, INT32_MAX}) {
        Bytes b = valid;
        for (int k = 0; k < 4; ++k) b[k] = uint8_t(uint32_t(n) >> (8 * k));
        mutants.push_back({"run count " + std::to_string(n), std::move(b)});
    }
    // Run lengths that wrap when one is added, or that never end.
    for (int32_t len : {-1, -2, INT32_MIN, INT32_MAX, 0}) {
        Bytes b = valid;
        for (size_t at = 5; at + 4 <= b.size(); at += 5)
            for (int k = 0; k < 4; ++k) b[at + k] = uint8_t(uint32_t(len) >> (8 * k));
        mutants.push_back({"every run of length " + std::to_string(len), std::move(b)});
    }
    for (const auto& m : mutants) {
        RunCase("replay: " + m.what, [&] {
            Put("PlayerLevels/replay.SOL", m.bytes);
            testsupport::LoadReplayToWatch("replay");
            if (DemoMode == 0) return;
            ASSERT_GE(TotalActionCount, 1);
            ASSERT_LE(TotalActionCount, kMaxReplayRuns);
            int64_t sum = 0;
            for (int step = 0; step < 400; ++step) {
                sum += CurrentReplayAction() + CurrentReplayLength();
                ReplayStep();
                ASSERT_GE(ActionCount, 0);
                ASSERT_LE(ActionCount, kDemoRuns);
            }
            (void)sum;
        });
        if (HasFatalFailure()) return;
    }
    DemoMode = 1;
    PutFolder("PlayerLevels/replay.SOL");
    LoadReplay();
    EXPECT_EQ(DemoMode, 0);
    User = 0;
}

// ---- The shell's text and byte files --------------------------------------

// Reads the language folder's two texts the way start-up does, then draws
// every line as the screens do.
void UseLanguageTexts() {
    LoadLanguageTexts();
    FillConstantTables();
    ASSERT_FALSE(yes.empty());
    ASSERT_FALSE(no.empty());
    for (const std::string* answer : {&yes, &no}) {
        int code = plat::ToInt(*answer);
        ASSERT_TRUE((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) << *answer;
    }
    ASSERT_NE(yes, no);
    for (int i = 0; i < Lang.Size(); ++i) {
        const std::string& line = Lang.Get(i);
        plat::DrawText(line, 10, 10);
        plat::TextWidth(line);
        DisplayText(plat::Upper(line), 0, 0, i & 1, i & 2);
        FlashingMsg(line, 50, 10, 500, 1, 0);
    }
    for (int n = 1; n <= 11; ++n) DisplayText(Tut.Get(n), 10, 100, 1, 0);
    DisplayText(Cont, 10, 200, 1, 1);
    plat::SetImageFont(nullptr);
}

TEST_F(Robustness, DamagedLanguageTextsKeepTheShellWorking) {
    const Bytes lang = ReadAll(kGame + "/Pics/French/Lang.txt");
    const Bytes quit = ReadAll(kGame + "/Pics/French/quit.txt");
    ASSERT_GT(lang.size(), 100u);
    ASSERT_GT(quit.size(), 2u);
    CurrentLanguage = LanguageNumber::LanguageFrench;
    fs::create_directories(dir_ + "/Pics/French");
    Put("Pics/French/quit.txt", quit);
    for (const auto& m : Mutants(lang, 29, {60, 30, 20, 12, 8})) {
        RunCase("Lang.txt: " + m.what, [&] {
            Put("Pics/French/Lang.txt", m.bytes);
            UseLanguageTexts();
        });
        if (HasFatalFailure()) return;
    }
    for (const auto& m : Mutants(quit, 31, {64, 40, 30, 20, 40})) {
        RunCase("quit.txt: " + m.what, [&] {
            Put("Pics/French/quit.txt", m.bytes);
            ReadQuitKeys("Pics\\French\\quit.txt");
            for (const std::string* answer : {&yes, &no}) {
                int code = plat::ToInt(*answer);
                ASSERT_TRUE((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) << *answer;
            }
            ASSERT_NE(yes, no);
        });
        if (HasFatalFailure()) return;
    }
    RunCase("both texts are folders", [&] {
        PutFolder("Pics/French/Lang.txt");
        PutFolder("Pics/French/quit.txt");
        UseLanguageTexts();
        EXPECT_EQ(yes, "89");
        EXPECT_EQ(no, "78");
    });
}

TEST_F(Robustness, DamagedKeyFilesGiveUsableKeys) {
    const Bytes keyNames = ReadAll(kGame + "/keys.cfg");
    ASSERT_GT(keyNames.size(), 10u);
    std::vector<Mutant> mutants = Mutants(keyNames, 37, {200, 80, 40, 30, 20});
    Bytes longLine(20000, 'A');
    longLine.push_back(',');
    mutants.push_back({"one long line", longLine});
    mutants.push_back({"commas only", Bytes(300, ',')});
    mutants.push_back({"line feeds only", Bytes(300, '\n')});
    for (const char* text : {"Big,99999999999999999999\n", "Low,-2147483648\n", ",\n,,,\n-,+\n"})
        mutants.push_back({std::string("text ") + text, Bytes(text, text + std::strlen(text))});
    for (const auto& m : mutants) {
        RunCase("keys.cfg: " + m.what, [&] {
            Put("keys.cfg", m.bytes);
            arrKeyMap.Clear();
            fnLoadKeyMapData();
            for (int code : {1, 28, 57, 200, 203, 205, 208, kHighestKeyCode})
                plat::DrawText(plat::Upper(fnFindKey(code)), 130, 150);
        });
        if (HasFatalFailure()) return;
    }

    const Bytes controls = {205, 203, 200, 208, 57};
    for (const auto& m : Mutants(controls, 41, {8, 200, 60, 20, 200})) {
        RunCase("dkeys.cfg: " + m.what, [&] {
            Put("dkeys.cfg", m.bytes);
            rightarrow = leftarrow = uparrow = downarrow = SpaceBar = 205;
            ReadControlKeys();
            for (int key : {rightarrow, leftarrow, uparrow, downarrow, SpaceBar}) {
                EXPECT_NE(VKEY.Get(key), 0) << key;
                EXPECT_FALSE(key >= 2 && key <= 11) << key;
            }
        });
        if (HasFatalFailure()) return;
    }
    PutFolder("keys.cfg");
    PutFolder("dkeys.cfg");
    fnLoadKeyMapData();
    ReadControlKeys();
}

TEST_F(Robustness, DamagedByteFilesGiveValuesInRange) {
    // One-byte files: every value, and longer or empty ones.
    std::vector<Bytes> shortFiles = {{}, {0, 0}, {1, 2, 3}, Bytes(100000, 4)};
    for (int v = 0; v < 256; ++v) shortFiles.push_back({uint8_t(v)});
    for (const auto& b : shortFiles) {
        std::string what = std::to_string(b.size()) + " bytes from " + std::to_string(b.empty() ? -1 : b[0]);
        RunCase("Country.ini: " + what, [&] {
            Put("Country.ini", b);
            ReadCountryFile();
            ASSERT_GE(CurrentLanguage, 0);
            ASSERT_LE(CurrentLanguage, LanguageNumber::LanguageItalian);
            if (CurrentLanguage != 0) {
                EXPECT_FALSE(LanguageFolder(CurrentLanguage).empty());
            }
            // A stored 0 leaves the picker's box left of the flags, as
            // the game always did; the arrows bring it back.
            EXPECT_GE(LanguageCursor, 0);
            EXPECT_LE(LanguageCursor, 4);
        });
        RunCase("prefs.ini: " + what, [&] {
            Put("prefs.ini", b);
            ReadDisplayMode();
            EXPECT_EQ(mode, b.empty() ? 0 : b[0]);
        });
    }
    Bytes played(70);
    for (int n = 0; n < 70; ++n) played[n] = uint8_t(n % 3 == 0);
    for (const auto& m : Mutants(played, 43, {80, 40, 20, 20, 20})) {
        RunCase("Played.Bin: " + m.what, [&] {
            Put("Played.Bin", m.bytes);
            for (int n = 0; n < Played.Size(); ++n) Played[n] = 0;
            ReadPlayedFile();
            for (int n = 1; n <= 70; ++n) {
                EXPECT_GE(Played.Get(n), 0);
                EXPECT_LE(Played.Get(n), 255);
            }
        });
    }
    RunCase("folders", [&] {
        PutFolder("Country.ini");
        PutFolder("prefs.ini");
        PutFolder("Played.Bin");
        ReadCountryFile();
        EXPECT_EQ(CurrentLanguage, 0);
        ReadDisplayMode();
        ReadPlayedFile();
    });
}

// ---- Movers on hostile stages ---------------------------------------------

// A room of hard walls round an empty inside, with a floor, a ladder and a
// few bricks, so that every mover has something to walk, climb and stop at.
level::Cells HostileRoom(int seed) {
    level::Cells c{};
    for (int r = 0; r < 24; ++r)
        for (int col = 0; col < 32; ++col) {
            const bool edge = r == 0 || r == 23 || col == 0 || col == 31;
            c[size_t(r * 32 + col)] = edge ? 1 : 0;
        }
    for (int r = 12; r < 23; ++r) {
        c[size_t(r * 32 + 14)] = 3;
        c[size_t(r * 32 + 15)] = 99;
    }
    for (int col = 1; col < 31; ++col)
        if ((col + seed) % 5 != 0) c[size_t(12 * 32 + col)] = (col % 3) ? 1 : 2;
    // Openings in the walls, so that movers leave the room on every side.
    for (int r : {5, 6, 17, 18}) c[size_t(r * 32)] = c[size_t(r * 32 + 31)] = 0;
    for (int col : {7, 8, 24, 25}) c[size_t(col)] = c[size_t(23 * 32 + col)] = 0;
    return c;
}

struct HostileStage {
    std::string what;
    level::Level level;
};

std::vector<HostileStage> HostileStages() {
    std::vector<HostileStage> out;
    auto base = [](std::vector<std::pair<int, int>> rooms) {
        level::Level l;
        int seed = 0;
        for (auto [x, y] : rooms) l.rooms[{y, x}] = HostileRoom(seed++);
        l.roomList = level::GridOrder(l);
        l.playerX = 3;
        l.playerY = 21;
        l.playerRoomX = rooms[0].first;
        l.playerRoomY = rooms[0].second;
        l.doorX = 26;
        l.doorY = 19;
        l.doorRoomX = rooms[0].first;
        l.doorRoomY = rooms[0].second;
        return l;
    };
    {
        // Thirty-six enemies of every kind in one room, spread over it.
        level::Level l = base({{0, 0}, {1, 0}, {0, 1}});
        for (int i = 0; i < 36; ++i)
            l.enemies.push_back({1 + (i % 6) * 5, 1 + (i / 6) * 4, i % 4, (i % 4) * 2 + 22, 0, 0});
        out.push_back({"36 enemies in one room", l});
    }
    {
        // Every kind of mover at every edge and corner of its room and beyond.
        level::Level l = base({{2, 2}, {3, 2}, {2, 3}, {5, 5}});
        const int xs[] = {0, 30, 31, 0, 31, 15, 255}, ys[] = {0, 0, 23, 23, 12, 0, 255};
        for (int rx : {2, 5})
            for (int k = 0; k < 7; ++k)
                for (int kind = 0; kind < 4; ++kind) {
                    l.enemies.push_back({xs[k], ys[k], kind, kind * 2 + 22, rx, rx});
                    l.traps.push_back({xs[k], ys[k], kind * 2 + (k % 2), 8, 1 + k % 5, rx, rx});
                }
        for (int k = 0; k < 7; ++k) l.items.push_back({xs[k], ys[k], k, k * 8, 2, 2});
        out.push_back({"movers at every edge and corner", l});
    }
    {
        // Enemies, traps and stones whose rooms do not exist, some outside 0..5.
        level::Level l = base({{4, 1}});
        const int rooms[][2] = {{0, 0}, {3, 3}, {4, 0}, {0, 1}, {6, 6}, {200, 7}, {255, 255}};
        for (const auto& r : rooms)
            for (int kind = 0; kind < 8; ++kind) {
                if (kind < 4) l.enemies.push_back({10, 10, kind, 0, r[0], r[1]});
                l.traps.push_back({10, 10, kind, kind + 23, 3, r[0], r[1]});
            }
        l.items.push_back({3, 3, 6, 250, 4, 1});  // a frame past the sheet
        l.enemies.push_back({5, 20, 0, 240, 4, 1});
        out.push_back({"missing origin rooms", l});
    }
    {
        // Traps whose cells leave the room, the row of rooms and the grid.
        level::Level l = base({{0, 0}, {5, 0}, {0, 5}, {5, 5}});
        for (auto [rx, ry] : std::vector<std::pair<int, int>>{{0, 0}, {5, 0}, {0, 5}, {5, 5}}) {
            l.traps.push_back({5, 0, 0, 23, 200, rx, ry});     // a wall reaching above the grid
            l.traps.push_back({20, 3, 3, 26, 255, rx, ry});    // a ladder reaching below it
            l.traps.push_back({30, 23, 1, 24, 0, rx, ry});     // a floor strip past the corner
            l.traps.push_back({31, 22, 2, 25, 0, rx, ry});     // a stone over the edge
            l.traps.push_back({31, 21, 4, 255, 255, rx, ry});  // doors of every kind, any height
            l.traps.push_back({0, 23, 5, 200, 9, rx, ry});
            l.traps.push_back({31, 0, 6, 8, 1, rx, ry});
            l.traps.push_back({16, 23, 7, 19, 5, rx, ry});
            l.traps.push_back({16, 10, 99, 0, 5, rx, ry});
            l.enemies.push_back({31, 23, 2, 26, rx, ry});
            l.enemies.push_back({30, 0, 3, 28, rx, ry});
        }
        out.push_back({"traps whose cells leave the room", l});
    }
    return out;
}

// A replay of random runs: every action kind, some unknown ones, lengths of
// one frame to a second.
Bytes RandomRunsReplay(uint32_t seed) {
    std::mt19937 rng(seed);
    replay::Recording r;
    for (int i = 0; i < 60; ++i) {
        int kind = int(rng() % 14);
        if (kind == 12) kind = ReplayAction::ActExit;
        if (kind == 13) kind = int(rng() % 256);
        r.runs.push_back({kind, int(rng() % 60)});
    }
    return replay::WriteReplay(r);
}

// Player starts that a level file can hold: at the grid's edges and corners,
// in a room without neighbours, in a room the stage does not have, on a
// ladder in the room's last column, inside bricks, beyond the room.
std::vector<level::Level> PlayerStartStages() {
    std::vector<level::Level> out;
    level::Cells ladderRoom{};
    for (int c = 0; c < 32; ++c) ladderRoom[size_t(23 * 32 + c)] = 1;
    for (int r = 0; r < 23; ++r) ladderRoom[size_t(r * 32 + 31)] = 3;
    level::Cells bricks{};
    bricks.fill(1);
    struct Start {
        int x, y, rx, ry;
        std::vector<std::pair<int, int>> rooms;
        const level::Cells* cells;
    } starts[] = {
        {0, 0, 0, 0, {{0, 0}}, &ladderRoom},
        {31, 23, 5, 5, {{5, 5}}, &ladderRoom},
        {31, 10, 5, 0, {{5, 0}, {0, 0}}, &ladderRoom},
        {30, 20, 2, 2, {{2, 2}}, &ladderRoom},
        {10, 10, 3, 3, {{3, 3}}, &bricks},
        {5, 5, 4, 4, {{0, 1}}, &ladderRoom},
        {255, 255, 255, 255, {{0, 0}}, &ladderRoom},
        {0, 23, 0, 5, {{0, 5}, {0, 0}}, &bricks},
    };
    for (const Start& s : starts) {
        level::Level l;
        for (auto [x, y] : s.rooms) l.rooms[{y, x}] = *s.cells;
        l.roomList = level::GridOrder(l);
        l.playerX = s.x;
        l.playerY = s.y;
        l.playerRoomX = s.rx;
        l.playerRoomY = s.ry;
        l.doorX = 31;
        l.doorY = 23;
        l.doorRoomX = s.rooms[0].first;
        l.doorRoomY = s.rooms[0].second;
        l.items.push_back({s.x, s.y, 0, 0, s.rx, s.ry});
        l.items.push_back({30, 22, 4, 32, s.rooms[0].first, s.rooms[0].second});
        out.push_back(l);
    }
    return out;
}

// 600 frames of play, game step and frame of play, with a replay of random
// runs on every damaged level file the loader takes and on hostile player
// starts: play never reads or writes outside the grid, never hangs.
TEST_F(Robustness, DamagedStagesPlaySixHundredFramesOfAReplay) {
    for (int i = 0; i < Lang.Size(); ++i) Lang[i] = "line " + std::to_string(i);
    ASSERT_TRUE(shell::LoadPlayPictures(kGame));
    FillConstantTables();
    plat::SetDrawingOff(true);
    std::vector<Mutant> stages;
    for (const char* file : {"Example1", "Example3"}) {
        const Bytes valid = ReadAll(kGame + "/Levels/" + file);
        for (Mutant& m : Mutants(valid, 29, {120, 60, 30, 20, 10})) {
            m.what = std::string(file) + ": " + m.what;
            stages.push_back(std::move(m));
        }
    }
    int n = 0;
    for (const level::Level& l : PlayerStartStages()) {
        Bytes b;
        std::string error;
        ASSERT_TRUE(level::WriteLevel(l, b, error)) << error;
        stages.push_back({"player start " + std::to_string(n++), b});
    }
    for (const HostileStage& hs : HostileStages()) {
        Bytes b;
        std::string error;
        ASSERT_TRUE(level::WriteLevel(hs.level, b, error)) << error;
        stages.push_back({hs.what, b});
    }
    long played = 0;
    for (size_t i = 0; i < stages.size(); ++i) {
        RunCase(stages[i].what, [&] {
            ClearStageModel();
            EditMode = 0;
            Difficulity = int(1 + i % 2);
            Control = int(i % 3 == 0);
            Put("PlayerLevels/stage", stages[i].bytes);
            Put("PlayerLevels/stage.SOL", RandomRunsReplay(uint32_t(i)));
            played +=
                shell::PlayAttempts(dir_ + "/PlayerLevels/stage", dir_ + "/PlayerLevels/stage.SOL", 600);
        });
        if (HasFatalFailure()) break;
    }
    plat::SetDrawingOff(false);
    EXPECT_GT(played, 600 * 100);
    ClearStageModel();
    DemoMode = 0;
    User = 0;
    Difficulity = 1;
    Control = 0;
}

// 600 frames of the movers in the game step's order, the trap test of the
// walking player, throws in both directions, the player wandering through
// the rooms, keys held and let go, live and replayed, and every drawing.
TEST_F(Robustness, MoversOnHostileStagesPlaySixHundredFrames) {
    for (int i = 0; i < Lang.Size(); ++i) Lang[i] = "line " + std::to_string(i);
    auto sheet = [&](const char* file, int w, int h, int frames) {
        return HandleFromObject(plat::LoadAnimImage(kGame + "/Pics/" + file, w, h, 0, frames));
    };
    PlayerSprite = sheet("Player.png", 48, 72, 130);
    plat::SetImageHandle(FromHandle<plat::Image>(PlayerSprite), 0, 24);
    Enemiesprite = sheet("Enemies.png", 48, 48, 30);
    ItemSprite = sheet("Items.png", 48, 48, 64);
    Bricks = sheet("Bricks.png", 48, 24, 21);
    XDoor = sheet("XDoor.png", 96, 96, 32);
    Doors = sheet("Doors.png", 48, 96, 30);
    for (const HostileStage& hs : HostileStages()) {
        for (int demo : {0, 1}) {
            RunCase(hs.what + (demo ? " (replay)" : ""), [&] {
                ClearStageModel();
                User = Tutorial = 0;
                EditMode = 0;
                DemoMode = demo;
                Game->State = GameState::Playing;
                std::vector<uint8_t> bytes;
                std::string error;
                ASSERT_TRUE(level::WriteLevel(hs.level, bytes, error)) << error;
                Put("Levels/stage", bytes);
                ASSERT_TRUE(LoadStage("stage"));
                ResetAll();
                Difficulity = 2;
                RoomX = hs.level.playerRoomX;
                roomy = hs.level.playerRoomY;
                for (int f = 0; f < 600; ++f) {
                    // The player walks to and fro through the room, up and down.
                    Player->X = (f * 7) % 760;
                    Player->Y = 480 - (f * 5) % 480;
                    Player->Action = (f / 97) % 3 == 0 ? PlayerAction::Jumping : PlayerAction::OnFoot;
                    Player->LastDirection = (f / 40) % 2;
                    dx = Player->LastDirection ? 12 : -12;
                    bld = brd = (f / 13) % 2;
                    Demo(0, 0) = 1 + (f / 60) % 2;
                    if (f % 150 == 0) {
                        plat::headless::QueueKeyDown(plat::headless::FrameNumber(), (f / 150) % 2 ? 37 : 39);
                    }
                    if (f % 150 == 75) {
                        plat::headless::QueueKeyUp(plat::headless::FrameNumber(), 37);
                        plat::headless::QueueKeyUp(plat::headless::FrameNumber(), 39);
                    }
                    if (f % 200 == 199) RoomX = (RoomX + 1) % kRoomGrid;
                    UpdateTraps();
                    UpdateWeapons();
                    UpdateEnemies();
                    if (f % 3 == 0) ActivateTrap();
                    if (f % 50 == 0) {
                        Weapon = bbWeapons::New();
                        Weapon->kind = (f / 50) % 2;
                        Weapon->Direction = (f / 100) % 2;
                        Weapon->Frame = Weapon->kind ? 59 : 56;
                        Weapon->State = WeaponState::Flying;
                        Weapon->RoomX = RoomX;
                        Weapon->roomy = roomy;
                        Weapon->x = Player->X + RoomX * 768;
                        Weapon->y = Player->Y + roomy * 576;
                    }
                    if (Player->Action == PlayerAction::Dying) Player->Action = PlayerAction::OnFoot;
                    RenderItems();
                    Rendertraps();
                    RenderWeapons();
                    RenderEnemiesG();
                    if (f % 100 == 0) RenderEnemies();
                }
                plat::headless::QueueKeyUp(plat::headless::FrameNumber(), 37);
                plat::headless::QueueKeyUp(plat::headless::FrameNumber(), 39);
                // Whatever happened, every room a mover counts as in is a room
                // of the arrangement or where the file put it.
                for (plat::Walk w(Weapons_list); w.Next(Weapon);) EXPECT_LE(Weapon->RoomX, 5);
            });
            if (HasFatalFailure()) return;
            // And the same stage as play runs it: the game step and the frame
            // of play, the player walking, jumping and throwing.
            RunCase(hs.what + (demo ? " (replay)" : "") + ", in play", [&] {
                ClearStageModel();
                User = Tutorial = EditMode = 0;
                DemoMode = demo;
                Game->State = GameState::Playing;
                ASSERT_TRUE(LoadStage("stage"));
                ResetAll();
                Game->State = GameState::Playing;
                for (int f = 0; f < 600; ++f) {
                    const long now = plat::headless::FrameNumber();
                    if (f % 120 == 0) plat::headless::QueueKeyDown(now, (f / 120) % 2 ? 37 : 39);
                    if (f % 120 == 60) {
                        plat::headless::QueueKeyUp(now, 37);
                        plat::headless::QueueKeyUp(now, 39);
                    }
                    if (f % 90 == 45) {
                        plat::headless::QueueKeyDown(now, 32);
                        plat::headless::QueueKeyUp(now, 32);
                    }
                    Game->State = GameState::Playing;
                    UpdateGame();
                    RenderGame(0, 0);
                }
                plat::headless::QueueKeyUp(plat::headless::FrameNumber(), 37);
                plat::headless::QueueKeyUp(plat::headless::FrameNumber(), 39);
            });
            if (HasFatalFailure()) return;
        }
    }
    ClearStageModel();
    DemoMode = 0;
}

}  // namespace
