/*
 * Picks a random weapon the player lacks each time the offer opens, shows its icon, and lends it
 * when the video pays. m_TrialWponId carries the choice from Show to Pay, with 0 meaning there is
 * nothing to lend.
 */
#include "game/ui/WeaponTrialPanel.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/profile/UserData.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"
#include "game/ui/RunEndLinks.h"

void WeaponTrialPanel::Show() {
    VideoOfferPanel::Show();
    SetWponId();
    if (auto* img = Find<engine::Image>("imgWponIcon"))
        if (m_TrialWponId > 0) img->SetSprite("img_pelomesh_wpon" + std::to_string(m_TrialWponId));
    // Nothing to try: a video here would pay for nothing.
    if (engine::SceneObject* w = m_BtnWatchAD.Get()) w->SetActive(m_TrialWponId > 0);
}

// Starts from an empty list and 0, so an early return leaves no choice from the last opening. With
// four weapons and 1 and 3 owned, the draw is between 2 and 4.
void WeaponTrialPanel::SetWponId() {
    m_StoreWpon.clear();
    m_TrialWponId = 0;
    UserData* u = UserData::instance;
    if (!u) return;
    const auto& owned = u->PlayerWeapon().WeaponIdList;
    for (int32_t id = 1; id <= RunEndLinks::WeaponNum(); ++id)
        if (std::find(owned.begin(), owned.end(), id) == owned.end()) m_StoreWpon.push_back(id);
    if (m_StoreWpon.empty()) return;
    m_TrialWponId = m_StoreWpon[size_t(engine::Random::Range(0, int(m_StoreWpon.size())))];
}

void WeaponTrialPanel::Pay() {
    UserData* u = UserData::instance;
    if (!u || m_TrialWponId <= 0) return;
    u->LendWeapon(m_TrialWponId);
    RunEndLinks::WeaponInit();
}

void WeaponTrialPanel::AfterClose() { HudCore::Show(HudTag::DestinyPanel, HudOpenType::AddOpen); }
