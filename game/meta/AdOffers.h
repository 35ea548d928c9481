// The video offers of the Ads table: each row's count of views today (reset
// when its day stamp is not today), its daily limit, what a paid view gives,
// and the currency offer picked when the shop finds gold or diamonds short.
// Static; the counts live in the profile's string store.
#pragma once
#include <cstdint>
#include <string>

struct Ads;

namespace AdOffers {

inline constexpr int32_t kGoldOffer = 1;
inline constexpr int32_t kDiamondOffer = 2;

// Today's views of the row, after resetting a stale day stamp.
int32_t CountToday(const Ads& row);
bool LimitReached(const Ads& row);
// One paid view: count + 1 and, for currency rows, the gold or diamonds.
// Returns the reward pop-up's text.
std::string Pay(const Ads& row);
// The first row paying `type` (1 gold, 2 diamonds) still under its limit;
// the last such row examined when none is; null when the table has none.
const Ads* CurrencyOffer(int32_t type);
// The reward text of a currency amount: "500 Gold", "500金币".
std::string CurrencyText(int32_t type, int32_t quantity);

}  // namespace AdOffers
