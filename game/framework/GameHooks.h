// Entry points of later subsystems that the framework calls without linking
// to them: the composition root (the game's main) fills these in. An empty
// hook means the subsystem is not built in; callers log that and go on.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Component;
}

// The loading screen as the scene loader drives it; the panel lives with the
// other panels and registers itself here.
class LoadScreen {
public:
    virtual ~LoadScreen() = default;
    // Shown over the open panels (door style) or replacing them (plain).
    virtual void ShowOver() = 0;
    virtual void ShowAlone() = 0;
    virtual void ShowLoadPanel() = 0;
    virtual void ShowLoadLevel() = 0;
    virtual void RefreshValue(float v) = 0;
    // Closes the doors; calls `doorsClosed` when they have met.
    virtual void LoadLevelScene(std::function<void()> doorsClosed) = 0;
    virtual void CloseBg() = 0;
    virtual void CloseLoad() = 0;
};

struct GameHooks {
    using Action = std::function<void()>;

    // Run state.
    static std::function<bool()> IsGamePlay;

    // Gameplay frame steps, in MonoBase's order.
    static Action EnemyManagerUpdate, SkillCoreUpdate, JoystickCoreUpdate, AutoAimUpdate, WorldRuleUpdate;
    // Always-on frame step.
    static Action MusicManagerUpdate;

    // Start-up actions.
    static Action MusicManagerInit, SettingCoreInit, EnemyManagerBind, PlayerBuffFxInit, HudViewInitHud,
        ConfigBindEvent, AACoreInit, PreLoadMusic;
    // Inside PoolManager.Init.
    static Action SkillCoreInit, BulletFxCoreInit;
    // The profile component goes on the boot object.
    static std::function<void(engine::SceneObject*)> AttachProfile;
    // The boot bar.
    static std::function<void(float)> SetBootFill;

    // Level scene follow-ups.
    static Action LevelSceneInitScene;
    static std::function<void(bool, bool)> EnemyManagerLevelReset;
    static std::function<LoadScreen*()> GetLoadScreen;
    // The level scene of the current map, and whether a name is a level scene.
    static std::function<std::string()> LevelSceneName;
    static std::function<bool(const std::string&)> IsLevelScene;

    // Binds a label to a Language id (the loading tip lives in the framework).
    static std::function<void(engine::Component*, int)> BindLanguageText;

    static void Reset();
    // Names of the hooks nothing has filled in (the wiring check reports them).
    static void ListEmpty(std::vector<std::string>& out);
};
