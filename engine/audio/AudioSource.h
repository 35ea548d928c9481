// One voice: plays a clip on its own mixer channel with loop, volume, pitch
// and mute. Owns its channel while it exists; on the silent backend it keeps
// the same state by the audio clock (a clip plays for its length).
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/PlayClock.h"

namespace engine {

class AudioSource {
public:
    AudioSource() = default;
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void SetClip(AudioClipPtr clip) { m_clip = std::move(clip); }
    const AudioClipPtr& clip() const { return m_clip; }
    // Loop and pitch take effect at the next Play.
    void SetLoop(bool loop) { m_loop = loop; }
    bool loop() const { return m_loop; }
    void SetPitch(float pitch);
    float pitch() const { return m_pitch; }
    // Volume 0..1 and mute take effect at once.
    void SetVolume(float volume);
    float volume() const { return m_volume; }
    void SetMute(bool mute);
    bool mute() const { return m_mute; }
    // A disabled source stops and ignores Play.
    void SetEnabled(bool enabled);
    bool enabled() const { return m_enabled; }

    // From the start of the clip; nothing without a clip.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Sounding now: false once the clip has ended, while paused and after Stop.
    bool IsPlaying() const;
    bool IsPaused() const;
    int channel() const { return m_channel; }

private:
    float EffectiveVolume() const { return m_mute ? 0.0f : m_volume; }
    void ApplyVolume() const;
    bool OwnsChannel() const;

    AudioClipPtr m_clip;
    PlayClock m_clock;
    bool m_loop = false;
    bool m_mute = false;
    bool m_enabled = true;
    float m_volume = 1;
    float m_pitch = 1;
    int m_channel = -1;
    uint32_t m_generation = 0;
};

}  // namespace engine
