/*
 * Drives the boss fight through six phases, from arrival to defeat, as one state machine stepped
 * once a frame. Init loads row 1 of the BOSSAI table, then sets the numbers and collects the child
 * objects. Update first runs the timed steps and the filling of the health bar, and only then
 * turning, phase checks, walking and attacks. The flags m_Invincible, m_IsChangeTime, m_IsMove and
 * isStart are shared by these parts and decide how far a frame gets. A phase change raises them
 * and queues a timed step that lowers them again, so both ends must stay in agreement.
 */
#include "game/enemies/PlayerBossControl.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/GameSound.h"
#include "game/audio/SoundCore.h"
#include "game/audio/SoundEnum.h"
#include "game/combat/PlayerCtrl.h"
#include "game/enemies/EnemiesHooks.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemySwordWeapon.h"
#include "game/enemies/LevelSmoething.h"
#include "game/framework/GMsg.h"
#include "game/framework/GRes.h"
#include "game/framework/GameEnter.h"
#include "game/framework/MonoBase.h"
#include "game/framework/Msger.h"
#include "game/framework/TimeUtil.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

using engine::Vec3;

namespace {
// Walks the tree depth first and maps names to refs; the root itself is not stored. A repeated
// name keeps the object visited last, so a lookup by name is only dependable for names that occur
// once below the boss.
void Collect(engine::SceneObject* o, std::unordered_map<std::string, engine::ObjectRef>& out) {
    for (engine::SceneObject* c : o->children()) {
        out[c->name()] = c->ref();
        Collect(c, out);
    }
}
}  // namespace

PlayerBossControl::PlayerBossControl() = default;
PlayerBossControl::~PlayerBossControl() = default;

// ------------------------------------------------------------------ set-up

void PlayerBossControl::Bind() {
    // Not EnemyObj::Bind: the boss reads its numbers from its own row, not
    // the enemy table, and carries no effect rules.
    character = gameObject->GetComponent<engine::CharacterController>();
    if (engine::SceneObject* anim = gameObject->FindChild("anim")) animator = anim->GetComponent<engine::Animator>();
    if (engine::SceneObject* blood = gameObject->FindChild("blood")) bloodtran = blood->ref();
    hasecode = int32_t(gameObject->id());
    enemydata = nullptr;
    if (engine::SceneObject* fx = gameObject->FindChild("breakoutfx")) m_AFx = fx->GetComponent<engine::ParticleSystem>();
    if (engine::SceneObject* holder = gameObject->FindChild("PlayerBossAtk3Fx")) {
        if (engine::SceneObject* first = holder->child(0))
            m_AtkFx3 = first->GetComponent<engine::ParticleSystem>();
        holder->SetActive(false);
    }
}

// Queued steps are dropped here without being run, and both the sweep and the defeat flag are
// cleared.
void PlayerBossControl::Idle() {
    EnemyObj::Idle();
    m_PlayerBossAI = BOSSAITable::Find(1);
    m_PendingCount = 0;
    m_Sweeping = false;
    m_Defeated = false;
}

// The exit check makes a repeated call harmless. Marker refs live in the queue, so the count may
// only be zeroed after the loop has read them.
void PlayerBossControl::Exit() {
    if (exit) return;
    ClearAttacks();
    // A bomb marker waiting for its blast would otherwise stay on the ground.
    for (size_t i = 0; i < m_PendingCount; ++i)
        if (m_Pending[i].kind == Due::BombBlast)
            if (engine::SceneObject* marker = m_Pending[i].obj.Get()) engine::SceneObject::Destroy(marker);
    m_PendingCount = 0;
    if (engine::SceneObject* fx = m_ChangeFx.Get()) engine::SceneObject::Destroy(fx);
    m_ChangeFx = {};
    // The bar value lives in UserData and not in the boss, so it has to be cleared by hand.
    if (UserData* ud = UserData::instance) ud->PlayerBossHpValue = 0;
    m_LaserWarnings.HideAll();
    m_SpreadWarnings.HideAll();
    EnemyObj::Exit();
}

