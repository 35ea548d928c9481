/*
 * Moves effect channels between an idle list and a playing list, while Owned keeps the objects
 * both lists point to. Playing takes the front idle channel, or makes one when none is idle;
 * Update looks for channels that have finished and stops them. Music uses neither list and goes
 * straight to the engine's single stream.
 */
#include "game/audio/MusicManager.h"

#include <algorithm>

#include "game/audio/AudioBase.h"
#include "game/audio/AudioHooks.h"
#include "game/audio/SoundCore.h"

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
    Owned().reserve(kMaxInUse + 1);
    SoundCore::Init();
}

AudioBase* MusicManager::PlayAudio(const engine::AudioClipPtr& clip, bool loop) {
    return PlayAudioLock(clip, loop, 1.0f);
}

AudioBase* MusicManager::PlayAudioLock(const engine::AudioClipPtr& clip, bool loop, float audioPitch) {
    if (!clip) return nullptr;
    // Tested before the new channel is added, so 50 in use still lets one more in, which makes 51;
    // this is why the lists reserve kMaxInUse + 1.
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

void MusicManager::PlayMusic(const engine::MusicTrackPtr& track, bool loop) {
    if (!track) {
        engine::MusicPlayer::Stop();
        return;
    }
    engine::MusicPlayer::SetVolume(float(AudioCalls::MusicValue()));
    engine::MusicPlayer::Play(track, loop);
}

void MusicManager::StopMusic() { engine::MusicPlayer::Stop(); }

void MusicManager::PasueMusic() { engine::MusicPlayer::Pause(); }

void MusicManager::ResumeMusic() {
    if (engine::MusicPlayer::IsPaused())
        engine::MusicPlayer::Resume();
    else if (const auto& track = engine::MusicPlayer::current(); track && !engine::MusicPlayer::IsPlaying())
        engine::MusicPlayer::Play(track, engine::MusicPlayer::looping());
}

void MusicManager::UnPauseMusic() { engine::MusicPlayer::Resume(); }

void MusicManager::StopAllAudio() {
    // Walks backwards because a stopped channel can leave UseAudio through ReturnToPool; erasing
    // entry i shifts only entries already visited.
    for (int i = int(UseAudio.size()) - 1; i >= 0; --i) UseAudio[size_t(i)]->Stop();
}

// Applies changed volumes to what is playing now. Idle channels need no update, since
// PlayAudioLock passes the current effect volume on each play.
void MusicManager::OnRefresh() {
    engine::MusicPlayer::SetVolume(float(AudioCalls::MusicValue()));
    const float sound = float(AudioCalls::SoundValue());
    for (AudioBase* b : UseAudio) b->audioSource->SetVolume(sound);
}

void MusicManager::Update() {
    for (int i = int(UseAudio.size()) - 1; i >= 0; --i) {
        AudioBase* b = UseAudio[size_t(i)];
        if (!b->audioSource->IsPlaying()) b->Stop();
    }
    // One channel per call, so the cost of the first 20 is spread over 20 updates.
    if (basecount > 0) {
        audioBasesPool.push_back(NewChannel());
        --basecount;
    }
}

// Counts every channel made, playing or idle: with 20 already there it adds 31 to reach 51, and a
// second call adds none.
void MusicManager::ReserveChannels() {
    while (Owned().size() < kMaxInUse + 1) audioBasesPool.push_back(NewChannel());
    basecount = 0;  // nothing left to pre-create
}

void MusicManager::ReturnToPool(AudioBase* base) {
    // Guards against a channel returned twice; listed twice as idle, it could be handed to two
    // sounds at once.
    if (std::find(audioBasesPool.begin(), audioBasesPool.end(), base) == audioBasesPool.end())
        audioBasesPool.push_back(base);
    auto it = std::find(UseAudio.begin(), UseAudio.end(), base);
    if (it != UseAudio.end()) UseAudio.erase(it);
}

size_t MusicManager::ChannelCount() { return Owned().size(); }

void MusicManager::Reset() {
    // The borrowed pointers go before Owned destroys the channels, so neither list is left
    // pointing at freed objects.
    UseAudio.clear();
    audioBasesPool.clear();
    Owned().clear();
    engine::MusicPlayer::Stop();
    basecount = 20;
}
