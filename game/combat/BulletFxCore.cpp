/*
 * Builds fixed rings of pooled hit and wall effects and hands them out by id. Init has to run
 * first, since it loads the templates and fills both static containers; before it, or after Clear,
 * the getters return null. An effect restarts its particle systems in Idle, using the list that
 * Bind gathered.
 */
#include "game/combat/BulletFxCore.h"

#include <memory>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/framework/PoolManager.h"

std::map<int32_t, ObjPoolRound> BulletFxCore::fxpool;
std::vector<ObjPoolRound> BulletFxCore::wallfxpool;

void BulletFx::Bind() {
    std::vector<engine::ParticleSystem*> found;
    gameObject->GetComponentsInChildren(found, true);
    fx.clear();
    for (auto* p : found) fx.emplace_back(p);
}

void BulletFx::Idle() {
    BaseObj::Idle();
    for (auto& ref : fx)
        if (engine::ParticleSystem* p = ref.Get()) {
            // Clearing first drops particles left from the previous use, so a reused effect starts
            // from nothing.
            p->Clear();
            p->Play();
        }
}

void BulletFxCore::Init() {
    Clear();
    const BaseObjFactory make = [](int, int) { return std::unique_ptr<BaseObj>(std::make_unique<BulletFx>()); };
    for (int32_t id = 0; id < PoolManager::weaponNum; ++id) {
        if (id == PoolManager::meleeWeaponId) continue;
        fxpool[id].Init(BaseObjType::bulletfx, id, engine::Templates::Load("fx/bulletfx" + std::to_string(id)), kRing,
                        make);
    }
    wallfxpool.resize(kWallKinds);
    for (int k = 0; k < kWallKinds; ++k)
        wallfxpool[size_t(k)].Init(BaseObjType::bulletfx, k, engine::Templates::Load("fx/wallfx" + std::to_string(k)),
                                   kRing, make);
}

BaseObj* BulletFxCore::GetObj(int32_t id) {
    // Uses find because operator[] would add an uninitialised ring for an unknown id, such as the
    // melee weapon's, which Init skips.
    auto it = fxpool.find(id);
    return it == fxpool.end() ? nullptr : it->second.GetObj();
}

BaseObj* BulletFxCore::GetWallFx(int32_t id) {
    if (id < 0 || size_t(id) >= wallfxpool.size()) return nullptr;
    return wallfxpool[size_t(id)].GetObj();
}

void BulletFxCore::Clear() {
    fxpool.clear();
    wallfxpool.clear();
}
