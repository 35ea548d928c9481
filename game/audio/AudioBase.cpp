/*
 * Sets up a playback channel and switches it between playing and pooled. Play enables the source
 * and applies every setting before starting it; Stop hands the channel back to MusicManager and
 * disables the source.
 */
#include "game/audio/AudioBase.h"

#include "engine/scene/SceneObject.h"
#include "game/audio/MusicManager.h"
#include "game/framework/GameEnter.h"

std::unique_ptr<AudioBase> AudioBase::Create() {
    auto base = std::make_unique<AudioBase>();
    // Under "gamebase" so the channels survive scene loads; before boot has
    // made it (tests) the object keeps itself instead.
    engine::SceneObject* obj = engine::SceneObject::Create("audio", GameEnter::gamebase);
    if (!GameEnter::gamebase) obj->KeepAcrossSceneLoads();
    base->gameObject = obj->ref();
    base->audioSource = std::make_unique<engine::AudioSource>();
    // Stays disabled until Play enables it.
    base->audioSource->SetEnabled(false);
    return base;
}

void AudioBase::Play(const engine::AudioClipPtr& clip, bool looping, float audioPitch, double volume) {
    engine::AudioSource& s = *audioSource;
    s.SetEnabled(true);
    s.SetClip(nullptr);
    s.SetClip(clip);
    // Kept in step with the source's own loop setting; Stop resets only this copy.
    loop = looping;
    s.SetLoop(looping);
    s.SetVolume(float(volume));
    s.SetPitch(audioPitch);
    s.Play();
}

void AudioBase::Stop() {
    MusicManager::ReturnToPool(this);
    loop = false;
    audioSource->SetEnabled(false);
}
