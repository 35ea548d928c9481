// Names of the messages carried by Msger. Where the constant and its text
// differ (VantoPause), the text is what goes on the bus.
#pragma once

namespace GMsg {
// The texts in this list are all different, so no two constants stand for the same message. A new
// one needs a text of its own, or its listeners would share another message's traffic.
inline constexpr const char* ChangeWeapon = "ChangeWeapon";
inline constexpr const char* KillEnemy = "KillEnemy";
// The text has a small p after Refresh, as the constant does; a name typed by hand has to match
// it.
inline constexpr const char* Refreshpinfo = "Refreshpinfo";
inline constexpr const char* RefreshSkill = "RefreshSkill";
// Constant and text share this spelling, so changing the text means changing every place that
// writes it out.
inline constexpr const char* FireSkiil = "FireSkiil";
inline constexpr const char* CreateEnemy = "CreateEnemy";
inline constexpr const char* BossComing = "BossComing";
// Separate from ShowBossHp and PlayerBossHpRefresh: the texts differ, so a listener to one doesn't
// hear the others.
inline constexpr const char* RefreshBossInfo = "RefreshBossInfo";
inline constexpr const char* Playerdie = "Playerdie";
inline constexpr const char* CheckAmmo = "CheckAmmo";
inline constexpr const char* PassLevel = "PassLevel";
// This spelling is part of the text too, not just of the constant.
inline constexpr const char* HurtPalyer = "HurtPalyer";
inline constexpr const char* OnRefreshText = "OnRefreshText";
inline constexpr const char* TaskShow = "TaskShow";
inline constexpr const char* InitKillAndExp = "InitKillAndExp";
inline constexpr const char* CloseAD = "CloseAD";
inline constexpr const char* BossDie = "BossDie";
inline constexpr const char* LoadRewardAD = "LoadRewardAD";
inline constexpr const char* ShowRewardAD = "ShowRewardAD";
inline constexpr const char* RefreshSignSymbol = "RefreshSignSymbol";
inline constexpr const char* AgreePrivacy = "AgreePrivacy";
inline constexpr const char* ShowPlayerModelAndStageFx = "ShowPlayerModelAndStageFx";
inline constexpr const char* HidePlayerModelAndStageFx = "HidePlayerModelAndStageFx";
inline constexpr const char* ShowWeaponModelAndStageFx = "ShowWeaponModelAndStageFx";
inline constexpr const char* HideWeaponModelAndStageFx = "HideWeaponModelAndStageFx";
inline constexpr const char* ShowSlideSymAni = "ShowSlideSymAni";
inline constexpr const char* ShowFireTargetSym = "ShowFireTargetSym";
inline constexpr const char* HideFireTargetSym = "HideFireTargetSym";
inline constexpr const char* ChooseFiringMode = "ChooseFiringMode";
inline constexpr const char* EnterNextOperationGuide = "EnterNextOperationGuide";
// The text is spelled like the constant here as well; keep the two in step.
inline constexpr const char* SycnFiringMode = "SycnFiringMode";
inline constexpr const char* PauseGame = "PauseGame";
inline constexpr const char* ResumeGame = "ResumeGame";
inline constexpr const char* EnemyShallNotMove = "EnemyShallNotMove";
inline constexpr const char* EnemyShallMove = "EnemyShallMove";
inline constexpr const char* PlayerBossHpRefresh = "PlayerBossHpRefresh";
inline constexpr const char* SpawnEnemy = "SpawnEnemy";
inline constexpr const char* DontSpawnEnemy = "DontSpawnEnemy";
inline constexpr const char* ExitFire = "ExitFire";
inline constexpr const char* StartFire = "StartFire";
// Only this half of the pair has a text unlike its constant: a listener registered with the
// literal "VantoPause" would not match, while "VantoResume" below is the same in both.
inline constexpr const char* VantoPause = "VantoAniPause";
inline constexpr const char* VantoResume = "VantoResume";
inline constexpr const char* LoadInterstitialAD = "LoadInterstitialAD";
inline constexpr const char* ShowInterstitialAD = "ShowInterstitialAD";
inline constexpr const char* ShowBannerAD = "ShowBannerAD";
inline constexpr const char* HideBannerAD = "HideBannerAD";
inline constexpr const char* ShowCustomAD = "ShowCustomAD";
inline constexpr const char* HideCustomAD = "HideCustomAD";
inline constexpr const char* ShowBossHp = "ShowBossHp";
inline constexpr const char* RefreshCurrency = "RefreshCurrency";
inline constexpr const char* HideTaskInfo = "HideTaskInfo";
// The loading screen has gone and the new level scene is in view.
inline constexpr const char* CurtainLifted = "CurtainLifted";
// Sent by the panel framework to every initialised panel.
inline constexpr const char* HudRefresh = "HudRefresh";
inline constexpr const char* HudRote = "HudRote";
}  // namespace GMsg
