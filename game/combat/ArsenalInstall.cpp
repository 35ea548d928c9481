/*
 * Fills the hook pointers and pool factories through which the game reaches the arsenal weapons,
 * effects and skills. No weapon or effect is built at install time: the factories make one object
 * per call, and the snapshot callback reads SkillCore's state when it runs.
 */
#include "game/combat/ArsenalInstall.h"

#include <nlohmann/json.hpp>

#include "game/combat/AngryFx.h"
#include "game/combat/CombatHooks.h"
#include "game/combat/FlamethrowerWeapon.h"
#include "game/combat/LaserWeapon.h"
#include "game/combat/SkillCore.h"
#include "game/combat/SkillStatusFx.h"
#include "game/combat/SwordWeapon.h"
#include "game/framework/GameHooks.h"
#include "game/framework/PoolManager.h"
#include "game/framework/Snapshot.h"

std::unique_ptr<WeaponObj> MakeArsenalWeapon(int32_t tableId) {
    // Table ids lie one above the WeaponObj constants, so id 6 is compared as 5 and gives the
    // sword. An id without a class of its own gets the plain WeaponObj, so the result is never
    // null.
    switch (tableId - 1) {
        case WeaponObj::kSwordId: return std::make_unique<SwordWeapon>();
        case WeaponObj::kFlameId: return std::make_unique<FlamethrowerWeapon>();
        case WeaponObj::kLaserId: return std::make_unique<LaserWeapon>();
        default: return std::make_unique<WeaponObj>();
    }
}

// Neither factory looks at type or id: one class serves every id of its pool kind.
std::unique_ptr<BaseObj> MakeAngryFx(int, int) { return std::make_unique<AngryFx>(); }
std::unique_ptr<BaseObj> MakeSkillStatusFx(int, int) { return std::make_unique<SkillStatusFx>(); }

void InstallArsenal() {
    CombatHooks::CreateWeapon = &MakeArsenalWeapon;
    PoolManager::RegisterFactory(BaseObjType::angryfx, &MakeAngryFx);
    PoolManager::RegisterFactory(BaseObjType::skillstatus, &MakeSkillStatusFx);
    GameHooks::SkillCoreInit = &SkillCore::Init;
    GameHooks::SkillCoreUpdate = &SkillCore::Update;
    CombatHooks::SkillFire = &SkillCore::SkillFire;
    CombatHooks::SkillReadLocalInfo = &SkillCore::ReadLocalInfo;
    CombatHooks::SkillSlider = &SkillCore::GetSkillSlider;
    CombatHooks::SkillCount = &SkillCore::GetSkillCount;
    Snapshot::AddProvider({"run"}, [](nlohmann::json& s) {
        // Rebuilt on each call in the order of skillDatas, so an entry's index tells which skill
        // it is.
        nlohmann::json skills = nlohmann::json::array();
        for (const SkillData& d : SkillCore::skillDatas)
            skills.push_back({{"power", d.pneed}, {"count", d.SkillCount()}, {"active", d.infire}});
        s["run"]["skills"] = skills;
        s["run"]["lastSkill"] = SkillCore::FireSkill;
    });
}
