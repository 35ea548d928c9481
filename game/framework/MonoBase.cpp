/*
 * Steps the registered objects from the last to the first, the frame list in OnUpdate and the
 * physics list in OnFixedUpdate. Objects may register, unregister or reset everything from inside
 * their own step, so removal during a pass only nulls the slot, and Compact closes the gaps once
 * no pass is running. m_passDepth and m_holes are shared by both lists.
 */
#include "game/framework/MonoBase.h"

#include <algorithm>

#include "game/framework/BaseObj.h"
#include "game/framework/GameHooks.h"
#include "game/framework/MonoTween.h"
#include "game/framework/ObjPool.h"
#include "game/framework/SceneCore.h"

MonoBase* MonoBase::Instance = nullptr;
bool MonoBase::MusicMask = false;

bool MonoBase::GamePlay() { return GameHooks::IsGamePlay && GameHooks::IsGamePlay(); }

void MonoBase::OnCreate() {
    Instance = this;
    // Pools may have made objects before this component existed, so their total is taken up here.
    Reserve(std::max<size_t>(25, ObjPool::MadeByAll()));
}

void MonoBase::Reserve(size_t objects) {
    // Twice over: an object that leaves and comes back within one pass
    // leaves a hole until the pass ends.
    const size_t room = 2 * objects;
    // At least doubles, so that pools growing one object at a time seldom reallocate. Room for 25
    // objects asks for 50 slots; the 26th needs 52 and asks for at least 100.
    if (baseObjs.capacity() < room) baseObjs.reserve(std::max(room, 2 * baseObjs.capacity()));
    if (fixeobjs.capacity() < room) fixeobjs.reserve(std::max(room, 2 * fixeobjs.capacity()));
}

void MonoBase::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

MonoBase::~MonoBase() {
    if (Instance == this) Instance = nullptr;
}

void MonoBase::AddUpdate(BaseObj* obj) {
    baseObjs.push_back(obj);
    _count = int(baseObjs.size()) - 1;
}

void MonoBase::AddfixeUpdate(BaseObj* obj) {
    fixeobjs.push_back(obj);
    _fixecount = int(fixeobjs.size()) - 1;
}

// Returns true only when it left a hole, which is what the callers collect in m_holes. An unknown
// object changes nothing.
static bool RemoveFrom(std::vector<BaseObj*>& list, BaseObj* obj, bool inPass) {
    auto it = std::find(list.begin(), list.end(), obj);
    if (it == list.end()) return false;
    if (inPass) {
        *it = nullptr;  // keep indices stable for the running pass
        return true;
    }
    list.erase(it);
    return false;
}

void MonoBase::RemoveUpdate(BaseObj* obj) {
    m_holes |= RemoveFrom(baseObjs, obj, m_passDepth > 0);
    _count = int(baseObjs.size()) - 1;
}

void MonoBase::RemovefixeUpdate(BaseObj* obj) {
    m_holes |= RemoveFrom(fixeobjs, obj, m_passDepth > 0);
    _fixecount = int(fixeobjs.size()) - 1;
}

void MonoBase::Compact() {
    // An inner pass must not compact, since the outer one still counts on its indices.
    if (!m_holes || m_passDepth > 0) return;
    std::erase(baseObjs, nullptr);
    std::erase(fixeobjs, nullptr);
    _count = int(baseObjs.size()) - 1;
    _fixecount = int(fixeobjs.size()) - 1;
    m_holes = false;
}

void MonoBase::ReSetUpdate() {
    // Counts as a pass, so an object that unregisters in Exit nulls its slot instead of shifting
    // the list under the loop.
    ++m_passDepth;
    for (int i = int(baseObjs.size()) - 1; i >= 0; --i)
        if (BaseObj* o = baseObjs[size_t(i)]) o->Exit();
    for (int i = int(fixeobjs.size()) - 1; i >= 0; --i)
        if (BaseObj* o = fixeobjs[size_t(i)]) o->Exit();
    --m_passDepth;
    baseObjs.clear();
    fixeobjs.clear();
    m_holes = false;
    _count = -1;
    _fixecount = -1;
}

static void Call(const GameHooks::Action& a) {
    if (a) a();
}

void MonoBase::OnUpdate() {
    MusicMask = false;
    if (GamePlay()) {
        ++m_passDepth;
        // Starts from the last index as it was before the pass: an object added meanwhile lands
        // above it and waits for the next frame.
        for (int i = _count; i >= 0; --i) {
            // A ReSetUpdate made by an object's step empties the list, leaving the remaining
            // indices out of range.
            if (i >= int(baseObjs.size())) continue;
            if (BaseObj* o = baseObjs[size_t(i)]) o->Update();
        }
        --m_passDepth;
        Compact();
        Call(GameHooks::EnemyManagerUpdate);
        Call(GameHooks::SkillCoreUpdate);
        Call(GameHooks::JoystickCoreUpdate);
        // Delayed steps run after the joystick hook and before auto aim, so this place in the
        // order matters.
        TweenCore::Update();
        Call(GameHooks::AutoAimUpdate);
        Call(GameHooks::WorldRuleUpdate);
    }
    SceneCore::Update();
    Call(GameHooks::MusicManagerUpdate);
}

void MonoBase::OnFixedUpdate() {
    if (!GamePlay()) return;
    ++m_passDepth;
    for (int i = _fixecount; i >= 0; --i) {
        if (i >= int(fixeobjs.size())) continue;
        if (BaseObj* o = fixeobjs[size_t(i)]) o->Update();
    }
    --m_passDepth;
    Compact();
}
