/*
 * Turns game events into sound numbers and hands them to SoundCore. Per-enemy sounds are a block
 * start plus the enemy id, while music comes from short lists walked in a circle, each with its
 * own index. While playkillmod is set, fight and boss requests return before moving their index,
 * so neither replaces the rage music nor skips a track.
 */
#include "game/audio/GameSound.h"

#include "game/audio/AudioHooks.h"
#include "game/audio/SoundCore.h"
#include "game/framework/MonoBase.h"

const std::vector<int32_t> GameSound::system_fight = {2, 3, 4, 91, 92};
const std::vector<int32_t> GameSound::system_boss = {6, 7, 8, 93, 94};
const std::vector<int32_t> GameSound::system_KillMod = {95, 96, 97};
int GameSound::voice_fight = -1;
int GameSound::system_BOSS_index = -1;
int GameSound::killmod = -1;
bool GameSound::playkillmod = false;

namespace {
bool KnownKind(int32_t id) { return id >= 0 && id < GameSound::kEnemyKinds; }
// Steps before it reads, so a start of -1 gives element 0 first; in a list of five, index 4
// becomes 5 and wraps to 0.
int Advance(int& index, const std::vector<int32_t>& list) {
    if (++index >= int(list.size())) index = 0;
    return list[size_t(index)];
}
}  // namespace

void GameSound::SystemButton() { SoundCore::Play(0); }

void GameSound::BetShot(int32_t id) {
    if (MonoBase::MusicMask || !KnownKind(id)) return;
    // EnemyDead tests and sets the same mask, so a hit sound also holds back a death sound until
    // the mask is false again.
    MonoBase::MusicMask = true;
    SoundCore::PlayLock(voice_beshot + id, 1.0f);
}

void GameSound::EnemyDead(int32_t id) {
    if (MonoBase::MusicMask || !KnownKind(id)) return;
    MonoBase::MusicMask = true;
    SoundCore::Play(voice_dead + id);
}

void GameSound::EnemyAttack(int32_t id) {
    if (!KnownKind(id)) return;
    SoundCore::Play(voice_attack + id);
}

void GameSound::PlayFightBgm() {
    if (playkillmod) return;
    SoundCore::PlayMusic(Advance(voice_fight, system_fight));
}

void GameSound::PlayBossBgm() {
    if (playkillmod) return;
    SoundCore::PlayMusic(Advance(system_BOSS_index, system_boss));
}

void GameSound::PlayKillMod() {
    int key = Advance(killmod, system_KillMod);
    playkillmod = true;
    SoundCore::PlayMusic(key);
}

void GameSound::StopPlayKillMod() {
    // Cleared first, because both functions below return at once while it is set.
    playkillmod = false;
    if (AudioCalls::BossCount() > 0)
        PlayBossBgm();
    else
        PlayFightBgm();
}

void GameSound::Reset() {
    voice_fight = system_BOSS_index = killmod = -1;
    playkillmod = false;
}
