// What level set-up, the spawner and the enemies need from subsystems that
// are built later or above them (panels, chests, skills, upgrades, effect
// rules, tutorials, the final boss). The composition root or those
// subsystems fill these in; an empty hook falls back to a neutral answer.
// Owns no state of those subsystems.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>
#include <memory>
#include <string>

#include "engine/core/Math.h"

class EnemyObj;
struct EffectBuffCfg;

// The effect rules an enemy carries: two managers (ordinary and boss) and
// its timed buffs. The rules subsystem implements it per enemy.
class EnemyRules {
public:
    virtual ~EnemyRules() = default;
    virtual void Reset(int32_t index) = 0;
    virtual void Update(int32_t index) = 0;
    virtual bool hasDeathTrigger(int32_t index) const = 0;
    virtual void UpdateBuffs() = 0;
    // Every buff ends and undoes its changes.
    virtual void ClearBuffs() = 0;
    virtual void AddEffectBuff(const EffectBuffCfg& cfg, EnemyObj* deployer) = 0;
    // Leaving play: the cast stops (its warnings go) and every buff ends.
    virtual void Stop() = 0;
    // Room for a cast to pick every one of `enemies` as a target without
    // allocating mid-fight; the first time a level asks, also the effect
    // objects and areas this enemy's casts can leave at once.
    virtual void ReserveTargets(size_t enemies) { (void)enemies; }
};

struct EnemiesHooks {
    using Action = std::function<void()>;

    // Panels by name: close one, and whether one is showing.
    static std::function<void(const std::string&)> ClosePanel;
    // The roguelike draft is showing.
    static std::function<bool()> RogueIsShow;
    // Stack count of an upgrade row.
    static std::function<int32_t(int32_t)> GetRogueCount;
    static Action WorldRuleClear;
    // Starts the operation tutorial at a step.
    static std::function<void(int32_t)> GuideSetOpeGuideInfo;
    // The level is left (death, restart, home) before the tutorial's end.
    static Action GuideAbandon;
    // The level chest: where the last boss fell, and the drop (onEnd runs when
    // its panel has closed).
    static std::function<void(const engine::Vec3&)> ChestSetDropPos;
    static std::function<void(std::function<void()>)> ChestDropChest;
    // Charges a player skill (0-based).
    static std::function<void(int32_t, float)> SkillAddPower;
    // Builds an enemy's effect rules from its row (null: it has none).
    static std::function<std::unique_ptr<EnemyRules>(EnemyObj&)> CreateRules;
    // Makes ahead what the rules of a crowd of this size may hold at once
    // (buffs and their effect objects).
    static std::function<void(size_t enemies)> ReserveRules;

    static void Reset();
    // Names of the hooks nothing has filled in (the wiring check reports them).
    static void ListEmpty(std::vector<std::string>& out);
};

// The hooks with their fallbacks applied.
namespace EnemiesCalls {
void ShowPanel(const std::string& name);
void ClosePanel(const std::string& name);
bool RogueIsShow();
int32_t GetRogueCount(int32_t id);
void ShowHitText(const engine::Vec3& pos, int64_t value, bool crit, const std::string& kind);
void SkillAddPower(int32_t id, float power);
}  // namespace EnemiesCalls
