// The channels: the streamed music (the engine's one music stream) and a
// pool of reusable effect channels, at most 51 playing at once. Owns every
// AudioBase; hands out borrowed pointers. Reads volumes through AudioHooks,
// never from the settings.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicPlayer.h"

class AudioBase;

class MusicManager {
public:
    static std::vector<AudioBase*> UseAudio;        // effect channels playing
    static std::vector<AudioBase*> audioBasesPool;  // idle effect channels
    static int basecount;                           // channels still to pre-create
    // More channels than this in use and a new effect is dropped.
    static constexpr size_t kMaxInUse = 50;

    static void Init();
    static AudioBase* PlayAudio(const engine::AudioClipPtr& clip, bool loop);
    static AudioBase* PlayAudioLock(const engine::AudioClipPtr& clip, bool loop, float audioPitch);
    // From the start at the music volume; an absent track (missing file,
    // logged by the loader) stops what played, as the old cue no longer fits.
    static void PlayMusic(const engine::MusicTrackPtr& track, bool loop);
    static void StopMusic();
    static void PasueMusic();
    // Plays again: a paused track picks up where it was, a stopped one
    // starts over.
    static void ResumeMusic();
    // Only picks up a paused track; a stopped one stays stopped.
    static void UnPauseMusic();
    static void StopAllAudio();
    static void OnRefresh();
    static void Update();
    // Makes every effect channel the cap allows now (a level start), so a
    // fight's loudest moment does not create channels mid-frame.
    static void ReserveChannels();

    // Used by AudioBase.Stop.
    static void ReturnToPool(AudioBase* base);
    // Every effect channel ever made.
    static size_t ChannelCount();
    // Drops every channel and starts over (tests, shutdown).
    static void Reset();
};
