/*
 * Connects the run-end panels to the rest of the game at start-up. Each panel is registered under
 * its tag as a factory, and a snapshot provider reports the state of the settlement panel under
 * "settle".
 */
#include "game/ui/RunEndInstall.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "game/framework/Snapshot.h"
#include "game/ui/HudCore.h"

#include "game/ui/DeadPanel.h"
#include "game/ui/DestinyPanel.h"
#include "game/ui/ExtraReinforcePanel.h"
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
    HudView::RegisterPanel(HudTag::DestinyPanel, [] { return std::make_unique<DestinyPanel>(); });
    HudView::RegisterPanel(HudTag::ExtraReinforcePanel, [] { return std::make_unique<ExtraReinforcePanel>(); });

    // The provider captures nothing and looks the panel up on each call, so it holds no pointer
    // that could outlive the panel.
    Snapshot::AddProvider({"settle"}, [](nlohmann::json& s) {
        auto& v = s["settle"];
        const DeadPanel* d = HudCore::Get<DeadPanel>(HudTag::DeadPanel);
        // A panel that is missing, closed or not yet initialised counts as not open, which makes
        // all the flags below false.
        const bool open = d && d->isShow && !d->NotInit();
        v["shown"] = open;
        v["countDone"] = open && d->countDone();
        v["doubled"] = open && d->m_IsRewarded;
        // The paid amounts need only an existing panel, not an open one, so they can still be read
        // after the settlement closes.
        v["goldPaid"] = d ? d->goldPaid() : 0;
        v["diamondsPaid"] = d ? d->diamondsPaid() : 0;
        v["paidAsShown"] = open && d->PaidAsShown();
        v["gameComplete"] = open && DeadPanel::gameComplete;
    });
}
