/*
 * Carries a pooled object through its cycle: Init binds it once, Idle brings it to life and Exit
 * hands it back to PoolManager under the type and id stored by Init.
 */
#include "game/framework/BaseObj.h"

#include "engine/scene/SceneObject.h"
#include "game/framework/GameEnter.h"
#include "game/framework/MonoBase.h"
#include "game/framework/PoolManager.h"

BaseObj::~BaseObj() {
    if (MonoBase::Instance) {
        MonoBase::Instance->RemoveUpdate(this);
        MonoBase::Instance->RemovefixeUpdate(this);
    }
}

// `obj` must not be null. Bind runs last, so an override finds every field set and the parent in
// place.
void BaseObj::Init(int type, int id, engine::SceneObject* obj) {
    _type = type;
    _id = id;
    gameObject = obj;
    transform = &obj->transform();
    objectRef = obj->ref();
    if (GameEnter::gamebase && obj->parent() != GameEnter::gamebase) obj->SetParent(GameEnter::gamebase, true);
    Bind();
}

void BaseObj::Idle() {
    exit = false;
    AddUpdate();
}

void BaseObj::Exit() {
    if (exit) return;
    // Raised before the push, so a repeated Exit returns early and the object isn't parked twice.
    exit = true;
    PoolManager::PushObj(_type, _id, this);
}
