/*
 * Drives enemy abilities over time. A CommonEffectDeployer steps through warning, casting,
 * recovery and end, choosing targets as casting begins and hitting them at each casting span. A
 * summoning cast instead starts an EffectRuleDeployer, an area that outlives the cast and picks
 * its targets again at each of its own spans. Both share the Effect with its single shape checker,
 * so the shape is placed anew before each check. Enemies and effect objects are pooled, so they
 * are kept as handles that yield null once the object has exited or been reused.
 */
#include "game/rules/EffectDeployer.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/PlayerCtrl.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyObj.h"
#include "game/framework/PoolManager.h"
#include "game/rules/Effect.h"
#include "game/rules/EffectFx.h"
#include "game/rules/EffectStats.h"
#include "game/rules/PropertyModifier.h"
#include "game/rules/SpecialTragetSelector.h"
#include "game/rules/WorldRule.h"
#include "game/tables/Table.h"

using engine::Quat;
using engine::Vec3;

EnemyObj* HeldEnemy::Get() const {
    return enemy && !enemy->exit && enemy->generation() == generation ? enemy : nullptr;
}

HeldEnemy Hold(EnemyObj* e) { return e ? HeldEnemy{e, e->generation()} : HeldEnemy{}; }

BaseEffectFx* HeldFx::Get() const { return fx && !fx->exit && fx->generation() == generation ? fx : nullptr; }

// Returns null when the pool has no effect object for the index, so callers check before using it.
BaseEffectFx* PlayEffectFx(int32_t index, float life, engine::SceneObject* target, const Vec3& offset) {
    auto* fx = dynamic_cast<BaseEffectFx*>(PoolManager::GetObj(BaseObjType::enemyEffectFx, index));
    if (fx) fx->Play(life, target, offset);
    return fx;
}

namespace {
HeldFx HoldFx(BaseEffectFx* fx) { return fx ? HeldFx{fx, fx->generation()} : HeldFx{}; }

// Ground warnings and areas are authored one unit across: stretch them over the shape.
Vec3 ShapeScale(const Effect& e) {
    const auto& s = e.selectorData;
    switch (ShapeType(e.rangeSelector)) {
        case ShapeType::Circle: return s.size() >= 1 ? Vec3(s[0], 1, s[0]) : Vec3(1);
        case ShapeType::Rectangle:
        // The first number runs along z and the second along x: 4 and 2 give a scale of (2, 1, 4).
        // Too short a list leaves the authored size.
        case ShapeType::Triangle: return s.size() >= 2 ? Vec3(s[1], 1, s[0]) : Vec3(1);
        case ShapeType::Fanshaped: return s.size() >= 1 ? Vec3(s[0], 1, s[0]) : Vec3(1);
        default: return Vec3(1);
    }
}
}  // namespace

// ---------------------------------------------------------------- targets

void BaseEffectDeployer::SelectTargetInRange(const Vec3& pos, const Quat& rot) {
    BaseShapeChecker* shape = effect ? effect->selector.get() : nullptr;
    if (!shape) return;
    shape->SetPosAndRot(pos, rot);
    for (EnemyObj* e : EnemyManager::enemieslist) {
        if (!e || !e->gameObject) continue;
        shape->target = e->gameObject;
        shape->Check();
        shape->HandleOutCome();
        if (shape->checkOutCome) targets.push_back(Hold(e));
    }
    // The checker is shared with other casts and areas of this effect, so no enemy is left behind
    // in it.
    shape->target = nullptr;
}

void BaseEffectDeployer::SelectPlayerInRange(const Vec3& pos, const Quat& rot) {
    BaseShapeChecker* shape = effect ? effect->selector.get() : nullptr;
    isPlayerInRange = false;
    if (!shape) return;
    shape->SetPosAndRot(pos, rot);
    isPlayerInRange = shape->CheckPoint(PlayerCtrl::GetRealPos());
    shape->HandleOutCome();
}

