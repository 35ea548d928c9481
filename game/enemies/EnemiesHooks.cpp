/*
 * Stores the hooks through which the enemies reach panels, chests, skills and upgrades, and wraps
 * some of them in calls that tolerate an empty hook. A hook starts empty, is assigned from
 * outside, and is emptied again by Reset. Callers of EnemiesCalls need no test of their own,
 * whereas code that uses a hook directly, such as EnemyManager with ChestDropChest, has to check
 * it first.
 */
#include "game/enemies/EnemiesHooks.h"

#include "game/combat/CombatHooks.h"

std::function<void(const std::string&)> EnemiesHooks::ClosePanel;
std::function<bool()> EnemiesHooks::RogueIsShow;
std::function<int32_t(int32_t)> EnemiesHooks::GetRogueCount;
EnemiesHooks::Action EnemiesHooks::WorldRuleClear;
std::function<void(int32_t)> EnemiesHooks::GuideSetOpeGuideInfo;
EnemiesHooks::Action EnemiesHooks::GuideAbandon;
std::function<void(const engine::Vec3&)> EnemiesHooks::ChestSetDropPos;
std::function<void(std::function<void()>)> EnemiesHooks::ChestDropChest;
std::function<void(int32_t, float)> EnemiesHooks::SkillAddPower;
std::function<std::unique_ptr<EnemyRules>(EnemyObj&)> EnemiesHooks::CreateRules;
std::function<void(size_t)> EnemiesHooks::ReserveRules;

// Assigning nullptr empties a std::function and destroys what its callable captured, so nothing
// held by an old hook outlives this call.
void EnemiesHooks::Reset() {
    ClosePanel = nullptr;
    RogueIsShow = nullptr;
    GetRogueCount = nullptr;
    WorldRuleClear = nullptr;
    GuideSetOpeGuideInfo = nullptr;
    GuideAbandon = nullptr;
    ChestSetDropPos = nullptr;
    ChestDropChest = nullptr;
    SkillAddPower = nullptr;
    CreateRules = nullptr;
    ReserveRules = nullptr;
}

// Appends to the list without clearing it, so a caller can gather several checks in one vector.
// The names carry the struct's prefix, as in "EnemiesHooks::CreateRules".
void EnemiesHooks::ListEmpty(std::vector<std::string>& out) {
    auto check = [&](bool filled, const char* name) {
        if (!filled) out.push_back(std::string("EnemiesHooks::") + name);
    };
    check(ClosePanel != nullptr, "ClosePanel");
    check(RogueIsShow != nullptr, "RogueIsShow");
    check(GetRogueCount != nullptr, "GetRogueCount");
    check(WorldRuleClear != nullptr, "WorldRuleClear");
    check(GuideSetOpeGuideInfo != nullptr, "GuideSetOpeGuideInfo");
    check(ChestSetDropPos != nullptr, "ChestSetDropPos");
    check(ChestDropChest != nullptr, "ChestDropChest");
    check(SkillAddPower != nullptr, "SkillAddPower");
    check(CreateRules != nullptr, "CreateRules");
    check(ReserveRules != nullptr, "ReserveRules");
}

namespace EnemiesCalls {
// Panels open over the others, the way every in-run panel here is shown.
void ShowPanel(const std::string& name) { CombatCalls::ShowPanel(name); }
void ClosePanel(const std::string& name) {
    if (EnemiesHooks::ClosePanel) EnemiesHooks::ClosePanel(name);
}
// The left operand guards the call: invoking an empty std::function throws std::bad_function_call.
// With no hook the answer is false, as if no draft were open.
bool RogueIsShow() { return EnemiesHooks::RogueIsShow && EnemiesHooks::RogueIsShow(); }
// Without a hook every upgrade counts as owned 0 times.
int32_t GetRogueCount(int32_t id) { return EnemiesHooks::GetRogueCount ? EnemiesHooks::GetRogueCount(id) : 0; }
void ShowHitText(const engine::Vec3& pos, int64_t value, bool crit, const std::string& kind) {
    CombatCalls::ShowHitText(pos, value, crit, kind);
}
void SkillAddPower(int32_t id, float power) {
    if (EnemiesHooks::SkillAddPower) EnemiesHooks::SkillAddPower(id, power);
}
}  // namespace EnemiesCalls
