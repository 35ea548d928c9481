// The game's sounds on the silent backend with the real sound table and
// clips: channel pool and cap, the per-frame hit gate, music rotation, rage,
// volumes, stale channels and preloading, driven by real engine frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/audio/AudioBase.h"
#include "game/audio/AudioHooks.h"
#include "game/audio/AudioInstall.h"
#include "game/audio/GameSound.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundCore.h"
#include "game/framework/GameHooks.h"
#include "game/framework/MonoBase.h"
#include "game/tables/ProgressionRows.h"
#include "tests/LogCapture.h"

using namespace engine;

namespace {

// The hooks are lambdas without captures that read these variables on every call, so a test can
// change rage, bosses or volume while sounds are playing.
bool g_angry = false;
int g_bosses = 0;
double g_sound = 1, g_music = 1;

class GameAudio : public ::testing::Test {
protected:
    // World, routines, clock, hooks and managers are all static, so everything is reset before
    // anything is set up. The table and the audio system are ready before MusicManager::Init runs.
    void SetUp() override {
        World::Get().Reset();
        Routines::Reset();
        Time::Reset();
        Engine::ClearSystems();
        GameHooks::Reset();
        AudioHooks::Reset();
        MusicManager::Reset();
        GameSound::Reset();
        MonoBase::MusicMask = false;  // the hit gate is shared: an earlier case may have closed it
        Paths::SetContentDir(LS_CONTENT_DIR);
        ASSERT_TRUE(SoundTable::Init()) << "the shipped sound table must load";
        AudioSystem::Init(true);
        AudioSystem::ClearPlayLog();
        g_angry = false, g_bosses = 0, g_sound = 1, g_music = 1;
        AudioHooks::InAngry = [] { return g_angry; };
        AudioHooks::BossCount = [] { return g_bosses; };
        AudioHooks::SoundValue = [] { return g_sound; };
        AudioHooks::MusicValue = [] { return g_music; };
        InstallAudioHooks();
        GameHooks::IsGamePlay = [] { return true; };
        SceneObject::Create("mono")->AddComponent<MonoBase>();
        MusicManager::Init();
    }
    void TearDown() override {
        // One test installs a log sink and can leave early on a failed assertion, so it is removed
        // here in any case.
        Log::SetSink(nullptr);
        MusicManager::Reset();
        SoundCore::Clear();
        SoundTable::Clear();
        World::Get().Reset();
        Routines::Reset();
        GameHooks::Reset();
        AudioHooks::Reset();
        AudioSystem::Shutdown();
    }
    // One engine frame of 1/60 second, so 60 frames move the clock on by one second.
    static void Frame() { Engine::Frame(1.0f / 60); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Names of everything started since the last call.
    static std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const auto& r : AudioSystem::PlayLog()) out.push_back(r.clip.substr(6));  // drop "sound/"
        // Emptying the log makes each call report only what is new, so a bare call to Played()
        // serves to discard earlier sounds.
        AudioSystem::ClearPlayLog();
        return out;
    }
    static std::string MusicNow() {
        const auto& track = MusicPlayer::current();
        // Gives an empty string for paused as well as stopped music. Tests that care about the
        // difference ask MusicPlayer::IsPaused().
        return MusicPlayer::IsPlaying() && track ? track->name().substr(6) : "";
    }
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(GameAudio, OneClipPerRowAndNumbersPastTheTableDoNothing) {
    // With 152 rows the valid numbers run from 0 to 151, which makes 152 the first one past the
    // end.
    EXPECT_EQ(SoundCore::count, 152);
    ASSERT_NE(SoundCore::Get(10), nullptr);
    EXPECT_EQ(SoundCore::Get(10)->key, "sound/voice_rifle");
    EXPECT_EQ(SoundCore::Get(152), nullptr);
    EXPECT_EQ(SoundCore::Get(-1), nullptr);
    SoundCore::Play(152);
    SoundCore::Play(-3);
    SoundCore::PlayMusic(500);
    SoundCore::Stop(152);
    EXPECT_FALSE(SoundCore::IsPlaying(152));
    EXPECT_TRUE(Played().empty());
    // A refused number must not take a channel either.
    EXPECT_TRUE(MusicManager::UseAudio.empty());
}

TEST_F(GameAudio, EffectPlaysForItsLengthThenItsChannelGoesIdle) {
    SoundCore::Play(SoundEnum::voice_rifle);
    EXPECT_EQ(Played(), Names{"voice_rifle"});
    ASSERT_EQ(MusicManager::UseAudio.size(), 1u);
    EXPECT_TRUE(SoundCore::IsPlaying(SoundEnum::voice_rifle));
    AudioBase* channel = MusicManager::UseAudio[0];
    const double length = SoundCore::Get(10)->_clip->length();
    // The cast drops part of a frame, and two extra frames cover that and give the manager time to
    // collect the channel. A clip of 0.41 seconds gives 24 + 2 = 26 frames.
    Frames(int(length * 60) + 2);
    EXPECT_FALSE(SoundCore::IsPlaying(SoundEnum::voice_rifle));
    EXPECT_TRUE(MusicManager::UseAudio.empty());
    // The very same channel object must be back in the pool, not a replacement.
    EXPECT_NE(std::find(MusicManager::audioBasesPool.begin(), MusicManager::audioBasesPool.end(), channel),
              MusicManager::audioBasesPool.end());
    // Idle channels are reused rather than new ones made.
    const size_t made = MusicManager::ChannelCount();
    SoundCore::Play(SoundEnum::voice_shotgun);
    EXPECT_EQ(MusicManager::ChannelCount(), made);
}

TEST_F(GameAudio, FirstTwentyFramesPreCreateOneIdleChannelEach) {
    const size_t before = MusicManager::ChannelCount();
    Frame();
    EXPECT_EQ(MusicManager::audioBasesPool.size(), 1u);
    // That makes 26 frames in all, but only the first 20 create a channel.
    Frames(25);
    EXPECT_EQ(MusicManager::audioBasesPool.size(), 20u);
    EXPECT_EQ(MusicManager::ChannelCount(), before + 20);
    // basecount is what remains to be pre-created. At 0 the frames stop adding channels, which a
    // later test uses on purpose.
    EXPECT_EQ(MusicManager::basecount, 0);
}

TEST_F(GameAudio, TheFiftySecondEffectIsDroppedWhileFiftyOnePlay) {
    // No frame runs in this loop, so the clock stands still and no channel is given back.
    for (int i = 0; i < 51; ++i) SoundCore::Play(SoundEnum::voice_firegun_2);
    EXPECT_EQ(MusicManager::UseAudio.size(), 51u);
    SoundCore::Play(SoundEnum::voice_rifle);
    EXPECT_EQ(MusicManager::UseAudio.size(), 51u);
    // The dropped effect never reached the audio system, so the count stays at 51.
    EXPECT_EQ(AudioSystem::playCount(), 51u);
    // Once one ends there is room again.
    MusicManager::UseAudio.back()->audioSource->Stop();
    // Stopping the source does not free the slot by itself; the next frame moves the channel out
    // of UseAudio.
    Frame();
    SoundCore::Play(SoundEnum::voice_rifle);
    EXPECT_EQ(MusicManager::UseAudio.size(), 51u);
    EXPECT_EQ(Played().back(), "voice_rifle");
}

TEST_F(GameAudio, OneEnemyHitOrDeathSoundPerFrame) {
    // One frame opens the gate, and the log is then emptied, so that only the three calls below
    // count.
    Frame();
    Played();
    // Enemy ids start at 0 while clip names start at 1, so id 0 plays E1. Hits and deaths share
    // one gate: the first call of the frame wins, whichever kind it is.
    GameSound::BetShot(0);
    GameSound::BetShot(4);
    GameSound::EnemyDead(2);
    EXPECT_EQ(Played(), Names{"voice_beshot_E1"});
    Frame();  // the frame start opens the gate again
    GameSound::EnemyDead(2);
    GameSound::BetShot(4);
    EXPECT_EQ(Played(), Names{"voice_dead_E3"});
    // Other sounds are never gated.
    GameSound::SystemButton();
    GameSound::SystemButton();
    EXPECT_EQ(Played(), (Names{"system_button", "system_button"}));
}

TEST_F(GameAudio, EnemyIdsOutsideTheBlocksPlayNothing) {
    // Enemy hits take ids 0 to 20. Without a range check, the next id would land on the row of
    // another sound.
    GameSound::BetShot(21);   // would be the player-hit sound
    GameSound::EnemyDead(-1);  // would be the player-hit sound too
    GameSound::EnemyAttack(25);
    EXPECT_TRUE(Played().empty());
    EXPECT_FALSE(MonoBase::MusicMask);  // an ignored id does not use up the frame
    GameSound::BetShot(20);
    // This plays in the same frame as the hit before it, so attacks do not go through the gate.
    GameSound::EnemyAttack(10);
    EXPECT_EQ(Played(), (Names{"voice_beshot_E21", "voice_attack_E11"}));
}

TEST_F(GameAudio, FightAndBossMusicRotateAndRageHoldsThem) {
    Names fights;
    for (int i = 0; i < 6; ++i) {
        GameSound::PlayFightBgm();
        fights.push_back(MusicNow());
    }
    EXPECT_EQ(fights, (Names{"system_fight1", "system_fight2", "system_fight3", "system_fight4", "system_fight5",
                             "system_fight1"}));
    // g_angry stays false in this test, so what holds off the other music is the rage track
    // started here, not the InAngry hook.
    GameSound::PlayKillMod();
    EXPECT_EQ(MusicNow(), "system_KillMod1");
    // While rage music plays, these two requests change nothing and do not advance the rotation
    // either. The loop above ended on system_fight1, so the next fight track is still
    // system_fight2.
    GameSound::PlayFightBgm();
    GameSound::PlayBossBgm();
    EXPECT_EQ(MusicNow(), "system_KillMod1");
    // Leaving rage resumes the rotation where it was.
    GameSound::StopPlayKillMod();
    EXPECT_EQ(MusicNow(), "system_fight2");
    // With a boss alive, leaving rage goes to the boss rotation instead of the fight one.
    g_bosses = 1;
    GameSound::PlayKillMod();
    GameSound::StopPlayKillMod();
    EXPECT_EQ(MusicNow(), "system_BOSS1");
    GameSound::PlayKillMod();
    GameSound::PlayKillMod();
    GameSound::PlayKillMod();
    EXPECT_EQ(MusicNow(), "system_KillMod2");  // 3rd, 4th, 5th: 3, 1, 2
}

TEST_F(GameAudio, MusicLoopsAndStopMusicSparesRageMusic) {
    SoundCore::PlayMusic(SoundEnum::system_main);
    Frames(60 * 25);  // longer than the loop
    EXPECT_EQ(MusicNow(), "system_main");
    SoundCore::StopMusic();
    EXPECT_EQ(MusicNow(), "");
    GameSound::PlayKillMod();
    // StopMusic asks the InAngry hook. The same rage track is spared while it says true and
    // stopped once it says false.
    g_angry = true;
    SoundCore::StopMusic();
    EXPECT_EQ(MusicNow(), "system_KillMod1");
    g_angry = false;
    SoundCore::StopMusic();
    EXPECT_EQ(MusicNow(), "");
}

TEST_F(GameAudio, PausedMusicResumesWhereItWas) {
    SoundCore::PlayMusic(SoundEnum::system_store_BGM);
    Frames(30);
    MusicManager::PasueMusic();
    EXPECT_EQ(MusicNow(), "");
    // Two seconds pass on the clock while the music is held.
    Frames(120);
    MusicManager::ResumeMusic();
    EXPECT_EQ(MusicNow(), "system_store_BGM");
    EXPECT_EQ(Played(), Names{"system_store_BGM"});  // resumed, not restarted
}

TEST_F(GameAudio, StopAllAudioReturnsEveryChannelInUse) {
    // Twenty frames use up the pre-creation, so the pool size changes only through the calls
    // below.
    Frames(20);
    for (auto s : {SoundEnum::voice_rifle, SoundEnum::voice_shotgun, SoundEnum::voice_laser, SoundEnum::voice_dead})
        SoundCore::Play(s);
    SoundCore::PlayMusic(SoundEnum::system_fight1);
    // Taken after four effects left the pool: 20 channels less 4 leaves 16 idle, and stopping them
    // must bring it back to 20.
    const size_t idle = MusicManager::audioBasesPool.size();
    MusicManager::StopAllAudio();
    EXPECT_TRUE(MusicManager::UseAudio.empty());
    EXPECT_EQ(MusicManager::audioBasesPool.size(), idle + 4);
    EXPECT_FALSE(SoundCore::IsPlaying(SoundEnum::voice_rifle));
    EXPECT_EQ(MusicNow(), "system_fight1");  // music is not an effect channel
}

TEST_F(GameAudio, VolumesComeFromTheSettingsAndRefreshWhatPlays) {
    g_sound = 0;  // sound off
    g_music = 0.3;
    SoundCore::Play(SoundEnum::voice_rifle);
    SoundCore::PlayMusic(SoundEnum::system_main);
    auto log = AudioSystem::PlayLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].volume, 0.0f);
    EXPECT_NEAR(log[1].volume, 0.3f, 1e-6);
    g_sound = 0.8, g_music = 0;
    // New settings reach sounds already playing only through this call, which must update both the
    // effect channels and the music.
    MusicManager::OnRefresh();
    EXPECT_NEAR(MusicManager::UseAudio[0]->audioSource->volume(), 0.8f, 1e-6);
    EXPECT_EQ(MusicPlayer::volume(), 0.0f);
    // Settings out of range are clamped, not passed on.
    g_sound = 7;
    SoundCore::Play(SoundEnum::voice_laser);
    // A setting of 7 comes out as 1.
    EXPECT_EQ(AudioSystem::PlayLog().back().volume, 1.0f);
}

