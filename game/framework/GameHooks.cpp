/*
 * Holds the static callbacks through which the framework reaches subsystems it does not link to.
 * Each one starts as an empty std::function and is meant to be filled before the frame loop and
 * scene loading look at it. Reset empties the whole set again, and ListEmpty reports what is still
 * unfilled. A hook is known in three places here, its definition, Reset and ListEmpty, and the
 * three must stay in step.
 */
#include "game/framework/GameHooks.h"

// Calling an empty std::function throws std::bad_function_call, so callers test a hook first.
// MonoBase::GamePlay reads an empty IsGamePlay as "not playing", which also keeps the gameplay
// frame steps from running.
std::function<bool()> GameHooks::IsGamePlay;
GameHooks::Action GameHooks::EnemyManagerUpdate, GameHooks::SkillCoreUpdate, GameHooks::JoystickCoreUpdate,
    GameHooks::AutoAimUpdate, GameHooks::WorldRuleUpdate;
GameHooks::Action GameHooks::MusicManagerUpdate;
GameHooks::Action GameHooks::MusicManagerInit, GameHooks::SettingCoreInit, GameHooks::EnemyManagerBind,
    GameHooks::PlayerBuffFxInit, GameHooks::HudViewInitHud, GameHooks::ConfigBindEvent, GameHooks::AACoreInit,
    GameHooks::PreLoadMusic;
GameHooks::Action GameHooks::SkillCoreInit, GameHooks::BulletFxCoreInit;
std::function<void(engine::SceneObject*)> GameHooks::AttachProfile;
std::function<void(float)> GameHooks::SetBootFill;
GameHooks::Action GameHooks::LevelSceneInitScene;
std::function<void(bool, bool)> GameHooks::EnemyManagerLevelReset;
std::function<LoadScreen*()> GameHooks::GetLoadScreen;
std::function<std::string()> GameHooks::LevelSceneName;
std::function<bool(const std::string&)> GameHooks::IsLevelScene;
std::function<void(engine::Component*, int)> GameHooks::BindLanguageText;

// A hook left out here would keep its old target, and whatever that target captured, after a
// reset.
void GameHooks::Reset() {
    IsGamePlay = nullptr;
    // The chain assigns from right to left: the last hook is emptied, then each one before it
    // copies that empty state.
    EnemyManagerUpdate = SkillCoreUpdate = JoystickCoreUpdate = AutoAimUpdate = WorldRuleUpdate = nullptr;
    MusicManagerUpdate = nullptr;
    MusicManagerInit = SettingCoreInit = EnemyManagerBind = PlayerBuffFxInit = HudViewInitHud = nullptr;
    ConfigBindEvent = AACoreInit = PreLoadMusic = nullptr;
    SkillCoreInit = BulletFxCoreInit = nullptr;
    AttachProfile = nullptr;
    SetBootFill = nullptr;
    LevelSceneInitScene = nullptr;
    EnemyManagerLevelReset = nullptr;
    GetLoadScreen = nullptr;
    LevelSceneName = nullptr;
    IsLevelScene = nullptr;
    BindLanguageText = nullptr;
}

// Appends to `out` without clearing it, so names already in the vector stay in front. The order is
// that of the checks below.
void GameHooks::ListEmpty(std::vector<std::string>& out) {
    // Takes the result of the comparison rather than the hook, since the hooks have different
    // signatures. An unfilled SetBootFill adds "GameHooks::SetBootFill".
    auto check = [&](bool filled, const char* name) {
        if (!filled) out.push_back(std::string("GameHooks::") + name);
    };
    // Comparing with nullptr asks whether a target is set and does not call it, so listing has no
    // effect on the subsystems.
    check(IsGamePlay != nullptr, "IsGamePlay");
    check(EnemyManagerUpdate != nullptr, "EnemyManagerUpdate");
    check(SkillCoreUpdate != nullptr, "SkillCoreUpdate");
    check(JoystickCoreUpdate != nullptr, "JoystickCoreUpdate");
    check(AutoAimUpdate != nullptr, "AutoAimUpdate");
    check(WorldRuleUpdate != nullptr, "WorldRuleUpdate");
    check(MusicManagerUpdate != nullptr, "MusicManagerUpdate");
    check(MusicManagerInit != nullptr, "MusicManagerInit");
    check(SettingCoreInit != nullptr, "SettingCoreInit");
    check(EnemyManagerBind != nullptr, "EnemyManagerBind");
    check(PlayerBuffFxInit != nullptr, "PlayerBuffFxInit");
    check(HudViewInitHud != nullptr, "HudViewInitHud");
    check(ConfigBindEvent != nullptr, "ConfigBindEvent");
    check(AACoreInit != nullptr, "AACoreInit");
    check(PreLoadMusic != nullptr, "PreLoadMusic");
    check(SkillCoreInit != nullptr, "SkillCoreInit");
    check(BulletFxCoreInit != nullptr, "BulletFxCoreInit");
    check(AttachProfile != nullptr, "AttachProfile");
    check(SetBootFill != nullptr, "SetBootFill");
    check(LevelSceneInitScene != nullptr, "LevelSceneInitScene");
    check(EnemyManagerLevelReset != nullptr, "EnemyManagerLevelReset");
    check(GetLoadScreen != nullptr, "GetLoadScreen");
    check(LevelSceneName != nullptr, "LevelSceneName");
    check(IsLevelScene != nullptr, "IsLevelScene");
    check(BindLanguageText != nullptr, "BindLanguageText");
}
