/*
 * Registers the shop's panel classes, gives the profile code its links to the shop and the hero,
 * and adds weapon and gene fields to the snapshot. Panels are made by factories when the HUD asks
 * for them, and the snapshot function reads live state on each call, so InstallShop itself keeps
 * nothing.
 */
#include "game/meta/ShopInstall.h"

#include <memory>

#include "game/combat/PlayerCtrl.h"
#include "game/combat/WeaponObj.h"
#include "game/framework/Snapshot.h"
#include "game/meta/AdTipsPanel.h"
#include "game/meta/GeneShop.h"
#include "game/meta/NewPlayerPanel.h"
#include "game/meta/ShopPanel.h"
#include "game/profile/PlayerTalent.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/UserData.h"
#include "game/ui/HudTag.h"
#include "game/ui/HudView.h"

namespace {

// The total is the plain sum of the nine fields, so a talent added to PlayerTalent has to go into
// both the list and the sum.
nlohmann::json Sums(const PlayerTalent& sums) {
    return {{"move", sums.MoveSpeedTalent}, {"range", sums.AtkRangeTalent}, {"hp", sums.HpTalent},
            {"attack", sums.AtkTalent},     {"rage", sums.AngerTalent},     {"repel", sums.RepelTalent},
            {"crit", sums.CritTalent},      {"skill", sums.SkillTalent},    {"exp", sums.ExpTalent},
            {"total", sums.MoveSpeedTalent + sums.AtkRangeTalent + sums.HpTalent + sums.AtkTalent + sums.AngerTalent +
                          sums.RepelTalent + sums.CritTalent + sums.SkillTalent + sums.ExpTalent}};
}

nlohmann::json GenesState(const TalentData& t) {
    nlohmann::json slots = nlohmann::json::array();
    // Stops at the shorter of OpenCount and TalentIdList: 4 open slots with 3 ids give 3 entries.
    // The other lists may be shorter still; then the index reads 0 and the slot counts as
    // unlocked.
    for (int32_t i = 0; i < t.OpenCount && i < int32_t(t.TalentIdList.size()); ++i)
        slots.push_back({{"talent", t.TalentIdList[size_t(i)]},
                         {"index", i < int32_t(t.TalentIndexList.size()) ? t.TalentIndexList[size_t(i)] : 0},
                         {"amount", GeneShop::AmountOf(t, i)},
                         {"locked", i < int32_t(t.IsChange.size()) && !t.IsChange[size_t(i)]}});
    const PlayerTalent sums = PlayerTalent::From(t);
    return {{"open", t.OpenCount},
            {"locked", t.LockTalentCount},
            {"slots", slots},
            {"sums", Sums(sums)},
            {"freeRefreshAll", GeneShop::FreeUsesToday(GeneShop::RerollKind::All)},
            {"freeValue", GeneShop::FreeUsesToday(GeneShop::RerollKind::Value)}};
}

}  // namespace

void InstallShop() {
    HudView::RegisterPanel(HudTag::ShopPanel, [] { return std::make_unique<ShopPanel>(); });
    HudView::RegisterPanel(HudTag::AdTipsPanel, [] { return std::make_unique<AdTipsPanel>(); });
    HudView::RegisterPanel(HudTag::NewPlayerPanel, [] { return std::make_unique<NewPlayerPanel>(); });
    ProfileHooks::ShopHubExists = [] { return ShopPanel::instance != nullptr; };
    // The address is handed over, so the profile side works on the hero's own list and not on a
    // copy.
    ProfileHooks::TryUseList = &PlayerCtrl::m_TryUseList;
    // The held weapon's _id counts from 0, so 1 is added to get the table id: _id 0 is reported as
    // 1, which leaves 0 free for an empty hand.
    Snapshot::AddProvider({"run", "profile"}, [](nlohmann::json& s) {
        // The weapon in the hero's hands (Weapon id), 0 with no hero.
        s["run"]["weapon"] = PlayerCtrl::weaponObjs.empty() || !PlayerCtrl::weaponObjs.front()
                                 ? 0
                                 : PlayerCtrl::weaponObjs.front()->_id + 1;
        // The gene sums the running level was given when it started.
        s["run"]["talents"] = Sums(PlayerCtrl::playertalent);
        // Taken from the profile's current genes, so these sums can differ from the run's talents
        // once genes change after the level began. Left out when there is no profile.
        if (UserData* u = UserData::instance) s["profile"]["genes"] = GenesState(u->PlayerProperty());
    });
}
