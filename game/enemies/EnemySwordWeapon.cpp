/*
 * Turns one sword swing into a series of timed hit checks against an arc around a centre node.
 * Init looks up the table rows, the centre and the slash effect; Fire shows the effect and fills
 * the list of due times; Step counts those times down and runs Check for the ones that have run
 * out. Fire settles just the check that is due at once, so the owner has to keep calling Step for
 * the rest of the swing.
 */
#include "game/enemies/EnemySwordWeapon.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SoundCore.h"
#include "game/audio/SoundEnum.h"
#include "game/combat/PlayerCtrl.h"
#include "game/tables/Table.h"

namespace {
constexpr int32_t kSwordRow = 6;

// Depth-first search that tests the start object too. The first match in child order wins; a null
// start or no match gives null.
engine::SceneObject* FindDeep(engine::SceneObject* from, std::string_view name) {
    if (!from) return nullptr;
    if (from->name() == name) return from;
    for (engine::SceneObject* c : from->children())
        if (engine::SceneObject* f = FindDeep(c, name)) return f;
    return nullptr;
}
}  // namespace

void EnemySwordWeapon::Init(engine::SceneObject* obj) {
    m_Boss = BOSSAITable::Find(1);
    m_Weapon = WeaponTable::Find(kSwordRow);
    weaponset = m_Weapon;
    // Checks left from an earlier swing are dropped before the early return, so this holds for a
    // null obj too.
    m_Pending = 0;
    if (!obj) return;
    // A node without a parent serves as its own centre.
    m_PlayerPos = obj->parent() ? obj->parent()->ref() : obj->ref();
    // The slash effect hangs somewhere else on the boss: the nearest
    // ancestor whose subtree holds it.
    engine::SceneObject* holder = nullptr;
    for (engine::SceneObject* a = obj; a && !holder; a = a->parent()) holder = FindDeep(a, "fx_weapon6_2_4");
    if (holder)
        if (engine::SceneObject* slash = holder->child(0)) {
            m_Particle4_2 = slash->GetComponent<engine::ParticleSystem>();
            slash->SetActive(false);
        }
}

bool EnemySwordWeapon::InArc(const engine::Vec3& centre, const engine::Quat& rotation, float reach, float angle,
                             const engine::Vec3& hero) {
    const engine::Vec3 facing = rotation * engine::AngleAxis(kFacingTurn, engine::Vec3(0, 1, 0)) * engine::Vec3(0, 0, 1);
    // Just x and z are measured from the centre; y is the hero's own height, so how high the
    // centre node sits does not change the reach.
    const engine::Vec3 v(hero.x - centre.x, hero.y, hero.z - centre.z);
    if (glm::dot(v, v) > reach * reach) return false;
    if (glm::dot(v, v) < 1e-8f) return true;  // standing on the blade's root
    // The arc is split evenly about the facing: an angle of 90 accepts a hero up to 45 degrees to
    // either side.
    return engine::AngleBetween(v, facing) <= angle / 2;
}

void EnemySwordWeapon::Fire() {
    firetime = engine::Time::time;
    SoundCore::PlayLock(SoundEnum::voice_Dsword_4, 1.0f);
    if (engine::ParticleSystem* ps = m_Particle4_2.Get()) {
        engine::SceneObject& slash = *ps->gameObject();
        if (engine::SceneObject* at = m_PlayerPos.Get()) slash.SetParent(at, false);
        slash.SetActive(true);
        ps->Play();
    }
    int32_t n = m_Weapon && m_Weapon->AtkSeg.size() > 3 ? m_Weapon->AtkSeg[3] : 1;
    // At least 1 keeps the division below valid, and the upper bound keeps the writes inside
    // m_Due.
    n = std::clamp(n, 1, int32_t(m_Due.size()));
    // Spread evenly from the moment of the swing: 3 checks fall at 0, 0.5 and 1.0 s, so the last
    // one comes one interval before the slash ends.
    for (int32_t i = 0; i < n; ++i) m_Due[size_t(i)] = kSlashSeconds / float(n) * float(i);
    m_Pending = n;
    // The first due time is 0, so this runs the first check in the same frame as the swing.
    Step(0);
}

void EnemySwordWeapon::Step(float dt) {
    // Due times only fall, so each pass checks a prefix of what is left.
    int32_t kept = 0;
    // Unfinished times are packed to the front in place. kept never passes i, so no unread entry
    // is overwritten. A long frame can run several checks in one call.
    for (int32_t i = 0; i < m_Pending; ++i) {
        float& due = m_Due[size_t(i)];
        due -= dt;
        if (due <= 1e-6f) Check();
        else m_Due[size_t(kept++)] = due;
    }
    m_Pending = kept;
}

void EnemySwordWeapon::Check() {
    engine::SceneObject* at = m_PlayerPos.Get();
    if (!at || !m_Weapon || !m_Boss) return;
    const float reach = std::trunc(float(m_Boss->BossHurtRange6));
    // A row without this entry gives an arc of 0, which leaves just a hero dead ahead or on the
    // centre to be hit.
    const float angle = m_Weapon->SwordAngel.size() > 3 ? float(m_Weapon->SwordAngel[3]) : 0.0f;
    if (InArc(at->transform().position(), at->transform().rotation(), reach, angle, PlayerCtrl::GetRealPos()))
        PlayerCtrl::HurtPlayer(m_Boss->Atk6);
}
