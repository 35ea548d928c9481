/*
 * Keeps a list of raw pointers to pooled items and finds one lying near a point. An item enters
 * through SpwnItem and AddItem and drops out through Exit or Eat, both by way of DelItem.
 * itemcount is a copy of the list's size, rewritten at each change, so the list should be edited
 * only through these methods.
 */
#include "game/combat/ItemCore.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/framework/PoolManager.h"
#include "game/framework/TimeUtil.h"

int32_t ItemCore::itemcount = 0;
std::vector<ItemObj*> ItemCore::itemlist = [] {
    std::vector<ItemObj*> v;
    v.reserve(20);
    return v;
}();

// A missing animator is logged, a missing "fx" is not; either leaves a null reference, which the
// later methods test before use.
void ItemObj::Bind() {
    engine::SceneObject* mod = gameObject ? gameObject->FindChild("mod") : nullptr;
    engine::Animator* a = mod ? mod->GetComponent<engine::Animator>() : nullptr;
    if (!a) engine::Log::Error("item " + (gameObject ? gameObject->name() : std::string("?")) + " has no animator on \"mod\"");
    anim = a;
    engine::SceneObject* fx = gameObject ? gameObject->FindChild("fx") : nullptr;
    particle = fx ? fx->GetComponent<engine::ParticleSystem>() : nullptr;
}

void ItemObj::Idle() {
    BaseObj::Idle();
    if (engine::Animator* a = anim.Get()) a->Play("idle", 0, 0);
    if (engine::ParticleSystem* p = particle.Get()) {
        // Eat switches this object off, so a reused item has to switch it on again before playing.
        p->gameObject()->SetActive(true);
        p->Play();
    }
}

void ItemObj::Exit() {
    ItemCore::DelItem(this);
    BaseObj::Exit();
}

void ItemObj::Eat() {
    // Unregistered at once, so GetItem cannot return the item while "fire" plays; the DelItem
    // inside the later Exit then finds nothing to erase.
    ItemCore::DelItem(this);
    if (engine::Animator* a = anim.Get()) a->Play("fire", 0, 0);
    if (engine::ParticleSystem* p = particle.Get()) p->gameObject()->SetActive(false);
    TimeUtil::DelayInvoke([this] { Exit(); }, 1);
}

float ItemObj::GetDir(const engine::Vec3& pos) const {
    // Far beyond colliderRange, so GetItem passes over an item without a transform.
    if (!transform) return 1e30f;
    const engine::Vec3 p = transform->position();
    return std::hypot(p.x - pos.x, p.z - pos.z);
}

void ItemCore::Init() {
    // Walked from the back: leaving play may unregister.
    for (size_t i = itemlist.size(); i-- > 0;)
        if (ItemObj* item = itemlist[i]) item->Exit();
    itemlist.clear();
    itemcount = 0;
}

void ItemCore::AddItem(ItemObj* obj) {
    if (!obj || std::find(itemlist.begin(), itemlist.end(), obj) != itemlist.end()) return;
    itemlist.push_back(obj);
    itemcount = int32_t(itemlist.size());
}

void ItemCore::DelItem(ItemObj* obj) {
    std::erase(itemlist, obj);
    itemcount = int32_t(itemlist.size());
}

ItemObj* ItemCore::GetItem(const engine::Vec3& pos) {
    // Height is ignored and the limit is strict: offsets of 0.3 in x and 0.4 in z give 0.5, inside
    // the range of 1.
    for (size_t i = itemlist.size(); i-- > 0;)
        if (itemlist[i] && itemlist[i]->GetDir(pos) < colliderRange) return itemlist[i];
    return nullptr;
}

void ItemCore::SpwnItem(int32_t id, const engine::Vec3& pos) {
    auto* item = dynamic_cast<ItemObj*>(PoolManager::GetObj(ItemObj::kPoolType, id));
    if (!item) return;
    item->itemid = id;
    if (item->transform) item->transform->SetPosition(pos);
    AddItem(item);
}
