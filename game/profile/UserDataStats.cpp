// The run's combat stat block: reset, derived attack and shot interval,
// experience, reload bonuses and the roguelike operations.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SafeInt.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

namespace {
// trunc toward zero of a float product, 0 for NaN or infinities.
int64_t Trunc(double v) {
    if (!std::isfinite(v)) return 0;
    // Converting a double outside the int64_t range is undefined, so values from 9.2e18 up, just
    // under the type's limit, are pinned to the end values before the cast.
    if (v >= 9.2e18) return INT64_MAX;
    if (v <= -9.2e18) return INT64_MIN;
    return int64_t(v);
}
}  // namespace

// The low-health part counts only while the stored health fraction is strictly below 0.3. That
// fraction is as fresh as the last UpdateHpValue call, not as m_CurrentHp.
float UserData::GetCurrentCritAtk() const {
    float v = m_BaseCritAtk + m_AddCritAtk;
    if (m_PlayerHpValue < 0.3f) v += m_HpAddCritAtk;
    return v;
}

// Clears the block for a new run. m_PlayerExpMax and the two reduction factors used by
// SetBaseAtkAndAddAtk are not touched here, so they keep whatever they held before.
void UserData::RefreshPlayerProperty() {
    m_PlayerExp = 0;
    m_PlayerLevel = 0;
    m_CurrentHp = m_BaseHp = m_AddHp = m_RecoverHp = m_SuckHp = 0;
    m_CurrentAtk = m_BaseAtk = m_AddAtk = m_LevelAddAtk = 0;
    m_BaseAtkRange = m_AddAtkRange = 0;
    m_CurrentSpeedAtk = m_BaseSpeedAtk = m_AddSpeedAtk = 0;
    m_HpAddAtkValue = m_HpAddAtkSpeedValue = 0;
    m_BaseAmmoCount = m_CurrentAmmoCount = m_AddAmmoCount = 0;
    m_BaseReload = m_AddReload = 0;
    m_ReloadAddAtk = 0;
    m_ReloadAddAtkTime = m_ReloadAddMove = m_ReloadAddMoveTime = 0;
    m_BaseCrit = m_AddCrit = m_BaseCritAtk = m_AddCritAtk = m_HpAddCritAtk = 0;
    m_BaseMoveSpeed = m_AddMoveSpeed = 0;
    m_AngryMax = 0;
    m_BaseAngrySpeed = m_AddAngrySpeed = 0;
    m_EnemyBoomAtk = 0;
    m_AtkSplitCount = 0;
    m_AtkSpike = m_Dodge = m_EnemyPercentageAtk = 0;
    m_PoisoningAtk = 0;
    m_PoisoningRogue = nullptr;
    m_ReduceEnemyMoveSpeed = m_DizValue = m_ReduceHurtValue = 0;
    m_ReduceHurtCount = 0;
    m_ExpValue = 0;
    // One shot is the normal state: the burst loop in SetBaseAtkAndAddAtk starts at 1, so a count
    // of 1 costs no attack.
    m_BurstAtkCount = 1;
    m_AtkPenetrateCount = 1;
    // Full health, which makes the missing-health terms of attack and shot interval zero.
    m_PlayerHpValue = 1;
    m_RefeshProperty = true;
}

// Rebuilds m_CurrentAtk from its parts, so it can be called again at will without stacking. The
// reductions truncate after each step: 75 with a burst factor of 0.5 and a count of 3 goes 75, 37,
// 18.
void UserData::SetBaseAtkAndAddAtk() {
    int64_t a = m_BaseAtk + m_AddAtk;
    // Single precision on purpose: 0.7f x 80 is 56, not 55.
    for (int32_t i = 1; i < m_BurstAtkCount; ++i) a = Trunc(m_BurstReduceAtk * float(a));
    // Starts at 0 because the split count does too: the first split pick already costs one
    // reduction.
    for (int32_t i = 0; i < m_AtkSplitCount; ++i) a = Trunc(m_AtkSplitReduceAtk * float(a));
    // The factor is a share of attack per percent of health missing. With 0.01, attack 200 and
    // health at 0.75, the 25 missing percent add 0.01 x 25 x 200 = 50.
    const float b = m_HpAddAtkValue * ((1.0f - m_PlayerHpValue) * float(a) * 100.0f);
    const int64_t debugAdd = ProfileHooks::AttackAdd ? ProfileHooks::AttackAdd() : 0;
    m_CurrentAtk = a + Trunc(b) + debugAdd;
}