void PlayerBossControl::Init() {
    Msger::Broadcast(GMsg::BossComing, std::any(true));
    if (engine::SceneObject* mesh = gameObject->FindChild("anim/Object12")) m_Mesh = mesh->ref();
    SoundCore::StopMusic();
    SoundCore::Play(SoundEnum::system_BOSScome);
    // This delay does not use the boss's own clock. The lambda captures nothing, so it does not
    // depend on the boss still being there half a second later.
    TimeUtil::DelayInvoke([] { GameSound::PlayBossBgm(); }, 0.5f);
    isPlayerBoss = true;
    Msger::Broadcast(GMsg::PlayerBossHpRefresh);
    m_BossTable = BOSSAITable::Find(1);
    m_PlayerBossAI = m_BossTable;
    // Bind looked for the animator under the name "anim"; when there is a first child, this later
    // lookup replaces that result.
    if (engine::SceneObject* first = gameObject->child(0)) animator = first->GetComponent<engine::Animator>();
    // InitProperty dereferences the row without a check, so this return must come before it.
    // Update also tests m_BossTable and does not go on to fight without it.
    if (!m_BossTable) {
        engine::Log::Error("Table_BOSSAI has no row 1: the final boss cannot fight");
        return;
    }
    InitProperty();
    WeaponInit();
    ReserveWarnings();
}

// Resets the fight to phase 1 with an empty bar. It leaves isStart false and IsAddHp true, so
// StartAddHp has to fill the bar before the boss can act.
void PlayerBossControl::InitProperty() {
    const BOSSAI& b = *m_BossTable;
    isboss = true;
    life = 0;
    maxlife = float(b.Hp1) + float(b.Hp2) + float(b.Hp3) + float(b.Hp4);
    if (maxlife <= 0) {
        engine::Log::Error("Table_BOSSAI row 1: Hp1..Hp4 add up to nothing; the boss gets 1 hit point");
        maxlife = 1;
    }
    Msger::Broadcast(GMsg::PlayerBossHpRefresh);
    IsAddHp = true;
    // These are running sums as shares of the total. With segments of 100, 200, 300 and 400 they
    // become 0.1, 0.3 and 0.6, and ChageAtk changes phase when the life share falls below 0.9, 0.7
    // and 0.4.
    m_HpValue1 = float(b.Hp1) / maxlife;
    m_HpValue2 = float(b.Hp1 + b.Hp2) / maxlife;
    m_HpValue3 = float(b.Hp1 + b.Hp2 + b.Hp3) / maxlife;
    die = false;
    isStart = false;
    m_Invincible = true;
    m_ReduceTime = float(1.0 - b.tenacity);
    m_PlayerAtkSkill1 = float(b.firetime1);
    float r = 0;
    if (auto* cc = gameObject->GetComponent<engine::CharacterController>()) r = cc->radius;
    radius = 2 * r;
    m_AtkTypeCount = 1;
    m_IsMove = true;
    m_IsChangeTime = false;
    m_CurrentAtkSpeed = 0;
    IsAtk1 = StartMove = false;
    AtkTime2 = WaitTime2 = StopTime3 = WaitTime3 = 0;
    StartAtk3 = CreateAtk3 = false;
    SkillStart4 = SkillEnd = false;
    m_Atk4Started = false;
    SkillTime4 = 0;
    StartWaitSkill6 = StartAtk = false;
    WaitSkillTime = 0;
    m_Defeated = false;
    // Update steps the sword whenever it exists, so one from an earlier run must go;
    // RefreshProperty makes a new one in phase 6.
    m_SwordWeapon.reset();
    // A boss taken again after a lost run starts from a clean pose.
    if (engine::ParticleSystem* fx = m_AFx.Get()) fx->gameObject()->SetActive(false);
    if (engine::SceneObject* mesh = m_Mesh.Get()) mesh->SetActive(true);
    SetAni("Run", 0);
    SetAni("Atk", 0);
    SetWeights(0, 0);
    RefreshProperty(1);
    m_id = kBossId;
}

// Must run before phase 6, because RefreshProperty looks up "weapon2" in the map filled here.
void PlayerBossControl::WeaponInit() {
    dictrans.clear();
    Collect(gameObject, dictrans);
    auto find = [this](const char* n) {
        auto it = dictrans.find(n);
        return it == dictrans.end() ? engine::ObjectRef{} : it->second;
    };
    m_WeaponList = find("weapon");
    m_BullPos = find("bulletpos");
    ShowWeapon(1);
}

// The weapon id is also the child index under the list: id 3 switches child 3 on and the others
// from 1 up off. Child 0 is left as it is. The id is stored before the list is checked because
// Move chooses its branch by it.
void PlayerBossControl::ShowWeapon(int32_t id) {
    m_UseWeaponId = id;
    m_WeaponFx = {};
    engine::SceneObject* list = m_WeaponList.Get();
    if (!list) return;
    for (size_t i = 1; i < list->childCount(); ++i) list->child(i)->SetActive(int32_t(i) == id);
    if (engine::SceneObject* w = list->child(size_t(id)))
        if (engine::SceneObject* fx = w->FindChild("bfx")) m_WeaponFx = fx->GetComponent<engine::ParticleSystem>();
}