TEST_F(GameAudio, FireSoundsCarryTheirPitch) {
    SoundCore::PlayLock(SoundEnum::voice_rifle, 2.0f);
    EXPECT_EQ(AudioSystem::PlayLog().back().pitch, 2.0f);
    const double length = SoundCore::Get(10)->_clip->length();
    // At pitch 2 the clip is over after half its length, so 0.6 of it is past the end. At normal
    // pitch it would still be playing.
    Time::unscaledTime += length * 0.6;
    EXPECT_FALSE(SoundCore::IsPlaying(SoundEnum::voice_rifle));
}

TEST_F(GameAudio, StopAfterTheChannelWasReusedLeavesTheNewSoundAlone) {
    MusicManager::basecount = 0;  // the freed channel is then the only idle one
    SoundCore::Play(SoundEnum::voice_firegun_1);
    // The channel is remembered so that the test can prove the next effect really gets the same
    // object.
    AudioBase* flame = MusicManager::UseAudio.at(0);
    const double length = SoundCore::Get(117)->Clip()->length();
    Frames(int(length * 60) + 2);
    SoundCore::Play(SoundEnum::voice_GrenadeGun_2);
    ASSERT_EQ(MusicManager::UseAudio.size(), 1u);
    ASSERT_EQ(MusicManager::UseAudio[0], flame);
    EXPECT_FALSE(SoundCore::IsPlaying(SoundEnum::voice_firegun_1));
    // The row of the first sound once used this channel, which now plays another. Stop has to
    // check that the channel is still its own, or it would cut off the grenade sound.
    SoundCore::Stop(SoundEnum::voice_firegun_1);
    EXPECT_TRUE(SoundCore::IsPlaying(SoundEnum::voice_GrenadeGun_2));
    EXPECT_EQ(MusicManager::UseAudio.size(), 1u);
    // Stopping its own sound does work, and forgets the channel.
    SoundCore::Stop(SoundEnum::voice_GrenadeGun_2);
    EXPECT_FALSE(SoundCore::IsPlaying(SoundEnum::voice_GrenadeGun_2));
    EXPECT_TRUE(MusicManager::UseAudio.empty());
    // The row drops its channel pointer on Stop, so a later Stop cannot reach a channel that has
    // moved on.
    EXPECT_EQ(SoundCore::Get(123)->audio, nullptr);
}

