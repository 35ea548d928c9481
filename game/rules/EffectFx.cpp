#include "game/rules/EffectFx.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/framework/MonoBase.h"

using engine::Vec3;

namespace {
// A following effect catches up with its target within about this long.
constexpr float kFollowSeconds = 0.05f;

void CollectParticles(engine::SceneObject* o, std::vector<engine::ComponentRef<engine::ParticleSystem>>& out) {
    if (auto* ps = o->GetComponent<engine::ParticleSystem>()) out.push_back(ps);
    for (size_t i = 0; i < o->childCount(); ++i) CollectParticles(o->child(i), out);
}
}  // namespace

namespace EffectFxKind {
bool IsFollowing(int index) { return index == 0 || index == 1 || index == 5 || index == 6 || index == 8; }
bool IsGroundWarning(int index) { return index == 1 || index == 6; }
}  // namespace EffectFxKind

void BaseEffectFx::Bind() {
    m_Particles.clear();
    CollectParticles(gameObject, m_Particles);
    if (engine::SceneObject* fill = gameObject->FindChild("fill")) m_Fill = fill->ref();
}

void BaseEffectFx::Idle() {
    hasExit = false;
    isStart = false;
    liftTime = -1;
    transform->SetLocalScale(Vec3(1));
    BaseObj::Idle();
}

void BaseEffectFx::AddUpdate() {
    if (m_Registered || !MonoBase::Instance) return;
    MonoBase::Instance->AddUpdate(this);
    m_Registered = true;
}

void BaseEffectFx::Play(float lifeTime, engine::SceneObject* target, const Vec3& offset) {
    m_Target = target ? target->ref() : engine::ObjectRef();
    m_Offset = offset;
    if (target) {
        const Vec3 own = engine::EulerFromQuat(transform->rotation());
        const Vec3 theirs = engine::EulerFromQuat(target->transform().rotation());
        transform->SetRotation(engine::QuatFromEuler(Vec3(own.x, theirs.y, own.z)));
        transform->SetPosition(target->transform().position() + offset);
    }
    liftTime = lifeTime;
    m_Life = lifeTime;
    hasExit = false;
    isStart = true;
    AddUpdate();
    Restart();
}

void BaseEffectFx::SetShapeScale(const Vec3& scale) { transform->SetLocalScale(scale); }

void BaseEffectFx::Restart() {
    for (auto& ref : m_Particles)
        if (engine::ParticleSystem* ps = ref.Get()) {
            ps->Simulate(0, true);
            ps->Play();
        }
    if (engine::SceneObject* fill = m_Fill.Get()) fill->transform().SetLocalScale(Vec3(0, 1, 0));
}

void BaseEffectFx::Update() {
    if (!isStart || exit) return;
    if (liftTime == -1) return;
    liftTime -= engine::Time::deltaTime;
    if (engine::SceneObject* fill = m_Fill.Get(); fill && m_Life > 0) {
        const float grown = std::clamp(1.0f - liftTime / m_Life, 0.0f, 1.0f);
        fill->transform().SetLocalScale(Vec3(grown, 1, grown));
    }
    if (liftTime <= 0) Exit();
}

void BaseEffectFx::Follow(float dt) {
    engine::SceneObject* t = m_Target.Get();
    // A target back in its pool is parked far away: stay where it was.
    if (!t || !t->activeInHierarchy()) return;
    const float k = std::clamp(dt / kFollowSeconds, 0.0f, 1.0f);
    const Vec3 at = transform->position();
    transform->SetPosition(at + (t->transform().position() + m_Offset - at) * k);
    const Vec3 own = engine::EulerFromQuat(transform->rotation());
    const Vec3 theirs = engine::EulerFromQuat(t->transform().rotation());
    const engine::Quat want = engine::QuatFromEuler(Vec3(own.x, theirs.y, own.z));
    transform->SetRotation(engine::Slerp(transform->rotation(), want, k));
}

void SyncEffectFx::Update() {
    if (!isStart || exit) return;
    Follow(engine::Time::deltaTime);
    BaseEffectFx::Update();
}

void BaseEffectFx::Exit() {
    isStart = false;
    for (auto& ref : m_Particles)
        if (engine::ParticleSystem* ps = ref.Get()) ps->Pause();
    if (m_Registered && MonoBase::Instance) MonoBase::Instance->RemoveUpdate(this);
    m_Registered = false;
    m_Target = {};
    if (hasExit) return;
    hasExit = true;
    ++m_Generation;
    BaseObj::Exit();
}