// Loads the numbers of phase p. Phase 3 sets no attack or bullet speed and phase 6 no range or
// bullet speed, so those fields keep the values of the phase before.
void PlayerBossControl::RefreshProperty(int32_t p) {
    if (!m_BossTable) return;
    const BOSSAI& b = *m_BossTable;
    switch (p) {
    case 1: movespeed = float(b.speed1); atkvalue = b.Atk1; atkspeed = float(b.Atkspeed1);
            AtkRange = b.range1; m_BulltMoveSpeed = float(b.ammSpeed1); break;
    case 2: movespeed = float(b.speed2); atkvalue = b.Atk2; atkspeed = float(b.Atkspeed2);
            AtkRange = b.range2; m_BulltMoveSpeed = float(b.ammSpeed2); break;
    case 3: movespeed = float(b.speed3); atkvalue = int64_t(b.Atk3); AtkRange = b.range3; break;
    case 4: movespeed = float(b.speed4); atkvalue = b.Atk4; atkspeed = float(b.Atkspeed4);
            AtkRange = b.range4; m_BulltMoveSpeed = float(b.ammSpeed4); break;
    case 5: movespeed = float(b.speed5); atkvalue = b.Atk5; atkspeed = float(b.Atkspeed5);
            AtkRange = b.range5; m_BulltMoveSpeed = float(b.ammSpeed5); break;
    case 6: {
        movespeed = float(b.speed6);
        atkvalue = b.Atk6;
        atkspeed = float(b.Atkspeed6);
        m_SwordWeapon = std::make_unique<EnemySwordWeapon>();
        auto it = dictrans.find("weapon2");
        m_SwordWeapon->Init(it == dictrans.end() ? nullptr : it->second.Get());
        break;
    }
    default: break;
    }
}

// ------------------------------------------------------------------ frame and clock

void PlayerBossControl::Update() {
    m_LaserWarnings.Step();
    m_SpreadWarnings.Step();
    if (!LevelSmoething::IsGamePlay || exit) return;
    const float dt = engine::Time::deltaTime;
    StepClock(dt);
    if (m_Sweeping) StepSweep(dt);
    if (m_SwordWeapon) m_SwordWeapon->Step(dt);
    if (IsAddHp) StartAddHp();
    if (die || !isStart || m_Invincible || !m_BossTable) return;
    if (m_AtkTypeCount != 2 && m_AtkTypeCount != 3) FacePlayer(kTurnFactor);
    Poisoning(dt);
    if (hurtcount > 0) ShowHurt();
    ChageAtk();
    // ChageAtk may just have ended the fight or begun a transformation, so both flags are read
    // again before the boss walks or attacks.
    if (die || m_IsChangeTime) return;
    Move(dt);
    ChageBossAtk(dt);
}

void PlayerBossControl::After(float seconds, Due kind, engine::ObjectRef obj) {
    if (m_PendingCount >= m_Pending.size()) {
        // Full only if content asks for absurd volleys; the oldest step wins.
        engine::Log::Warning("the final boss has too many timed steps; one is dropped");
        return;
    }
    // The object is kept as a ref, and Run skips a bomb or arrow step whose marker no longer
    // exists by then.
    m_Pending[m_PendingCount++] = Pending{seconds, kind, obj};
}

// Counts all steps down and packs the waiting ones to the front in place. Steps due in the same
// frame run in queue order, not by how late they are. The local array is as large as the queue, so
// it cannot overflow.
void PlayerBossControl::StepClock(float dt) {
    // Due steps are taken out first: running one may schedule others.
    std::array<Pending, 64> due;
    size_t dueCount = 0, kept = 0;
    for (size_t i = 0; i < m_PendingCount; ++i) {
        Pending& p = m_Pending[i];
        p.time -= dt;
        // The small margin lets a step run when float subtraction leaves a tiny rest above zero.
        if (p.time <= 1e-6f) due[dueCount++] = p;
        else m_Pending[kept++] = p;
    }
    // The count must be set before Run is called, so that steps added by After land behind the
    // kept ones and are not lost.
    m_PendingCount = kept;
    for (size_t i = 0; i < dueCount; ++i) {
        Run(due[i]);
        if (exit) return;
    }
}

