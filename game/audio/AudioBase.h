// One playback channel: a scene object "audio" under the persistent root
// carrying one audio source that never plays by itself. Created and owned by
// MusicManager; callers only borrow it.
#pragma once
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/scene/ObjectRef.h"

class AudioBase {
public:
    // A new channel with its scene object, idle and disabled.
    static std::unique_ptr<AudioBase> Create();

    void Play(const engine::AudioClipPtr& clip, bool loop, float audioPitch, double volume);
    // Back to the idle pool, out of the in-use list, source disabled.
    void Stop();

    engine::ObjectRef gameObject;
    std::unique_ptr<engine::AudioSource> audioSource;
    bool loop = false;
};
