// What the hero's code needs from subsystems that link to it (level state,
// panels, hit texts, aiming, skills, tutorials, weapons). The composition
// root or those subsystems' Install functions fill these in; an empty hook
// falls back to a neutral answer. Owns no state of those subsystems.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>
#include <memory>
#include <string>

#include "engine/core/Math.h"

class WeaponObj;

struct CombatHooks {
    using Action = std::function<void()>;

    // Run switches and the pause flag (fallbacks: not god, no revivals,
    // play follows GameHooks::IsGamePlay).
    static std::function<bool()> IsGod;
    static std::function<int32_t()> RevivalTimes;
    static std::function<void(bool)> SetGamePlay;

    // Opens a panel over the others (AddOpen).
    static std::function<void(const std::string&)> ShowPanel;
    // A hit text at a world position ("Miss" for a dodge).
    static std::function<void(const engine::Vec3&, int64_t, bool, const std::string&)> ShowHitText;

    // The auto-aim target's position, when there is one.
    static std::function<bool(engine::Vec3&)> AutoAimTarget;

    // Skills: fire one, reload the stored charges, charge display.
    static std::function<void(int32_t)> SkillFire;
    static Action SkillReadLocalInfo;
    static std::function<float(int32_t)> SkillSlider;
    static std::function<int32_t(int32_t)> SkillCount;
    // Player-object creation clears these registries.
    static Action BossEnemyCoreClear, ItemCoreInit;
    // A new run drops the run's upgrades.
    static Action RogueClear;

    // The operation tutorial: running, and its current step id.
    static std::function<bool()> GuideRunning;
    static std::function<int32_t()> GuideStepId;
    // A touch beginning at this screen point is taken by the tutorial's
    // dimming (outside its hole), not by the controls.
    static std::function<bool(const engine::Vec2&)> GuideBlocksTouch;

    // The held weapon for a Weapon table id (null: the hero fights bare-handed).
    static std::function<std::unique_ptr<WeaponObj>(int32_t tableId)> CreateWeapon;

    static void Reset();
    // Names of the hooks nothing has filled in (the wiring check reports them).
    static void ListEmpty(std::vector<std::string>& out);
};

// The hooks with their fallbacks applied.
namespace CombatCalls {
bool IsGod();
int32_t RevivalTimes();
bool IsGamePlay();
void SetGamePlay(bool play);
void ShowPanel(const std::string& name);
void ShowHitText(const engine::Vec3& pos, int64_t atk, bool crit, const std::string& text);
bool AutoAimTarget(engine::Vec3& pos);
void SkillFire(int32_t id);
bool GuideRunning();
int32_t GuideStepId();
bool GuideBlocksTouch(const engine::Vec2& screenPoint);
}  // namespace CombatCalls
