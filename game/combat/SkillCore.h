// The hero's four area skills: their stored power, charges, firing and the
// timed pulses that hurt (and stun or freeze) every enemy wholly inside a
// skill's circle. SkillCore owns the four SkillData records for the whole
// process; each record owns its effect handle. Enemies are reached through
// WeaponTargets and the status hook; never keeps an enemy between pulses.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "game/combat/SkillFX.h"

struct Skill;
class EnemyObj;

class SkillData {
public:
    explicit SkillData(const Skill& s);

    void ReSet();
    // Fires at pos; returns the power a charge costs.
    int32_t Fire(const engine::Vec3& pos);
    void Addpneed(double num) { pneed += num; }
    void Setpneed(double num) { pneed = num; }
    double GetPower() const { return pneed; }
    int32_t SkillCount() const;
    double SkillProcess() const;
    void HurtEnemy();
    void Update(float dt);

    int32_t skillid = 0;
    const Skill* skill = nullptr;
    double pneed = 0;
    double firetime = -50;
    static double bfiretime;
    double looptime = 0;
    double InterTime = 0;
    bool infire = false;
    engine::Vec3 skillpos{0};
    SkillFX skillFX;
    float cdTime = 0, bcdTime = 0;
    static const std::vector<int32_t> soundskills;
};

class SkillCore {
public:
    static constexpr int32_t kSkills = 4;
    // The skill rage and revival fire; it has no button.
    static constexpr int32_t kRageSkill = 3;

    static std::vector<SkillData> skillDatas;
    static int32_t FireSkill;
    static int32_t skillcount;

    // Puts an enemy under a skill's status for a time (the enemies fill it).
    static std::function<void(EnemyObj*, int32_t status, double time)> SetStatus;

    static void Init();
    static void ReadLocalInfo();
    static int32_t Fire(int32_t id, const engine::Vec3& pos);
    static void SkillFire(int32_t id);
    static void AddPower(int32_t id, double p);
    static int32_t GetSkillCount(int32_t id);
    static float GetSkillSlider(int32_t id);
    // The per-frame step while the run plays.
    static void Update();

    // Null for an id without a record.
    static SkillData* Get(int32_t id);
    // Back to the state before Init (tests, a fresh process).
    static void Clear();
};
