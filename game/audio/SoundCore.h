// Sounds by number: one ClipBase per sound-table row, loaded on first use
// from "sound/" + the row's Name, played through MusicManager: decoded for
// effects, streamed for music. Owns the clip list; never decides which sound
// fits a game event.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/scene/Routine.h"
#include "game/audio/SoundEnum.h"

struct Sound;
class AudioBase;

struct ClipBase {
    const Sound* data = nullptr;
    std::string key;           // "sound/" + Name
    engine::AudioClipPtr _clip;     // decoded on first play as an effect
    engine::MusicTrackPtr _track;   // opened on first play as music
    AudioBase* audio = nullptr;     // the channel that last played it
    bool missing = false;           // tried and not found: don't retry every shot

    const engine::AudioClipPtr& Clip();
    const engine::MusicTrackPtr& Track();
};

class SoundCore {
public:
    static std::vector<ClipBase> audioClips;
    static int count;
    static const std::vector<int32_t> preLoadMusicList;

    static void Init();
    static ClipBase* Get(int32_t key);
    static void Play(int32_t key);
    static void Play_2(int32_t key);
    static void PlayLock(int32_t key, float audioPitch);
    static void PlayMusic(int32_t key);
    static void StopMusic();
    static void Stop(int32_t key);
    static bool IsPlaying(int32_t key);
    // Readies the fight, boss and rage music ahead, one row per frame: music
    // rows open their stream, the boss-coming sting (an effect) decodes.
    static engine::Routine PreLoadMusic();
    static void StartPreLoadMusic();
    // Loads every sound effect (the rows that do not loop; music loops) and
    // makes every effect channel, so a fight's first shot, hit or death does
    // not read a file or make a channel mid-frame. Called when a level
    // starts; clips already loaded stay as they are.
    static void PreloadEffects();

    static void Play(SoundEnum key) { Play(int32_t(key)); }
    static void PlayLock(SoundEnum key, float audioPitch) { PlayLock(int32_t(key), audioPitch); }
    static void PlayMusic(SoundEnum key) { PlayMusic(int32_t(key)); }
    static void Stop(SoundEnum key) { Stop(int32_t(key)); }
    static bool IsPlaying(SoundEnum key) { return IsPlaying(int32_t(key)); }

    static void Clear();

private:
    // The remembered channel if it still plays this sound's clip: channels
    // are reused, and a stale one must not stop or report someone else.
    static AudioBase* OwnChannel(ClipBase& c);
};
