/*
 * Builds up to four skill records from the table, stores power in them and runs their timed area
 * damage. Init creates the records, and ReadLocalInfo resets them and loads saved power. AddPower
 * fills a record, Fire takes one charge's cost and opens the damage period, and Update then counts
 * that period down and calls HurtEnemy at each interval. Displays learn of power changes through
 * the RefreshSkill message and read the count and slider back.
 */
#include "game/combat/SkillCore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/audio/SoundCore.h"
#include "game/combat/AngryFx.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/WeaponTargets.h"
#include "game/framework/GMsg.h"
#include "game/framework/GameEnter.h"
#include "game/framework/Msger.h"
#include "game/profile/LocalData.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

std::vector<SkillData> SkillCore::skillDatas;
int32_t SkillCore::FireSkill = SkillCore::kRageSkill;
int32_t SkillCore::skillcount = 0;
std::function<void(EnemyObj*, int32_t, double)> SkillCore::SetStatus;

// One value for all records, unlike firetime: the time of the latest firing of any skill. ReSet on
// a single record resets it too.
double SkillData::bfiretime = -50;
const std::vector<int32_t> SkillData::soundskills = {
    int32_t(SoundEnum::voice_attack_E11), int32_t(SoundEnum::voice_attack_E12),
    int32_t(SoundEnum::voice_attack_E13), int32_t(SoundEnum::voice_pick_bullet)};

// ---------------------------------------------------------------- one skill

SkillData::SkillData(const Skill& s) : skillid(s.Id - 1), skill(&s), cdTime(float(s.Cd)), bcdTime(float(s.BCd)) {
    // The effect's name uses the zero-based id, so the table row with Id 1 loads "fx/skill0".
    engine::SceneObject* fx = engine::Templates::Instantiate("fx/skill" + std::to_string(skillid), GameEnter::gamebase);
    skillFX = SkillFX(fx, skillid);
    skillFX.Hide();
}

void SkillData::ReSet() {
    pneed = 0;
    firetime = bfiretime = -50;
    looptime = 0;
    InterTime = 0;
    infire = false;
    skillFX.Hide();
}

// Does not check for a stored charge; a caller that needs one checks the count first. With Pneed
// 100 and 250 stored, 150 stay; from 0 the power drops to -100 and has to be earned back before a
// charge shows.
int32_t SkillData::Fire(const engine::Vec3& pos) {
    if (skillid >= 0 && size_t(skillid) < soundskills.size()) SoundCore::Play(soundskills[size_t(skillid)]);
    firetime = bfiretime = engine::Time::time;
    pneed -= skill->Pneed;
    skillpos = pos;
    infire = true;
    looptime = skill->LoopTime;
    skillFX.Fire(pos);
    Msger::Broadcast(GMsg::RefreshSkill);
    Msger::Broadcast(GMsg::FireSkiil);
    return skill->Pneed;
}

// Whole charges only: 250 stored at Pneed 100 gives 2. The negated comparison also turns NaN into
// 0.
int32_t SkillData::SkillCount() const {
    if (skill->Pneed <= 0 || !(pneed > 0)) return 0;
    return int32_t(int64_t(pneed) / skill->Pneed);
}

// The part of the next charge already filled: 250 at Pneed 100 gives 0.5, and exactly 200 gives 0
// with a count of 2.
double SkillData::SkillProcess() const {
    if (skill->Pneed <= 0 || !std::isfinite(pneed)) return 0;
    // Power below zero (a rage or revival firing without a charge) shows empty.
    return std::max(0.0, std::fmod(pneed, double(skill->Pneed)) / double(skill->Pneed));
}

