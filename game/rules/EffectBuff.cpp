/*
 * Runs the timed buffs of an enemy. Adding a buff takes an object from a shared spare list, starts
 * its pooled effect, rebuilds the enemy's reach, attack interval and speed from their unbuffed
 * values, and then applies hit points or death. Update counts the durations down, and ended buffs
 * pass through EndBuff and Retire, which rebuild the fields, take hit points back and return the
 * objects to the spares. The buff list and the duration list are parallel, so both must change
 * together.
 */
#include "game/rules/EffectBuff.h"

#include <cmath>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemyObj.h"
#include "game/framework/PoolManager.h"
#include "game/rules/EffectFx.h"
#include "game/rules/PropertyModifier.h"
#include "game/tables/EffectCfgUtil.h"
#include "game/tables/Table.h"

// A spare still carries its last use, so each field is set anew. The effect pointer is simply
// dropped here; a running effect has to be ended by EndBuff beforehand.
void EffectBuff::Reset(const EffectBuffCfg& cfg) {
    EffectCfgUtil::DecodeInto(cfg, cells);
    id = cfg.Id;
    compositionType = cfg.CompositionType;
    modifierDur = float(cfg.ModifierDur);
    effectBuffFx = cfg.EffectBuffFx;
    deployer = owener = nullptr;
    effctBuffFx = nullptr;
    fxGeneration = 0;
}

namespace {
// The effect object is still the one this buff took from the pool.
BaseEffectFx* LiveFx(const EffectBuff& b) {
    // A pooled object can be handed out again at the same address, so the pointer alone proves
    // nothing; the generation noted at the start must still match.
    return b.effctBuffFx && !b.effctBuffFx->exit && b.effctBuffFx->generation() == b.fxGeneration ? b.effctBuffFx
                                                                                                    : nullptr;
}

// Buffs that have ended, shared by every enemy: a steady fight reuses them.
std::vector<std::unique_ptr<EffectBuff>>& SpareBuffs() {
    static std::vector<std::unique_ptr<EffectBuff>> spares;
    return spares;
}

// The result may hold the values of an earlier buff, so the caller has to Reset it before use.
std::unique_ptr<EffectBuff> NewBuff() {
    auto& spares = SpareBuffs();
    if (spares.empty()) return std::make_unique<EffectBuff>();
    std::unique_ptr<EffectBuff> b = std::move(spares.back());
    spares.pop_back();
    return b;
}

// Buffs at once on one enemy in a busy fight; more only grow the lists.
constexpr size_t kTypicalBuffs = 4;

// Hit points and death are not part of the stack: they happen once.
void ApplyOnce(EffectBuff& b, float sign) {
    // The two lists are pairs by position; a modifier without a value, or a value without a
    // modifier, is ignored.
    const size_t n = std::min(b.cells.propertyModifier.size(), b.cells.modifierValue.size());
    for (size_t i = 0; i < n; ++i) {
        const ModifyType t = ModifyType(b.cells.propertyModifier[i]);
        // Hit points are applied at the start with sign 1 and reversed at the end with sign -1.
        // Death applies at the start only, or a buff's end would kill a second time.
        if (t == ModifyType::AddHp || (t == ModifyType::Die && sign > 0))
            PropertyModifier::ModifyEnemyProperty(b.cells.propertyModifier[i], b.owener, sign * b.cells.modifierValue[i]);
    }
}

// v >= 0 multiplies, v < 0 divides by |v|.
double Factor(float v) { return v >= 0 ? double(v) : 1.0 / std::fabs(double(v)); }

// The value as it was before the live stack, unless something outside the
// buffs wrote the field meanwhile: then that write becomes the new base.
template <class T>
void Capture(double& base, double shown, T current, double mult, double add, bool stacked) {
    // With factor 1.5 and sum 1, a base of 2 shows 4. If the field now holds 7, something else
    // wrote it, and the new base is (7 - 1) / 1.5 = 4. A factor of 0 cannot be undone, so the old
    // base is kept then.
    if (!stacked) base = double(current);
    else if (double(current) != shown && mult != 0) base = (double(current) - add) / mult;
}

template <class T>
void Write(T& field, double& shown, double base, double mult, double add, bool any) {
    field = any ? T(base * mult + add) : T(base);
    // Read back from the field after the conversion to T; otherwise the rounding would look like
    // an outside write in the next Capture.
    shown = double(field);
}
}  // namespace

EffectBuffManager::EffectBuffManager() {
    effectBuffs.reserve(kTypicalBuffs);
    effectBuffDurs.reserve(kTypicalBuffs);
    m_Ended.reserve(kTypicalBuffs);
}

EffectBuffManager::~EffectBuffManager() = default;

