/*
 * Runs the hero from creation to death. Creation gathers handles to the named parts of his model
 * and builds the held weapon, then base stats are computed from the tables, talents and boosts and
 * written to the profile. Each frame counts the timers down, then turns him, moves him and works
 * the trigger, in that order. A shot has two halves: Fire starts it and sets a wait, and
 * UpdateFire finishes it when the wait runs out. Damage, healing, life steal and revival share one
 * refresh of the health-dependent bonuses, and rage locks movement and swaps poses through the
 * same flags that the frame step reads.
 */
#include "game/combat/playcontarl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/GameSound.h"
#include "game/audio/SoundCore.h"
#include "game/combat/CharacterMove.h"
#include "game/combat/CombatHooks.h"
#include "game/combat/FireCore.h"
#include "game/combat/JoystickCore.h"
#include "game/combat/ObstacleFade.h"
#include "game/combat/PlayerBuffFx.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/TouchPanel.h"
#include "game/combat/WeaponObj.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/framework/TimeUtil.h"
#include "game/profile/LocalData.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

using engine::Vec3;

namespace {
// Cuts toward zero: 12.9 gives 12 and -12.9 gives -12. NaN and infinity give 0, because converting
// them to an integer is undefined.
int64_t Trunc(double v) { return std::isfinite(v) ? int64_t(v) : 0; }
void Play(SoundEnum s) { SoundCore::Play(int32_t(s)); }
void PlayLock(SoundEnum s) { SoundCore::PlayLock(int32_t(s), 1); }
const Player* PlayerRow(size_t i) { return i < PlayerTable::list.size() ? &PlayerTable::list[i] : nullptr; }
// The equipped weapon's row, by position (id − 1) as the stat readers take it.
const Weapon* EquippedByPosition() {
    UserData* u = UserData::instance;
    if (!u || u->PlayerWeapon().UseWeaponList.empty()) return nullptr;
    const int32_t id = u->PlayerWeapon().UseWeaponList[0];
    // Id 1 is row 0. An id below 1 or past the table's end gives null, and the stat readers then
    // leave their stat as it was.
    if (id < 1 || size_t(id) > WeaponTable::list.size()) return nullptr;
    return &WeaponTable::list[size_t(id - 1)];
}
}  // namespace

// ---------------------------------------------------------------- creation

void playcontarl::OnCreate() {
    // Must come first: it fills the name map in which WeaponInit looks up the weapon holder.
    PropertyGet();
    WeaponInit();
    PlayLock(SoundEnum::voice_player_letsgo);
    PlayerCtrl::Init(this);
}

void playcontarl::PropertyGet() {
    engine::SceneObject* self = gameObject();
    killmod = KillmodTable::list.empty() ? nullptr : &KillmodTable::list[0];
    if (engine::SceneObject* a = self->FindChild("anim")) animator = a->GetComponent<engine::Animator>();
    anihit = self->GetComponent<engine::Animator>();
    std::vector<engine::SceneObject*> all;
    self->CollectSubtree(all);
    for (engine::SceneObject* o : all)
        if (o != self) dictrans.emplace(o->name(), o->ref());
    // Named parts may sit anywhere in the model's hierarchy (the hand carries
    // the weapons); the first of a name wins.
    auto child = [this](const char* name) {
        // An unknown name gives an empty handle, so a model without that part just lacks the
        // effect.
        auto it = dictrans.find(name);
        return it == dictrans.end() ? engine::ObjectRef() : it->second;
    };
    PlayerCtrl::m_RightHand = child("weapon2");
    walksmoke = child("walksmoke");
    if (engine::SceneObject* c = child("checkammo").Get()) fx_checkammo = c->GetComponent<engine::Animator>();
    breakoutfx = child("breakoutfx");
    m_Mesh = engine::ObjectRef(self->FindChild("anim/Object12"));
    fx_levelup = child("fx_levelup");
    fx_hpup = child("fx_hpup");
    tranrote = child("tranrote");
    m_IsMove = true;
    FindCamera();
    self->transform().SetPosition(Vec3(0));
}

// Called at creation and again at start, for a camera that did not exist yet the first time; once
// one is held it does nothing. The hero's own level is searched before the whole scene.
void playcontarl::FindCamera() {
    if (_camera) return;
    engine::SceneObject* cam = nullptr;
    if (engine::SceneObject* level = gameObject()->parent()) cam = level->FindChild("PlayerCamera");
    if (!cam) cam = engine::SceneObject::Find("PlayerCamera");
    if (!cam) return;
    _camera = cam->GetComponent<engine::Camera>();
    engine::Transform& ct = cam->transform();
    // Puts the camera at its final offset at once, so the follow in UpdateMove has no distance to
    // glide at the start.
    ct.SetLocalPosition(transform().localPosition() + _cameralerp);
    PlayerCtrl::Rendercamera = _camera;
}

