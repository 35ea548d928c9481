// Names of the registered panels; each equals its own name. The touch panel
// keeps its name on TouchPanel::hudname.
#pragma once

namespace HudTag {
// HudView::InitHud uses each value both as the registry key and as the template path, here
// prefab/MainPanel with .json, so a changed value needs its template renamed too. The order of
// these lines has no effect: this one is first here but sixth in HudView's kOrder.
inline constexpr const char* MainPanel = "MainPanel";
// InitHud opens this one as soon as the registry is filled.
inline constexpr const char* InitPanel = "InitPanel";
inline constexpr const char* SetPanel = "SetPanel";
inline constexpr const char* SaveDataPanel = "SaveDataPanel";
inline constexpr const char* NoticePanel = "NoticePanel";
// MainPanel's settings button opens this over the run.
inline constexpr const char* MunePanel = "MunePanel";
// Opened over the run once the victory award is taken, with DeadPanel::gameComplete set
// beforehand.
inline constexpr const char* DeadPanel = "DeadPanel";
inline constexpr const char* NewPlayerPanel = "NewPlayerPanel";
// InitHud also keeps a direct pointer to this panel in HudView::hitTextPanel.
inline constexpr const char* HitTextPanel = "HitTextPanel";
inline constexpr const char* CadpaPanel = "CadpaPanel";
inline constexpr const char* InformationPanel = "InformationPanel";
inline constexpr const char* PrivacyPanel = "PrivacyPanel";
inline constexpr const char* LoadPanel = "LoadPanel";
inline constexpr const char* ShopPanel = "ShopPanel";
inline constexpr const char* TaskPanel = "TaskPanel";
inline constexpr const char* WaitPanel = "WaitPanel";
inline constexpr const char* RevivalPanel = "RevivalPanel";
inline constexpr const char* SignInPanel = "SignInPanel";
inline constexpr const char* RewardPanel = "RewardPanel";
inline constexpr const char* GMPanel = "GMPanel";
inline constexpr const char* RoguelikePanel = "RoguelikePanel";
inline constexpr const char* UseRoguelikePanel = "UseRoguelikePanel";
inline constexpr const char* PrivacyNotifyPanel = "PrivacyNotifyPanel";
inline constexpr const char* GuidePanel = "GuidePanel";
inline constexpr const char* OperationGuidePanel = "OperationGuidePanel";
inline constexpr const char* ChooseFiringModePanel = "ChooseFiringModePanel";
inline constexpr const char* CloseGameTipsPanel = "CloseGameTipsPanel";
inline constexpr const char* ChestPanel = "ChestPanel";
inline constexpr const char* WeaponTrialPanel = "WeaponTrialPanel";
inline constexpr const char* DestinyPanel = "DestinyPanel";
inline constexpr const char* RecoverHpPanel = "RecoverHpPanel";
// Opened by MainPanel's delayed call after a passed level; CancelPendingReinforce stops it.
inline constexpr const char* ExtraReinforcePanel = "ExtraReinforcePanel";
inline constexpr const char* DoubleRogueItemPanel = "DoubleRogueItemPanel";
inline constexpr const char* AdTipsPanel = "AdTipsPanel";
inline constexpr const char* GiftPanel = "GiftPanel";
}  // namespace HudTag
