// The music cache over a temporary "Music" folder, the music channel and the
// channel commands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "platform/audio.h"
#include "platform/system.h"
#include "records/bbtype.h"
#include "support/scratch.h"
#include "support/vorbis_encode.h"

namespace fs = std::filesystem;

namespace {

// A short mono Ogg Vorbis tone.
std::vector<uint8_t> Tone(float seconds = 0.1f) {
    const int rate = 22050;
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(float(i) * 0.1f);
    return testsupport::EncodeVorbis(samples, 1, rate, 0.1f);
}

// A fresh current folder and an empty cache and music state for each test.
class Music : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        plat::SelectBackend(plat::Backend::Headless);
        plat::StartServices();
    }
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = testsupport::FreshScratchDir("kelmoria_music_");
        fs::current_path(dir_);
        AllPrecachedMusic = std::make_shared<plat::List>();
        MusicName.clear();
        MusicSound.reset();
        MusicChannel.reset();
    }
    void TearDown() override {
        fs::current_path(old_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        fs::create_directories("Music");
        std::ofstream("Music/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    static std::vector<std::shared_ptr<PrecachedMusic>> Entries() {
        std::vector<std::shared_ptr<PrecachedMusic>> out;
        std::shared_ptr<PrecachedMusic> e;
        for (plat::Walk w(AllPrecachedMusic); w.Next(e);) out.push_back(e);
        return out;
    }
    // The four tunes the game asks for.
    static void PutGameTunes() {
        const auto ogg = Tone();
        for (const char* n : {"Title.ogg", "Song1.ogg", "Song2.ogg", "Song3.ogg"}) Put(n, ogg);
    }
    fs::path old_, dir_;
};

TEST_F(Music, MissingOrEmptyFolderCachesNothing) {
    for (int call : {1, 1, 1, 1, 0}) PrecacheAllMusic(call);
    EXPECT_TRUE(Entries().empty());
    fs::create_directories("Music");
    for (int call : {1, 1, 1, 1, 0}) PrecacheAllMusic(call);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(GetPrecachedMusic("Music\\Title.ogg"), nullptr);
}

TEST_F(Music, StartupCallsFillTheCacheStepByStep) {
    PutGameTunes();
    const int calls[] = {1, 1, 1, 1, 0, 0, 1};
    const size_t expect[] = {1, 2, 3, 4, 4, 4, 4};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(PrecacheAllMusic(calls[i]), 0);
        EXPECT_EQ(Entries().size(), expect[i]) << "after call " << i + 1;
    }
    std::vector<std::string> paths;
    for (auto& e : Entries()) {
        paths.push_back(e->Path);
        EXPECT_NE(e->Music, nullptr) << e->Path;
    }
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"Music\\Song1.ogg", "Music\\Song2.ogg", "Music\\Song3.ogg",
                                               "Music\\Title.ogg"}));
    // A tune added later is cached by the next call.
    Put("Extra.OGG", Tone());
    PrecacheAllMusic(1);
    EXPECT_EQ(Entries().size(), 5u);
    EXPECT_EQ(Entries().back()->Path, "Music\\Extra.OGG");
}

TEST_F(Music, NameFilterAndBrokenFiles) {
    const auto ogg = Tone();
    Put("tune.wav", ogg);          // an Ogg file without "ogg" in its name: never cached
    Put("broken.ogg", {1, 2, 3});  // passes the filter, will not load
    Put("foggy.mp3", {0});         // "ogg" anywhere in the name passes
    fs::create_directories("Music/oggdir");
    PrecacheAllMusic(0);
    std::vector<std::string> paths;
    for (auto& e : Entries()) {
        paths.push_back(e->Path);
        EXPECT_EQ(e->Music, nullptr) << e->Path;
    }
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"Music\\broken.ogg", "Music\\foggy.mp3", "Music\\oggdir"}));
    // Never retried.
    PrecacheAllMusic(0);
    EXPECT_EQ(Entries().size(), 3u);
    EXPECT_EQ(GetPrecachedMusic("Music\\broken.ogg"), nullptr);
}