// Replaces the held weapon with the first one equipped in the profile. Without a profile or an
// equipped weapon the list stays empty and HeldWeapon returns null.
void playcontarl::WeaponInit() {
    auto named = dictrans.find("weapon");
    engine::SceneObject* holder = named != dictrans.end() ? named->second.Get() : gameObject()->FindChild("weapon");
    // Starts at 1, so the holder's first child keeps its state while the other children are
    // hidden.
    if (holder)
        for (size_t i = 1; i < holder->childCount(); ++i) holder->child(i)->SetActive(false);
    // Destroys the old weapons, so pointers handed out by GetWeaponObjs dangle from here on. The
    // sword pointer is a borrowed one into this list and has to be cleared with it.
    PlayerCtrl::weaponObjs.clear();
    PlayerCtrl::m_SwordWeapon = nullptr;
    UserData* u = UserData::instance;
    if (!u || u->PlayerWeapon().UseWeaponList.empty()) return;
    const int32_t id = u->PlayerWeapon().UseWeaponList[0];
    // The profile holds table ids, one above the ids used by the models and the weapon constants:
    // equipped id 6 takes model "W_5" and becomes weapon id 5, the sword.
    engine::SceneObject* model = holder ? holder->FindChild("W_" + std::to_string(id - 1)) : nullptr;
    std::unique_ptr<WeaponObj> w = CombatHooks::CreateWeapon ? CombatHooks::CreateWeapon(id) : nullptr;
    if (!w) w = std::make_unique<WeaponObj>();
    w->Init(model, id - 1, &transform(), "bulletpos");
    if (id - 1 == kSwordId) PlayerCtrl::m_SwordWeapon = w.get();
    PlayerCtrl::weaponObjs.push_back(std::move(w));
}

void playcontarl::OnStart() {
    FindCamera();
    UserData* u = UserData::instance;
    if (!u) return;
    // Init refills health and the magazine, so it runs only when the profile asks for fresh stats;
    // otherwise the stored values carry over. The flag is lowered first so that one request is
    // served once.
    if (u->RefeshProperty()) {
        u->SetRefeshProperty(false);
        Init();
    }
}

void playcontarl::OnDestroy() {
    m_NoHarmTween.Kill();
    // Only the hero currently registered clears the shared state; an older one destroyed after its
    // successor took over must not wipe the successor's weapons.
    if (PlayerCtrl::playcontarl == this) {
        PlayerCtrl::playcontarl = nullptr;
        PlayerCtrl::weaponObjs.clear();
        PlayerCtrl::m_SwordWeapon = nullptr;
    }
}

void playcontarl::Init() {
    PlayerCtrl::m_PlayerDie = false;
    GetHpBase();
    GetMoveSpeedBase();
    GetPlayerExp();
    GetAttackBase();
    GetSpeedAttackBase();
    GetWeaponAmmoCountBase();
    GetCurrentReloadBase();
    GetCritAtkBase();
    GetCritBase();
    GetSpeedAtkBase();
    GetAngryBase();
    Msger::Broadcast(GMsg::Refreshpinfo);
    Msger::Broadcast(GMsg::InitKillAndExp);
    if (UserData* u = UserData::instance) {
        // The health ratio is updated before attack and attack speed, since their low-health
        // bonuses read it.
        u->UpdateHpValue();
        u->SetBaseAtkAndAddAtk();
        u->SetAtkSpeed();
    }
}

// The weapon is swapped before the stats are read again. Init also resets current health and
// ammunition to full, so a change of weapon refills both.
void playcontarl::ChangeWeapon() {
    WeaponInit();
    Init();
}

// The pointers are borrowed from the shared list and hold only until the next WeaponInit or the
// hero's destruction.
std::vector<WeaponObj*> playcontarl::GetWeaponObjs() const {
    std::vector<WeaponObj*> out;
    for (auto& w : PlayerCtrl::weaponObjs) out.push_back(w.get());
    return out;
}

void playcontarl::GetHpBase() {
    UserData* u = UserData::instance;
    const Player* row = PlayerRow(1);
    if (!u || !row) return;
    // Truncated after the talent and again after the boost: a base of 100 with a talent of 0.25
    // gives 125, and a boost of 10 makes 137.5, stored as 137.
    float hp = float(Trunc(row->IniData * (1 + PlayerCtrl::playertalent.HpTalent)));
    if (int32_t q = u->AdBoostQuantity(11)) hp = float(Trunc(hp * (1 + q / 100.0)));
    u->SetBaseHp(hp);
    u->SetCurrentHp(hp);
}