TEST_F(GameAudio, PreloadReadiesOneMusicRowPerFrameInOrderWithoutDecodingMusic) {
    GameHooks::PreLoadMusic();
    auto ready = [] {
        int n = 0;
        // A row counts as ready with either an open track or a decoded clip, since the list mixes
        // both kinds.
        for (int32_t k : SoundCore::preLoadMusicList) n += SoundCore::Get(k)->_track || SoundCore::Get(k)->_clip;
        return n;
    };
    // The hook readies the first row at once; each frame after it adds one more.
    EXPECT_EQ(ready(), 1);
    EXPECT_NE(SoundCore::Get(2)->_track, nullptr);
    Frame();
    EXPECT_EQ(ready(), 2);
    EXPECT_NE(SoundCore::Get(3)->_track, nullptr);
    Frames(20);
    // All 14 rows are done by now, and the spare frames add nothing.
    EXPECT_EQ(ready(), 14);
    // Music is streamed as it plays; only the boss-coming sting, an effect, is decoded.
    EXPECT_EQ(AudioSystem::cachedClipCount(), 1u);
    EXPECT_NE(SoundCore::Get(int32_t(SoundEnum::system_BOSScome))->_clip, nullptr);
    EXPECT_EQ(SoundCore::Get(1)->_track, nullptr);  // the menu music opens when first played
    EXPECT_TRUE(Played().empty());                  // readying plays nothing
}

