/*
 * Turns the messages of a run into HUD state: the handlers mostly read UserData and the HudLinks
 * hooks afresh and write texts, fills and active flags. BindElement has to run before them, as it
 * finds the elements and builds the reusable banner timers. PassLevel shows the notices, then
 * resets the spawner or schedules a map load, and in both cases schedules the reinforcement panel.
 * During a map change s_HoldForCurtain keeps the notices back until CurtainLifted replays them.
 * The last boss goes through ShowAward and then OnClickBossAward.
 */
#include "game/ui/MainPanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/tween/SceneTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameSound.h"
#include "game/audio/SoundCore.h"
#include "game/audio/SoundEnum.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/framework/SceneCore.h"
#include "game/framework/TimeUtil.h"
#include "engine/storage/KeyValueStore.h"
#include "game/profile/ProfileStorage.h"
#include "game/profile/UserData.h"
#include "game/rules/RogueManager.h"
#include "game/tables/Table.h"
#include "game/text/LanguageText.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/DeadPanel.h"
#include "game/ui/ElementRefs.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudLinks.h"
#include "game/ui/HudTag.h"

using namespace MainPanelLogic;

// Static, so a new run can cancel the waiting call without having a panel at hand.
engine::Tween MainPanel::m_TweenShowExtraReinforcePanel;

namespace {
using ElementRefs::RefOf;
using ElementRefs::SetActive;
// Looks at the object's own flag, not its parents'; a reference that resolves to nothing counts as
// inactive.
bool IsActive(const engine::ObjectRef& r) {
    const engine::SceneObject* o = r.Get();
    return o && o->activeSelf();
}
void SetText(const engine::ComponentRef<engine::Text>& t, std::string s) {
    if (engine::Text* p = t.Get()) p->SetText(std::move(s));
}
void SetFill(const engine::ComponentRef<engine::Image>& i, float f) {
    // NaN would pass through clamp unchanged, so any non-finite value becomes 0 first; 1.3 becomes
    // 1.
    if (engine::Image* p = i.Get()) p->fillAmount = std::clamp(std::isfinite(f) ? f : 0.0f, 0.0f, 1.0f);
}
// Rage bar colours for states "0" to "3" (3: rage running).
const engine::Vec4 kPowerColours[4] = {
    {0.85f, 0.55f, 0.25f, 1}, {1.0f, 0.62f, 0.2f, 1}, {1.0f, 0.78f, 0.2f, 1}, {1.0f, 0.3f, 0.15f, 1}};
}  // namespace

int32_t MainPanel::CurrentLevel() { return HudLinks::LevelIndex(); }

int32_t MainPanel::EndBossLevel() {
    // With an empty table this is 0, which no level index from 0 up matches after adding 1, so no
    // level counts as the last one.
    return SomethingTable::list.empty() ? 0 : SomethingTable::list.front().EndBossLevel;
}

// Also lifts the notice hold, so a run that ended in the middle of a map change does not keep back
// the notices of the next.
void MainPanel::CancelPendingReinforce() {
    if (m_TweenShowExtraReinforcePanel.IsActive()) m_TweenShowExtraReinforcePanel.Kill();
    m_TweenShowExtraReinforcePanel = {};
    s_HoldForCurtain = false;
}

// ---------------------------------------------------------------- binding