void playcontarl::GetMoveSpeedBase() {
    UserData* u = UserData::instance;
    if (const Player* row = PlayerRow(0); u && row)
        u->SetBaseMoveSpeed(float((1 + PlayerCtrl::playertalent.MoveSpeedTalent) * row->IniData));
}

void playcontarl::GetPlayerExp() {
    UserData* u = UserData::instance;
    const Player* row = PlayerRow(2);
    if (!u || !row) return;
    int32_t max = int32_t(Trunc(row->IniData));
    // Grows linearly with the level: a base of 100 with ExpK 1.5 needs 100 * (0.5 * 4 + 1) = 300
    // at level 4. At level 0 the plain base stands.
    if (u->PlayerLevel() > 0) max = int32_t(Trunc(row->IniData * ((row->ExpK - 1) * u->PlayerLevel() + 1)));
    u->SetPlayerExpMax(max);
}

void playcontarl::GetAttackBase() {
    UserData* u = UserData::instance;
    const Weapon* w = EquippedByPosition();
    if (!u || !w) return;
    const int32_t q = u->AdBoostQuantity(9);
    const float b = q ? 1 + float(q) / 100.0f : 1.0f;
    // Truncated once, after all factors: attack 15 with a talent of 0.5 and a boost of 50 gives 15
    // * 1.5 * 1.5 = 33.75, stored as 33.
    u->SetBaseAtk(Trunc((1 + PlayerCtrl::playertalent.AtkTalent) * float(w->Atk) * b));
}

void playcontarl::GetSpeedAttackBase() {
    if (const Weapon* w = EquippedByPosition(); w && UserData::instance)
        UserData::instance->SetBaseSpeedAtk(float(w->FSpeed));
}

void playcontarl::GetWeaponAmmoCountBase() {
    UserData* u = UserData::instance;
    if (!u || u->PlayerWeapon().UseWeaponList.empty()) return;
    // Looked up by id, unlike the other weapon stats, which go by row position. The current count
    // is set too, so the magazine starts full.
    if (const Weapon* w = WeaponTable::Find(u->PlayerWeapon().UseWeaponList[0])) {
        u->SetBaseAmmoCount(w->Ammo);
        u->SetCurrentAmmoCount(w->Ammo);
    }
}

void playcontarl::GetCurrentReloadBase() {
    if (const Weapon* w = EquippedByPosition(); w && UserData::instance)
        UserData::instance->SetBaseReload(float(w->Change));
}

void playcontarl::GetCritAtkBase() {
    if (const Weapon* w = EquippedByPosition(); w && UserData::instance)
        UserData::instance->SetBaseCritAtk(float(w->BCritical));
}

void playcontarl::GetCritBase() {
    UserData* u = UserData::instance;
    const Weapon* w = EquippedByPosition();
    if (!u || !w) return;
    // Chances add up rather than multiply: a talent of 0.05, a row value of 0.1 and a boost of 10
    // give 0.25.
    float crit = PlayerCtrl::playertalent.CritTalent + float(w->PCritical);
    if (int32_t q = u->AdBoostQuantity(10)) crit += float(q) / 100.0f;
    u->SetBaseCrit(crit);
}

void playcontarl::GetSpeedAtkBase() {
    if (const Weapon* w = EquippedByPosition(); w && UserData::instance)
        UserData::instance->SetBaseAtkRange(float((1 + PlayerCtrl::playertalent.AtkRangeTalent) * w->Range));
}

void playcontarl::GetAngryBase() {
    UserData* u = UserData::instance;
    if (!u) return;
    if (const Player* row = PlayerRow(3)) u->SetAngryMax(row->Max);
    u->SetBaseAngrySpeed(1 + PlayerCtrl::playertalent.AngerTalent);
}

// ---------------------------------------------------------------- frame