// Fills either the target list or the player flag, and clears both first so that nothing from the
// last choice is hit again.
void BaseEffectDeployer::SelectTarget(const Vec3& pos, const Quat& rot) {
    targets.clear();
    isPlayerInRange = false;
    if (!effect) return;
    switch (EffectTarget(effect->target)) {
        case EffectTarget::Self:
            if (EnemyObj* c = deployer.Get()) targets.push_back(Hold(c));
            break;
        case EffectTarget::RangeTeammate: SelectTargetInRange(pos, rot); break;
        case EffectTarget::Player: SelectPlayerInRange(pos, rot); break;
        case EffectTarget::AllTeammate:
            for (EnemyObj* e : EnemyManager::enemieslist)
                if (e) targets.push_back(Hold(e));
            break;
        default: break;
    }
}

// Acts on the result of the last SelectTarget without checking the range again. The player
// receives property changes only; the addEffectBuff rows go to enemies.
void BaseEffectDeployer::ModifyProperty() {
    if (!effect) return;
    const Effect& e = *effect;
    const size_t mods = std::min(e.targetPropertyModifier.size(), e.targetModifierValue.size());
    if (EffectTarget(e.target) == EffectTarget::Player) {
        if (!isPlayerInRange) return;
        for (size_t i = 0; i < mods; ++i)
            PropertyModifier::ModifyPlayerProperty(e.targetPropertyModifier[i], e.targetModifierValue[i]);
        EffectStats::CountTargets(e.id, 1);
        return;
    }
    int64_t reached = 0;
    // May be null when the caster has left play; the targets are still hit.
    EnemyObj* caster = deployer.Get();
    for (const HeldEnemy& held : targets) {
        EnemyObj* t = held.Get();
        if (!t) continue;  // gone back to its pool since it was chosen
        for (size_t i = 0; i < mods; ++i)
            PropertyModifier::ModifyEnemyProperty(e.targetPropertyModifier[i], t, e.targetModifierValue[i]);
        for (int32_t buffId : e.addEffectBuff)
            if (const EffectBuffCfg* cfg = EffectBuffCfgTable::Find(buffId)) t->AddEffectBuff(*cfg, caster);
        ++reached;
    }
    if (reached > 0) EffectStats::CountTargets(e.id, reached);
}

void BaseEffectDeployer::ExitFxs(std::vector<HeldFx>& fxs) {
    for (const HeldFx& h : fxs)
        if (BaseEffectFx* fx = h.Get()) fx->Exit();
    fxs.clear();
}

// ---------------------------------------------------------------- one cast

void CommonEffectDeployer::ReserveFor(const Effect& e) {
    constexpr size_t kSteps = 4, kTypicalTargets = 16;
    steps.reserve(kSteps);
    stepDur.reserve(kSteps);
    alertFxs.reserve(std::max(alertFxs.capacity(), e.alertFx.size()));
    effectFxs.reserve(std::max(effectFxs.capacity(), e.effectFx.size()));
    targets.reserve(kTypicalTargets);
}

// Sets up a new cast, dropping one that is still running. A null effect leaves isCastStart as it
// was but no steps to run.
void CommonEffectDeployer::StartDeploy(EnemyObj* enemy, std::shared_ptr<Effect> e) {
    steps.clear();
    stepDur.clear();
    // The last cast's warnings go; its bursts finish on their own.
    ExitFxs(alertFxs);
    effectFxs.clear();
    targets.clear();
    deployer = Hold(enemy);
    effect = std::move(e);
    if (!effect) return;
    stepDur = {effect->preCastDur, effect->castingDur, effect->aftCastDur, 0};
    steps = {Step::PreCast, Step::Casting, Step::AftCast, Step::EndCast};
    isCastStart = true;
    isCasting = false;
    curStepDur = 0;
    stepIndex = 0;
    castingSpan = effect->castingSpan;
    curCastingSpan = 0;
    // Keeps the first Update from subtracting a frame that passed before the cast began.
    m_FreshStep = true;
    EffectStats::CountCast(effect->id);
}

// Breaks a cast off without its end step: no CastEnd, no modifiers on the caster and no death.
// Warnings are ended, while bursts are only forgotten and play out.
void CommonEffectDeployer::Reset() {
    ExitFxs(alertFxs);
    effectFxs.clear();
    targets.clear();
    steps.clear();
    stepDur.clear();
    isCastStart = false;
    isCasting = false;
    curStepDur = 0;
    stepIndex = 0;
}

