/*
 * Fills three GameHooks slots with lambdas that forward to MusicManager and SoundCore; installing
 * them plays and loads nothing.
 */
#include "game/audio/AudioInstall.h"

#include "game/audio/MusicManager.h"
#include "game/audio/SoundCore.h"
#include "game/framework/GameHooks.h"

void InstallAudioHooks() {
    GameHooks::MusicManagerInit = [] { MusicManager::Init(); };
    GameHooks::MusicManagerUpdate = [] { MusicManager::Update(); };
    GameHooks::PreLoadMusic = [] { SoundCore::StartPreLoadMusic(); };
}
