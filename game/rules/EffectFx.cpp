/*
 * Runs one showing of a pooled effect object at a time. Play places it at its target, counts it as
 * live, registers it for updates and restarts its particles; Update spends the life and calls Exit
 * when it runs out. Exit takes back the registration and the count before BaseObj::Exit runs.
 * Flags remember both, so a repeated Play or Exit cannot register or count twice.
 */
#include "game/rules/EffectFx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/framework/MonoBase.h"

using engine::Vec3;

namespace {
int32_t g_Live[BaseObjType::enemyEffectFxCount] = {};

// A following effect catches up with its target within about this long.
constexpr float kFollowSeconds = 0.05f;

void CollectParticles(engine::SceneObject* o, std::vector<engine::ComponentRef<engine::ParticleSystem>>& out) {
    if (auto* ps = o->GetComponent<engine::ParticleSystem>()) out.push_back(ps);
    for (size_t i = 0; i < o->childCount(); ++i) CollectParticles(o->child(i), out);
}
}  // namespace

int32_t BaseEffectFx::LiveCount(int index) {
    return index >= 0 && index < BaseObjType::enemyEffectFxCount ? g_Live[index] : 0;
}

namespace EffectFxKind {
bool IsFollowing(int index) { return index == 0 || index == 1 || index == 5 || index == 6 || index == 8; }
bool IsShapeSized(int index) { return index == 1 || index == 3 || index == 6; }
bool IsRound(int index) { return index == 0 || index == 1 || index == 3 || index == 5 || index == 8; }
}  // namespace EffectFxKind

void BaseEffectFx::Bind() {
    m_Particles.clear();
    CollectParticles(gameObject, m_Particles);
    if (engine::SceneObject* fill = gameObject->FindChild("fill")) m_Fill = fill->ref();
    m_HasFill = m_Fill.IsAlive();
    m_FollowYaw = !EffectFxKind::IsRound(_id);
    // Yaw is dropped from the template's rotation because Play and Follow put the target's yaw in
    // its place.
    const Vec3 euler = engine::EulerFromQuat(transform->rotation());
    m_Tilt = engine::QuatFromEuler(Vec3(euler.x, 0, euler.z));
}

void BaseEffectFx::Idle() {
    hasExit = false;
    isStart = false;
    liftTime = -1;
    // A pooled object may still carry the stretch SetShapeScale gave it in its last use.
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
        transform->SetRotation(YawOf(target->transform().rotation()) * m_Tilt);
        transform->SetPosition(target->transform().position() + offset);
    }
    // Makes the first Follow work out the position afresh, since m_SeenPos may still hold an
    // earlier target's place.
    m_Settled = false;
    liftTime = lifeTime;
    m_Life = lifeTime;
    if (!m_Counted && _id >= 0 && _id < BaseObjType::enemyEffectFxCount) {
        ++g_Live[_id];
        m_Counted = true;
    }
    hasExit = false;
    isStart = true;
    AddUpdate();
    Restart();
}

// Turns the forward direction, flattened to the ground, into a pure yaw in degrees: forward (1, 0,
// 0) gives atan2(1, 0), which is 90. A forward pointing straight up or down has no heading and
// gives no turn.
engine::Quat BaseEffectFx::YawOf(const engine::Quat& q) {
    const Vec3 f = q * Vec3(0, 0, 1);
    if (f.x == 0 && f.z == 0) return engine::Quat(1, 0, 0, 0);
    return engine::AngleAxis(std::atan2(f.x, f.z) * 57.29578f, Vec3(0, 1, 0));
}

void BaseEffectFx::SetShapeScale(const Vec3& scale) { transform->SetLocalScale(scale); }

void BaseEffectFx::Restart() {
    for (auto& ref : m_Particles)
        if (engine::ParticleSystem* ps = ref.Get()) {
            ps->Simulate(0, true);
            ps->Play();
        }
    // The last play may have left the fill grown, so it starts again from zero width.
    if (engine::SceneObject* fill = m_HasFill ? m_Fill.Get() : nullptr) fill->transform().SetLocalScale(Vec3(0, 1, 0));
}

void BaseEffectFx::Update() {
    if (!isStart || exit) return;
    // Exactly -1 means no time limit, so the countdown must not touch it.
    if (liftTime == -1) return;
    liftTime -= engine::Time::deltaTime;
    if (engine::SceneObject* fill = m_HasFill ? m_Fill.Get() : nullptr; fill && m_Life > 0) {
        // With a life of 2 seconds and 0.5 left, the fill stands at 1 - 0.25 = 0.75 of full size.
        const float grown = std::clamp(1.0f - liftTime / m_Life, 0.0f, 1.0f);
        fill->transform().SetLocalScale(Vec3(grown, 1, grown));
    }
    if (liftTime <= 0) Exit();
}

void BaseEffectFx::Follow(float dt) {
    engine::SceneObject* t = m_Target.Get();
    // A target back in its pool is parked far away: stay where it was.
    if (!t || !t->activeInHierarchy()) return;
    const engine::Transform& tt = t->transform();
    const Vec3 pos = tt.position();
    const engine::Quat rot = tt.rotation();
    if (m_Settled && pos == m_SeenPos && (!m_FollowYaw || rot == m_SeenRot)) return;
    m_SeenPos = pos;
    m_SeenRot = rot;
    // The share of the gap closed this frame: a third at 60 frames a second, all of it once a
    // frame lasts 0.05 seconds or more.
    const float k = std::clamp(dt / kFollowSeconds, 0.0f, 1.0f);
    const Vec3 at = transform->position();
    const Vec3 to = pos + m_Offset;
    transform->SetPosition(at + (to - at) * k);
    bool turned = true;
    if (m_FollowYaw) {
        const engine::Quat want = YawOf(rot) * m_Tilt;
        transform->SetRotation(engine::Slerp(transform->rotation(), want, k));
        // A quaternion and its negative are the same rotation, so the dot product's sign is
        // ignored.
        turned = std::fabs(glm::dot(want, transform->rotation())) > 0.99999f;
    }
    // Caught up: nothing more to do until the target moves again.
    m_Settled = k >= 1 || (turned && glm::length(to - transform->position()) < 1e-3f);
}

void SyncEffectFx::Update() {
    if (!isStart || exit) return;
    // Follow comes first because the base Update may call Exit, which clears the target.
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
    if (m_Counted) {
        --g_Live[_id];
        m_Counted = false;
    }
    // The cleanup above may repeat, but the generation rises and BaseObj::Exit runs only once per
    // play.
    if (hasExit) return;
    hasExit = true;
    ++m_Generation;
    BaseObj::Exit();
}
