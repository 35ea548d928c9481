/*
 * Decides whether the next sign-in step is open and pays it out. ShowDoubleRewardNotice runs the
 * date check, picks the Daily row after the last collected step and arms s_pending; the player's
 * answer then leads to GetTodayReward, which pays, advances the step count, saves and announces
 * the change. The date check also writes nowDate, which the payout later stores as the collection
 * date, so the check has to come first.
 */
#include "game/meta/SignInCore.h"

#include <string>

#include "engine/core/Log.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/meta/CurrencyText.h"
#include "game/meta/NoticeCore.h"
#include "game/meta/RewardCore.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudLinks.h"

namespace {
constexpr int32_t kSteps = 7;
constexpr int32_t kGold = 1, kDiamonds = 2, kGeneSlot = 3, kWeapon7 = 4, kWeapon8 = 5;
constexpr int32_t kNoticeTitle = 297, kNoticeText = 298;

bool Owns(const std::vector<int32_t>& list, int32_t id) {
    for (int32_t v : list)
        if (v == id) return true;
    return false;
}

// False means the weapon was already owned: nothing is added or queued. GetTodayReward ignores
// that result, so the step still counts as collected.
bool GrantWeapon(UserData& u, int32_t weaponId, const char* icon, int32_t languageId) {
    auto& owned = u.PlayerWeapon().WeaponIdList;
    if (Owns(owned, weaponId)) return false;
    owned.push_back(weaponId);
    RewardCore::RewardEnQueue(icon, LocalizeCore::Get(languageId));
    return true;
}

// Step 3 opens gene slot 7, step 6 gene slot 8.
bool GrantGeneSlot(UserData& u, int32_t step, int32_t languageId) {
    // The index is zero-based, so slot 7 sits at 6. A shorter list is grown with closed slots:
    // five entries become seven before index 6 is set.
    const int32_t slot = step <= 3 ? 6 : 7;
    auto& quali = u.PlayerProperty().TalentQualiList;
    if (quali.size() <= size_t(slot)) quali.resize(slot + 1, false);
    if (quali[slot]) return false;
    quali[slot] = true;
    RewardCore::RewardEnQueue("img_d_stuff4", LocalizeCore::Get(languageId));
    return true;
}
}  // namespace

bool SignInCore::IsSignInRewardEnd() {
    UserData* u = UserData::instance;
    return !u || u->SignInData().SignInDays >= kSteps;
}

bool SignInCore::IsTodaySignIn() {
    UserData* u = UserData::instance;
    if (!u) return true;
    nowDate = ProfileCalls::Now();
    SignInData& data = u->SignInData();
    if (data.SignInDays >= kSteps) return true;
    // The offset shifts only this comparison, not the stored date. With an offset of 1, a step
    // collected on the 10th is compared as the 11th against the 10th, so the next step opens at
    // once.
    const engine::DateTime today = nowDate.Date().AddDays(testOffsetDay);
    const engine::DateTime last = data.SignInDate.Date();
    if (today < last) {
        // The clock went back: no second step today, and the calendar is
        // not held shut until the old date comes round again.
        engine::Log::Info("sign-in: the clock is before the last collection; counted as collected today");
        data.SignInDate = nowDate;
        u->SaveData();
        return true;
    }
    return today == last;
}

void SignInCore::ShowDoubleRewardNotice(std::function<void()> callBack) {
    UserData* u = UserData::instance;
    if (!u || IsSignInRewardEnd() || IsTodaySignIn()) return;
    reward = DailyTable::Find(u->SignInData().SignInDays + 1);
    if (!reward) {
        engine::Log::Warning("sign-in: no Daily row " + std::to_string(u->SignInData().SignInDays + 1));
        return;
    }
    s_pending = true;
    // Copied into the video lambda, which runs after this function has returned and so cannot rely
    // on locals here.
    const Daily row = *reward;
    auto withVideo = [callBack, row] {
        RequestRewardAd([callBack, row] {
            if (!s_pending) return;
            if (callBack) callBack();
            // Equal kinds are merged into one grant and one pop-up entry: 100 plus a bonus of 50
            // pays 150. Different kinds need two grants, and the bonus is queued first. It must be
            // paid before GetTodayReward, which clears s_pending.
            if (row.Taype == row.Taype2) {
                GetTodayReward(true);
            } else {
                GrantReward(row.Taype2, row.Quantity2, row.Id, row.LanguageID1);
                GetTodayReward(false);
            }
        });
    };
    auto withoutVideo = [callBack] {
        if (!s_pending) return;
        if (callBack) callBack();
        GetTodayReward(false);
    };
    const std::string icon = reward->Taype2 == kDiamonds ? "img_2nd_coin2" : "img_2nd_coin1";
    NoticeCore::Show(LocalizeCore::Get(kNoticeTitle), LocalizeCore::Get(kNoticeText), {icon}, {reward->Quantity2},
                     withVideo, withoutVideo, true);
}

void SignInCore::GetTodayReward(bool bonus) {
    UserData* u = UserData::instance;
    if (!u || !reward || !s_pending) return;
    // Cleared before anything is paid, so a repeated call returns above without granting or
    // advancing a step.
    s_pending = false;
    GrantReward(reward->Taype, reward->Quantity + (bonus ? reward->Quantity2 : 0), reward->Id, reward->LanguageID1);
    SignInData& data = u->SignInData();
    data.SignInDays += 1;
    // This is the time of the last check, not of the payout: a notice opened just before midnight
    // and answered after it counts for the earlier day, unless another check ran in between.
    data.SignInDate = nowDate;
    u->SaveData();
    engine::Log::Info("sign-in: step " + std::to_string(data.SignInDays) + " collected" + (bonus ? " with bonus" : ""));
    if (!RewardCore::Empty()) HudCore::Show(HudTag::RewardPanel, HudOpenType::AddOpen);
    Msger::Broadcast(GMsg::RefreshSignSymbol);
}

// Gold and diamonds always report true, while slots and weapons report whether something new was
// opened. SaveData is left to the caller.
bool SignInCore::GrantReward(int32_t kind, int32_t quantity, int32_t step, int32_t languageId) {
    UserData* u = UserData::instance;
    if (!u) return false;
    switch (kind) {
        case kGold:
            u->AddGold(quantity);
            RewardCore::RewardEnQueue("img_ad_gd1", LocalizeCore::Glue(std::to_string(quantity), LocalizeCore::Get(kGoldText)));
            return true;
        case kDiamonds:
            u->AddDiamond(quantity);
            RewardCore::RewardEnQueue("img_ad_dm1",
                                      LocalizeCore::Glue(std::to_string(quantity), LocalizeCore::Get(kDiamondText)));
            return true;
        case kGeneSlot: return GrantGeneSlot(*u, step, languageId);
        case kWeapon7: return GrantWeapon(*u, 7, "img_d_stuff", languageId);
        case kWeapon8: return GrantWeapon(*u, 8, "img_d_stuff5", languageId);
        default: return false;
    }
}

void SignInCore::Reset() {
    nowDate = engine::DateTime();
    testOffsetDay = 0;
    reward = nullptr;
    isToggleOn = true;
    // An answer still outstanding from before the reset finds this cleared and pays nothing.
    s_pending = false;
}
