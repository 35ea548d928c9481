/*
 * Keeps one shared state, the opened tracks plus the current one's clock, volume and flags, and
 * drives SDL_mixer's music stream from it. Load opens and caches a track; Play makes it current
 * and starts the clock and, with a device, the stream. The game's pause and the app's hold are
 * separate flags over the same clock and stream, which go on only when both are off.
 * MusicPlayer::ReleaseNative has to run while the mixer is still open, since it halts and frees
 * the streams.
 */
#include "engine/audio/MusicPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/PlayClock.h"
#include "engine/audio/WavInfo.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct State {
    std::unordered_map<std::string, MusicTrackPtr> tracks;
    MusicTrackPtr current;
    PlayClock clock;  // stopped while paused or held
    float volume = 1;
    bool paused = false;  // by the game
    bool held = false;    // by the app
};
State& S() {
    static State s;
    return s;
}
bool Mixer() { return AudioSystem::backend() == AudioBackend::Mixer; }
// A track still in its pass (paused or not): the mixer knows even when the
// length is not (Mix_PlayingMusic counts a paused stream as playing).
bool Sounding(const State& s) {
    if (Mixer()) return s.clock.started && Mix_PlayingMusic();
    return s.clock.Running(AudioSystem::Now());
}

}  // namespace

MusicTrack::~MusicTrack() { ReleaseNative(); }

// Nulling the pointer makes a second call harmless, so the destructor can follow an explicit
// release without freeing twice.
void MusicTrack::ReleaseNative() {
    if (m_music) Mix_FreeMusic(m_music);
    m_music = nullptr;
}

MusicTrackPtr MusicPlayer::Load(std::string_view resourcePath) {
    State& s = S();
    std::string key(resourcePath);
    if (auto it = s.tracks.find(key); it != s.tracks.end()) return it->second;
    std::string file = Resources::ResolvePath(resourcePath, ".wav");
    if (file.empty()) file = Resources::ResolvePath(resourcePath, ".ogg");
    if (file.empty()) {
        Log::Warning("Audio: no music " + key);
        return nullptr;
    }
    std::string why;
    auto wav = ReadWavInfo(file, &why);
    // Zero stands for an unknown length, as with an .ogg; the clock never reports such a track as
    // running, so with a device Sounding asks the mixer instead.
    double length = wav ? wav->lengthSeconds : 0;
    auto track = std::make_shared<MusicTrack>(key, file, length);
    if (Mixer()) {
        SDL_ClearError();
        Mix_Music* music = Mix_LoadMUS(file.c_str());
        if (!music) {
            Log::Warning("Audio: cannot decode " + file + " (" + std::string(Mix_GetError()) + ")");
            return nullptr;
        }
        track->Attach(music);
    } else if (!wav) {
        Log::Warning("Audio: cannot time " + file + " without a device (" + why + ")");
        return nullptr;
    }
    // Only successes are cached, so a path that failed is tried and logged again on the next Load.
    s.tracks.emplace(key, track);
    return track;
}

void MusicPlayer::Play(const MusicTrackPtr& track, bool loop) {
    State& s = S();
    if (!track) return;
    s.current = track;
    s.paused = false;
    const double now = AudioSystem::Now();
    s.clock.Start(now, track->length(), loop);
    // A track started during the app's hold begins paused at its first moment, here on the clock
    // and below in the mixer.
    if (s.held) s.clock.Pause(now);
    if (Mixer() && track->native()) {
        Mix_VolumeMusic(int(std::lround(s.volume * MIX_MAX_VOLUME)));
        SDL_ClearError();
        if (Mix_PlayMusic(track->native(), loop ? -1 : 1) != 0)
            Log::Warning("Audio: cannot play " + track->file() + " (" + std::string(Mix_GetError()) + ")");
        else if (s.held)
            Mix_PauseMusic();
    }
    AudioSystem::RecordPlay(track->name(), -1, true, loop, s.volume, 1);
}

void MusicPlayer::Stop() {
    S().clock.Stop();
    S().paused = false;
    if (Mixer()) Mix_HaltMusic();
}

namespace {
// The stream sounds only while neither the game nor the app holds it.
void Hold(State& s) {
    s.clock.Pause(AudioSystem::Now());
    if (Mixer()) Mix_PauseMusic();
}
void Release(State& s) {
    // The clock moves its start by the length of the break: begun at 10, stopped at 14 and resumed
    // at 20, it counts from 16, so 4 seconds have played.
    s.clock.Resume(AudioSystem::Now());
    if (Mixer()) Mix_ResumeMusic();
}
}  // namespace

void MusicPlayer::Pause() {
    State& s = S();
    if (s.paused || !Sounding(s)) return;
    s.paused = true;
    // Under the app's hold the clock and stream are already stopped, so only the flag changes.
    if (!s.held) Hold(s);
}

void MusicPlayer::Resume() {
    State& s = S();
    if (!s.paused) return;
    s.paused = false;
    if (!s.held) Release(s);
}

void MusicPlayer::SetHeld(bool held) {
    State& s = S();
    if (s.held == held) return;
    s.held = held;
    if (s.paused) return;
    if (held) Hold(s);
    else Release(s);
}

bool MusicPlayer::held() { return S().held; }

void MusicPlayer::SetVolume(float volume) {
    // NaN and infinities become silence; clamp alone would let NaN through to the rounding below.
    S().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (Mixer()) Mix_VolumeMusic(int(std::lround(S().volume * MIX_MAX_VOLUME)));
}

float MusicPlayer::volume() { return S().volume; }

bool MusicPlayer::IsPlaying() { return !S().paused && Sounding(S()); }

bool MusicPlayer::IsPaused() { return S().paused && Sounding(S()); }

bool MusicPlayer::looping() { return S().clock.loop; }

const MusicTrackPtr& MusicPlayer::current() { return S().current; }

size_t MusicPlayer::openTrackCount() { return S().tracks.size(); }

void MusicPlayer::ReleaseNative() {
    State& s = S();
    if (Mixer()) Mix_HaltMusic();
    s.clock.Stop();
    s.paused = false;
    // Callers may still share these tracks, so clearing the map would not free every stream; a
    // track released here has no native stream and Play skips the mixer for it.
    for (auto& [k, t] : s.tracks) t->ReleaseNative();
    s.tracks.clear();
    s.current.reset();
}

}  // namespace engine
