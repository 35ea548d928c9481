#include "game/framework/BaseObj.h"

#include "engine/scene/SceneObject.h"
#include "game/framework/GameEnter.h"
#include "game/framework/PoolManager.h"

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
    exit = true;
    PoolManager::PushObj(_type, _id, this);
}