// Runs at most one step per call, and each step adds its own length to the clock. With lengths 1,
// 2 and 0.5, casting starts at 1, recovery at 3 and the end at 3.5, each on the first update that
// reaches it.
void CommonEffectDeployer::Update() {
    if (!isCastStart) return;
    const float dt = engine::Time::deltaTime;
    if (!m_FreshStep) curStepDur -= dt;
    m_FreshStep = false;
    bool castingBegan = false;
    if (curStepDur <= 0 && size_t(stepIndex) < steps.size()) {
        const Step s = steps[size_t(stepIndex)];
        ++stepIndex;
        RunStep(s);
        if (!isCastStart) return;  // the end step ran (or the caster left play)
        castingBegan = s == Step::Casting;
    }
    if (isCasting) {
        // The span clock starts at 0, so the first hit falls in the same update that begins
        // casting.
        if (!castingBegan) curCastingSpan -= dt;
        if (curCastingSpan <= 0) {
            SpanCasting();
            // Added rather than set, so a late hit does not delay the next: with span 0.5 and a
            // frame of 0.3 the clock goes 0.5, 0.2, -0.1, hits, and continues from 0.4.
            curCastingSpan += castingSpan;
        }
    }
}

void CommonEffectDeployer::RunStep(Step s) {
    switch (s) {
        case Step::PreCast: PreCast(); break;
        case Step::Casting: Casting(); break;
        case Step::AftCast: AftCast(); break;
        case Step::EndCast: EndCast(); break;
    }
}

// Shows the warnings and notes where a summon will go. If the caster is gone no time is added, so
// the remaining steps pass one per update and the cast runs out.
void CommonEffectDeployer::PreCast() {
    EnemyObj* caster = Caster();
    if (!caster || !effect) return;
    caster->CastPrepare(effect->preCastMotion);
    for (size_t i = 0; i < effect->alertFx.size(); ++i) {
        const int32_t index = effect->alertFx[i];
        BaseEffectFx* fx = nullptr;
        if (index == 0) {
            // Index 0 hangs on the bloodtran object where there is one, without offset or scaling.
            engine::SceneObject* blood = caster->bloodtran.Get();
            fx = PlayEffectFx(index, effect->preCastDur, blood ? blood : caster->gameObject, Vec3(0));
        } else {
            const Vec3 off = i < effect->alertFxOffset.size() ? effect->alertFxOffset[i] : Vec3(0);
            fx = PlayEffectFx(index, effect->preCastDur, caster->gameObject, off);
            if (fx && EffectFxKind::IsShapeSized(index)) fx->SetShapeScale(ShapeScale(*effect));
        }
        if (fx) alertFxs.push_back(HoldFx(fx));
    }
    // Chosen at the warning and held, so the place does not switch to another enemy by the time
    // the casting begins.
    summonPos = Hold(SpecialTragetSelector::ChooseLowHpTarget(caster));
    curStepDur += effect->preCastDur;
}

void CommonEffectDeployer::Casting() {
    EnemyObj* caster = Caster();
    if (!caster || !effect) return;
    caster->CastStart(effect->castMotion);
    curStepDur += effect->castingDur;
    // Targets are chosen once here. Later spans hit the same ones even if they have moved, less
    // those that have gone back to the pool.
    SelectTarget(caster->transform->position(), caster->transform->rotation());
    const bool summon = EffectType(effect->effectType) == EffectType::Summon;
    // A summon plays its effects at the chosen enemy, falling back to the caster if that one has
    // left.
    EnemyObj* at = summon && summonPos.Get() ? summonPos.Get() : caster;
    for (size_t j = 0; j < effect->effectFx.size(); ++j) {
        const float life = j < effect->effectFxDur.size() ? effect->effectFxDur[j] : 1.0f;
        const Vec3 off = j < effect->effectFxOffset.size() ? effect->effectFxOffset[j] : Vec3(0);
        if (BaseEffectFx* fx = PlayEffectFx(effect->effectFx[j], life, at->gameObject, off)) {
            if (EffectFxKind::IsShapeSized(effect->effectFx[j])) fx->SetShapeScale(ShapeScale(*effect));
            effectFxs.push_back(HoldFx(fx));
        }
    }
    isCasting = true;
}