void playcontarl::OnUpdate() {
    UserData* u = UserData::instance;
    // Outside play only the trigger release is handled. The timers below stand still, so a pause
    // uses up neither the revival grace nor the rage.
    if (!CombatCalls::IsGamePlay() || !u) {
        CeaseFire();
        return;
    }
    if (u->CurrentHp() <= 0) {
        SetAni("Run", 3);
        if (WeaponObj* w = HeldWeapon()) w->CeaseFire();
        return;
    }
    const float dt = engine::Time::deltaTime;
    // Runs on below zero; AddHP ignores every change while this is zero or more.
    m_RevivalTime -= dt;
    ReloadAddAtkTime();
    m_RecoverTime += dt;
    if (m_RecoverTime >= 1) {
        // Keeps the remainder instead of resetting to zero, so the ticks don't drift: 1.02 carries
        // 0.02 into the next second.
        m_RecoverTime -= 1;
        RecoverHp();
    }
    if (PlayerCtrl::inAngry) {
        PlayerCtrl::CheckHurt();
        // RefreshAngry sets this stamp in the future when rage starts, which delays the first
        // drain until the break-out is over.
        if (engine::Time::time - _angrytime >= 1) AngryModReduce();
    }
    m_SwordAtkTime -= dt;
    wfire -= dt;
    // While he is locked, as in the break-out or the sword's fourth strike, facing, movement and
    // trigger all stop, but the timers above keep running.
    if (!m_IsMove) return;
    UpdateFaceDir();
    UpdateMove();
    UpdateFire();
    CeaseFire();
}

// ---------------------------------------------------------------- facing

float playcontarl::YawOf(float dx, float dy) {
    constexpr float kDeg = 180.0f / 3.14159265358979f;
    // Tested before the division below, as dy may be zero. Results run from above -90 up to 270:
    // (1, 1) gives 45, (1, -1) gives -45 + 180 = 135 and (-1, 1) gives -45.
    if (dy == 0) return dx > 0 ? 90.0f : 270.0f;
    if (dx == 0) return dy > 0 ? 0.0f : 180.0f;
    const float a = std::atan(dx / dy) * kDeg;
    return dy > 0 ? a : a + 180.0f;
}

// The points carry the stick's second axis in y, which becomes z on the ground. The turn is
// immediate, unlike the gradual one in AxisLookAt.
void playcontarl::Rote(const Vec3& next, const Vec3& now) {
    const float dx = next.x - now.x, dy = next.y - now.y;
    PlayerCtrl::playdir.x = dx;
    PlayerCtrl::playdir.z = dy;
    m_Looking = false;
    transform().SetLocalEulerAngles(Vec3(0, YawOf(dx, dy) + 30, 0));
}

void playcontarl::UpdateFaceDir() {
    if (FireCore::FireMode == FireMode::ManualAim)
        ControlManualFaceDir();
    else
        ControlAutoFaceDir();
}

void playcontarl::ControlManualFaceDir() {
    rhorAxis = TouchPanel::rhdir;
    rveAxis = TouchPanel::rvdir;
    // A centred stick keeps the last facing; YawOf would otherwise turn (0, 0) into 270 degrees.
    if (rhorAxis == 0 && rveAxis == 0) return;
    pos0 = Vec3(0);
    pos1 = Vec3(rhorAxis, rveAxis, pos1.z);
    Rote(pos1, pos0);
}

// An aimed target decides the facing even while he walks another way; the movement stick counts
// only when there is none.
void playcontarl::ControlAutoFaceDir() {
    Vec3 target;
    if (CombatCalls::AutoAimTarget(target)) {
        AxisLookAt(transform(), target);
        return;
    }
    horAxis = JoystickCore::GetAxisHorizontal();
    veAxis = JoystickCore::GetAxisVertical();
    if (horAxis == 0 && veAxis == 0) return;
    pos0 = Vec3(0);
    pos1 = Vec3(horAxis, veAxis, pos1.z);
    Rote(pos1, pos0);
}

void playcontarl::AxisLookAt(engine::Transform& tr_self, const Vec3& lookPos) {
    Vec3 d = lookPos - tr_self.position();
    // Height is dropped so he turns about the vertical axis only. A target straight above or below
    // then leaves a zero vector, which has no direction and is skipped next.
    d.y = 0;
    if (d.x == 0 && d.z == 0) return;
    const engine::Quat look = engine::LookRotation(engine::Normalized(d));
    const float yaw = engine::EulerFromQuat(look).y + 28;
    m_LookTo = engine::QuatFromEuler(Vec3(0, yaw, 0));
    m_Looking = true;
    // A 0.2 s turn restarted toward the target each frame covers dt / 0.2
    // of the remaining angle, the short way round.
    const float t = std::clamp(engine::Time::deltaTime / 0.2f, 0.0f, 1.0f);
    // A frame of 0.05 s covers a quarter of the angle left; one of 0.2 s or longer finishes the
    // turn.
    tr_self.SetRotation(engine::Slerp(tr_self.rotation(), m_LookTo, t));
}

// ---------------------------------------------------------------- movement and trigger

Vec3 playcontarl::FollowStep(const Vec3& camera, const Vec3& target, float dt, float speed) {
    // With dt 0.02 and speed 5 the camera closes a tenth of the gap. The clamp stops a long frame
    // from carrying it past the target.
    const float t = std::clamp(dt * speed, 0.0f, 1.0f);
    return camera + (target - camera) * t;
}

