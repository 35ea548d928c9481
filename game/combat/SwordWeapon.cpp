/*
 * Turns a sword strike into an effect, a voice and a series of damage passes over a cone in front
 * of the hero. Fire picks the strike from AtkCount and runs StrikeStep once per burst; each
 * StrikeStep runs DamagePass once per attack segment, the later ones through delayed calls.
 * DamagePass tests every living enemy with WeaponCone and reports hits to WeaponTargets. Init must
 * come first, as it finds the effects and the weapon row.
 */
#include "game/combat/SwordWeapon.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/SoundCore.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/WeaponTargets.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

using engine::Vec3;

namespace {
constexpr int32_t kSwordTableId = 6;
// Rounding in the angle must not push an enemy on the edge out.
constexpr float kEdgeSlackDeg = 1e-3f;

// Searches the whole subtree, so the anchors may sit at any depth below the hand. The first match
// wins.
engine::SceneObject* FindNamed(engine::SceneObject* root, const std::string& name) {
    if (!root) return nullptr;
    std::vector<engine::SceneObject*> all;
    root->CollectSubtree(all);
    for (engine::SceneObject* o : all)
        if (o->name() == name) return o;
    return nullptr;
}

// Gives the fallback for a negative index or one past the end, so short table columns do no harm.
template <typename T>
T At(const std::vector<T>& v, int32_t i, T fallback) {
    return (i >= 0 && size_t(i) < v.size()) ? v[size_t(i)] : fallback;
}

// Drops the fraction; NaN and infinity become 0 because converting them to an integer is
// undefined.
int64_t Trunc(double v) { return std::isfinite(v) ? int64_t(v) : 0; }
}  // namespace

// ---------------------------------------------------------------- cone

namespace WeaponCone {
// The direction the cone is centred on: the hero's heading on the ground, turned by -30 degrees. A
// hero looking along +Z (yaw 0) gives about (-0.5, 0, 0.87).
Vec3 Facing(const engine::Transform& hero) {
    const Vec3 f = hero.forward();
    const float yaw = std::atan2(f.x, f.z) * engine::kRadToDeg - 30.0f;
    const float r = yaw / engine::kRadToDeg;
    return Vec3(std::sin(r), 0, std::cos(r));
}

// The angle is the full width of the cone: with 90, an enemy may stand up to 45 degrees to either
// side of facing. An enemy exactly at reach counts as inside.
bool Inside(const Vec3& facing, const Vec3& heroPos, const Vec3& enemy, float reach, float angle) {
    const Vec3 v = enemy - Vec3(heroPos.x, 0, heroPos.z);
    const float d2 = glm::dot(v, v);
    if (!(d2 <= reach * reach)) return false;
    // Standing inside the hero: no direction to measure, and surely in reach.
    if (d2 < 1e-12f) return true;
    // Rounding can push the dot product just past 1, where acos would return NaN, hence the clamp.
    const float c = std::clamp(glm::dot(engine::Normalized(facing), v / std::sqrt(d2)), -1.0f, 1.0f);
    return std::acos(c) * engine::kRadToDeg <= angle * 0.5f + kEdgeSlackDeg;
}
}  // namespace WeaponCone

// ---------------------------------------------------------------- set-up

void SwordWeapon::Init(engine::SceneObject* obj, int32_t id, engine::Transform* tran, engine::Transform* pos) {
    WeaponObj::Init(obj, id, tran, pos);
    engine::SceneObject* hand = PlayerCtrl::m_RightHand.Get();
    // Without a registered right hand the effects are looked for under the given transform.
    if (!hand && tran) hand = &tran->gameObject();
    engine::ObjectRef* slots[8] = {&m_Particle1,   &m_Particle2,   &m_Particle3,   &m_Particle4,
                                   &m_Particle1_2, &m_Particle2_2, &m_Particle3_2, &m_Particle4_2};
    for (int32_t set = 0; set < 2; ++set)
        for (int32_t i = 0; i < kStrikes; ++i) {
            // Set 1 holds the normal effects and set 2 the rage ones. For set = 1 and i = 2 the
            // name is "fx_weapon6_2_3" and the slot is 6, m_Particle3_2; the order of slots must
            // match this.
            const std::string name = "fx_weapon6_" + std::to_string(set + 1) + "_" + std::to_string(i + 1);
            engine::SceneObject* anchor = FindNamed(hand, name);
            engine::SceneObject* fx = anchor ? anchor->child(0) : nullptr;
            *slots[set * kStrikes + i] = fx ? fx->ref() : engine::ObjectRef();
            if (fx) fx->SetActive(false);
        }
    // Replaces the row chosen by the base class, whatever id was passed; if the sword's row is not
    // found, the earlier one stays.
    if (const Weapon* row = WeaponTable::Find(kSwordTableId)) m_Weapon = row;
    PlayerCtrl::m_SwordWeapon = this;
}

engine::ObjectRef SwordWeapon::Strike(int32_t n, bool rage) const {
    const engine::ObjectRef* normal[kStrikes] = {&m_Particle1, &m_Particle2, &m_Particle3, &m_Particle4};
    const engine::ObjectRef* fury[kStrikes] = {&m_Particle1_2, &m_Particle2_2, &m_Particle3_2, &m_Particle4_2};
    if (n < 0 || n >= kStrikes) return {};
    return rage ? *fury[n] : *normal[n];
}

// CurrentSpeedAtk is the wait between strikes in seconds, and it must be exceeded: with 0.5 and a
// strike at 10, the time 10.5 is still too early.
bool SwordWeapon::CanFire() {
    const UserData* u = UserData::instance;
    return u && double(u->CurrentSpeedAtk()) < engine::Time::time - firetime;
}