void CommonEffectDeployer::AftCast() {
    isCasting = false;
    if (effect) curStepDur += effect->aftCastDur;
}

void CommonEffectDeployer::EndCast() {
    // Cleared before the caster check, so a cast without its caster still finishes.
    isCastStart = false;
    EnemyObj* caster = Caster();
    if (!caster || !effect) return;
    caster->CastEnd();
    // Channeling has already changed the caster at each span, so it is left out here.
    if (EffectType(effect->effectType) != EffectType::Channeling) ModifyCasterProperty();
    // Last, because dying may take the caster out of play and the calls above still need it.
    if (effect->HasTrigger(TriggerType::Death)) caster->Die();
}

void CommonEffectDeployer::SpanCasting() {
    if (!effect) return;
    const EffectType type = EffectType(effect->effectType);
    if (type == EffectType::Channeling) ModifyCasterProperty();
    // A summon does not hit anyone itself; the area it starts does.
    if (type == EffectType::Summon) {
        Summon();
        return;
    }
    ModifyProperty();
}

void CommonEffectDeployer::ModifyCasterProperty() {
    EnemyObj* caster = Caster();
    if (!caster || !effect) return;
    const size_t n = std::min(effect->selfPropertyModifier.size(), effect->selfModifierValue.size());
    for (size_t i = 0; i < n; ++i)
        PropertyModifier::ModifyEnemyProperty(effect->selfPropertyModifier[i], caster, effect->selfModifierValue[i]);
}

// Starts an area where the chosen enemy now stands, or at the caster. Begin empties effectFxs, so
// the area ends those objects and the cast no longer holds them.
void CommonEffectDeployer::Summon() {
    EnemyObj* at = summonPos.Get();
    if (!at) at = Caster();
    if (!at) return;
    std::unique_ptr<EffectRuleDeployer> area = WorldRule::SpareRule();
    area->Begin(*this, at->transform->position(), at->transform->rotation(), effectFxs);
    WorldRule::AddRule(std::move(area));
}

// ---------------------------------------------------------------- lasting areas

EffectRuleDeployer::EffectRuleDeployer(const CommonEffectDeployer& cast, const Vec3& pos, const Quat& rot,
                                       std::vector<HeldFx> fxs) {
    // Areas are kept and started again, so this room serves every later one.
    targets.reserve(EnemyManager::CrowdRoom());
    Begin(cast, pos, rot, fxs);
}

// Also serves areas used before, so each field is set again. The shared Effect keeps the row's
// data alive after the cast has moved on.
void EffectRuleDeployer::Begin(const CommonEffectDeployer& cast, const Vec3& pos, const Quat& rot,
                               std::vector<HeldFx>& fxs) {
    deployer = cast.deployer;
    effect = cast.effect;
    targets.clear();
    isPlayerInRange = false;
    effectFxs.assign(fxs.begin(), fxs.end());
    fxs.clear();
    targetPos = {};
    if (EnemyObj* at = cast.summonPos.Get()) targetPos = at->gameObject->ref();
    lifeTime = effect ? effect->effectDur : 0;
    effectSpan = effect ? effect->effectSpan : 0;
    curEffectSpan = 0;
    centre = pos;
    facing = rot;
    if (effect && effect->selector) effect->selector->SetPosAndRot(pos, rot);
}

// Returns false when the area is over. Life is checked first: with effectDur 3, effectSpan 1 and
// frames of 0.5 it hits at 0.5, 1 and 2, and ends at 3 without a hit.
bool EffectRuleDeployer::Update() {
    const float dt = engine::Time::deltaTime;
    lifeTime -= dt;
    curEffectSpan -= dt;
    if (lifeTime <= 0) {
        End();
        return false;
    }
    if (curEffectSpan <= 0) {
        curEffectSpan += effectSpan;
        // Chosen afresh at each span, so those who walk in later are hit and those who left are
        // not.
        SelectTarget(centre, facing);
        ModifyProperty();
    }
    return true;
}

void EffectRuleDeployer::End() {
    ExitFxs(effectFxs);
    targets.clear();
    // Drops this area's share, so a spare waiting for reuse does not keep an old Effect alive.
    effect.reset();
}
