/*
 * Decides how a weapon can be obtained and applies the result to the profile's weapon lists and
 * the trial list. KindOf makes that choice and Buy branches on it, so the order of its checks
 * settles what a purchase does. Without a profile, buying and equipping fail and the equipped
 * weapon falls back to 1.
 */
#include "game/meta/WeaponShop.h"

#include <algorithm>

#include "game/combat/PlayerCtrl.h"
#include "game/meta/ShopCore.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

namespace WeaponShop {

namespace {
bool Contains(const std::vector<int32_t>& list, int32_t v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
}  // namespace

bool Owned(int32_t id) {
    UserData* u = UserData::instance;
    return u && Contains(u->PlayerWeapon().WeaponIdList, id);
}

bool Equipped(int32_t id) {
    UserData* u = UserData::instance;
    return u && Contains(u->PlayerWeapon().UseWeaponList, id);
}

bool OnTrial(int32_t id) { return Contains(PlayerCtrl::m_TryUseList, id); }

int32_t EquippedId() {
    UserData* u = UserData::instance;
    return u && !u->PlayerWeapon().UseWeaponList.empty() ? u->PlayerWeapon().UseWeaponList.front() : 1;
}

// Order matters: ownership hides how a weapon was obtained, and the sign-in type wins over a video
// count.
BuyKind KindOf(const Weapon& w) {
    if (Owned(w.Id)) return BuyKind::Owned;
    if (w.GetType == kSignInOnly) return BuyKind::SignInOnly;
    if (w.ADtimes != 0) return BuyKind::ByVideos;
    return BuyKind::ByPrice;
}

bool VideosReached(const Weapon& w) {
    UserData* u = UserData::instance;
    return u && u->AdCount() >= w.ADtimes;
}

bool Buy(int32_t id) {
    UserData* u = UserData::instance;
    const Weapon* w = WeaponTable::Find(id);
    if (!u || !w) return false;
    auto own = [u, id] { u->PlayerWeapon().WeaponIdList.push_back(id); };
    switch (KindOf(*w)) {
        case BuyKind::ByVideos:
            // The total is compared, not spent: 7 videos unlock a weapon asking for 5 and still
            // count as 7 for the next.
            if (!VideosReached(*w)) return false;
            own();
            u->SaveData();
            return true;
        case BuyKind::ByPrice:
            // The grant is handed over as a callback; this branch neither adds the weapon nor
            // saves by itself.
            return ShopCore::Buy(w->StoreID, own);
        default:
            return false;
    }
}

bool Equip(int32_t id) {
    UserData* u = UserData::instance;
    if (!u || !WeaponTable::Find(id) || (!Owned(id) && !OnTrial(id))) return false;
    auto& use = u->PlayerWeapon().UseWeaponList;
    // Replaces the front entry, the one EquippedId reads: a list of 1 becomes a list of 4 when 4
    // is equipped.
    if (use.empty())
        use.push_back(id);
    else
        use.front() = id;
    u->SaveData();
    return true;
}

void GrantTrial(int32_t id) {
    if (!WeaponTable::Find(id)) return;
    // A repeated grant adds no second entry.
    if (!OnTrial(id)) PlayerCtrl::m_TryUseList.push_back(id);
    if (UserData* u = UserData::instance) {
        u->LendWeapon(id);
        u->SaveData();
    }
}

int32_t FirstToShow() {
    const int32_t n = int32_t(WeaponTable::list.size());
    for (int32_t id = 1; id < n; ++id)
        if (!Owned(id)) return id;
    return 1;
}

}  // namespace WeaponShop
