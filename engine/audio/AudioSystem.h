// The sound device and everything shared by sources: the backend choice
// (SDL_mixer, or silent when headless or when no device opens), the mixer
// channels, the clip cache and a log of what started playing. It never
// knows what a sound means to the game.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class AudioBackend {
    None,    // not initialised: behaves like Silent
    Silent,  // nothing reaches a device; sources keep time by the clock
    Mixer,   // SDL_mixer on a real (or dummy-driver) device
};

struct PlayRecord {
    std::string clip;   // the clip's resource path
    double time = 0;    // audio clock when it started
    int channel = -1;   // mixer channel, -1 for music
    bool music = false;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
};

class AudioSystem {
public:
    // Opens the device unless `silent`; on failure logs one line and runs
    // silently. Returns the backend in use. Calling it again re-initialises.
    static AudioBackend Init(bool silent);
    static void Shutdown();
    static AudioBackend backend() { return s_backend; }
    // Silences every channel and holds the music (the window lost focus);
    // sources keep their own volumes for when it comes back.
    static void SetMuted(bool muted);
    static bool muted() { return s_muted; }
    static bool IsSilent() { return s_backend != AudioBackend::Mixer; }

    // Loads (or returns the cached) clip at a resource path such as
    // "sound/voice_rifle" (.wav, then .ogg). Absent with one log line when
    // there is no such file or it does not decode.
    static AudioClipPtr LoadClip(std::string_view resourcePath);
    // The same for a file path; `name` is what the play log shows.
    static AudioClipPtr LoadClipFile(const std::string& file, const std::string& name);
    static void ClearClipCache();
    static size_t cachedClipCount();

    // The clock sources time themselves by: the unscaled game clock, since a
    // device plays on while the game's time scale is changed.
    static double Now();

    // Most recent plays, oldest first (bounded; the oldest are dropped).
    static std::vector<PlayRecord> PlayLog();
    static uint64_t playCount() { return s_playCount; }
    static void ClearPlayLog();
    static constexpr size_t kPlayLogSize = 256;

    // Mixer format when open (0 when silent).
    static int mixerFrequency() { return s_frequency; }
    static int mixerChannels() { return s_channels; }
    static uint16_t mixerFormat() { return s_format; }

    // Used by sources and the music player.
    static int AcquireChannel();
    static void ReleaseChannel(int channel);
    static int channelsInUse();
    static uint32_t generation() { return s_generation; }
    static void RecordPlay(const AudioClip* clip, int channel, bool music, bool loop, float volume, float pitch);
    static void RecordPlay(const std::string& name, int channel, bool music, bool loop, float volume, float pitch);

private:
    static AudioBackend s_backend;
    static bool s_muted;
    static int s_frequency;
    static int s_channels;
    static uint16_t s_format;
    static uint64_t s_playCount;
    static uint32_t s_generation;
};

}  // namespace engine
