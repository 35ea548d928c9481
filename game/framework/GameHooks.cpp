#include "game/framework/GameHooks.h"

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
GameHooks::Action GameHooks::PlayerCtrlReSetPlayer, GameHooks::ConfigResetRevivalTimes;
std::function<void(engine::Component*, int)> GameHooks::BindLanguageText;

void GameHooks::Reset() {
    IsGamePlay = nullptr;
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
    PlayerCtrlReSetPlayer = ConfigResetRevivalTimes = nullptr;
    BindLanguageText = nullptr;
}