TEST_F(Music, BrokenEntryUsesUpAnOnlyOneCall) {
    Put("a_broken.ogg", {1});
    PrecacheAllMusic(1);
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries()[0]->Music, nullptr);
}

TEST_F(Music, LookupFoldsAToZOnly) {
    Put("TITLE.OGG", Tone());
    Put("\xC9t\xE9.ogg", Tone());  // Latin-1 letters outside A-Z
    PrecacheAllMusic(0);
    auto title = GetPrecachedMusic("Music\\Title.ogg");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(GetPrecachedMusic("music\\title.OGG"), title);
    EXPECT_EQ(GetPrecachedMusic("Music/Title.ogg"), nullptr);
    EXPECT_EQ(GetPrecachedMusic("Title.ogg"), nullptr);
    EXPECT_NE(GetPrecachedMusic("Music\\\xC9t\xE9.ogg"), nullptr);
    EXPECT_NE(GetPrecachedMusic("MUSIC\\\xC9T\xE9.OGG"), nullptr);
    EXPECT_EQ(GetPrecachedMusic("Music\\\xE9t\xE9.ogg"), nullptr);  // E-acute is not folded
}

TEST_F(Music, SameNameDifferingInCaseBothCachedFirstWins) {
    Put("Song1.ogg", Tone(0.1f));
    Put("song1.ogg", Tone(0.3f));
    if (fs::equivalent("Music/Song1.ogg", "Music/song1.ogg")) GTEST_SKIP() << "file system folds case";
    PrecacheAllMusic(0);
    auto e = Entries();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(GetPrecachedMusic("Music\\SONG1.ogg"), e[0]->Music);
}

TEST_F(Music, PlayMusicKeepsRestartsAndSwitches) {
    PutGameTunes();
    PrecacheAllMusic(0);

    // Before any tune: the empty path starts nothing.
    EXPECT_EQ(PlayMusic(""), nullptr);
    EXPECT_EQ(MusicSound, nullptr);

    auto title = PlayMusic("Music\\Title.ogg");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(plat::ChannelPlaying(title));
    int h = HandleFromObject(title);
    EXPECT_EQ(MusicName, "Music\\Title.ogg");

    // The same path while it plays: same channel and handle, volume back to 1.
    SetChannelVolume(h, 0.2f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(HandleFromObject(PlayMusic("Music\\Title.ogg")), h);

    // Paused: the same path restarts on a new channel.
    PauseChannel(h);
    auto again = PlayMusic("Music\\Title.ogg");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, title);
    EXPECT_FALSE(plat::ChannelPlaying(title));
    EXPECT_TRUE(plat::ChannelPlaying(again));

    // The path in other letter case counts as another tune: restarted.
    auto lower = PlayMusic("music\\title.ogg");
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(lower, again);
    EXPECT_FALSE(plat::ChannelPlaying(again));

    // Another tune: the old one stops in the same call.
    auto song = PlayMusic("Music\\Song1.ogg");
    ASSERT_NE(song, nullptr);
    EXPECT_FALSE(plat::ChannelPlaying(lower));
    EXPECT_TRUE(plat::ChannelPlaying(song));

    // Stopped: the same path starts afresh.
    StopChannel(HandleFromObject(song));
    auto restarted = PlayMusic("Music\\Song1.ogg");
    ASSERT_NE(restarted, nullptr);
    EXPECT_NE(restarted, song);

    // A tune the cache lacks: the playing one stops, none comes back, and the
    // cache is not asked again for the same path.
    EXPECT_EQ(PlayMusic("Music\\Song9.ogg"), nullptr);
    EXPECT_FALSE(plat::ChannelPlaying(restarted));
    EXPECT_EQ(MusicName, "Music\\Song9.ogg");
    EXPECT_EQ(MusicSound, nullptr);
    EXPECT_EQ(PlayMusic("Music\\Song9.ogg"), nullptr);
    EXPECT_NE(PlayMusic("Music\\Song2.ogg"), nullptr);
}