// One pulse. Damage grows with the level, so Atk 50 at level 3 deals 200. In a circle of radius 5,
// an enemy of radius 1 is hit at distance 3 but not at 4, since 4 + 1 is not below 5. An empty
// Limit gives radius 0 and hits nobody.
void SkillData::HurtEnemy() {
    InterTime = skill->InterTime;
    const float radius = skill->Limit.empty() ? 0.0f : float(skill->Limit[0]);
    const int32_t level = UserData::instance ? UserData::instance->PlayerLevel() : 0;
    const double atk = skill->Atk * double(level + 1);
    const int64_t damage = std::isfinite(atk) ? int64_t(atk) : 0;
    for (const WeaponTargets::Target& t : WeaponTargets::Enemies()) {
        if (!WeaponTargets::Alive(t.obj)) continue;
        // Wholly inside: an enemy whose edge pokes out is spared.
        if (!(engine::DistanceXZ(skillpos, t.pos) + t.radius < radius)) continue;
        // The status goes on before the damage, while the enemy is known to be alive.
        if (SkillCore::SetStatus) SkillCore::SetStatus(t.obj, skill->status, skill->Stun);
        if (WeaponTargets::Hurt) WeaponTargets::Hurt(t.obj, damage, false, false);
    }
}

// Deals at most one pulse per call, and checks the end after the pulse so the last step can still
// hurt. With LoopTime 1, InterTime 0.5, steps of 0.25 and the interval starting at 0, pulses fall
// on steps 1 and 3 and step 4 ends the skill.
void SkillData::Update(float dt) {
    if (!infire) return;
    looptime -= dt;
    InterTime -= dt;
    if (InterTime <= 0) HurtEnemy();
    if (looptime <= 0) infire = false;
}

// ---------------------------------------------------------------- the four skills

void SkillCore::Init() {
    skillDatas.clear();
    skillDatas.reserve(kSkills);
    // Each record keeps a pointer to its table row, so SkillTable::list must not move afterwards.
    // Get looks records up by position, which matches skillid only while the rows are in Id order
    // from 1.
    for (size_t i = 0; i < size_t(kSkills) && i < SkillTable::list.size(); ++i) skillDatas.emplace_back(SkillTable::list[i]);
    skillcount = int32_t(skillDatas.size());
}

void SkillCore::ReadLocalInfo() {
    // Every record is reset even when there is no save slot, so no power carries over from the run
    // before.
    for (SkillData& s : skillDatas) s.ReSet();
    const auto slot = LocalData::readinfo;
    if (!slot) return;
    for (size_t i = 0; i < skillDatas.size() && i < slot->skillPower.size(); ++i)
        if (std::isfinite(slot->skillPower[i])) skillDatas[i].Setpneed(slot->skillPower[i]);
}

SkillData* SkillCore::Get(int32_t id) {
    return (id >= 0 && size_t(id) < skillDatas.size()) ? &skillDatas[size_t(id)] : nullptr;
}

int32_t SkillCore::Fire(int32_t id, const engine::Vec3& pos) {
    SkillData* s = Get(id);
    if (!s) return 0;
    FireSkill = id;
    const int32_t used = s->Fire(pos);
    // Rage gathers in: orbs rush at the hero as his rage skill goes off.
    if (id == kRageSkill) AngryFx::Gather(pos);
    return used;
}

void SkillCore::SkillFire(int32_t id) { Fire(id, PlayerCtrl::GetRealPos()); }

void SkillCore::AddPower(int32_t id, double p) {
    SkillData* s = Get(id);
    if (!s) return;
    s->Addpneed(p);
    Msger::Broadcast(GMsg::RefreshSkill);
}

int32_t SkillCore::GetSkillCount(int32_t id) {
    const SkillData* s = Get(id);
    return s ? s->SkillCount() : 0;
}

float SkillCore::GetSkillSlider(int32_t id) {
    const SkillData* s = Get(id);
    return s ? float(s->SkillProcess()) : 0.0f;
}

void SkillCore::Update() {
    const float dt = engine::Time::deltaTime;
    for (SkillData& s : skillDatas) s.Update(dt);
}

void SkillCore::Clear() {
    skillDatas.clear();
    skillcount = 0;
    FireSkill = kRageSkill;
    SkillData::bfiretime = -50;
    SetStatus = nullptr;
}