void MainPanel::BindElement() {
    // The strings must match the element names in the panel's tree, "kiilvalue" included. The
    // setters skip a reference that resolves to nothing, so a missing element is simply not drawn.
    hpvalue = Find<engine::Image>("hpvalue");
    killvalue = Find<engine::Text>("kiilvalue");
    bulletvalue = Find<engine::Text>("bulletvalue");
    lvvalue = Find<engine::Text>("lvvalue");
    einfo = RefOf(Find("einfo"));
    bossimg = Find<engine::Image>("bossimg");
    hptext = Find<engine::Text>("hptext");
    hpvalue0 = Find<engine::Image>("hpvalue0");
    hpvalue1 = Find<engine::Image>("hpvalue1");
    exptext = Find<engine::Text>("exptext");
    expvalue = Find<engine::Image>("expvalue");
    powervalue = Find<engine::Image>("powerbg1");
    leveltext = Find<engine::Text>("leveltext");
    uimask = RefOf(Find("uimask"));
    m_Powerinfo = RefOf(Find("powerinfo"));
    powerfx = RefOf(Find("powerfx"));
    hurtanim = Find<engine::Image>("hurtfx");
    overkillfx = RefOf(Find("overkillfx"));
    overkilltext = Find<engine::Text>("overkill");
    maskpower = RefOf(Find("maskpower"));
    m_TaskInfo = RefOf(Find("TaskInfo"));
    m_TaskIconBg = Find<engine::Image>("TaskIconBg");
    m_TaskIcon = Find<engine::Image>("TaskIcon");
    m_TaskTitle = Find<engine::Text>("TaskTitle");
    m_TaskDescribe = Find<engine::Text>("TaskDescribe");
    m_HpValue2 = Find<engine::Text>("hpvalue2");
    m_FireTargetSym = Find<engine::Image>("imgTarget");
    m_PlayerBossHp = RefOf(Find("PlayerBossHp"));
    m_PlayerBossProgressDown = Find<engine::Image>("PlayerBossHpDown");
    m_PlayerBossProgressUp = Find<engine::Image>("PlayerBossHpUp");
    m_PlayerBossProgressText = Find<engine::Text>("PlayerBossHpValue");
    m_LevelProgressObj = RefOf(Find("levelprogressbg"));
    m_LevelProgress = Find<engine::Image>("levelprogressup");
    m_LevelProgressText = Find<engine::Text>("levelprogress1");
    m_LevelIconImage = Find<engine::Image>("boss1");
    m_AwardPanel = RefOf(Find("awardPanel"));
    m_BossAwardGold = Find<engine::Text>("BossAwardGold");
    m_BossAwardDia = Find<engine::Text>("BossAwardDia");
    warnmsg = RefOf(Find("warnmsg"));
    nextwavemsg = RefOf(Find("nextwavemsg"));

    // The marker breathes while it is shown.
    if (engine::Image* t = m_FireTargetSym.Get())
        engine::Tweens::ScaleTo(t->gameObject()->transform(), 0.8f, 2).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
    // Cleared first so that binding again does not append a second set. Portraits are numbered
    // from 1 and the list from 0: entry 0 holds BossPortrait(1).
    bossimgs.clear();
    for (size_t i = 0; i < EnemyTable::list.size(); ++i) bossimgs.push_back(BossPortrait(int32_t(i) + 1));
    if (engine::SceneObject* w = warnmsg.Get())
        if (auto* img = w->GetComponent<engine::Image>())
            engine::Tweens::FadeTo(*img, 0.5f, 1).SetLoops(-1, engine::LoopType::Yoyo);

    // Built once and left paused. With auto-kill off the sequence survives its end, so PlayWarn
    // can restart it for the next boss; otherwise nothing would hide that banner after its 3
    // seconds. The next-wave sequence works the same way.
    seqwarn = engine::TweenManager::CreateSequence();
    seqwarn.AppendInterval(3).AppendCallback([this] { SetActive(warnmsg, false); });
    seqwarn.SetAutoKill(false);
    seqwarn.Pause();
    seqnextwavemsg = engine::TweenManager::CreateSequence();
    seqnextwavemsg.AppendInterval(3).AppendCallback([this] { SetActive(nextwavemsg, false); });
    seqnextwavemsg.SetAutoKill(false);
    seqnextwavemsg.Pause();

    // Key 0 is only a starting value; TaskShow sets the real key for each notice.
    m_TitleBinding = LanguageText::Create(m_TaskTitle.Get(), 0);
    m_DescribeBinding = LanguageText::Create(m_TaskDescribe.Get(), 0);
}

