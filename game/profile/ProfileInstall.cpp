/*
 * Fills the hooks that let boot, audio and the profile work together without direct links. The
 * lambdas run later, when their owners call them, so installing reads no settings and needs no
 * profile yet.
 */
#include "game/profile/ProfileInstall.h"

#include "engine/scene/SceneObject.h"
#include "game/audio/AudioHooks.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundCore.h"
#include "game/framework/GameHooks.h"
#include "game/framework/Snapshot.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/SettingCore.h"
#include "game/profile/UserData.h"

void InstallProfileHooks() {
    GameHooks::AttachProfile = [](engine::SceneObject* boot) {
        if (boot) boot->AddComponent<UserData>();
    };
    GameHooks::SettingCoreInit = [] { SettingCore::Init(); };
    // Read at each call, so a changed setting is seen without installing again.
    AudioHooks::SoundValue = [] { return SettingCore::m_SoundValue; };
    AudioHooks::MusicValue = [] { return SettingCore::m_MusicValue; };
    SettingCore::hooks.RefreshAudio = [] { MusicManager::OnRefresh(); };
    ProfileHooks::PlaySound = [](int32_t id, bool lock) {
        if (lock) SoundCore::PlayLock(id, 1.0f);
        else SoundCore::Play(id);
    };
    Snapshot::AddProvider({"profile"}, [](nlohmann::json& s) {
        UserData* u = UserData::instance;
        // Without a profile the snapshot gets no "profile" entry at all, rather than one full of
        // zeros.
        if (!u) return;
        auto& p = s["profile"];
        p["gold"] = u->Gold();
        p["diamond"] = u->Diamond();
        p["weapons"] = u->PlayerWeapon().WeaponIdList;
        p["equipped"] = u->PlayerWeapon().UseWeaponList;
        p["talents"] = u->PlayerProperty().TalentIdList;
        p["signInDays"] = u->SignInData().SignInDays;
    });
}