TEST_F(GameAudio, MusicCuesStreamAndDecodeNothing) {
    for (SoundEnum cue : {SoundEnum::system_main, SoundEnum::system_store_BGM, SoundEnum::system_settle_bgm})
        SoundCore::PlayMusic(cue);
    GameSound::PlayFightBgm();
    GameSound::PlayKillMod();
    EXPECT_EQ(MusicNow(), "system_KillMod1");
    EXPECT_EQ(AudioSystem::cachedClipCount(), 0u);
    // Three cues, one fight track and one rage track make five. Replaced tracks stay open for the
    // next time.
    EXPECT_EQ(MusicPlayer::openTrackCount(), 5u);
}

TEST_F(GameAudio, AppPauseHoldsTheMusicAndNeverUndoesTheGamesPause) {
    SoundCore::PlayMusic(SoundEnum::system_BOSScome);  // one pass: its end shows where it was held
    const double length = SoundCore::Get(int32_t(SoundEnum::system_BOSScome))->Track()->length();
    ASSERT_GT(length, 0.5);
    Time::unscaledTime += length / 2;
    // With a clip of 2 seconds, 1 has played here. The 100 seconds while muted must not count: a
    // quarter more gives 1.5, still playing, and another half gives 2.5, which is over.
    AudioSystem::SetMuted(true);
    Time::unscaledTime += 100;
    AudioSystem::SetMuted(false);
    Time::unscaledTime += length / 4;
    EXPECT_EQ(MusicNow(), "system_BOSScome");
    Time::unscaledTime += length / 2;
    EXPECT_EQ(MusicNow(), "");

    SoundCore::PlayMusic(SoundEnum::system_main);
    MusicManager::PasueMusic();  // a video is showing
    AudioSystem::SetMuted(true);
    AudioSystem::SetMuted(false);
    // The game's own pause outlives the app's mute and unmute, so it takes UnPauseMusic to lift
    // it.
    EXPECT_TRUE(MusicPlayer::IsPaused());
    MusicManager::UnPauseMusic();
    EXPECT_EQ(MusicNow(), "system_main");
}