void MainPanel::InitListener() {
    Msger::AddListener(GMsg::KillEnemy, this, &MainPanel::RefreshKill);
    Msger::AddListener(GMsg::Refreshpinfo, this, &MainPanel::Refreshpinfo);
    Msger::AddListener(GMsg::BossComing, this, &MainPanel::BossComing);
    Msger::AddListener(GMsg::RefreshBossInfo, this, &MainPanel::Refresheinfo);
    Msger::AddListener(GMsg::PassLevel, this, &MainPanel::PassLevel);
    Msger::AddListener(GMsg::HurtPalyer, this, &MainPanel::HurtPalyer);
    Msger::AddListener(GMsg::TaskShow, this, &MainPanel::TaskShow);
    Msger::AddListener(GMsg::Playerdie, this, &MainPanel::PlayerDie);
    Msger::AddListener(GMsg::BossDie, this, &MainPanel::ShowAward);
    Msger::AddListener(GMsg::CreateEnemy, this, &MainPanel::RefreshLevelProgress);
    Msger::AddListener(GMsg::InitKillAndExp, this, &MainPanel::InitKillContAndExp);
    Msger::AddListener(GMsg::ShowFireTargetSym, this, &MainPanel::ShowFireTarget);
    Msger::AddListener(GMsg::HideFireTargetSym, this, &MainPanel::HideFireTarget);
    Msger::AddListener(GMsg::PlayerBossHpRefresh, this, &MainPanel::PlayerHpRefresh);
    Msger::AddListener(GMsg::VantoPause, this, &MainPanel::TweenPause);
    Msger::AddListener(GMsg::VantoResume, this, &MainPanel::TweenResume);
    Msger::AddListener(GMsg::ShowBossHp, this, &MainPanel::ShowBossHp);
    Msger::AddListener(GMsg::HideTaskInfo, this, &MainPanel::HideTaskInfo);
    Msger::AddListener(GMsg::CurtainLifted, this, &MainPanel::CurtainLifted);
    if (auto* b = Find<engine::Button>("settingbtn")) b->onClick.AddListener([this] { ShowMunePanel(); });
    // The hint layer is its own button: a click on it dismisses it.
    if (auto* b = Find<engine::Button>("maskpower")) b->onClick.AddListener([this] { CloseMaskPower(); });
    if (auto* b = Find<engine::Button>("UI_huoqu")) b->onClick.AddListener([this] { OnClickBossAward(); });
}

// ---------------------------------------------------------------- showing

void MainPanel::OnShow() {
    HudBase::OnShow();
    // Both stay hidden until a message asks for them, through PlayerHpRefresh and ShowFireTarget.
    SetActive(m_PlayerBossHp, false);
    if (engine::Image* t = m_FireTargetSym.Get()) t->gameObject()->SetActive(false);
    InitLevelProgress();
}

void MainPanel::Show() {
    HudBase::Show();
    // A boss may have arrived while the panel was hidden and its message missed, so the warning is
    // replayed from the live count.
    if (HudLinks::BossCount() > 0) BossComing(std::any(true));
    SetActive(uimask, false);
    Refreshpinfo();
    InitKillContAndExp();
}

void MainPanel::Close() {
    HudBase::Close();
    BossComing(std::any(false));
}

// ---------------------------------------------------------------- level progress

void MainPanel::InitLevelProgress() {
    const int32_t level = CurrentLevel();
    HudLinks::SetCurrentEnemyCount(0);
    SetFill(m_LevelProgress, 0);
    const LevelProgressView v = LevelProgress(level, EndBossLevel());
    SetText(m_LevelProgressText, v.text);
    SetActive(m_LevelProgressObj, v.showBar);
    // An empty icon name leaves the picture as it was.
    if (engine::Image* icon = m_LevelIconImage.Get(); icon && !v.icon.empty()) icon->SetSprite(v.icon);
}