// Derives the time between shots, so smaller is faster. Base 1.0 with 0.2 taken off leaves 0.8; a
// low-health factor of 0.01 at half health then removes half of that, giving 0.4.
void UserData::SetAtkSpeed() {
    float x = m_BaseSpeedAtk - m_AddSpeedAtk;
    x = x - m_HpAddAtkSpeedValue * x * (1.0f - m_PlayerHpValue) * 100.0f;
    // Strong picks can push the interval to zero or below, and a NaN would fail the comparison;
    // both cases, and infinity, end at the minimum.
    m_CurrentSpeedAtk = (std::isfinite(x) && x > kMinShotInterval) ? x : kMinShotInterval;
}

// Stores the fraction alone. Attack and shot interval also depend on it, but follow only when
// SetBaseAtkAndAddAtk and SetAtkSpeed run. With no maximum the last fraction stays, which avoids a
// division by zero.
float UserData::UpdateHpValue() {
    const float max = MaxHp();
    if (max > 0) m_PlayerHpValue = m_CurrentHp / max;
    return m_PlayerHpValue;
}

// Returns true when a level was gained, at most one per call. The two shares are truncated
// separately: 7 experience with both factors at 0.5 gives 10 + 3 = 13, not 14.
bool UserData::AddPlayerExp(int32_t exp, float expTalent) {
    const float fexp = float(exp);
    // Table and talent values multiply here; the sum stops at the int limits.
    const int64_t plain = Trunc((1.0f + expTalent) * fexp);
    const int64_t bonus = Trunc(m_ExpValue * fexp);
    m_PlayerExp = engine::AddClamped(engine::AddClamped(m_PlayerExp, plain), bonus);
    if (m_PlayerExp < m_PlayerExpMax) return false;
    m_PlayerLevel += 1;
    // Must come before the threshold grows, since the level was paid for at the old price. What is
    // left carries over and may already cover the next level, which then waits for the next call.
    m_PlayerExp -= m_PlayerExpMax;
    if (PlayerTable::list.size() > 2)
        m_PlayerExpMax = int32_t(Trunc(PlayerTable::list[2].ExpK * m_PlayerExpMax));
    else
        engine::Log::Error("Player table has no third row; the next level needs the same experience");
    // Feeds the added part only; m_CurrentAtk shows the gain after the next SetBaseAtkAndAddAtk.
    m_AddAtk += m_LevelAddAtk;
    return true;
}

// Starts or restarts the bonuses. Values and timers are set, not added, so reloading again during
// a bonus renews it without stacking.
void UserData::StartReloadBonus(bool attackPick, bool movePick) {
    if (attackPick) {
        // A snapshot: later attack changes do not alter a running bonus. Attack 90 gives 22. The
        // field is unsigned, so a negative result is raised to 0 first.
        m_ReloadAddAtk = uint32_t(std::max<int64_t>(0, Trunc(double(m_CurrentAtk) * 0.25)));
        m_ReloadAddAtkTime = 5;
    }
    if (movePick) {
        m_ReloadAddMove = m_BaseMoveSpeed * 0.25f;
        m_ReloadAddMoveTime = 5;
    }
}

