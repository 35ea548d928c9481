// Pickup items on the ground: the registry (ItemCore) and the pooled item
// (ItemObj, pool kind 2 keyed by item id). The game neither drops nor
// collects items today, so the registry stays empty in play; creating a hero
// clears it. Owns only the list of registered items, never the items.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"
#include "game/framework/BaseObj.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

class ItemObj : public BaseObj {
public:
    static constexpr int kPoolType = 2;

    void Bind() override;
    void Idle() override;
    void Exit() override;
    // Picked up: unregistered, plays "fire", leaves play a second later.
    void Eat();
    // Ground-plane distance to pos.
    float GetDir(const engine::Vec3& pos) const;
    void SetItem(int32_t) {}

    int32_t itemid = 0;
    engine::ComponentRef<engine::Animator> anim;
    engine::ComponentRef<engine::ParticleSystem> particle;
};

struct ItemCore {
    static int32_t itemcount;
    static std::vector<ItemObj*> itemlist;
    static constexpr float colliderRange = 1;

    // Every registered item leaves play; the count is 0.
    static void Init();
    static void AddItem(ItemObj* obj);
    static void DelItem(ItemObj* obj);
    // The last registered item within the pick-up distance of pos, or null.
    static ItemObj* GetItem(const engine::Vec3& pos);
    // Takes item `id` from its pool, places it at pos and registers it.
    static void SpwnItem(int32_t id, const engine::Vec3& pos);
};