void playcontarl::UpdateMove() {
    UserData* u = UserData::instance;
    const float dt = engine::Time::deltaTime;
    const float speed = u ? u->CurrentMoveSpeed() : 0.0f;
    // The camera follows before the hero moves, so it aims at where he stood at the end of the
    // last frame.
    if (engine::Camera* cam = _camera.Get()) {
        engine::Transform& ct = cam->transform();
        ct.SetLocalPosition(FollowStep(ct.localPosition(), transform().localPosition() + _cameralerp, dt, speed));
        ObstacleFade::Step(gameObject()->parent(), ct.position(), transform().position(), dt);
    }
    horAxis = JoystickCore::GetAxisHorizontal();
    veAxis = JoystickCore::GetAxisVertical();
    const bool sword = HeldId() == kSwordId;
    engine::SceneObject* smoke = walksmoke.Get();
    if (horAxis != 0 || veAxis != 0) {
        if (sword) {
            SetLayer("Atk", 0);
            SetLayer("Weapon5", 1);
            SetAni("Run", 29);
            SetAni("Atk", 29);
        } else {
            SetLayer("Atk", 1);
            SetLayer("Weapon5", 0);
            SetAni("Run", 1);
        }
        if (smoke) smoke->SetLayer(0);
        movepos = Vec3(dt * horAxis * speed, 0, dt * veAxis * speed);
        // Walls stop the hero when he carries a character mover.
        if (!CharacterMove(*gameObject(), movepos)) transform().SetPosition(transform().position() + movepos);
        Vec3 p = transform().position();
        // Puts him back on the ground plane, since nothing else here would undo a change of
        // height.
        if (p.y != 0) transform().SetPosition(Vec3(p.x, 0, p.z));
    } else {
        SetLayer("Atk", 0);
        SetLayer("Weapon5", 0);
        SetAni("Run", sword ? 20 : 0);
        if (smoke) smoke->SetLayer(kHiddenLayer);
    }
    WeaponObj* w = HeldWeapon();
    // CanFire is asked before the trigger is checked because, by its contract, it also starts a
    // missing reload for an empty magazine; testing OnFire first would hold that back until the
    // next pull.
    if (w && w->CanFire() && wfire2 <= 0 && PlayerCtrl::OnFire) Fire();
}

// First half of a shot. Plain guns fire right here, the beams only play their effect, and the
// sword does nothing yet; UpdateFire completes the pull after the wait.
void playcontarl::Fire() {
    WeaponObj* w = HeldWeapon();
    if (!w) return;
    const int32_t id = w->_id;
    if (id == kLaserId || id == kBallLaserId) {
        SetAni("Atk", 0);
        w->PlayFX();
    } else if (id != kSwordId) {
        w->Fire();
        Msger::Broadcast(GMsg::Refreshpinfo);
    }
    needfire = true;
    wfire = 0;
    UserData* u = UserData::instance;
    // Scales the wait with the current attack speed value: base 0.5 and current 0.25 give a ratio
    // of 0.5, so a wait of 0.4 becomes 0.2. Without a usable base the wait stays unscaled.
    const float ratio = (u && u->BaseSpeedAtk() > 0) ? u->CurrentSpeedAtk() / u->BaseSpeedAtk() : 1.0f;
    // An id outside the table waits zero, so UpdateFire finishes the shot within the same frame.
    const float wait = (id >= 0 && size_t(id) < firewait.size()) ? firewait[size_t(id)] : 0.0f;
    wfire2 = wait * ratio;
}

void playcontarl::LaserFire() {
    if (WeaponObj* w = HeldWeapon()) {
        w->Fire();
        Msger::Broadcast(GMsg::Refreshpinfo);
    }
}

void playcontarl::UpdateFire() {
    // Counted here and not with the other timers, so the wait also stands still while he is
    // locked.
    wfire2 -= engine::Time::deltaTime;
    if (wfire2 > 0 || !needfire || !m_IsMove) return;
    // Cleared at once so that each pull is finished a single time, however long the wait stays
    // below zero.
    needfire = false;
    const int32_t id = HeldId();
    if (id == kLaserId || id == kBallLaserId)
        LaserFire();
    else if (id == kFlameId)
        return;
    else if (id == kSwordId)
        SwordAni();
    else if (horAxis != 0 || veAxis != 0)
        SetAni("Atk", 1);
    else
        SetAni("Run", 10);
}

