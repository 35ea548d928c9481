/*
 * Runs a beam as a countdown with a single strike in it. Bind finds the edge markers once, Idle
 * rearms the beam for each use, and SetRange must follow to lay out the edges for the current
 * range. Update then counts down, calls HitEnemy once and finally Exit. HitEnemy filters the
 * shared enemy list by Normalize and by distance to the two edge lines.
 */
#include "game/combat/LaserBullet.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/WeaponTargets.h"
#include "game/profile/UserData.h"

namespace {
engine::ObjectRef Child(engine::SceneObject* root, const char* name) {
    engine::SceneObject* c = root ? root->FindChild(name) : nullptr;
    return c ? c->ref() : engine::ObjectRef();
}
}  // namespace

void LaserBullet::Bind() {
    Bullet::Bind();
    startpos0 = Child(gameObject, "startpos0");
    startpos1 = Child(gameObject, "startpos1");
    endpos0 = Child(gameObject, "endpos0");
    endpos1 = Child(gameObject, "endpos1");
    model = Child(gameObject, "beam");
}

void LaserBullet::Idle() {
    Bullet::Idle();
    lifetime = kLifetime;
    // A reused beam still carries the true of its last strike and would never hit again without
    // this.
    hit = false;
}

void LaserBullet::SetRange(float r, float) {
    range = r;
    const float len = r;  // the visual spans exactly what the beam can hit
    if (engine::SceneObject* m = model.Get()) {
        engine::Vec3 s = m->transform().localScale();
        m->transform().SetLocalScale(engine::Vec3(s.x, s.y, len));
    }
    auto place = [](const engine::ObjectRef& ref, const engine::Vec3& p) {
        if (engine::SceneObject* o = ref.Get()) o->transform().SetLocalPosition(p);
    };
    // The edges sit at x = -0.5 and 0.5 with the default size, which makes the beam 1 wide. Edge
    // falls back to these same local points when a marker is missing, so change both together.
    place(startpos0, {-size, 0, 0});
    place(endpos0, {-size, 0, r});
    place(startpos1, {size, 0, 0});
    place(endpos1, {size, 0, r});
}

engine::Vec3 LaserBullet::Edge(const engine::ObjectRef& child, const engine::Vec3& local) const {
    if (engine::SceneObject* o = child.Get()) return o->transform().position();
    return transform->TransformPoint(local);
}

void LaserBullet::Update() {
    if (exit) return;
    lifetime -= double(engine::Time::fixedDeltaTime);
    if (lifetime < 0) {
        Exit();
        return;
    }
    // With a step of 0.03 s the lifetime goes 0.97, 0.94, 0.91, 0.88, so the strike comes on the
    // fourth step.
    if (lifetime < kStrikeAt && !hit) {
        hit = true;
        HitEnemy();
    }
}

double LaserBullet::getVector2Angle(const engine::Vec3& a, const engine::Vec3& b) {
    const double la = std::hypot(double(a.x), double(a.z)), lb = std::hypot(double(b.x), double(b.z));
    // Avoids dividing by zero; Normalize reads the 0 as not in front.
    if (la <= 0 || lb <= 0) return 0;
    return (double(a.x) * b.x + double(a.z) * b.z) / (la * lb);
}

bool LaserBullet::Normalize(const engine::Vec3& p) const {
    const engine::Vec3 s = Edge(startpos0, {-size, 0, 0});
    const engine::Vec3 e = Edge(endpos0, {-size, 0, range});
    // Length and direction are both measured from the start of the edge at -size, not from the
    // beam's middle, and to the target's centre without its radius.
    if (engine::DistanceXZ(s, p) > range) return false;
    return getVector2Angle(e - s, p - s) > 0;
}

void LaserBullet::HitEnemy() {
    line = {Edge(startpos0, {-size, 0, 0}), Edge(endpos0, {-size, 0, range})};
    line2 = {Edge(startpos1, {size, 0, 0}), Edge(endpos1, {size, 0, range})};
    const int64_t atk = UserData::instance ? UserData::instance->CurrentAtk() : 0;
    const auto& targets = WeaponTargets::Enemies();
    for (int i = int(targets.size()) - 1; i >= 0; --i) {
        const WeaponTargets::Target& t = targets[size_t(i)];
        if (!Normalize(t.pos)) continue;
        // Touching either edge line is enough: a target midway, 0.5 from both, counts with a
        // radius of 0.6.
        if (!(Math_Ex::GetDist(t.pos, line) < t.radius || Math_Ex::GetDist(t.pos, line2) < t.radius)) continue;
        if (!WeaponTargets::Alive(t.obj)) continue;
        // Life steal from the beam follows the plain attack.
        WeaponTargets::Hit(t.obj, _dir, repel, atk, Damage(), Crit);
        PlayFx(engine::Vec3(t.pos.x, 1, t.pos.z));
    }
}
