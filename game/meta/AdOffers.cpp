/*
 * Counts paid video views per offer row in the profile's string store and pays what each view
 * earns. CountToday is the base of the rest: LimitReached compares its result with the row's
 * limit, Pay adds one to it, and CurrencyOffer walks the table through LimitReached. Asking for a
 * count can therefore write to the profile, because a stale day stamp is reset on the way.
 */
#include "game/meta/AdOffers.h"

#include <charconv>

#include "game/meta/CurrencyText.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"
#include "game/text/LocalizeCore.h"

namespace AdOffers {

namespace {
constexpr int32_t kLastCountedType = 12;

// The whole text must be a positive number: "3" gives 3, while "", "3x" and "-2" give 0.
int32_t ParseCount(const std::string& text) {
    int32_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && ptr == text.data() + text.size() && v > 0 ? v : 0;
}
}  // namespace

int32_t CountToday(const Ads& row) {
    UserData* u = UserData::instance;
    if (!u) return 0;
    const std::string today = std::to_string(ProfileCalls::Now().Day());
    if (u->GetData(row.Name + "Days") != today) {
        u->SetData(row.Name, "0");
        u->SetData(row.Name + "Days", today);
    }
    return ParseCount(u->GetData(row.Name));
}

// A limit of 0 means unlimited. With a limit of 3, the third paid view closes the offer.
bool LimitReached(const Ads& row) { return row.LimitTimes != 0 && CountToday(row) >= row.LimitTimes; }

std::string CurrencyText(int32_t type, int32_t quantity) {
    const char* gap = LocalizeCore::IsEnglish() ? " " : "";
    return std::to_string(quantity) + gap + LocalizeCore::Get(type == kDiamondOffer ? kDiamondText : kGoldText);
}

std::string Pay(const Ads& row) {
    UserData* u = UserData::instance;
    if (!u) return {};
    // CountToday resets a stale day first, so the first view of a new day is stored as 1.
    const int32_t count = CountToday(row) + 1;
    std::string text;
    // Paid before it is counted: a crash in between may give a view too many, never one unpaid.
    if (row.Taype == kGoldOffer) {
        u->AddGold(row.Quantity);
        text = CurrencyText(kGoldOffer, row.Quantity);
    } else if (row.Taype == kDiamondOffer) {
        u->AddDiamond(row.Quantity);
        text = CurrencyText(kDiamondOffer, row.Quantity);
    } else if (row.Taype >= 1 && row.Taype <= kLastCountedType) {
        // Types 3 to 12 add no currency here; the caller gets their text and the view is counted.
        text = LocalizeCore::Get(row.LanguageID);
    }
    u->SetData(row.Name, std::to_string(count));
    return text;
}

const Ads* CurrencyOffer(int32_t type) {
    const Ads* last = nullptr;
    for (const Ads& row : AdsTable::list) {
        if (row.Taype != type) continue;
        last = &row;
        if (!LimitReached(row)) return &row;
    }
    return last;
}

}  // namespace AdOffers