TEST_F(GameAudio, ResumeMusicRestartsAStoppedTrackButUnPauseDoesNot) {
    SoundCore::PlayMusic(SoundEnum::system_store_BGM);
    MusicManager::StopMusic();
    MusicManager::UnPauseMusic();
    EXPECT_EQ(MusicNow(), "");
    // ResumeMusic remembers the last cue and plays it anew after a stop, so the log shows it
    // twice. UnPauseMusic acts only on paused music.
    MusicManager::ResumeMusic();
    EXPECT_EQ(MusicNow(), "system_store_BGM");
    EXPECT_EQ(Played(), (Names{"system_store_BGM", "system_store_BGM"}));
    Frames(60 * 25);
    EXPECT_EQ(MusicNow(), "system_store_BGM");  // restarted with its loop
}

TEST_F(GameAudio, LevelStartLoadsEveryEffectAheadButNoMusic) {
    SoundCore::PreloadEffects();
    int effects = 0;
    for (const ClipBase& c : SoundCore::audioClips) {
        // The table's loop flag decides: looping rows are streamed music and must stay unloaded
        // here.
        if (c.data->IsLoop) {
            EXPECT_EQ(c._clip, nullptr) << c.key << " is music: it loads when played";
        } else {
            EXPECT_NE(c._clip, nullptr) << c.key;
            ++effects;
        }
    }
    // Guards against an empty list, for which the loop above would pass without checking anything.
    EXPECT_GT(effects, 100);
    EXPECT_TRUE(Played().empty());  // loading plays nothing
    // Every channel the cap allows is made, idle.
    EXPECT_EQ(MusicManager::ChannelCount(), MusicManager::kMaxInUse + 1);
    EXPECT_EQ(MusicManager::audioBasesPool.size(), MusicManager::kMaxInUse + 1);
    Frames(30);  // nothing left for the frames to pre-create
    EXPECT_EQ(MusicManager::ChannelCount(), MusicManager::kMaxInUse + 1);
    // A second level start finds them loaded and keeps the same clips.
    const engine::AudioClipPtr shot = SoundCore::Get(10)->_clip;
    SoundCore::PreloadEffects();
    // The same pointer means nothing was loaded a second time, so clips that channels hold stay
    // the ones the rows use.
    EXPECT_EQ(SoundCore::Get(10)->_clip, shot);
    EXPECT_EQ(MusicManager::ChannelCount(), MusicManager::kMaxInUse + 1);
}