void MainPanel::RefreshLevelProgress() {
    engine::Image* fill = m_LevelProgress.Get();
    if (!fill) return;
    // Adds one step to the fill already shown, and SetFill stops it at the end: a step of 0.25 on
    // 0.9 gives 1.
    SetFill(m_LevelProgress, fill->fillAmount + ProgressStep(HudLinks::EnemiesPerInterval(), HudLinks::CurrentEnemyCount()));
}

// ---------------------------------------------------------------- player state

void MainPanel::Refreshpinfo() {
    UserData* u = UserData::instance;
    if (!u) return;
    // The stored level starts at 0 and the shown one at 1, so 4 reads as "5".
    SetText(lvvalue, std::to_string(u->PlayerLevel() + 1));
    SetFill(hpvalue, u->UpdateHpValue());
    SetText(m_HpValue2, HpPercent(u->CurrentHp(), u->PlayerHpValue()));
    const auto& equipped = u->PlayerWeapon().UseWeaponList;
    // Only the first slot decides, and the empty test must come before it is read.
    const bool sword = !equipped.empty() && equipped[0] == 6;
    SetText(bulletvalue, AmmoText(u->CurrentAmmoCount(), sword));
    // A revived hero must get the HUD back: the blocker went up at death.
    if (IsActive(uimask) && u->CurrentHp() > 0 && !HudLinks::PlayerDead()) SetActive(uimask, false);
    Refershpower();
}

void MainPanel::InitKillContAndExp() {
    UserData* u = UserData::instance;
    if (!u) return;
    // A big gain can carry more than the next level needs; the bar reads full
    // until the next kill levels up again, never "22/18".
    const int32_t max = u->PlayerExpMax(), exp = std::min(u->PlayerExp(), max);
    // With 22 experience and a maximum of 18 the clamped value gives a full bar and "18/18". A
    // maximum of 0 gives an empty bar instead of a division by zero.
    SetFill(expvalue, max > 0 ? float(exp) / float(max) : 0.0f);
    SetText(exptext, std::to_string(exp) + "/" + std::to_string(max));
}

void MainPanel::SetPowerState(int32_t state) {
    m_PowerState = state;
    // Only the colour index is limited to 0 to 3; m_PowerState keeps the state as passed.
    if (engine::Image* p = powervalue.Get()) p->color = kPowerColours[std::clamp(state, 0, 3)];
}

void MainPanel::Refershpower() {
    SetFill(powervalue, HudLinks::RageFill());
    if (HudLinks::InRage()) {
        // The effect's active flag marks that this rage has already been handled, so the start
        // block runs once per rage while the bar is updated on every call.
        if (!IsActive(powerfx)) {
            SetPowerState(3);
            SetActive(powerfx, true);
            // A profile that has never dismissed the hint gets it now, and the run stops until
            // CloseMaskPower.
            if (ProfileStorage::Store().GetInt("playerpower", 0) <= 0) {
                SetActive(maskpower, true);
                s_RageHintShown = true;
                HudLinks::SetGamePlay(false);
            }
        }
        return;
    }
    SetPowerState(RageState(HudLinks::RageFill()));
    // Turning the effect off also arms the start block above for the next rage.
    SetActive(powerfx, false);
    streak.LeaveRage();
}

void MainPanel::CloseMaskPower() {
    SetActive(maskpower, false);
    s_RageHintShown = false;
    // Stored on dismissal and not on showing, so a hint that was never closed comes back with a
    // later rage.
    ProfileStorage::Store().SetInt("playerpower", 1);
    // The kill that starts rage can also level the hero up: the draft then
    // still holds the run.
    if (!RogueManager::m_IsShow) HudLinks::SetGamePlay(true);
}

