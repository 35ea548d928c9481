/*
 * Plays one clip at a time on a channel borrowed from AudioSystem, while a play clock tracks the
 * same pass. Play takes the channel on first use and the destructor gives it back; Stop and Pause
 * keep it. With the mixer, the channel decides whether sound is still running; on the silent
 * backend the clock alone does.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::~AudioSource() {
    if (OwnsChannel()) AudioSystem::ReleaseChannel(m_channel);
}

// The generation changes whenever audio starts up or shuts down, so a channel number kept from
// before is not used on a channel that another source may now hold.
bool AudioSource::OwnsChannel() const {
    return m_channel >= 0 && m_generation == AudioSystem::generation();
}

// Play divides the clip's length by the pitch, so zero, negative and non-finite values become 1.
void AudioSource::SetPitch(float pitch) {
    m_pitch = std::isfinite(pitch) && pitch > 0 ? pitch : 1.0f;
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyVolume();
}

void AudioSource::SetEnabled(bool enabled) {
    if (!enabled) Stop();
    m_enabled = enabled;
}

void AudioSource::ApplyVolume() const {
    // Half volume gives lround(0.5 * 128) = 64.
    if (AudioSystem::backend() == AudioBackend::Mixer && OwnsChannel())
        Mix_Volume(m_channel, int(std::lround(EffectiveVolume() * MIX_MAX_VOLUME)));
}

void AudioSource::Play() {
    if (!m_enabled || !m_clip) return;
    if (!OwnsChannel()) {
        m_channel = AudioSystem::AcquireChannel();
        m_generation = AudioSystem::generation();
    }
    // Pitch shortens or stretches the pass the same way on both backends.
    m_clock.Start(AudioSystem::Now(), m_clip->length() / m_pitch, m_loop);
    if (AudioSystem::backend() == AudioBackend::Mixer) {
        Mix_HaltChannel(m_channel);
        if (Mix_Chunk* chunk = m_clip->ChunkAtPitch(m_pitch)) {
            // A mixer channel keeps its last volume, so this source's own is set before the first
            // sample sounds.
            ApplyVolume();
            Mix_PlayChannel(m_channel, chunk, m_loop ? -1 : 0);
        }
    }
    AudioSystem::RecordPlay(m_clip.get(), m_channel, false, m_loop, EffectiveVolume(), m_pitch);
}

void AudioSource::Stop() {
    m_clock.Stop();
    if (AudioSystem::backend() == AudioBackend::Mixer && OwnsChannel()) Mix_HaltChannel(m_channel);
}

void AudioSource::Pause() {
    m_clock.Pause(AudioSystem::Now());
    if (AudioSystem::backend() == AudioBackend::Mixer && OwnsChannel()) Mix_Pause(m_channel);
}

void AudioSource::UnPause() {
    m_clock.Resume(AudioSystem::Now());
    if (AudioSystem::backend() == AudioBackend::Mixer && OwnsChannel()) Mix_Resume(m_channel);
}

bool AudioSource::IsPlaying() const {
    if (AudioSystem::backend() == AudioBackend::Mixer) {
        // Mix_Playing also counts paused channels, so the clock's pause flag is checked first.
        if (!OwnsChannel() || !m_clock.started || m_clock.paused) return false;
        return Mix_Playing(m_channel) != 0;
    }
    return m_clock.Playing(AudioSystem::Now());
}

bool AudioSource::IsPaused() const {
    if (AudioSystem::backend() == AudioBackend::Mixer)
        return OwnsChannel() && m_clock.paused && Mix_Playing(m_channel) != 0;
    return m_clock.paused && m_clock.Running(AudioSystem::Now());
}

}  // namespace engine
