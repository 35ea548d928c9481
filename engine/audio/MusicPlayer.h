// Streamed music: one track at a time read from disk as it plays, so long
// tunes cost no decoded memory. Owns the open tracks; on the silent backend it
// keeps the same state by the audio clock. Only one track sounds at a time:
// playing another replaces it.
#pragma once
#include <memory>
#include <string>
#include <string_view>

typedef struct _Mix_Music Mix_Music;

namespace engine {

class MusicTrack {
public:
    MusicTrack(std::string name, std::string file, double lengthSeconds)
        : m_name(std::move(name)), m_file(std::move(file)), m_length(lengthSeconds) {}
    ~MusicTrack();
    MusicTrack(const MusicTrack&) = delete;
    MusicTrack& operator=(const MusicTrack&) = delete;
    const std::string& name() const { return m_name; }
    const std::string& file() const { return m_file; }
    double length() const { return m_length; }
    Mix_Music* native() const { return m_music; }
    void Attach(Mix_Music* music) { m_music = music; }
    void ReleaseNative();

private:
    std::string m_name;
    std::string m_file;
    double m_length;
    Mix_Music* m_music = nullptr;
};

using MusicTrackPtr = std::shared_ptr<MusicTrack>;

class MusicPlayer {
public:
    // A track at a resource path ("sound/system_main", .wav then .ogg);
    // absent with one log line when missing or undecodable. Opening reads
    // the header only; the samples are read while it plays.
    static MusicTrackPtr Load(std::string_view resourcePath);
    // From the start, replacing whatever played.
    static void Play(const MusicTrackPtr& track, bool loop);
    static void Stop();
    // The game's pause: Resume picks up where it was.
    static void Pause();
    static void Resume();
    // The app's hold (it went to the background): the track stops sounding
    // and keeps its place, and lifting the hold never undoes a Pause.
    static void SetHeld(bool held);
    static bool held();
    static void SetVolume(float volume);  // 0..1, at once
    static float volume();
    // Started, not paused by the game, and not through its one pass; a held
    // track still counts as playing.
    static bool IsPlaying();
    static bool IsPaused();
    static bool looping();
    static const MusicTrackPtr& current();
    static size_t openTrackCount();

    // Used by the audio system before the device closes.
    static void ReleaseNative();
};

}  // namespace engine