// Returns false once both timers are below zero. A timer at exactly 0 is still running, so the
// first call after a reset does one tick. An expired timer keeps falling while the other runs; the
// next start overwrites it.
bool UserData::TickReloadBonus(float dt) {
    if (m_ReloadAddAtkTime < 0 && m_ReloadAddMoveTime < 0) return false;
    m_ReloadAddAtkTime -= dt;
    m_ReloadAddMoveTime -= dt;
    if (m_ReloadAddAtkTime < 0) m_ReloadAddAtk = 0;
    if (m_ReloadAddMoveTime < 0) m_ReloadAddMove = 0;
    return true;
}

// ---------------------------------------------------------------- roguelike picks

void UserData::SetAttackValue(double q) { m_AddAtk += Trunc(q / 100 * double(m_BaseAtk)); }
// The setters that take n store a total for n, replacing the old value, so a repeated pick must
// come with its new n. Those without n mostly add to what is there.
void UserData::SetLevelAttackValue(double q, int32_t n) { m_LevelAddAtk = Trunc(q * n); }
void UserData::SetSpeedAttackValue(double q) {
    // Takes the percentage off the interval that is left, so picks weaken: two of 10 % on 1.0
    // remove 0.1 and then 0.09, leaving 0.81.
    m_AddSpeedAtk += float(q / 100 * double(m_BaseSpeedAtk - m_AddSpeedAtk));
}
void UserData::SetCrit(double q) { m_AddCrit += float(q / 100); }
void UserData::SetReload(double q) { m_AddReload += float(q / 100 * double(m_BaseReload - m_AddReload)); }
void UserData::SetAmmoCount(double q) {
    // Raises the base itself, so later picks compound, and truncates the gain: 6 rounds at 25 %
    // gain 1, while 3 rounds gain none.
    m_BaseAmmoCount = engine::AddClamped(m_BaseAmmoCount, Trunc(q / 100 * m_BaseAmmoCount));
}
void UserData::SetCritAtk(double q) { m_AddCritAtk += float(q / 100); }
void UserData::SetRangeAtk(double q) { m_AddAtkRange += float(double(m_AddAtkRange + m_BaseAtkRange) * q / 100); }
void UserData::SetHp(double q) {
    m_AddHp += float(Trunc(double(m_AddHp + m_BaseHp) * q / 100));
    // Keeps the health fraction while the maximum grows: 50 of 100 with a 20 % pick becomes 60 of
    // 120. It relies on the stored fraction, so UpdateHpValue has to follow any health change
    // before this runs.
    m_CurrentHp = float(Trunc(double(m_BaseHp + m_AddHp) * m_PlayerHpValue));
    m_CurrentHp = std::min(m_CurrentHp, MaxHp());
}
void UserData::SetMoveSpeed(double q) {
    m_AddMoveSpeed += float(double(m_AddMoveSpeed + m_BaseMoveSpeed) * q / 100);
}
// A rage factor near 1: cutting the gain to a whole number made every pick
// below 100 % worthless, so it stays fractional.
void UserData::SetAngry(double q) {
    m_AddAngrySpeed += float(double(m_AddAngrySpeed + m_BaseAngrySpeed) * q / 100);
}
void UserData::SetEnemyBoom(double q, int32_t n) { m_EnemyBoomAtk = Trunc(q * n); }
void UserData::SetSplitAtkCount() { m_AtkSplitCount += 1; }
void UserData::SetAddHp(double q, int32_t n) { m_RecoverHp = float(q / 100 * double(MaxHp()) * n); }
void UserData::SetSuckHp(double q, int32_t n) { m_SuckHp = float(q / 100 * n); }
void UserData::SetPenetrate() { m_AtkPenetrateCount += 1; }
void UserData::SetSpike(double q, int32_t n) { m_AtkSpike = float(q / 100 * n); }
void UserData::SetDodge(double q, int32_t n) { m_Dodge = float(q / 100 * n); }
void UserData::SetEnemyPercentageAtk(double q, int32_t n) { m_EnemyPercentageAtk = float(q / 100 * n); }
void UserData::SetBurstAtkCount() { m_BurstAtkCount += 1; }
void UserData::SetPoisoningAtk(const RougueLike& pick, int32_t n) {
    // Keeps a pointer, not a copy: the row must stay in place until a reset or another poison pick
    // replaces it.
    m_PoisoningRogue = &pick;
    m_PoisoningAtk = Trunc(pick.Quantity * double(m_CurrentAtk) / 100 * n);
}
// Repeats the poison sum with the present attack, for use after attack has changed. Without a
// poison pick it does nothing.
void UserData::RefreshPoisoningAtk(int32_t n) {
    if (m_PoisoningRogue) m_PoisoningAtk = Trunc(m_PoisoningRogue->Quantity * double(CurrentAtk()) / 100 * n);
}
void UserData::SetEnemyMoveSpeed(double q, int32_t n) { m_ReduceEnemyMoveSpeed = float(q / 100 * n); }
void UserData::SetDizValue(double q, int32_t n) { m_DizValue = float(q / 100 * n); }
void UserData::SetHpAddCritAtk(double q, int32_t n) { m_HpAddCritAtk = float(q / 100 * n); }
void UserData::SetHpAddAtk(double q, int32_t n) { m_HpAddAtkValue = float(q / 100 * n); }
void UserData::SetHpAddAtkSpeed(double q, int32_t n) { m_HpAddAtkSpeedValue = float(q / 100 * n); }
void UserData::SetReduceHurtValue(double q) {
    // The count adds up over picks, while the value is that of the latest pick.
    m_ReduceHurtCount += 1;
    m_ReduceHurtValue = float(q / 100);
}
void UserData::SetExpValue(double q, int32_t n) { m_ExpValue = float(q / 100 * n); }

