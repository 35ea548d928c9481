#include "game/audio/MusicManager.h"

#include <algorithm>

#include "game/audio/AudioBase.h"
#include "game/audio/AudioHooks.h"
#include "game/audio/SoundCore.h"

AudioBase* MusicManager::Music = nullptr;
std::vector<AudioBase*> MusicManager::UseAudio;
std::vector<AudioBase*> MusicManager::audioBasesPool;
int MusicManager::basecount = 20;

namespace {
std::vector<std::unique_ptr<AudioBase>>& Owned() {
    static std::vector<std::unique_ptr<AudioBase>> all;
    return all;
}
AudioBase* NewChannel() {
    Owned().push_back(AudioBase::Create());
    return Owned().back().get();
}
}  // namespace

void MusicManager::Init() {
    // Room for the cap up front: a steady frame never grows these lists.
    UseAudio.reserve(kMaxInUse + 1);
    audioBasesPool.reserve(kMaxInUse + 1);
    Owned().reserve(kMaxInUse + 2);
    if (!Music) Music = NewChannel();
    SoundCore::Init();
}

AudioBase* MusicManager::PlayAudio(const engine::AudioClipPtr& clip, bool loop) {
    return PlayAudioLock(clip, loop, 1.0f);
}

AudioBase* MusicManager::PlayAudioLock(const engine::AudioClipPtr& clip, bool loop, float audioPitch) {
    if (!clip) return nullptr;
    if (UseAudio.size() > kMaxInUse) return nullptr;
    AudioBase* base;
    if (!audioBasesPool.empty()) {
        base = audioBasesPool.front();
        audioBasesPool.erase(audioBasesPool.begin());
    } else {
        base = NewChannel();
    }
    base->Play(clip, loop, audioPitch, AudioCalls::SoundValue());
    UseAudio.push_back(base);
    return base;
}

void MusicManager::PlayMusic(const engine::AudioClipPtr& clip, bool loop) {
    if (!Music) Music = NewChannel();
    Music->Play(clip, loop, 1.0f, AudioCalls::MusicValue());
}

void MusicManager::StopMusic() {
    if (Music) Music->audioSource->Stop();
}

void MusicManager::PasueMusic() {
    if (Music) Music->audioSource->Pause();
}

void MusicManager::ResumeMusic() {
    if (!Music) return;
    // A paused track picks up where it was; a stopped one starts again.
    if (Music->audioSource->IsPaused())
        Music->audioSource->UnPause();
    else
        Music->audioSource->Play();
}

void MusicManager::StopAllAudio() {
    for (int i = int(UseAudio.size()) - 1; i >= 0; --i) UseAudio[size_t(i)]->Stop();
}

void MusicManager::OnRefresh() {
    if (Music) Music->audioSource->SetVolume(float(AudioCalls::MusicValue()));
    const float sound = float(AudioCalls::SoundValue());
    for (AudioBase* b : UseAudio) b->audioSource->SetVolume(sound);
}

void MusicManager::Update() {
    for (int i = int(UseAudio.size()) - 1; i >= 0; --i) {
        AudioBase* b = UseAudio[size_t(i)];
        if (!b->audioSource->IsPlaying()) b->Stop();
    }
    if (basecount > 0) {
        audioBasesPool.push_back(NewChannel());
        --basecount;
    }
}

void MusicManager::ReserveChannels() {
    if (!Music) Music = NewChannel();
    while (Owned().size() < kMaxInUse + 2) audioBasesPool.push_back(NewChannel());
    basecount = 0;  // nothing left to pre-create
}

void MusicManager::ReturnToPool(AudioBase* base) {
    if (std::find(audioBasesPool.begin(), audioBasesPool.end(), base) == audioBasesPool.end())
        audioBasesPool.push_back(base);
    auto it = std::find(UseAudio.begin(), UseAudio.end(), base);
    if (it != UseAudio.end()) UseAudio.erase(it);
}

size_t MusicManager::ChannelCount() { return Owned().size(); }

void MusicManager::Reset() {
    UseAudio.clear();
    audioBasesPool.clear();
    Music = nullptr;
    Owned().clear();
    basecount = 20;
}