// Adds a hundredth of maxlife per call, so a bar of 500 grows by 5 a frame and takes about a
// hundred frames from empty. Only passing maxlife ends the filling, lifts m_Invincible and sets
// isStart. It serves both the arrival and the second life.
void PlayerBossControl::StartAddHp() {
    m_Invincible = true;
    life += maxlife / 100;
    if (life > maxlife) {
        life = maxlife;
        m_Invincible = false;
        isStart = true;
        IsAddHp = false;
    }
    if (UserData* ud = UserData::instance) ud->PlayerBossHpValue = maxlife > 0 ? life / maxlife : 0;
    Msger::Broadcast(GMsg::PlayerBossHpRefresh);
}

void PlayerBossControl::Run(const Pending& p) {
    switch (p.kind) {
    case Due::ChangeEnd:
        if (engine::SceneObject* fx = m_ChangeFx.Get()) engine::SceneObject::Destroy(fx);
        m_ChangeFx = {};
        m_Invincible = false;
        m_IsMove = true;
        m_IsChangeTime = false;
        break;
    case Due::SwordEnd:
        ShowWeapon(m_UseWeaponId);
        if (engine::SceneObject* mesh = m_Mesh.Get()) mesh->SetActive(true);
        m_IsMove = true;
        m_Invincible = false;
        StartWaitSkill6 = StartAtk = false;
        break;
    // SkillEnd is what Move waits for in phase 4, so the boss can walk again from here on.
    case Due::BombardReady:
        m_Invincible = false;
        SkillEnd = true;
        break;
    case Due::BombBlast:
        if (engine::SceneObject* marker = p.obj.Get()) Blast(marker);
        break;
    case Due::VolleyStart:
        SoundCore::Play(SoundEnum::voice_BOSS_fire);
        break;
    case Due::Arrow:
        if (engine::SceneObject* marker = p.obj.Get()) LayArrow(marker);
        break;
    }
}

// ------------------------------------------------------------------ phases

void PlayerBossControl::ChageAtk() {
    const BOSSAI& b = *m_BossTable;
    const float f = maxlife > 0 ? life / maxlife : 0;
    switch (m_AtkTypeCount) {
    case 1: if (f < 1 - m_HpValue1) ChangeAtkType(2); break;
    case 2: if (f < 1 - m_HpValue2) ChangeAtkType(3); break;
    case 3: if (f < 1 - m_HpValue3) ChangeAtkType(4); break;
    case 4:
        if (life <= 0) {
            ChangeAtkType(5);
            // Empty life in phase 4 starts the second life and does not set die. With isStart
            // false, Update stops before the fight until StartAddHp has filled the new bar.
            isStart = false;
            IsAddHp = true;
            // The bar holds hp5 twice because phases 5 and 6 take half of it each. With hp5 at 300
            // the maximum is 600, and phase 6 starts below 300.
            maxlife = 2 * float(b.hp5);
            if (maxlife <= 0) maxlife = 1;
            if (engine::ParticleSystem* fx = m_AFx.Get()) {
                fx->gameObject()->SetActive(true);
                fx->Play();
            }
        }
        break;
    case 5: if (f < 0.5f) ChangeAtkType(6); break;
    case 6:
        if (life <= 0 && !m_Defeated) {
            // Reported once: the victory pays out on this message.
            m_Defeated = true;
            die = true;
            ClearAttacks();
            SoundCore::Play(SoundEnum::voice_dead);
            SetAni("Run", 3);
            Msger::Broadcast(GMsg::BossDie);
        }
        break;
    default: break;
    }
}

