// Pools of pooled objects made from one template. ObjPool is a queue that
// grows on demand and never shrinks; ObjPoolRound hands out a fixed ring in
// turn, whatever state the next one is in. Each pool owns every object it
// ever made.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Template;
}
class BaseObj;

using BaseObjFactory = std::function<std::unique_ptr<BaseObj>(int type, int id)>;

class ObjPool {
public:
    static const engine::Vec3 posout;

    void Init(int type, int id, engine::Template* temp, int count, BaseObjFactory factory);
    // Makes one more object and parks it; false without a template.
    bool AddParked();
    // Makes and parks objects until the pool owns `count` (none without a template).
    void GrowTo(size_t count);
    // Null when the pool has no template.
    BaseObj* GetObj();
    void PushObj(BaseObj* obj);

    bool HasTemplate() const { return _temp != nullptr; }
    size_t ParkedCount() const { return m_parkedCount; }
    size_t CreatedCount() const { return m_all.size(); }
    // Objects every pool has made so far.
    static size_t MadeByAll();
    // Every object the pool made, in play or parked.
    template <class F>
    void ForEachMade(F&& f) const {
        for (const auto& o : m_all) f(o.get());
    }

    int _id = 0;
    int _type = 0;
    engine::Template* _temp = nullptr;

private:
    BaseObj* Instanceobj();
    void Park(BaseObj* obj);
    void GrowRing();
    BaseObj* Unpark();
    // Parked objects, oldest first, in a ring that only grows with the pool
    // (a steady game reuses objects without touching the heap).
    std::vector<BaseObj*> m_parked;
    size_t m_parkedHead = 0, m_parkedCount = 0;
    std::vector<std::unique_ptr<BaseObj>> m_all;
    BaseObjFactory m_factory;
};

class ObjPoolRound {
public:
    void Init(int type, int id, engine::Template* temp, int count, BaseObjFactory factory);
    // Makes one more object at the end of the ring; false without a template.
    bool AddToRing();
    BaseObj* GetObj();
    size_t Size() const { return baseObjs.size(); }

    int _id = 0;
    int _type = 0;
    engine::Template* _temp = nullptr;
    int index = 0;
    int count = 10;

private:
    std::vector<BaseObj*> baseObjs;
    std::vector<std::unique_ptr<BaseObj>> m_all;
    BaseObjFactory m_factory;
};

// Makes the scene object for a pooled object and binds it under "gamebase".
BaseObj* CreatePooledObject(std::unique_ptr<BaseObj>& holder, int type, int id, engine::Template& temp);
