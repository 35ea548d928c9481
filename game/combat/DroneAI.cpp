/*
 * Flies a companion that trails the hero and shoots on a timer. OnCreate finds the hero among the
 * ancestors and detaches the drone from it; from then on Tick follows through the checked handle.
 * When the timer runs out, Fire takes a pooled bullet and AimShot sets its pose, direction and
 * range.
 */
#include "game/combat/DroneAI.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/Bullet.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/playcontarl.h"
#include "game/framework/PoolManager.h"

void DroneAI::Load(const nlohmann::json& props, engine::LoadContext&) {
    hight = engine::json::GetFloat(props, "hight", hight);
    radius = engine::json::GetFloat(props, "radius", radius);
    firedelay = engine::json::GetFloat(props, "firedelay", firedelay);
    realatk = engine::json::GetFloat(props, "realatk", realatk);
}

void DroneAI::OnCreate() {
    // The hero is whoever carries the drone on its template.
    for (engine::SceneObject* o = gameObject()->parent(); o; o = o->parent())
        if (o->GetComponent<playcontarl>()) {
            target = o->ref();
            break;
        }
    Firepos(engine::Vec3(0));
    // Hangs off the hero's template but flies on its own.
    if (engine::SceneObject* hero = target.Get(); hero && gameObject()->parent() == hero)
        gameObject()->SetParent(hero->parent(), true);
}

// The argument is ignored: the offset is straight up by hight, so a later change of hight has no
// effect on the hover until this runs again.
void DroneAI::Firepos(const engine::Vec3&) { padingpos = engine::Vec3(0, hight, 0); }

void DroneAI::OnUpdate() { Tick(engine::Time::deltaTime); }

void DroneAI::Tick(float dt) {
    // Starts at 0, so the first frame with a hero and a positive dt already fires.
    _firedelay -= dt;
    engine::SceneObject* hero = target.Get();
    if (!hero) {
        // Our hero has left play (a new run makes a new drone with its hero).
        if (m_HadTarget) engine::SceneObject::Destroy(gameObject());
        return;
    }
    // Tells a hero that has left from one that was never found: the first destroys the drone, the
    // second leaves it idle.
    m_HadTarget = true;
    engine::Transform& me = gameObject()->transform();
    const engine::Vec3 goal = hero->transform().position() + padingpos;
    // Covers a share of the remaining gap: at dt 0.02 and speed 2 that is 4 percent. The clamp
    // keeps a frame of half a second or more from overshooting the goal.
    me.SetPosition(me.position() + (goal - me.position()) * std::clamp(dt * speed, 0.0f, 1.0f));
    me.SetLocalRotation(hero->transform().localRotation());
    if (_firedelay < 0) {
        // Set to the full delay rather than added to it, so a long frame gives one shot, not a
        // burst to catch up.
        _firedelay = firedelay;
        Fire();
    }
}

void DroneAI::Fire() {
    ++shotsFired;
    auto* shot = dynamic_cast<Bullet*>(PoolManager::GetObj(kRiflePool, 0));
    lastShot = shot;
    if (shot && shot->transform) AimShot(*shot, gameObject()->transform(), PlayerCtrl::GetRealPos());
}

void DroneAI::AimShot(Bullet& shot, const engine::Transform& from, const engine::Vec3& heroPos) const {
    shot.transform->SetLocalEulerAngles(from.localEulerAngles() + euler);
    shot.transform->SetPosition(from.position());
    shot.transform->SetLocalScale(engine::Vec3(1));
    // Drone shots are never critical.
    shot.Crit = false;
    shot.CritValue = 1;
    // Needs the position set above, as the direction runs from the hero to the shot.
    shot.SetDir(engine::Normalized(shot.transform->position() - heroPos));
    shot.SetRepel(0);
    // With the default hight of 2.5 the range passed is 22.5.
    shot.SetRange(hight + 20, bulletmove);
}
