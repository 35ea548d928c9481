/*
 * Holds the static hooks through which combat code reaches other subsystems, and the CombatCalls
 * wrappers that make some of them callable while empty. A wrapper tests its hook on each call, so
 * a hook may be filled, replaced or reset at any time between calls. An empty hook yields false, 0
 * or -1, or the call does nothing.
 */
#include "game/combat/CombatHooks.h"

#include "game/combat/WeaponObj.h"
#include "game/framework/GameHooks.h"

std::function<bool()> CombatHooks::IsGod;
std::function<int32_t()> CombatHooks::RevivalTimes;
std::function<void(bool)> CombatHooks::SetGamePlay;
std::function<void(const std::string&)> CombatHooks::ShowPanel;
std::function<void(const engine::Vec3&, int64_t, bool, const std::string&)> CombatHooks::ShowHitText;
std::function<bool(engine::Vec3&)> CombatHooks::AutoAimTarget;
std::function<void(int32_t)> CombatHooks::SkillFire;
CombatHooks::Action CombatHooks::SkillReadLocalInfo;
std::function<float(int32_t)> CombatHooks::SkillSlider;
std::function<int32_t(int32_t)> CombatHooks::SkillCount;
CombatHooks::Action CombatHooks::BossEnemyCoreClear;
CombatHooks::Action CombatHooks::ItemCoreInit;
CombatHooks::Action CombatHooks::RogueClear;
std::function<bool()> CombatHooks::GuideRunning;
std::function<int32_t()> CombatHooks::GuideStepId;
std::function<bool(const engine::Vec2&)> CombatHooks::GuideBlocksTouch;
std::function<std::unique_ptr<WeaponObj>(int32_t)> CombatHooks::CreateWeapon;

// Assigning null also destroys the stored callable with whatever it captured, so nothing captured
// by an earlier wiring outlives this call through these hooks.
void CombatHooks::Reset() {
    IsGod = nullptr;
    RevivalTimes = nullptr;
    SetGamePlay = nullptr;
    ShowPanel = nullptr;
    ShowHitText = nullptr;
    AutoAimTarget = nullptr;
    SkillFire = nullptr;
    SkillReadLocalInfo = nullptr;
    SkillSlider = nullptr;
    SkillCount = nullptr;
    BossEnemyCoreClear = nullptr;
    ItemCoreInit = nullptr;
    RogueClear = nullptr;
    GuideRunning = nullptr;
    GuideStepId = nullptr;
    GuideBlocksTouch = nullptr;
    CreateWeapon = nullptr;
}

// Appends to the list without clearing it, so a caller can gather names from several sources in
// one vector.
void CombatHooks::ListEmpty(std::vector<std::string>& out) {
    auto check = [&](bool filled, const char* name) {
        if (!filled) out.push_back(std::string("CombatHooks::") + name);
    };
    check(IsGod != nullptr, "IsGod");
    check(RevivalTimes != nullptr, "RevivalTimes");
    check(SetGamePlay != nullptr, "SetGamePlay");
    check(ShowPanel != nullptr, "ShowPanel");
    check(ShowHitText != nullptr, "ShowHitText");
    check(AutoAimTarget != nullptr, "AutoAimTarget");
    check(SkillFire != nullptr, "SkillFire");
    check(SkillReadLocalInfo != nullptr, "SkillReadLocalInfo");
    check(SkillSlider != nullptr, "SkillSlider");
    check(SkillCount != nullptr, "SkillCount");
    check(BossEnemyCoreClear != nullptr, "BossEnemyCoreClear");
    check(ItemCoreInit != nullptr, "ItemCoreInit");
    check(RogueClear != nullptr, "RogueClear");
    check(GuideRunning != nullptr, "GuideRunning");
    check(GuideStepId != nullptr, "GuideStepId");
    check(CreateWeapon != nullptr, "CreateWeapon");
}

namespace CombatCalls {
// The test before the call matters: calling an empty std::function throws std::bad_function_call.
// Code that uses a hook directly, such as SkillSlider or CreateWeapon, needs the same test.
bool IsGod() { return CombatHooks::IsGod && CombatHooks::IsGod(); }
int32_t RevivalTimes() { return CombatHooks::RevivalTimes ? CombatHooks::RevivalTimes() : 0; }
// Reads the flag from GameHooks while SetGamePlay writes through CombatHooks. The two hooks have
// to be wired to the same state for a change to be seen here.
bool IsGamePlay() { return GameHooks::IsGamePlay && GameHooks::IsGamePlay(); }
void SetGamePlay(bool play) {
    if (CombatHooks::SetGamePlay) CombatHooks::SetGamePlay(play);
}
void ShowPanel(const std::string& name) {
    if (CombatHooks::ShowPanel) CombatHooks::ShowPanel(name);
}
void ShowHitText(const engine::Vec3& pos, int64_t atk, bool crit, const std::string& text) {
    if (CombatHooks::ShowHitText) CombatHooks::ShowHitText(pos, atk, crit, text);
}
// With no hook the position is left untouched, so the caller may use it only after a true result.
bool AutoAimTarget(engine::Vec3& pos) { return CombatHooks::AutoAimTarget && CombatHooks::AutoAimTarget(pos); }
void SkillFire(int32_t id) {
    if (CombatHooks::SkillFire) CombatHooks::SkillFire(id);
}
bool GuideRunning() { return CombatHooks::GuideRunning && CombatHooks::GuideRunning(); }
// The fallback is -1 rather than 0, so that a missing guide is not mistaken for one standing at
// step 0.
int32_t GuideStepId() { return CombatHooks::GuideStepId ? CombatHooks::GuideStepId() : -1; }
bool GuideBlocksTouch(const engine::Vec2& p) { return CombatHooks::GuideBlocksTouch && CombatHooks::GuideBlocksTouch(p); }
}  // namespace CombatCalls