// A release is seen in two ways: the first touch ending or being cancelled, or the finger flag
// being down. The sword keeps its attack pose in both, since SwordAni resets that itself.
void playcontarl::CeaseFire() {
    WeaponObj* w = HeldWeapon();
    const bool sword = HeldId() == kSwordId;
    if (engine::Input::touchCount() > 0) {
        const engine::TouchPhase ph = engine::Input::GetTouch(0).phase;
        if (ph == engine::TouchPhase::Ended || ph == engine::TouchPhase::Cancelled) {
            if (!sword) SetAni("Atk", 0);
            if (w) w->CeaseFire();
        }
    }
    if (!PlayerCtrl::FingerDown && !sword) {
        SetAni("Atk", 0);
        if (w) w->CeaseFire();
    }
}

void playcontarl::SwordAni() {
    WeaponObj* s = PlayerCtrl::m_SwordWeapon;
    if (!s) return;
    // The window after the last strike has run out, so the combo starts over.
    if (m_SwordAtkTime <= 0) s->AtkCount = 0;
    s->Fire();
    const int32_t n = s->AtkCount;
    // The delayed calls below may outlive the hero, so they hold a checked handle instead of a
    // plain pointer.
    engine::ComponentRef<playcontarl> self(this);
    // The fourth strike, reached only from a rage combo, hides body and sword and locks him for
    // 1.5 s. Counts 0 to 2 play poses 21 to 23 and fall back to 20 after 0.2 s.
    if (n == 3) {
        if (engine::SceneObject* mesh = m_Mesh.Get()) mesh->SetActive(false);
        m_IsMove = false;
        if (engine::SceneObject* g = s->gameObject.Get()) g->SetActive(false);
        TimeUtil::DelayInvoke([self] {
            playcontarl* c = self.Get();
            if (!c) return;
            // Looked up again instead of using s, because a weapon change during the delay
            // destroys the old sword.
            if (WeaponObj* sw = PlayerCtrl::m_SwordWeapon)
                if (engine::SceneObject* g = sw->gameObject.Get()) g->SetActive(true);
            if (engine::SceneObject* mesh = c->m_Mesh.Get()) mesh->SetActive(true);
            c->m_IsMove = true;
        }, 1.5f);
    } else {
        SetAni("Atk", n + 21);
        TimeUtil::DelayInvoke([self] {
            if (playcontarl* c = self.Get()) c->SetAni("Atk", 20);
        }, 0.2f);
    }
    const std::vector<double>* windows = s->m_Weapon ? &s->m_Weapon->AtkMaxTimde : nullptr;
    // The time left to continue the combo comes from the row's entry for this strike. A missing
    // row or entry gives 0, so the next strike starts from the beginning.
    m_SwordAtkTime = (windows && size_t(n) < windows->size()) ? float((*windows)[size_t(n)]) : 0.0f;
    // The combo is three strikes, four in rage; a rage that ended mid-combo
    // must not carry a fourth-strike count into a three-strike combo.
    s->AtkCount = (n + 1) % (PlayerCtrl::inAngry ? 4 : 3);
}

WeaponObj* playcontarl::HeldWeapon() const {
    // A negative slot counts as slot 0; a slot past the list means no weapon.
    const size_t i = size_t(std::max(weapontype, 0));
    return i < PlayerCtrl::weaponObjs.size() ? PlayerCtrl::weaponObjs[i].get() : nullptr;
}

int32_t playcontarl::HeldId() const {
    WeaponObj* w = HeldWeapon();
    // -1 equals none of the weapon ids compared in this class, so empty hands take the ordinary
    // gun's poses.
    return w ? w->_id : -1;
}

void playcontarl::SetAni(const char* name, int32_t value) {
    // The first letter picks which copy of the pose is kept, so a new parameter starting with R or
    // A would overwrite it. The copies are updated even without an animator.
    if (name[0] == 'R') m_AniRun = value;
    if (name[0] == 'A') m_AniAtk = value;
    if (engine::Animator* a = animator.Get()) a->SetInteger(name, value);
}

void playcontarl::SetLayer(const char* name, float weight) {
    if (engine::Animator* a = animator.Get()) {
        const int layer = a->GetLayerIndex(name);
        // A model without this layer reports a negative index and is left alone.
        if (layer >= 0) a->SetLayerWeight(layer, weight);
    }
}

void playcontarl::PlayFx(const engine::ObjectRef& fx, bool play) {
    engine::SceneObject* o = fx.Get();
    if (!o) return;
    // Switched on before its particles start and, further down, switched off only after they have
    // stopped.
    if (play) o->SetActive(true);
    if (auto* ps = o->GetComponentInChildren<engine::ParticleSystem>(true)) {
        if (play)
            ps->Play();
        else
            ps->Stop();
    }
    if (!play) o->SetActive(false);
}