TEST_F(GameAudio, MissingClipPlaysNothingAndIsLookedUpOnce) {
    Paths::SetContentDir((std::string(LS_BINARY_DIR) + "/no_content_here").c_str());
    // Without this, a clip cached earlier could still be found although its folder is gone.
    AudioSystem::ClearClipCache();
    SoundCore::Play(SoundEnum::voice_rifle);
    SoundCore::Play(SoundEnum::voice_rifle);
    EXPECT_TRUE(MusicManager::UseAudio.empty());
    // The row remembers the failure, so the second Play does not search the disk again.
    EXPECT_TRUE(SoundCore::Get(10)->missing);
}

TEST_F(GameAudio, MissingMusicIsNamedOnceStopsTheOldCueAndTheGameGoesOn) {
    g_lines.clear();
    Log::SetSink(&Capture);
    SoundCore::PlayMusic(SoundEnum::system_main);
    ASSERT_EQ(MusicNow(), "system_main");
    // The folder changes only after the first cue is playing, so just the second cue fails to
    // load.
    Paths::SetContentDir((std::string(LS_BINARY_DIR) + "/no_content_here").c_str());
    SoundCore::PlayMusic(SoundEnum::system_store_BGM);
    SoundCore::PlayMusic(SoundEnum::system_store_BGM);
    Log::SetSink(nullptr);
    // Two requests for the missing cue give a single line.
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_NE(g_lines[0].find("sound/system_store_BGM"), std::string::npos) << g_lines[0];
    // A cue that cannot load still ends the one before it, so the old scene's music does not run
    // on.
    EXPECT_EQ(MusicNow(), "");
    // With the folder back, a different cue plays as usual: one missing track does not disable
    // music.
    Paths::SetContentDir(LS_CONTENT_DIR);
    Frames(3);
    GameSound::PlayFightBgm();
    EXPECT_EQ(MusicNow(), "system_fight1");
}