TEST_F(Music, ChannelCommands) {
    PutGameTunes();
    PrecacheAllMusic(0);
    int ch = HandleFromObject(PlayMusic("Music\\Title.ogg"));
    auto c = FromHandle<plat::Channel>(ch);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(ChannelPlaying(ch), 0);  // always 0, even while it plays
    EXPECT_TRUE(plat::ChannelPlaying(c));

    PauseChannel(ch);
    PauseChannel(ch);
    EXPECT_FALSE(plat::ChannelPlaying(c));
    ResumeChannel(ch);  // one resume ends both pauses
    EXPECT_TRUE(plat::ChannelPlaying(c));
    ResumeChannel(ch);
    EXPECT_TRUE(plat::ChannelPlaying(c));

    StopChannel(ch);
    StopChannel(ch);
    ResumeChannel(ch);
    SetChannelVolume(ch, 1.0f);
    EXPECT_FALSE(plat::ChannelPlaying(c));

    // Handle 0 and handles of other kinds: nothing happens, 0 comes back.
    int image = HandleFromObject(std::make_shared<plat::Image>());
    int live = HandleFromObject(PlayMusic("Music\\Song1.ogg"));
    for (int h : {0, -1, image, 999999}) {
        EXPECT_EQ(StopChannel(h), 0);
        EXPECT_EQ(PauseChannel(h), 0);
        EXPECT_EQ(ResumeChannel(h), 0);
        EXPECT_EQ(SetChannelVolume(h, 0.5f), 0);
        EXPECT_EQ(ChannelPlaying(h), 0);
    }
    EXPECT_TRUE(plat::ChannelPlaying(FromHandle<plat::Channel>(live)));
}

// A sound file that is missing, empty, cut short or no Ogg Vorbis loads as
// none, its handle is 0, and the effect commands on it do nothing.
TEST_F(Music, BrokenSoundFilesGiveHandleZeroAndSilence) {
    const auto good = Tone(0.5f);
    Put("cut.ogg", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2)));
    Put("headers.ogg", std::vector<uint8_t>(good.begin(), good.begin() + 60));
    Put("empty.ogg", {});
    Put("text.ogg", {'n', 'o', 't', ' ', 'o', 'g', 'g', '\n'});
    for (const char* name : {"Music\\cut.ogg", "Music\\headers.ogg", "Music\\empty.ogg", "Music\\text.ogg",
                             "Music\\missing.ogg", "Music"}) {
        SCOPED_TRACE(name);
        int snd = HandleFromObject(plat::LoadSound(name));
        EXPECT_EQ(snd, 0);
        int ch = PlaySound(snd);
        EXPECT_EQ(ch, 0);
        EXPECT_EQ(SetChannelVolume(ch, 0.3f), 0);
        EXPECT_EQ(PauseChannel(ch), 0);
        EXPECT_EQ(ResumeChannel(ch), 0);
        EXPECT_EQ(StopChannel(ch), 0);
    }
    // The good file beside them still plays.
    Put("good.ogg", good);
    EXPECT_GT(PlaySound(HandleFromObject(plat::LoadSound("Music\\good.ogg"))), 0);
}

TEST_F(Music, EffectsGetNewChannelsAndNoneGivesZero) {
    Put("fx.ogg", Tone());
    int snd = HandleFromObject(plat::LoadSound("Music/fx.ogg"));
    ASSERT_GT(snd, 0);
    int a = PlaySound(snd), b = PlaySound(snd), c = PlaySound(snd);
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    EXPECT_EQ(PlaySound(0), 0);
    EXPECT_EQ(PlaySound(HandleFromObject(std::make_shared<plat::Image>())), 0);
}

}  // namespace