// Starts phase p: the old attacks end first, then the boss is held still and invincible while
// weapon and numbers are swapped. The ChangeEnd step queued last is what releases it after
// kChangeSeconds.
void PlayerBossControl::ChangeAtkType(int32_t p) {
    const BOSSAI& b = *m_BossTable;
    ClearAttacks();
    m_AtkTypeCount = p;
    m_IsMove = false;
    m_Invincible = true;
    m_IsChangeTime = true;
    if (engine::SceneObject* old = m_ChangeFx.Get()) engine::SceneObject::Destroy(old);
    m_ChangeFx = {};
    // The effect hangs under gamebase and not under the boss, so it must be destroyed explicitly:
    // at ChangeEnd, at Exit or before the next change.
    if (engine::SceneObject* fx = GRes::Inst("fx/skill3", transform->position(), Vec3(0), GameEnter::gamebase)) {
        m_ChangeFx = fx->ref();
        if (engine::SceneObject* first = fx->child(0))
            if (auto* ps = first->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    SetAni("Atk", 100);
    SetAni("Run", 100);
    SoundCore::Play(SoundEnum::voice_killmod);
    const int32_t weapon = p == 2 ? b.weaponID2 : p == 3 ? b.weaponID3 : p == 4 ? b.weaponID4
                         : p == 5 ? b.weaponID5 : p == 6 ? b.weaponID6 : 1;
    ShowWeapon(weapon);
    RefreshProperty(p);
    After(kChangeSeconds, Due::ChangeEnd);
}

// Whatever the last pattern left running ends with it: beams, a sweep, a
// wind-up, a slash in flight.
void PlayerBossControl::ClearAttacks() {
    // The list on PlayerCtrl is tested too, so EndSweep also runs when entries remain there
    // although m_Sweeping is already false.
    if (m_Sweeping || !PlayerCtrl::laserblist.empty()) EndSweep();
    StartAtk3 = CreateAtk3 = false;
    if (m_SwordWeapon) m_SwordWeapon->Cancel();
    // This shows the mesh as SwordEnd would have done, since that step is dropped below.
    if (StartAtk) {
        if (engine::SceneObject* mesh = m_Mesh.Get()) mesh->SetActive(true);
    }
    StartWaitSkill6 = StartAtk = false;
    // Pending steps of the old pattern go; the phase clock and bombs stay.
    size_t kept = 0;
    // A SwordEnd left in the queue would later lift m_Invincible and set m_IsMove for a pattern
    // that is already over.
    for (size_t i = 0; i < m_PendingCount; ++i)
        if (m_Pending[i].kind != Due::SwordEnd) m_Pending[kept++] = m_Pending[i];
    m_PendingCount = kept;
}

// ------------------------------------------------------------------ walking

void PlayerBossControl::SetAni(const char* param, int32_t value) {
    // Any name other than "Run" is recorded as the attack value.
    if (std::string_view(param) == "Run") m_AniRun = value;
    else m_AniAtk = value;
    if (auto* a = animator.Get()) a->SetInteger(param, value);
}

void PlayerBossControl::SetWeights(float atk, float weapon5) {
    auto* a = animator.Get();
    if (!a) return;
    // Layers are looked up by name, and a negative index means the controller has no such layer,
    // so it is skipped.
    if (int l = a->GetLayerIndex("Atk"); l >= 0) a->SetLayerWeight(l, atk);
    if (int l = a->GetLayerIndex("Weapon5"); l >= 0) a->SetLayerWeight(l, weapon5);
}

// Turns by a share of the remaining angle, so the turn slows as it closes in. With factor 10 at 60
// frames a second that is about a sixth per frame.
void PlayerBossControl::FacePlayer(float factor) {
    Vec3 to = PlayerPos() - transform->position();
    to.y = 0;
    // Height is dropped so the boss stays upright. Standing exactly on the hero leaves no
    // direction to look in, so the rotation is kept.
    if (to.x == 0 && to.z == 0) return;
    transform->SetRotation(
        engine::Slerp(transform->rotation(), engine::LookRotation(to), factor * engine::Time::deltaTime));
}

float PlayerBossControl::PlayerDistance() const {
    return engine::DistanceXZ(PlayerPos(), transform->position());
}

// Walks toward wherever the boss is facing, so it relies on the turning done earlier in the frame
// or by the attack pattern.
void PlayerBossControl::Move(float dt) {
    if (!m_IsMove) return;
    if (m_AtkTypeCount == 4 && !SkillEnd) return;
    const float d = PlayerDistance();
    const BOSSAI& b = *m_BossTable;
    if (m_UseWeaponId == 6) {
        // Once StartWaitSkill6 is set the boss stands still, even if the hero moves out of range
        // again.
        if (d > float(b.BossSkillRange6) && !StartWaitSkill6) {
            SetWeights(0, 1);
            SetAni("Run", 29);
            SetAni("Atk", 29);
            MoveBy(transform->forward() * (movespeed * dt));
        } else {
            SetAni("Run", 20);
            SetWeights(0, 0);
        }
        return;
    }
    // Two borders keep the boss from flickering between walking and standing. With a range of 10
    // it starts walking beyond 10 and stops below 5; in between, StartMove and IsAtk1 keep their
    // last values.
    if (d > float(AtkRange)) {
        StartMove = true;
        IsAtk1 = false;
    } else if (d < float(AtkRange) * 0.5f) {
        StartMove = false;
        IsAtk1 = true;
    }
    if (StartMove) {
        SetAni("Run", 1);
        SetWeights(1, 0);
        MoveBy(transform->forward() * (movespeed * dt));
    } else {
        SetAni("Run", 0);
        SetWeights(0, 0);
    }
}
