// The shop's prices and payment, shared by the purchase dialog, the gene and
// weapon pages and the autoplayer: which price a Store row shows and costs
// today, whether the player can afford it, and paying for it together with
// what it buys in one save of the profile. Static; owns no state.
#pragma once
#include <cstdint>
#include <functional>

struct Store;

struct ShopPrice {
    uint64_t gold = 0;
    uint64_t diamonds = 0;
};

namespace ShopCore {

// Discount kinds of the purchase dialog.
enum Discount : int32_t { kNoDiscount = 0, kRefreshAllHalf = 1, kValueRerollHalf = 2 };
// Affordability results.
enum Afford : int32_t { kAffordable = 0, kGoldShort = 1, kDiamondsShort = 2 };

// Store rows by purpose.
inline constexpr int32_t kValueRerollRow = 9;
inline constexpr int32_t kFirstRefreshAllRow = 10;
inline constexpr int32_t kLastRefreshAllRow = 18;

// The half-price video of that kind was watched today.
bool HalfPriceToday(int32_t discount);
// Both prices of `row`, halved (integer division) when `half`.
ShopPrice PriceOf(const Store& row, bool half);
// What the dialog shows for `row` with that discount kind.
ShopPrice DialogPrice(const Store& row, int32_t discount);
// What buying Store row `storeId` costs right now; zero for no row.
ShopPrice ChargedPrice(int32_t storeId);
// kAffordable, kGoldShort or kDiamondsShort for Store row `storeId`.
int32_t TipsBuyButtonShow(int32_t storeId);
// Pays ChargedPrice(storeId) and runs `change` in one save. False, with
// nothing paid or changed, when the row is missing or the player is short.
bool Buy(int32_t storeId, const std::function<void()>& change);

}  // namespace ShopCore