void playcontarl::CheckAmmo(float s) {
    if (engine::Animator* a = fx_checkammo.Get()) {
        a->speed = s;
        a->Play("fire", 0, 0);
    }
}

void playcontarl::ReloadAddAtkTime() {
    if (UserData* u = UserData::instance; u && u->TickReloadBonus(engine::Time::deltaTime))
        Msger::Broadcast(GMsg::Refreshpinfo);
}

// ---------------------------------------------------------------- health

void playcontarl::HealthChanged() {
    // Used without a check: the callers return early when there is no profile.
    UserData* u = UserData::instance;
    Msger::Broadcast(GMsg::Refreshpinfo);
    // The low-health bonuses read the ratio: keep it current even when no
    // HUD is listening.
    u->UpdateHpValue();
    u->SetBaseAtkAndAddAtk();
    u->SetAtkSpeed();
}

// Takes damage as a negative amount and healing as a positive one. Both are ignored in god mode,
// outside play and during the grace after a revival or the start of rage.
void playcontarl::AddHP(float h) {
    UserData* u = UserData::instance;
    if (!u || CombatCalls::IsGod() || !CombatCalls::IsGamePlay() || m_RevivalTime >= 0) return;
    if (h < 0 && u->ReduceHurtCount() >= 1 && u->PlayerHpValue() < 0.3f)
        for (int32_t i = 0; i < u->ReduceHurtCount(); ++i) h = h - h * u->ReduceHurtValue();
    if (engine::Random::Value() < u->Dodge()) {
        CombatCalls::ShowHitText(transform().position(), 0, false, "Miss");
        return;
    }
    // A hero already at zero takes nothing more, so Die is not run again by later hits.
    if (u->CurrentHp() <= 0) {
        SetLayer("Atk", 0);
        return;
    }
    if (h < 0) {
        Play(SoundEnum::voice_behit);
        // A hit ends the running no-harm count; NoHarmStart has to be called to begin another.
        m_NoHarmTween.Kill();
    }
    // Capped before anything reads the ratio: a heal past the maximum must
    // not turn the low-health bonuses negative.
    u->SetCurrentHp(std::min(u->CurrentHp() + h, u->MaxHp()));
    // Overkill is floored at zero, so the ratio read in HealthChanged never turns negative here.
    if (u->CurrentHp() <= 0) u->SetCurrentHp(0);
    HealthChanged();
    if (u->CurrentHp() <= 0) Die();
}

void playcontarl::Die() {
    PlayerCtrl::m_PlayerDie = true;
    LocalData::PlayDie();
    Play(SoundEnum::voice_dead);
    SetAni("Run", 3);
    // Captures nothing, so the panel still opens if the hero is gone after the 2 s. The revivals
    // left are counted then, not at the moment of death.
    TimeUtil::DelayInvoke([] {
        if (CombatCalls::RevivalTimes() >= 1) {
            CombatCalls::SetGamePlay(false);
            CombatCalls::ShowPanel("RevivalPanel");
        } else {
            CombatCalls::SetGamePlay(true);
            CombatCalls::ShowPanel("DeadPanel");
        }
    }, 2.0f);
    Msger::Broadcast(GMsg::Playerdie);
}

void playcontarl::RecoverHp() {
    UserData* u = UserData::instance;
    if (!u) return;
    // Does not test for death itself; the frame step reaches it only after its own zero-health
    // return.
    u->SetCurrentHp(std::min(u->CurrentHp() + u->RecoverHp(), u->MaxHp()));
    HealthChanged();
}

void playcontarl::SuckHp(int64_t atk) {
    UserData* u = UserData::instance;
    // Projectiles still in flight can land after his death; without this check their life steal
    // would lift a dead hero above zero.
    if (!u || PlayerCtrl::m_PlayerDie) return;
    const float gain = u->SuckHp() * float(atk);
    // Written as a negation so that NaN is turned away along with zero and negative gains.
    if (!(gain > 0)) return;
    u->SetCurrentHp(std::min(u->CurrentHp() + gain, u->MaxHp()));
    HealthChanged();
}

void playcontarl::Revival() {
    UserData* u = UserData::instance;
    if (!u) return;
    u->SetCurrentHp(u->MaxHp());
    HealthChanged();
    m_RevivalTime = 3;
    PlayerCtrl::_Angry = float(u->AngryMax());
    // Set before RefreshAngry, which reads the flag to choose between entering and leaving rage.
    PlayerCtrl::inAngry = true;
    PlayerCtrl::m_PlayerDie = false;
    RefreshAngry();
    CombatCalls::SkillFire(3);
    CombatCalls::SkillFire(1);
}