// Applies one pick to the stats and rebuilds what derives from them. Returns false for an unknown
// Taype, before any stat, broadcast or recalculation.
bool UserData::ApplyRogue(const RougueLike& pick, int32_t n) {
    const double q = pick.Quantity;
    switch (pick.Taype) {
        case 1: SetAttackValue(q); break;
        case 2: SetLevelAttackValue(q, n); break;
        case 3: SetSpeedAttackValue(q); break;
        case 4: SetCrit(q); break;
        case 5: SetReload(q); break;
        case 6: SetAmmoCount(q); break;
        case 7: SetCritAtk(q); break;
        case 8: SetRangeAtk(q); break;
        case 9: SetHp(q); break;
        case 10: SetMoveSpeed(q); break;
        case 11: SetAngry(q); break;
        case 12:
        // These two change no stat here but are known, so they still broadcast and return true.
        case 13: break;
        case 14: SetEnemyBoom(q, n); break;
        case 15: SetSplitAtkCount(); break;
        case 16: SetAddHp(q, n); break;
        case 17: SetSuckHp(q, n); break;
        case 18: SetPenetrate(); break;
        case 19: SetSpike(q, n); break;
        case 20: SetDodge(q, n); break;
        case 21: SetEnemyPercentageAtk(q, n); break;
        case 22: SetBurstAtkCount(); break;
        case 23: SetPoisoningAtk(pick, n); break;
        case 24: SetEnemyMoveSpeed(q, n); break;
        case 25: SetDizValue(q, n); break;
        case 26: SetHpAddCritAtk(q, n); break;
        case 27: SetHpAddAtk(q, n); break;
        case 28: SetHpAddAtkSpeed(q, n); break;
        case 29: SetReduceHurtValue(q); break;
        case 30: SetExpValue(q, n); break;
        default:
            engine::Log::Warning("roguelike pick " + std::to_string(pick.Id) + " has unknown Taype " +
                                 std::to_string(pick.Taype));
            return false;
    }
    ProfileCalls::Broadcast("Refreshpinfo");
    // Done for each known pick, because burst, split and low-health picks change attack or
    // interval without writing the current values themselves.
    SetBaseAtkAndAddAtk();
    SetAtkSpeed();
    return true;
}