void EffectBuffManager::ReserveForCrowd(size_t enemies) {
    const auto& rows = EffectBuffCfgTable::list;
    const size_t buffs = enemies * rows.size();
    // Asked when a level starts, with no buff running: all are spares.
    auto& spares = SpareBuffs();
    spares.reserve(buffs);
    while (spares.size() < buffs) {
        auto b = std::make_unique<EffectBuff>();
        // Decoding every row once leaves its lists room for the longest.
        for (const EffectBuffCfg& row : rows) b->Reset(row);
        spares.push_back(std::move(b));
    }
    // Rows may share an effect, so their needs add up: two rows naming the same one need 60
    // objects for 30 enemies.
    std::map<int32_t, size_t> glows;
    for (const EffectBuffCfg& row : rows)
        if (row.EffectBuffFx >= 0) glows[row.EffectBuffFx] += enemies;
    PoolManager::FinishWarmUp();
    for (const auto& [fx, count] : glows)
        if (ObjPool* pool = PoolManager::FindPool(BaseObjType::enemyEffectFx, fx)) pool->GrowTo(count);
}

bool EffectBuffManager::Has(int32_t id) const {
    for (const auto& b : effectBuffs)
        if (b->id == id) return true;
    return false;
}

// A row already running on this enemy is not added twice. With compositionType 1 its time starts
// over, otherwise it runs on unchanged, and in neither case are hit points applied again.
void EffectBuffManager::AddEffectBuff(const EffectBuffCfg& cfg, EnemyObj* deployer, EnemyObj* owner) {
    for (size_t i = 0; i < effectBuffs.size(); ++i) {
        EffectBuff& b = *effectBuffs[i];
        if (b.id != cfg.Id) continue;
        if (b.compositionType == 1) {
            effectBuffDurs[i] = b.modifierDur;
            // The effect has its own clock and would vanish before the renewed buff without this.
            if (BaseEffectFx* fx = LiveFx(b)) fx->liftTime = b.modifierDur;
        }
        return;
    }
    std::unique_ptr<EffectBuff> buff = NewBuff();
    buff->Reset(cfg);
    buff->deployer = deployer;
    buff->owener = owner;
    if (buff->effectBuffFx >= 0 && owner && owner->transform) {
        auto* fx = dynamic_cast<BaseEffectFx*>(PoolManager::GetObj(BaseObjType::enemyEffectFx, buff->effectBuffFx));
        if (fx) {
            fx->SetShapeScale(owner->transform->localScale());
            fx->Play(buff->modifierDur, owner->gameObject, buff->cells.effectBuffFxOffset);
            buff->effctBuffFx = fx;
            buff->fxGeneration = fx->generation();
        }
    }
    // Moving the unique_ptr into the list does not move the buff, so this reference stays good.
    EffectBuff& added = *buff;
    effectBuffDurs.push_back(buff->modifierDur);
    effectBuffs.push_back(std::move(buff));
    // Comes before the hit points, which may kill the enemy: by then the lists and fields are
    // complete.
    Restack(owner);
    ApplyOnce(added, 1);
}

EffectBuffManager::Stack EffectBuffManager::LiveStack() const {
    Stack s;
    for (const auto& b : effectBuffs) {
        const size_t n = std::min(b->cells.propertyModifier.size(), b->cells.modifierValue.size());
        for (size_t i = 0; i < n; ++i) {
            // A negative value divides: 1.5 and -2 together give 1.5 / 2 = 0.75, whichever buff
            // came first.
            const float v = b->cells.modifierValue[i];
            switch (ModifyType(b->cells.propertyModifier[i])) {
                case ModifyType::MultAtkRange: s.multRange *= Factor(v); break;
                case ModifyType::MultAtkTime: s.multAtkTime *= Factor(v); break;
                case ModifyType::MultMoveSpeed: s.multMove *= Factor(v); break;
                case ModifyType::AddAtkRange: s.addRange += v; break;
                case ModifyType::AddAtkTime: s.addAtkTime += v; break;
                case ModifyType::AddMoveSpeed: s.addMove += v; break;
                default: break;
            }
        }
    }
    return s;
}

