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
    PlayClock clock;
    float volume = 1;
};
State& S() {
    static State s;
    return s;
}
bool Mixer() { return AudioSystem::backend() == AudioBackend::Mixer; }

}  // namespace

MusicTrack::~MusicTrack() { ReleaseNative(); }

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
    s.tracks.emplace(key, track);
    return track;
}

void MusicPlayer::Play(const MusicTrackPtr& track, bool loop) {
    State& s = S();
    if (!track) return;
    s.current = track;
    s.clock.Start(AudioSystem::Now(), track->length(), loop);
    if (Mixer() && track->native()) {
        Mix_VolumeMusic(int(std::lround(s.volume * MIX_MAX_VOLUME)));
        Mix_PlayMusic(track->native(), loop ? -1 : 1);
    }
    AudioSystem::RecordPlay(track->name(), -1, true, loop, s.volume, 1);
}

void MusicPlayer::Stop() {
    S().clock.Stop();
    if (Mixer()) Mix_HaltMusic();
}

void MusicPlayer::Pause() {
    S().clock.Pause(AudioSystem::Now());
    if (Mixer()) Mix_PauseMusic();
}

void MusicPlayer::Resume() {
    S().clock.Resume(AudioSystem::Now());
    if (Mixer()) Mix_ResumeMusic();
}

void MusicPlayer::SetVolume(float volume) {
    S().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (Mixer()) Mix_VolumeMusic(int(std::lround(S().volume * MIX_MAX_VOLUME)));
}

float MusicPlayer::volume() { return S().volume; }

bool MusicPlayer::IsPlaying() {
    if (Mixer()) return S().clock.started && Mix_PlayingMusic() && !Mix_PausedMusic();
    return S().clock.Playing(AudioSystem::Now());
}

bool MusicPlayer::IsPaused() {
    if (Mixer()) return S().clock.started && Mix_PlayingMusic() && Mix_PausedMusic();
    return S().clock.paused && S().clock.Running(AudioSystem::Now());
}

const MusicTrackPtr& MusicPlayer::current() { return S().current; }

void MusicPlayer::ReleaseNative() {
    State& s = S();
    if (Mixer()) Mix_HaltMusic();
    s.clock.Stop();
    for (auto& [k, t] : s.tracks) t->ReleaseNative();
    s.tracks.clear();
    s.current.reset();
}

}  // namespace engine