void playcontarl::NoHarmStart() {
    // Ends an earlier chain first; two running together would count every second twice.
    m_NoHarmTween.Kill();
    AddNoHarmTime();
    ScheduleNoHarm();
}

// Each call books the next one, so the chain runs until the tween is killed or the hero is gone.
// With the second added at the start, 3.5 s without a hit add 4.
void playcontarl::ScheduleNoHarm() {
    engine::ComponentRef<playcontarl> self(this);
    m_NoHarmTween = engine::TweenManager::DelayedCall(1, [self] {
        playcontarl* c = self.Get();
        if (!c) return;
        AddNoHarmTime();
        c->ScheduleNoHarm();
    });
}

void playcontarl::AddNoHarmTime() { PlayerCtrl::m_NoHarmTime += 1; }

// ---------------------------------------------------------------- rage

void playcontarl::RefreshAngry() {
    for (auto& w : PlayerCtrl::weaponObjs) {
        // The flag goes in before the refresh, so the weapon works out its values for the new
        // state.
        w->angry = PlayerCtrl::inAngry;
        w->Refreshinfo();
    }
    WeaponObj* held = HeldWeapon();
    if (PlayerCtrl::inAngry) {
        Play(SoundEnum::voice_killmod);
        GameSound::PlayKillMod();
        if (held)
            if (engine::SceneObject* g = held->gameObject.Get()) g->SetActive(false);
        const bool hintSeen = engine::KeyValueStore::Instance().GetInt("playerpower", 0) >= 1;
        wfire = hintSeen ? 1.25f : 0.1f;
        m_IsMove = false;
        m_RevivalTime = 3;
        // OnUpdate waits one more second after this stamp: with a delay of 1.25 the first drain
        // comes 2.25 s after rage begins.
        _angrytime = engine::Time::time + wfire;
        SetAni("Atk", 100);
        SetAni("Run", 100);
        PlayLock(SoundEnum::voice_player_anger);
        PlayFx(breakoutfx, true);
        WaitBreakout();
        if (held) held->CeaseFire();
    } else {
        Play(SoundEnum::voice_killover);
        PlayFx(breakoutfx, false);
        GameSound::StopPlayKillMod();
        if (PlayerCtrl::m_SwordWeapon) PlayerCtrl::m_SwordWeapon->AtkCount = 0;
    }
}

// Ends the lock set by RefreshAngry after 1.25 s and restores pose and weapon. The weapon is
// looked up at that moment, as it may have been changed meanwhile.
void playcontarl::WaitBreakout() {
    engine::ComponentRef<playcontarl> self(this);
    TimeUtil::DelayInvoke([self] {
        playcontarl* c = self.Get();
        if (!c) return;
        c->m_IsMove = true;
        if (c->HeldId() == kSwordId) {
            c->SetAni("Run", 20);
            c->SetAni("Atk", 20);
        } else {
            c->SetAni("Atk", 0);
            c->SetAni("Run", 0);
        }
        if (WeaponObj* w = c->HeldWeapon())
            if (engine::SceneObject* g = w->gameObject.Get()) g->SetActive(true);
    }, 1.25f);
}

void playcontarl::AngryModReduce() {
    _angrytime = engine::Time::time;
    // The amount is added, so a row drains the gauge only with a negative value: -8.9 is cut to -8
    // and takes 100 to 92.
    if (killmod) PlayerCtrl::_Angry += float(Trunc(killmod->ModReduce));
    if (PlayerCtrl::_Angry <= 0)
        PlayerCtrl::CloseAngry();
    else
        Msger::Broadcast(GMsg::Refreshpinfo);
}

// ---------------------------------------------------------------- experience

void playcontarl::Addexp(int32_t exp) {
    UserData* u = UserData::instance;
    // Stops here unless a level was gained; everything below is for the level-up alone.
    if (!u || !u->AddPlayerExp(exp, PlayerCtrl::playertalent.ExpTalent)) return;
    PlayerBuffFx::PlayLevelUp(transform().position());
    PlayFx(fx_levelup, true);
    // The level's attack gain counts from this shot on, not from the next hit.
    u->SetBaseAtkAndAddAtk();
    CombatCalls::ShowPanel("RoguelikePanel");
    Msger::Broadcast(GMsg::Refreshpinfo);
    Msger::Broadcast(GMsg::InitKillAndExp);
}

void playcontarl::UpLevelUpProperty() {
    // Adds to the bonus already there, so a second call for the same level would count its attack
    // twice.
    if (UserData* u = UserData::instance) u->SetAddAtk(u->AddAtk() + u->LevelAddAtk());
}
