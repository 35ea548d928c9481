#include "game/ui/RunEndInstall.h"

#include <memory>

#include "game/ui/DeadPanel.h"
#include "game/ui/HudTag.h"
#include "game/ui/HudView.h"
#include "game/ui/MunePanel.h"
#include "game/ui/RecoverHpPanel.h"
#include "game/ui/RevivalPanel.h"
#include "game/ui/WeaponTrialPanel.h"

void InstallRunEndPanels() {
    HudView::RegisterPanel(HudTag::MunePanel, [] { return std::make_unique<MunePanel>(); });
    HudView::RegisterPanel(HudTag::DeadPanel, [] { return std::make_unique<DeadPanel>(); });
    HudView::RegisterPanel(HudTag::RevivalPanel, [] { return std::make_unique<RevivalPanel>(); });
    HudView::RegisterPanel(HudTag::CloseGameTipsPanel, [] { return std::make_unique<CloseGameTipsPanel>(); });
    HudView::RegisterPanel(HudTag::WeaponTrialPanel, [] { return std::make_unique<WeaponTrialPanel>(); });
    HudView::RegisterPanel(HudTag::RecoverHpPanel, [] { return std::make_unique<RecoverHpPanel>(); });
}
