/*
 * Builds one ClipBase per sound-table row, in row order, so a sound number is simply the row's
 * position. Effects go from Get through Clip to a MusicManager channel, music through Track to the
 * music stream, and each loads at first use unless preloaded. Init must come first: while count is
 * 0, Get returns null for every key and play requests do nothing.
 */
#include "game/audio/SoundCore.h"

#include "engine/audio/AudioSystem.h"
#include "game/audio/AudioBase.h"
#include "game/audio/AudioHooks.h"
#include "game/audio/MusicManager.h"
#include "game/tables/ProgressionRows.h"

std::vector<ClipBase> SoundCore::audioClips;
int SoundCore::count = 0;
const std::vector<int32_t> SoundCore::preLoadMusicList = {2, 3, 4, 91, 92, 6, 7, 8, 93, 94, 95, 96, 97, 5};

const engine::AudioClipPtr& ClipBase::Clip() {
    // After a failed load the flag keeps later calls from trying again; they return the empty
    // pointer, which PlayAudioLock answers with no channel.
    if (!_clip && !missing) {
        _clip = engine::AudioSystem::LoadClip(key);
        missing = !_clip;  // the loader has logged it once
    }
    return _clip;
}

const engine::MusicTrackPtr& ClipBase::Track() {
    if (!_track && !missing) {
        _track = engine::MusicPlayer::Load(key);
        missing = !_track;
    }
    return _track;
}

void SoundCore::Init() {
    audioClips.clear();
    audioClips.reserve(SoundTable::list.size());
    for (const Sound& row : SoundTable::list) {
        ClipBase c;
        // Points into SoundTable::list instead of copying the row, so the clips must be rebuilt
        // with Init if the table's storage changes.
        c.data = &row;
        c.key = "sound/" + row.Name;
        audioClips.push_back(std::move(c));
    }
    count = int(audioClips.size());
}

ClipBase* SoundCore::Get(int32_t key) {
    if (key < 0 || key >= count) return nullptr;
    return &audioClips[size_t(key)];
}

void SoundCore::Play(int32_t key) { PlayLock(key, 1.0f); }

void SoundCore::Play_2(int32_t key) { Play(key); }

void SoundCore::PlayLock(int32_t key, float audioPitch) {
    ClipBase* c = Get(key);
    if (!c) return;
    // A dropped sound (all channels busy) leaves the last channel remembered.
    if (AudioBase* b = MusicManager::PlayAudioLock(c->Clip(), c->data->IsLoop, audioPitch)) c->audio = b;
}

void SoundCore::PlayMusic(int32_t key) {
    ClipBase* c = Get(key);
    if (!c) return;
    MusicManager::PlayMusic(c->Track(), c->data->IsLoop);
}

void SoundCore::StopMusic() {
    if (AudioCalls::InAngry()) return;  // rage music plays on
    MusicManager::StopMusic();
}

AudioBase* SoundCore::OwnChannel(ClipBase& c) {
    if (!c.audio) return nullptr;
    const auto& playing = c.audio->audioSource->clip();
    // An empty clip is ruled out before the comparison, because two empty pointers would count as
    // equal and claim a channel that holds nothing.
    if (!c.audio->audioSource->enabled() || !playing || playing != c._clip) {
        c.audio = nullptr;
        return nullptr;
    }
    return c.audio;
}

void SoundCore::Stop(int32_t key) {
    ClipBase* c = Get(key);
    if (!c) return;
    if (AudioBase* b = OwnChannel(*c)) b->Stop();
    c->audio = nullptr;
}

bool SoundCore::IsPlaying(int32_t key) {
    ClipBase* c = Get(key);
    if (!c) return false;
    AudioBase* b = OwnChannel(*c);
    return b && b->audioSource->IsPlaying();
}

engine::Routine SoundCore::PreLoadMusic() {
    for (int32_t key : preLoadMusicList) {
        if (ClipBase* c = Get(key)) {
            // Every looping row is music; the one-shot in the list plays as an effect.
            if (c->data->IsLoop) c->Track();
            else c->Clip();
        }
        // Waits after each key, found or not, so at most one row loads per step of the routine.
        co_await engine::Wait::EndOfFrame();
    }
}

void SoundCore::StartPreLoadMusic() { engine::Routines::Start(PreLoadMusic()); }

void SoundCore::PreloadEffects() {
    for (ClipBase& c : audioClips)
        if (c.data && !c.data->IsLoop) c.Clip();
    MusicManager::ReserveChannels();
}

void SoundCore::Clear() {
    audioClips.clear();
    // Get checks keys against count, not the vector's size, so the two must be reset together.
    count = 0;
}
