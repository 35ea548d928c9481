/*
 * Makes pooled objects from a template and hands them out again instead of deleting them. In
 * ObjPool an object goes from Instanceobj to the parked ring, out through GetObj and back through
 * PushObj. ObjPoolRound has no return step and simply moves on to the next object. In both, m_all
 * owns the objects while the other lists hold plain pointers, and both report to one shared count
 * that sizes the object loop.
 */
#include "game/framework/ObjPool.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/framework/BaseObj.h"
#include "game/framework/GameEnter.h"
#include "game/framework/MonoBase.h"

const engine::Vec3 ObjPool::posout(-12, 0, 134);

// `holder` must not be null and keeps ownership; the returned pointer is just a view of it. When
// no scene object can be made the result is null and Init has not run.
BaseObj* CreatePooledObject(std::unique_ptr<BaseObj>& holder, int type, int id, engine::Template& temp) {
    engine::SceneObject* obj = engine::Templates::Instantiate(temp, GameEnter::gamebase);
    if (!obj) return nullptr;
    holder->Init(type, id, obj);
    return holder.get();
}

void ObjPool::Init(int type, int id, engine::Template* temp, int count, BaseObjFactory factory) {
    _type = type;
    _id = id;
    _temp = temp;
    m_factory = std::move(factory);
    for (int i = 0; i < count; ++i) AddParked();
}

bool ObjPool::AddParked() {
    if (!_temp) return false;
    if (BaseObj* o = Instanceobj()) PushObj(o);
    return true;
}

namespace {
size_t g_madeByAll = 0;

// The object loop keeps room for every pooled object, so it grows only
// while pools fill, never when a parked object comes back mid-fight.
void CountMade() {
    ++g_madeByAll;
    // Without an object loop yet only the count rises, and MonoBase::OnCreate reads it later.
    if (MonoBase::Instance) MonoBase::Instance->Reserve(g_madeByAll);
}
}  // namespace

size_t ObjPool::MadeByAll() { return g_madeByAll; }

void ObjPool::GrowTo(size_t count) {
    while (m_all.size() < count && AddParked()) {
    }
}

BaseObj* ObjPool::Instanceobj() {
    std::unique_ptr<BaseObj> made = m_factory ? m_factory(_type, _id) : std::make_unique<BaseObj>();
    CountMade();
    // A factory may decline by returning null; a plain BaseObj then takes its place.
    if (!made) made = std::make_unique<BaseObj>();
    BaseObj* o = CreatePooledObject(made, _type, _id, *_temp);
    if (!o) return nullptr;
    // Moving the unique_ptr does not move the object, so `o` stays valid.
    m_all.push_back(std::move(made));
    // Room to park every object made, taken now while the pool grows
    // anyway: not later, in a steady frame where they all come back.
    if (m_parked.size() < m_all.size()) GrowRing();
    return o;
}

void ObjPool::PushObj(BaseObj* obj) {
    if (!obj) return;
    // An object whose scene object is gone is still parked, but its transform must not be touched;
    // GetObj sorts it out later.
    if (obj->SceneObjectAlive()) {
        obj->transform->SetPosition(posout);
        obj->gameObject->SetActive(false);
    }
    obj->exit = true;
    Park(obj);
}

// Goes from 0 to 8 slots, then 16, 32 and so on. Entries are copied oldest first to the front,
// which is why the head returns to 0.
void ObjPool::GrowRing() {
    std::vector<BaseObj*> grown(std::max<size_t>(8, m_parked.size() * 2));
    for (size_t i = 0; i < m_parkedCount; ++i) grown[i] = m_parked[(m_parkedHead + i) % m_parked.size()];
    m_parked = std::move(grown);
    m_parkedHead = 0;
}

void ObjPool::Park(BaseObj* obj) {
    // Growing first also ensures the size is not 0 in the modulo below. With 8 slots, head 6 and 3
    // parked, the object goes into slot (6 + 3) % 8 = 1.
    if (m_parkedCount == m_parked.size()) GrowRing();
    m_parked[(m_parkedHead + m_parkedCount) % m_parked.size()] = obj;
    ++m_parkedCount;
}

BaseObj* ObjPool::Unpark() {
    if (m_parkedCount == 0) return nullptr;
    BaseObj* o = m_parked[m_parkedHead];
    m_parkedHead = (m_parkedHead + 1) % m_parked.size();
    --m_parkedCount;
    return o;
}

BaseObj* ObjPool::GetObj() {
    if (!_temp) return nullptr;
    BaseObj* o = Unpark();
    // A parked object whose scene object went with a scene is replaced.
    if (!o || !o->SceneObjectAlive()) o = Instanceobj();
    if (!o) return nullptr;
    // Idle runs while a parked object is still inactive, so its state is set before it is
    // activated.
    o->Idle();
    o->gameObject->SetActive(true);
    return o;
}

void ObjPoolRound::Init(int type, int id, engine::Template* temp, int n, BaseObjFactory factory) {
    _type = type;
    _id = id;
    _temp = temp;
    // `count` records the number asked for; Size() gives the number really made.
    count = n;
    index = 0;
    m_factory = std::move(factory);
    for (int i = 0; i < n; ++i) AddToRing();
}

bool ObjPoolRound::AddToRing() {
    if (!_temp) return false;
    std::unique_ptr<BaseObj> made = m_factory ? m_factory(_type, _id) : std::make_unique<BaseObj>();
    CountMade();
    if (!made) made = std::make_unique<BaseObj>();
    if (BaseObj* o = CreatePooledObject(made, _type, _id, *_temp)) {
        o->gameObject->SetActive(false);
        baseObjs.push_back(o);
        m_all.push_back(std::move(made));
    }
    return true;
}

BaseObj* ObjPoolRound::GetObj() {
    if (baseObjs.empty()) return nullptr;
    // `index` is public and may have been set past the end, so it is checked before use.
    if (index >= int(baseObjs.size())) index = 0;
    BaseObj* o = baseObjs[size_t(index)];
    // With three objects the turns go 0, 1, 2, 0; the fourth call returns the first object even if
    // it is still in play.
    index = (index + 1) % int(baseObjs.size());
    if (o->SceneObjectAlive()) o->gameObject->SetActive(true);
    o->Idle();
    return o;
}
