/*
 * Works out what a Store row costs today and takes the payment. The half price is looked up in two
 * ways: DialogPrice finds the Ads row by type, ChargedPrice by fixed row id, and they agree as
 * long as the table keeps those offers in these rows. Both end in PriceOf, while TipsBuyButtonShow
 * and Buy rely on the charged price.
 */
#include "game/meta/ShopCore.h"

#include "game/profile/UserData.h"
#include "game/tables/Table.h"

namespace ShopCore {

namespace {
constexpr int32_t kRefreshAllAdsType = 6;
constexpr int32_t kValueRerollAdsType = 7;
// The rows the payment side reads; the shipped Ads table puts the two
// half-price offers (Taype 6 and 7) exactly here.
constexpr int32_t kRefreshAllAdsId = 3;
constexpr int32_t kValueRerollAdsId = 4;

bool WatchedToday(const Ads* row) {
    UserData* u = UserData::instance;
    // The profile entry is keyed by the row's Name, and every value other than "0" counts as
    // watched. A missing row or profile counts as not watched.
    return row && u && u->GetData(row->Name) != "0";
}
}  // namespace

bool HalfPriceToday(int32_t discount) {
    if (discount == kRefreshAllHalf) return WatchedToday(UserData::GetAds(kRefreshAllAdsType));
    if (discount == kValueRerollHalf) return WatchedToday(UserData::GetAds(kValueRerollAdsType));
    return false;
}

ShopPrice PriceOf(const Store& row, bool half) {
    // Negative cells in a broken table must not become huge unsigned prices.
    const uint64_t gold = row.Scoins > 0 ? uint64_t(row.Scoins) : 0;
    const uint64_t diamonds = row.Gcoins > 0 ? uint64_t(row.Gcoins) : 0;
    // Each currency is halved on its own and rounded down: 25 becomes 12, and 1 becomes 0.
    return half ? ShopPrice{gold / 2, diamonds / 2} : ShopPrice{gold, diamonds};
}

ShopPrice DialogPrice(const Store& row, int32_t discount) { return PriceOf(row, HalfPriceToday(discount)); }

ShopPrice ChargedPrice(int32_t storeId) {
    const Store* row = StoreTable::Find(storeId);
    if (!row) return {};
    bool half = false;
    // Rows 10 to 18 depend on offer row 3 and row 9 on offer row 4; other rows are charged in
    // full.
    if (row->Id >= kFirstRefreshAllRow && row->Id <= kLastRefreshAllRow)
        half = WatchedToday(AdsTable::Find(kRefreshAllAdsId));
    else if (row->Id == kValueRerollRow)
        half = WatchedToday(AdsTable::Find(kValueRerollAdsId));
    return PriceOf(*row, half);
}

int32_t TipsBuyButtonShow(int32_t storeId) {
    UserData* u = UserData::instance;
    const ShopPrice p = ChargedPrice(storeId);
    // Gold is tested before diamonds, so a player short of both gets kGoldShort, as does a missing
    // profile.
    if (!u || u->Gold() < p.gold) return kGoldShort;
    if (u->Diamond() < p.diamonds) return kDiamondsShort;
    return kAffordable;
}

bool Buy(int32_t storeId, const std::function<void()>& change) {
    UserData* u = UserData::instance;
    if (!u || !StoreTable::Find(storeId)) return false;
    const ShopPrice p = ChargedPrice(storeId);
    return u->Purchase(p.gold, p.diamonds, change);
}

}  // namespace ShopCore
