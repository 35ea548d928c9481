// The central object loop: every live pooled object (enemies, effects) each
// frame and every launched projectile each physics step, plus the static
// gameplay steps of the other subsystems — all only while play runs — and
// the scene loader and music, always. Exactly one lives on the boot object.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "game/framework/UpdateOrder.h"

class BaseObj;

class MonoBase : public engine::Component {
public:
    static MonoBase* Instance;
    // Cleared at the start of every frame; sounds that may play once per
    // frame set it.
    static bool MusicMask;

    // Room in the update lists for `objects` objects at once.
    void Reserve(size_t objects);
    void AddUpdate(BaseObj* obj);
    void RemoveUpdate(BaseObj* obj);
    void AddfixeUpdate(BaseObj* obj);
    void RemovefixeUpdate(BaseObj* obj);
    // Exits everything registered (a run restart): last first, frame list
    // then physics list.
    void ReSetUpdate();

    int UpdateOrder() const override { return UpdateOrder::MonoBase; }
    void OnCreate() override;
    void OnDestroy() override;
    // The world's own teardown at exit deletes components without OnDestroy;
    // pooled objects deleted after this one must not reach it.
    ~MonoBase() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

    // Objects removed during a pass leave a hole until the pass ends.
    std::vector<BaseObj*> baseObjs;
    std::vector<BaseObj*> fixeobjs;
    int _count = -1;
    int _fixecount = -1;

    static bool GamePlay();

private:
    void Compact();
    int m_passDepth = 0;
    bool m_holes = false;
};