void MainPanel::RefreshKill() {
    if (UserData* u = UserData::instance) SetText(lvvalue, std::to_string(u->PlayerLevel() + 1));
    InitKillContAndExp();
    Refershpower();
    // Every kill refreshes the level, experience and rage bar; only kills during rage go on to the
    // streak and its text.
    if (!HudLinks::InRage()) return;
    const int32_t n = streak.OnRageKill(float(engine::Time::time));
    // The best streak never drops: a best of 7 stays 7 at a count of 5 and becomes 8 at a count of
    // 8.
    HudLinks::SetBestStreak(std::max(HudLinks::BestStreak(), float(n)));
    SetText(overkilltext, "x" + std::to_string(n));
    PlayOverkill();
}

void MainPanel::PlayOverkill() {
    engine::SceneObject* fx = overkillfx.Get();
    if (!fx) return;
    fx->SetActive(true);
    fx->transform().SetLocalScale({1.5f, 1.5f, 1});
    engine::Tweens::ScaleTo(fx->transform(), 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
    // Each kill restarts the hide timer: kills at 0 and 2 seconds hide the text at 4.5, where the
    // first timer alone would have hidden it at 2.5.
    if (m_OverkillHide.IsActive()) m_OverkillHide.Kill();
    m_OverkillHide = engine::TweenManager::DelayedCall(2.5f, [this] { SetActive(overkillfx, false); });
}

void MainPanel::HurtPalyer() {
    engine::Image* flash = hurtanim.Get();
    if (!flash) return;
    // Set back to 0.75 on each hit, so a new hit flashes again even when the last one has nearly
    // faded.
    flash->color.w = 0.75f;
    engine::Tweens::FadeTo(*flash, 0.0f, 0.45f);
}

void MainPanel::PlayerDie() { SetActive(uimask, true); }

// ---------------------------------------------------------------- aim marker

engine::Vec3 MainPanel::GetScreenPosition(engine::SceneObject* target) const {
    if (!target) return {};
    const float h = CenterOffset(HudLinks::CenterOffsetY(), target->name());
    engine::Vec3 s;
    if (!HudLinks::WorldToScreen(target->transform().position() + engine::Vec3(0, h, 0), s)) return {};
    engine::UiRect r;
    if (const auto* rt = engine::RectTransform::Of(gameObject())) r = rt->rect();
    // At least 1 each way, so a window that reports no size cannot cause a division by zero.
    const float sw = float(std::max(1, engine::Screen::Width())), sh = float(std::max(1, engine::Screen::Height()));
    return {s.x * r.width / sw - r.width / 2, s.y * r.height / sh - r.height / 2, s.z};
}

void MainPanel::ShowFireTarget() {
    engine::SceneObject* target = HudLinks::AimTarget();
    engine::Image* marker = m_FireTargetSym.Get();
    if (!target || !marker) return;
    engine::SceneObject* m = marker->gameObject();
    m->SetActive(true);
    const engine::Vec3 p = GetScreenPosition(target);
    const engine::Vec3 local(p.x, p.y, 0);
    // The same enemy is followed with a short glide of 0.05 seconds. A new one gets the marker at
    // once, so it does not sweep across the screen between targets; the old glide is killed first,
    // or it would pull the marker back.
    if (m_LastEnemy.Get() == target) {
        if (m_TargetMoveTween.IsActive()) m_TargetMoveTween.Kill();
        m_TargetMoveTween = engine::Tweens::LocalMove(m->transform(), local, 0.05f);
    } else {
        if (m_TargetMoveTween.IsActive()) m_TargetMoveTween.Kill();
        m->transform().SetLocalPosition(local);
    }
    m_LastEnemy = target->ref();
}

void MainPanel::HideFireTarget() {
    if (engine::Image* t = m_FireTargetSym.Get()) t->gameObject()->SetActive(false);
    // Forgetting the enemy makes the next ShowFireTarget jump, even to the same one, rather than
    // glide from where the marker was hidden.
    m_LastEnemy = {};
}

// ---------------------------------------------------------------- bosses

void MainPanel::PlayWarn() {
    engine::SceneObject* w = warnmsg.Get();
    if (!w) return;
    w->SetActive(true);
    // The side marks slide in from off the banner.
    for (const char* side : {"warnleft", "warnright"}) {
        engine::SceneObject* s = Find(side);
        if (!s) continue;
        // The resting place is read from where the mark stands now, so this must not run during a
        // slide. The 3 second seqwarn outlasts the 0.4 second slide, and BossComing does not call
        // again while it plays.
        const engine::Vec3 home = s->transform().localPosition();
        const float dir = std::string(side) == "warnleft" ? -1.f : 1.f;
        s->transform().SetLocalPosition(home + engine::Vec3(dir * 160, 0, 0));
        engine::Tweens::LocalMove(s->transform(), home, 0.4f).SetEase(engine::Ease::OutCubic);
    }
    seqwarn.Restart();
}

void MainPanel::BossComing(const std::any& v) {
    // A message without a bool counts as false, the boss leaving.
    const bool coming = MsgValue<bool>(v, false);
    if (coming) {
        if (!seqwarn.IsPlaying()) PlayWarn();
        return;
    }
    // The boss block is left alone on the last level: with EndBossLevel at 20 that is level index
    // 19. ShowBossHp makes the same exception.
    if (CurrentLevel() + 1 != EndBossLevel()) SetActive(einfo, false);
}

void MainPanel::ShowBossHp() {
    if (CurrentLevel() + 1 != EndBossLevel()) SetActive(einfo, true);
}

void MainPanel::Refresheinfo() {
    const int32_t id = HudLinks::BossId();
    // An id outside the list keeps the portrait already shown.
    if (engine::Image* p = bossimg.Get(); p && id >= 0 && size_t(id) < bossimgs.size()) p->SetSprite(bossimgs[size_t(id)]);
    SetText(hptext, HudLinks::BossNumber());
    SetFill(hpvalue0, HudLinks::BossSlider0());
    SetFill(hpvalue1, HudLinks::BossSlider1());
}

void MainPanel::PlayerHpRefresh() {
    // Without a profile the value is 0, which hides the bar.
    const float v = UserData::instance ? UserData::instance->PlayerBossHpValue : 0.0f;
    SetActive(m_PlayerBossHp, v > 0);
    if (v <= 0) return;
    SetFill(m_PlayerBossProgressUp, v);
    // The lower layer trails behind the real value.
    if (engine::Image* down = m_PlayerBossProgressDown.Get()) {
        // On a rise the lower layer jumps up with the value so it is never the shorter one. On a
        // fall from 1.0 to 0.6 the upper layer drops at once and the lower one slides down over
        // 0.6 seconds.
        if (down->fillAmount < v) down->fillAmount = v;
        engine::Tweens::FillTo(*down, v, 0.6f);
    }
    SetText(m_PlayerBossProgressText, BossHpPercent(v));
}

// ---------------------------------------------------------------- passing a level

void MainPanel::PlayNextWave() {
    // During a map change the request is only remembered. One flag is enough, since the banner has
    // no content of its own to queue.
    if (s_HoldForCurtain) {
        m_HeldNextWave = true;
        return;
    }
    engine::SceneObject* n = nextwavemsg.Get();
    if (!n) return;
    n->SetActive(true);
    if (engine::SceneObject* top = Find("top")) {
        top->transform().SetLocalScale({0.3f, 0.3f, 1});
        engine::Tweens::ScaleTo(top->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
    }
    if (engine::SceneObject* down = Find("down")) {
        down->transform().SetLocalScale({0.0f, 1, 1});
        engine::Tweens::ScaleTo(down->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutCubic);
    }
    // Starts the 3 seconds anew, so a banner shown again soon after the last still gets its full
    // time.
    seqnextwavemsg.Restart();
}

void MainPanel::ScheduleReinforce(float seconds) {
    // A newer request replaces the waiting one, so the panel opens once for two calls close
    // together.
    if (m_TweenShowExtraReinforcePanel.IsActive()) m_TweenShowExtraReinforcePanel.Kill();
    m_TweenShowExtraReinforcePanel = TimeUtil::DelayInvoke(
        [] {
            // Dropped before the panel opens, so a new schedule made during the opening is not
            // wiped afterwards.
            m_TweenShowExtraReinforcePanel = {};
            HudCore::Show(HudTag::ExtraReinforcePanel, HudOpenType::AddOpen);
        },
        seconds);
}

void MainPanel::PassLevel() {
    const int32_t level = HudLinks::RunLevel();
    const std::vector<std::string> scenes =
        UserData::instance ? UserData::instance->m_SceneNameList : std::vector<std::string>{};
    const PassLevelPlan plan = PlanPassLevel(level, EndBossLevel(), LevelMGTable::Find(level), scenes.size());
    if (plan.kind != PassKind::SameMap) {
        // Raised before the achievement check and the banner below, so that notices from this pass
        // wait behind the loading screen. What an earlier pass still held is thrown away.
        s_HoldForCurtain = true;
        m_HeldNextWave = false;
        m_HeldTasks.clear();
    }
    if (UserData* u = UserData::instance) {
        TaskAdd(u->PlayerTask(), level);
        u->TaskShow();
    }
    // The number shown counts from 1: run level 3 reads as "4".
    SetText(leveltext, std::to_string(level + 1));
    PlayNextWave();
    InitLevelProgress();
    SetActive(einfo, false);

    if (plan.kind == PassKind::SameMap) {
        // On the same map the spawner restarts at once; after a map change the loading screen does
        // it through its own hook when it closes.
        HudLinks::LevelReset(true, true);
    } else {
        // Copied, because the delayed call runs after this method and its scene list are gone.
        const std::string scene = scenes[size_t(plan.sceneIndex)];
        TimeUtil::DelayInvoke(
            [scene] {
                // Set when the load starts and not when it is scheduled, so nothing sees the flag
                // during the delay.
                SceneCore::m_IsLoadLevelScene = true;
                HudLinks::LoadLevelScene(scene);
            },
            plan.loadDelay);
    }
    ScheduleReinforce(plan.reinforceDelay);
}

void MainPanel::TweenPause() {
    // A time scale of 0 freezes the wait without losing it: with 2 seconds left at the pause, 2
    // seconds are left after TweenResume.
    if (m_TweenShowExtraReinforcePanel.IsActive()) m_TweenShowExtraReinforcePanel.SetTimeScale(0);
}

void MainPanel::TweenResume() {
    if (m_TweenShowExtraReinforcePanel.IsActive()) m_TweenShowExtraReinforcePanel.SetTimeScale(1);
}

// ---------------------------------------------------------------- victory

void MainPanel::ShowAward() {
    // The boss can report its fall on more than one frame; pay once.
    if (m_AwardShown) return;
    m_AwardShown = true;
    // Raised before the achievement check, which therefore gets the new number: winning at run
    // level 9 reports 10.
    HudLinks::SetRunLevel(HudLinks::RunLevel() + 1);
    const Something* s = SomethingTable::list.empty() ? nullptr : &SomethingTable::list.front();
    if (UserData* u = UserData::instance) {
        TaskAdd(u->PlayerTask(), HudLinks::RunLevel());
        u->TaskShow();
    }
    SoundCore::StopMusic();
    SoundCore::Play(SoundEnum::voice_gamesuccess);
    HudLinks::SetGamePlay(false);
    // Without a table row the award is 0 of each, and the award panel still opens.
    const int32_t gold = s ? s->EndBOSSgold : 0, dia = s ? s->EndBOSSdia : 0;
    SetText(m_BossAwardGold, std::to_string(gold));
    SetText(m_BossAwardDia, std::to_string(dia));
    if (UserData* u = UserData::instance) {
        // Paid here and not on the button, so the award is already credited if the panel is never
        // clicked.
        u->AddGold(gold);
        u->AddDiamond(dia);
    }
    if (engine::SceneObject* a = m_AwardPanel.Get()) {
        a->SetActive(true);
        if (engine::SceneObject* f = a->FindChild("awardframe")) {
            f->transform().SetLocalScale({0.4f, 0.4f, 1});
            engine::Tweens::ScaleTo(f->transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack);
        }
    }
}

void MainPanel::OnClickBossAward() {
    GameSound::SystemButton();
    SetActive(m_AwardPanel, false);
    // Lets the next victory pay again.
    m_AwardShown = false;
    // Set before the panel opens, so it is already true when DeadPanel is shown.
    DeadPanel::gameComplete = true;
    HudCore::Show(HudTag::DeadPanel, HudOpenType::AddOpen);
}

// ---------------------------------------------------------------- achievements

void MainPanel::TaskShow(const std::any& v) {
    const int32_t index = MsgValue<int32_t>(v, -1);
    // Held before the lookup, so an unknown index is reported only when it is replayed.
    if (s_HoldForCurtain) {
        m_HeldTasks.push_back(index);
        return;
    }
    const Achievement* row = AchievementTable::Find(index);
    if (!row) {
        engine::Log::Warning("achievement notice for unknown task " + std::to_string(index));
        return;
    }
    if (m_TitleBinding) m_TitleBinding->ChangeKey(row->LangugageID1);
    if (m_DescribeBinding) m_DescribeBinding->ChangeKey(row->LanguageID2);
    if (engine::Text* t = m_TaskTitle.Get()) {
        t->color = AchievementColour(row->AchLevel);
        // Starts invisible; the 3 second fade to full is also the notice's display time, as its
        // end hides the notice.
        t->color.w = 0;
    }
    SetActive(m_TaskInfo, true);
    SoundCore::PlayLock(SoundEnum::system_AchOut, 1);
    if (engine::Image* bg = m_TaskIconBg.Get()) bg->SetSprite("img_achv_lv" + std::to_string(row->AchLevel) + "_1");
    if (engine::Image* icon = m_TaskIcon.Get()) icon->SetSprite(row->IconName);
    // The old fade's end would hide the new notice early: with notices at 0 and 2 seconds the
    // second now stays until 5, not 3.
    if (m_TaskFade.IsActive()) m_TaskFade.Kill();
    if (engine::Text* t = m_TaskTitle.Get())
        m_TaskFade = engine::Tweens::FadeTo(*t, 1.0f, 3).OnComplete([this] { SetActive(m_TaskInfo, false); });
}

void MainPanel::HideTaskInfo() {
    // Killed as well as hidden, so its end cannot hide a later notice.
    if (m_TaskFade.IsActive()) m_TaskFade.Kill();
    SetActive(m_TaskInfo, false);
}

void MainPanel::CurtainLifted() {
    if (!s_HoldForCurtain) return;
    // Cleared first, or PlayNextWave and TaskShow would put everything back on hold. Each store is
    // emptied as it is read, and the notices are replayed in the order they came.
    s_HoldForCurtain = false;
    if (std::exchange(m_HeldNextWave, false)) PlayNextWave();
    for (int32_t index : std::exchange(m_HeldTasks, {})) TaskShow(std::any(index));
}

// ---------------------------------------------------------------- pause menu

void MainPanel::ShowMunePanel() {
    // The click sounds even when the menu is then refused.
    GameSound::SystemButton();
    if (HudLinks::PlayerDead() || !HudLinks::ClickStop()) return;
    HudCore::Show(HudTag::MunePanel, HudOpenType::AddOpen);
}
