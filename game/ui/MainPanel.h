// The in-run heads-up display: health, level, experience, ammunition, rage
// and kill streak, level progress, boss bars, banners, achievement notices
// and the aim marker; and the flow after a level is passed and after the
// final boss falls. Owns its widgets' state and the pending reinforcement
// delay; reads the run through HudLinks and UserData, never writes the
// stat block.
#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/HudBase.h"
#include "game/ui/MainPanelLogic.h"

class LanguageText;

class MainPanel : public HudBase {
public:
    // Widgets, by the names of their template elements.
    engine::ComponentRef<engine::Image> hpvalue, expvalue, powervalue, bossimg, hpvalue0, hpvalue1;
    engine::ComponentRef<engine::Text> killvalue, bulletvalue, lvvalue, hptext, exptext, leveltext, overkilltext;
    engine::ComponentRef<engine::Text> m_HpValue2, m_TaskTitle, m_TaskDescribe, m_PlayerBossProgressText;
    engine::ComponentRef<engine::Text> m_LevelProgressText, m_BossAwardGold, m_BossAwardDia;
    engine::ComponentRef<engine::Image> m_TaskIconBg, m_TaskIcon, m_FireTargetSym;
    engine::ComponentRef<engine::Image> m_PlayerBossProgressDown, m_PlayerBossProgressUp;
    engine::ComponentRef<engine::Image> m_LevelProgress, m_LevelIconImage, hurtanim;
    engine::ObjectRef einfo, uimask, powerfx, maskpower, m_LevelProgressObj, m_AwardPanel, m_PlayerBossHp;
    engine::ObjectRef warnmsg, nextwavemsg, overkillfx, m_TaskInfo, m_Powerinfo;
    std::vector<std::string> bossimgs;

    engine::Sequence seqwarn, seqnextwavemsg;
    // The pending opening of the reinforcement panel after a level pass;
    // frozen while the run is paused. A new run cancels it and anything
    // held for the loading doors.
    static engine::Tween m_TweenShowExtraReinforcePanel;
    static void CancelPendingReinforce();
    // The one-time rage hint holds the run; other pausing HUD panels leave
    // the run paused while it is up.
    static bool RageHintShown() { return s_RageHintShown; }

    const std::string expinfo = "{0}/{1}";
    MainPanelLogic::KillStreak streak;
    engine::ObjectRef m_LastEnemy;
    engine::Tween m_TargetMoveTween;

    ~MainPanel() override { s_RageHintShown = false; }

    void BindElement() override;
    void InitListener() override;
    void OnShow() override;
    void Show() override;
    void Close() override;

    // Message handlers.
    void RefreshKill();
    void Refreshpinfo();
    void BossComing(const std::any& coming);
    void Refresheinfo();
    void PassLevel();
    void HurtPalyer();
    void TaskShow(const std::any& index);
    void PlayerDie();
    void ShowAward();
    void RefreshLevelProgress();
    void InitKillContAndExp();
    void ShowFireTarget();
    void HideFireTarget();
    void PlayerHpRefresh();
    void TweenPause();
    void TweenResume();
    void ShowBossHp();
    void HideTaskInfo();
    void CurtainLifted();

    // Buttons.
    void ShowMunePanel();
    void CloseMaskPower();
    void OnClickBossAward();

    void InitLevelProgress();
    void Refershpower();
    engine::Vec3 GetScreenPosition(engine::SceneObject* target) const;
    // Level index being played: the developer override, else the base level.
    static int32_t CurrentLevel();
    static int32_t EndBossLevel();
    int32_t PowerState() const { return m_PowerState; }
    bool AwardShown() const { return m_AwardShown; }

private:
    void SetPowerState(int32_t state);
    void PlayWarn();
    void PlayNextWave();
    void PlayOverkill();
    void ScheduleReinforce(float seconds);
    LanguageText* m_TitleBinding = nullptr;
    LanguageText* m_DescribeBinding = nullptr;
    engine::Tween m_OverkillHide, m_TaskFade;
    int32_t m_PowerState = 0;
    bool m_AwardShown = false;
    static inline bool s_RageHintShown = false;
    // Between a pass that changes the map and the loading doors opening on
    // the new one, the next-wave banner and achievement notices wait, so
    // the player sees them on the new map instead of under the doors.
    static inline bool s_HoldForCurtain = false;
    bool m_HeldNextWave = false;
    std::vector<int32_t> m_HeldTasks;
};