// Works out the unbuffed values from the stack written last time, then writes them with the
// present stack. m_Applied must therefore match what the fields were given, and is replaced only
// after both passes.
void EffectBuffManager::Restack(EnemyObj* o) {
    if (!o) return;
    const Stack& was = m_Applied;
    engine::Animator* anim = o->animator.Get();
    Capture(m_Range.base, m_Range.shown, o->AtkRange, was.multRange, was.addRange, m_Stacked);
    Capture(m_AtkTime.base, m_AtkTime.shown, o->atkspeed, was.multAtkTime, was.addAtkTime, m_Stacked);
    Capture(m_Move.base, m_Move.shown, o->movespeed, was.multMove, was.addMove, m_Stacked);
    // A longer attack interval also plays the attack slower and stretches its wind-up.
    Capture(m_AccRatio.base, m_AccRatio.shown, o->m_AtkAccRatio, was.multAtkTime, 0.0, m_Stacked);
    // Speed is the inverse of the interval: a doubled interval plays at half speed. A zero factor
    // has no inverse, so the animator is left alone.
    if (anim && was.multAtkTime != 0)
        Capture(m_AniSpeed.base, m_AniSpeed.shown, anim->speed, 1.0 / was.multAtkTime, 0.0, m_Stacked);

    const Stack now = LiveStack();
    const bool any = !effectBuffs.empty();
    Write(o->AtkRange, m_Range.shown, m_Range.base, now.multRange, now.addRange, any);
    Write(o->atkspeed, m_AtkTime.shown, m_AtkTime.base, now.multAtkTime, now.addAtkTime, any);
    Write(o->movespeed, m_Move.shown, m_Move.base, now.multMove, now.addMove, any);
    Write(o->m_AtkAccRatio, m_AccRatio.shown, m_AccRatio.base, now.multAtkTime, 0.0, any);
    if (anim && now.multAtkTime != 0)
        Write(anim->speed, m_AniSpeed.shown, m_AniSpeed.base, 1.0 / now.multAtkTime, 0.0, any);
    m_Applied = now;
    // After the last buff this turns false, so the next one captures fresh bases instead of
    // relying on old ones.
    m_Stacked = any;
}

void EffectBuffManager::Update() {
    if (effectBuffs.empty()) return;
    const float dt = engine::Time::deltaTime;
    bool anyEnded = false;
    for (float& d : effectBuffDurs) {
        // -1 marks a buff without an end; it leaves only through ClearEffectBuff.
        if (d == -1) continue;
        d = std::max(0.0f, d - dt);
        anyEnded = anyEnded || d <= 0;
    }
    if (!anyEnded) return;
    // Fetched now, because the loop below may move the first buff out of the list.
    EnemyObj* owner = effectBuffs.front()->owener;
    // A buff's end may reach back here (hit points taken back can kill),
    // so the ended ones go to a list of this call's own.
    std::vector<std::unique_ptr<EffectBuff>> ended;
    ended.swap(m_Ended);
    size_t kept = 0;
    for (size_t i = 0; i < effectBuffs.size(); ++i) {
        if (effectBuffDurs[i] != -1 && effectBuffDurs[i] <= 0) {
            EndBuff(*effectBuffs[i]);
            ended.push_back(std::move(effectBuffs[i]));
        } else {
            // Survivors close up in their old order, and each duration moves with its buff.
            if (kept != i) {
                effectBuffs[kept] = std::move(effectBuffs[i]);
                effectBuffDurs[kept] = effectBuffDurs[i];
            }
            ++kept;
        }
    }
    // Both lists are cut before Retire, since Restack counts whatever is still in them.
    effectBuffs.resize(kept);
    effectBuffDurs.resize(kept);
    Retire(ended, owner);
}

void EffectBuffManager::Retire(std::vector<std::unique_ptr<EffectBuff>>& ended, EnemyObj* owner) {
    Restack(owner);
    for (auto& b : ended) ApplyOnce(*b, -1);
    // The ended buffs become spares only after their hit points are settled; sooner, a buff added
    // during that step could take and overwrite one still being read.
    auto& spares = SpareBuffs();
    for (auto& b : ended) spares.push_back(std::move(b));
    ended.clear();
    // Gives the room back for the next step, unless a nested call has already left a list at least
    // as large.
    if (m_Ended.capacity() < ended.capacity()) m_Ended.swap(ended);
}

void EffectBuffManager::EndBuff(EffectBuff& b) {
    if (BaseEffectFx* fx = LiveFx(b)) fx->Exit();
    b.effctBuffFx = nullptr;
}

// Ends the buffs whatever time they have left, including those without an end. The lists are
// emptied before Retire, so a call coming back in from there finds nothing to do.
void EffectBuffManager::ClearEffectBuff() {
    if (effectBuffs.empty()) return;
    for (auto& b : effectBuffs) EndBuff(*b);
    EnemyObj* owner = effectBuffs.front()->owener;
    std::vector<std::unique_ptr<EffectBuff>> ended;
    ended.swap(m_Ended);
    for (auto& b : effectBuffs) ended.push_back(std::move(b));
    effectBuffs.clear();
    effectBuffDurs.clear();
    Retire(ended, owner);
}
