// The shipped sounds: the table matches the sound numbers, every row has a
// clip the game can play, and the clips are clean (no clipping, no DC, ends
// at silence) with loops that join without a click.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/WavInfo.h"
#include "engine/core/Paths.h"
#include "game/audio/GameSound.h"
#include "game/audio/SoundCore.h"
#include "game/audio/SoundEnum.h"
#include "game/tables/ProgressionRows.h"

namespace fs = std::filesystem;

namespace {

// Reads info.frames values of two bytes each from where the header says the data begins, so it
// suits 16-bit mono files only. Dividing by 32768 maps the range to -1 up to just under 1: 32767
// becomes 0.99997.
std::vector<float> Samples(const std::string& file, const engine::WavInfo& info) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(std::streamoff(info.dataOffset));
    std::vector<int16_t> raw(info.frames);
    in.read(reinterpret_cast<char*>(raw.data()), std::streamsize(raw.size() * 2));
    std::vector<float> out(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) out[i] = raw[i] / 32768.0f;
    return out;
}

class ContentSound : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetContentDir(LS_CONTENT_DIR);
        auto r = SoundTable::Init();
        // A fatal failure in SetUp skips the test body, so no case runs against a table that did
        // not load.
        ASSERT_TRUE(r) << r.message;
    }
    // The table is static and shared by the cases, so each one clears it for the next.
    void TearDown() override { SoundTable::Clear(); }
};

}  // namespace

TEST_F(ContentSound, TableRowsAreTheSoundNumbersInOrder) {
    // The size is asserted first because the loop below indexes the list by every sound number.
    ASSERT_EQ(SoundTable::list.size(), size_t(kSoundEnumCount));
    for (int32_t i = 0; i < kSoundEnumCount; ++i)
        EXPECT_EQ(SoundTable::list[size_t(i)].Name, SoundEnumName(i)) << "row " << i;
    EXPECT_EQ(SoundEnumName(int32_t(SoundEnum::voice_weapon8)), "voice_weapon8");
    // Fixed numbers catch what the loop cannot: a row added to both the enum and the table would
    // still match there, but would shift the numbers after it.
    EXPECT_EQ(int32_t(SoundEnum::system_fight4), 91);
    EXPECT_EQ(int32_t(SoundEnum::voice_BOSS_fire), 142);
}

TEST_F(ContentSound, ExactlyTheMusicLoops) {
    // Nothing re-queues a finished track, and a looping effect started where
    // nothing stops it would never end.
    std::set<int32_t> music(GameSound::system_fight.begin(), GameSound::system_fight.end());
    music.insert(GameSound::system_boss.begin(), GameSound::system_boss.end());
    music.insert(GameSound::system_KillMod.begin(), GameSound::system_KillMod.end());
    music.insert({1, 108, 114});
    for (int32_t i = 0; i < kSoundEnumCount; ++i)
        EXPECT_EQ(SoundTable::list[size_t(i)].IsLoop, music.count(i) == 1) << SoundEnumName(i);
    // The preload list may hold looping music and one exception, system_BOSScome, which plays
    // once.
    for (int32_t k : SoundCore::preLoadMusicList)
        EXPECT_TRUE(music.count(k) || k == int32_t(SoundEnum::system_BOSScome)) << k;
}

TEST_F(ContentSound, EveryClipIsCleanAndLoopsJoinSmoothly) {
    uintmax_t total = 0;
    double loudestMusic = 0, loudestWeapon = 0;
    for (const Sound& row : SoundTable::list) {
        const std::string file = (fs::path(LS_CONTENT_DIR) / "sound" / (row.Name + ".wav")).string();
        std::string why;
        auto info = engine::ReadWavInfo(file, &why);
        ASSERT_TRUE(info) << file << ": " << why;
        total += fs::file_size(file);
        EXPECT_EQ(info->sampleRate, 22050) << row.Name;
        EXPECT_EQ(info->channels, 1) << row.Name;
        EXPECT_EQ(info->bitsPerSample, 16) << row.Name;
        auto s = Samples(file, *info);
        ASSERT_GT(s.size(), 100u) << row.Name;
        double peak = 0, sum = 0, steps = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, double(std::fabs(s[i])));
            sum += s[i];
            // Adds up the jumps between neighbouring samples. The first sample has no neighbour
            // before it and is skipped.
            if (i) steps += std::fabs(s[i] - s[i - 1]);
        }
        // A full-scale sample of 32767 gives 0.99997 and fails; the largest that passes is 32735.
        EXPECT_LT(peak, 0.999) << row.Name << " clips";
        EXPECT_GT(peak, 0.05) << row.Name << " is near silent";
        // The mean of a clean wave lies close to zero. A steady offset would show up here even
        // when the peak looks fine.
        EXPECT_LT(std::fabs(sum / double(s.size())), 0.01) << row.Name << " has DC";
        if (row.IsLoop) {
            // The wrap from the last sample to the first is an ordinary step.
            double typical = steps / double(s.size() - 1);
            // The jump at the wrap may be four average steps plus a small allowance. With an
            // average step of 0.02 the limit is 0.09. More than 100 samples were asserted above,
            // so the average never divides by zero.
            EXPECT_LT(std::fabs(s.back() - s.front()), 4 * typical + 0.01) << row.Name << " clicks at the loop";
            EXPECT_GT(info->lengthSeconds, 8.0) << row.Name;
            loudestMusic = std::max(loudestMusic, peak);
        } else {
            // An effect starts from and returns to silence, so its first and last samples must
            // stay within 327 of 32768.
            EXPECT_LT(std::fabs(s.front()), 0.01) << row.Name << " starts with a click";
            EXPECT_LT(std::fabs(s.back()), 0.01) << row.Name << " ends with a click";
            EXPECT_LT(info->lengthSeconds, 4.0) << row.Name;
        }
        // These two rows set the level that music is measured against.
        if (row.Name == "voice_rifle" || row.Name == "voice_shotgun") loudestWeapon = std::max(loudestWeapon, peak);
    }
    // With a weapon peak of 0.8, no music may reach 0.48.
    EXPECT_LT(loudestMusic, loudestWeapon * 0.6) << "music must sit under the effects";
    // The shift makes 25 MiB, which is 26214400 bytes, for all the rows together.
    EXPECT_LT(total, uintmax_t(25) << 20) << "content/sound is over budget";
}