// Limits the strike to the shortest of the four table columns, so one index fits them all. With
// lengths 4, 4, 3 and 4, strike 3 becomes 2. Without a row or with an empty column it is 0.
int32_t SwordWeapon::Clamp(int32_t n) const {
    const Weapon* w = m_Weapon;
    if (!w) return 0;
    const size_t len = std::min({w->SwordRange.size(), w->SwordAngel.size(), w->AtkSeg.size(), w->AtkMut.size()});
    if (len == 0) return 0;
    return std::clamp(n, 0, int32_t(len) - 1);
}

// ---------------------------------------------------------------- strike

void SwordWeapon::Fire() {
    firetime = engine::Time::time;
    const int32_t n = Clamp(AtkCount);
    PlayStrikeFx(n);
    static constexpr SoundEnum kVoices[kStrikes] = {SoundEnum::voice_Dsword_1, SoundEnum::voice_Dsword_2,
                                                    SoundEnum::voice_Dsword_3, SoundEnum::voice_Dsword_4};
    SoundCore::PlayLock(kVoices[std::clamp(n, 0, kStrikes - 1)], 1);
    const int32_t bursts = UserData::instance ? std::max(1, UserData::instance->BurstAtkCount()) : 1;
    StrikeStep(n);
    // The delayed calls may run after this weapon is gone, so they hold a weak flag and test it
    // before touching this.
    std::weak_ptr<bool> alive = m_alive;
    // The first burst has already struck above; three bursts land at 0, 1 and 2 times
    // kBurstSpacing. The strike number is captured, so a later change of AtkCount does not affect
    // them.
    for (int32_t k = 1; k < bursts; ++k)
        engine::TweenManager::DelayedCall(float(k) * kBurstSpacing, [alive, this, n] {
            if (auto a = alive.lock(); a && *a) StrikeStep(n);
        });
}

void SwordWeapon::PlayStrikeFx(int32_t n) {
    engine::SceneObject* fx = Strike(n, angry).Get();
    if (!fx) return;
    fx->SetActive(true);
    if (auto* ps = fx->GetComponentInChildren<engine::ParticleSystem>(true)) {
        // Stopped first so that a strike repeated quickly plays its effect from the start.
        ps->Stop(true);
        ps->Play();
    }
}

// Spreads the passes evenly: with 4 segments they run at 0, 1/4, 2/4 and 3/4 of kPassSpread. A
// missing or zero segment count still gives one pass.
void SwordWeapon::StrikeStep(int32_t n) {
    const int32_t k = m_Weapon ? std::max(1, At(m_Weapon->AtkSeg, n, 1)) : 1;
    DamagePass(n);
    std::weak_ptr<bool> alive = m_alive;
    for (int32_t i = 1; i < k; ++i)
        engine::TweenManager::DelayedCall(float(i) * kPassSpread / float(k), [alive, this, n] {
            if (auto a = alive.lock(); a && *a) DamagePass(n);
        });
}

// The talent scales the table range and the bonus is added afterwards, then the sum loses its
// fraction: 3 with a talent of 0.25 and a bonus of 1 is 4.75, so the reach is 4.
int32_t SwordWeapon::StrikeReach(int32_t n) const {
    const UserData* u = UserData::instance;
    if (!m_Weapon || !u) return 0;
    const double base = At(m_Weapon->SwordRange, n, 0.0);
    return int32_t(Trunc(base * (1.0 + double(PlayerCtrl::playertalent.AtkRangeTalent)) + double(u->AddAtkRange())));
}

// Reads the hero's position, heading and stats afresh, so a delayed pass follows him as he moves
// and turns.
void SwordWeapon::DamagePass(int32_t n) {
    UserData* u = UserData::instance;
    engine::SceneObject* hero = btran.Get();
    if (!u || !hero || !m_Weapon) return;
    const float reach = float(StrikeReach(n));
    const float angle = float(At(m_Weapon->SwordAngel, n, 0.0));
    const double mut = At(m_Weapon->AtkMut, n, 1.0);
    const Vec3 facing = WeaponCone::Facing(hero->transform());
    const Vec3 heroPos = hero->transform().position();
    // The push direction starts at bcpos, else at bpos, else at the hero himself.
    engine::SceneObject* m = bcpos.Get();
    if (!m) m = bpos.Get();
    const Vec3 muzzle = m ? m->transform().position() : heroPos;
    const int32_t lo = At(rangeatk, 0, 0), hi = At(rangeatk, 1, 0);
    const auto& enemies = WeaponTargets::Enemies();
    // Counting down means that an entry removed at the current index does not shift the ones still
    // to be visited.
    for (size_t j = enemies.size(); j-- > 0;) {
        const WeaponTargets::Target& t = enemies[j];
        if (!WeaponTargets::Alive(t.obj) || !WeaponCone::Inside(facing, heroPos, t.pos, reach, angle)) continue;
        // Crit and bonus are rolled separately for each enemy in each pass.
        const float r = engine::Random::Value();
        const float cm = r < u->CurrentCrit() ? u->CurrentCritAtk() : 1.0f;
        const int32_t b = engine::Random::Range(lo, hi);
        // With a crit factor of 2, attack 100, a bonus of 10 and a strike factor of 1.5, the
        // damage is 330.
        const int64_t damage = Trunc(double(cm) * double(u->CurrentAtk() + b) * mut);
        WeaponTargets::Hit(t.obj, engine::Normalized(t.pos - muzzle), realrepel, damage, damage, cm > 1);
    }
}
