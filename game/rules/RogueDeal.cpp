/*
 * Builds the pool of upgrade rows that suit a weapon and picks one in proportion to its weight.
 * BuildList has to run before Draw or DrawRandom, because both read the list and the total it
 * leaves behind. The static functions need no pool: they look up picks and profile data, and turn
 * the unlock and talent flags into a card layout.
 */
#include "game/rules/RogueDeal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/profile/UserData.h"
#include "game/rules/RogueManager.h"
#include "game/tables/Table.h"

int32_t RogueDeal::WeightOf(const RougueLike& row) {
    // The fraction is dropped, so 2.9 weighs 2 and 0.9 weighs 0. The negated test below also turns
    // NaN into 0.
    const double w = std::trunc(row.Weights);
    // A negative weight would walk the running sum backwards.
    if (!(w > 0)) return 0;
    return w > 1e9 ? 1000000000 : int32_t(w);
}

bool RogueDeal::IsEligible(const RougueLike& row, int32_t weaponId) {
    const bool weaponFits = std::any_of(row.WeaponTaype.begin(), row.WeaponTaype.end(),
                                        [&](double w) { return int32_t(w) == weaponId; });
    if (!weaponFits || row.Weights == 0) return false;
    // A first entry of 0 means no preconditions. Otherwise every listed upgrade must be owned and
    // their levels added up must reach LevelLimit: levels 2 and 1 pass a limit of 3.
    if (!row.Preconditions.empty() && row.Preconditions[0] != 0) {
        int32_t sum = 0;
        for (int32_t id : row.Preconditions) {
            const int32_t level = RogueManager::GetRogueCount(id);
            if (level <= 0) return false;
            sum += level;
        }
        if (sum < row.LevelLimit) return false;
    }
    const int32_t own = RogueManager::GetRogueCount(row.Id);
    // An unowned row passes whatever its LimitTime. With a LimitTime of 3 it is still offered at
    // levels 1 and 2, and no longer at 3.
    return own <= 0 || own < row.LimitTime;
}

void RogueDeal::BuildList(int32_t weaponId) {
    m_RogueList.clear();
    m_AllWeights = 0;
    const int32_t count = int32_t(RougueLikeTable::list.size());
    for (int32_t id = 1; id <= count; ++id) {
        const RougueLike* row = RougueLikeTable::Find(id);
        if (!row || !IsEligible(*row, weaponId) || WeightOf(*row) <= 0) continue;
        m_RogueList.push_back(row);
        // The total must come from the same WeightOf that Draw sums, or an r below the total could
        // run off the end of the list.
        m_AllWeights += WeightOf(*row);
    }
}

const RougueLike* RogueDeal::Draw(int32_t r) const {
    if (r < 0 || r >= m_AllWeights) return nullptr;
    int32_t sum = 0;
    for (const RougueLike* row : m_RogueList) {
        sum += WeightOf(*row);
        // With weights 2, 3 and 5, r of 0-1 gives the first row, 2-4 the second and 5-9 the third.
        if (sum > r) return row;
    }
    return nullptr;
}

const RougueLike* RogueDeal::DrawRandom() const {
    if (m_AllWeights <= 0) return nullptr;
    return Draw(engine::Random::Range(0, m_AllWeights));
}

RogueSlotLayout RogueDeal::Layout(bool unlocked, bool talent) {
    const RougueLike* unlock = RougueLikeTable::Find(kRogueUnlockId);
    const RougueLike* locked = RougueLikeTable::Find(kRogueLockedId);
    RogueSlotLayout l;
    // Always set the count: a talent sold since the last draft must not
    // leave a fourth random card over the unlock card.
    if (unlocked && talent) {
        l.showCount = 5;
    } else if (talent) {
        l.showCount = 4;
        // Index 1 is the fifth slot; index 0 stays null because the fourth is dealt at random.
        l.fixed[1] = unlock;
    } else if (unlocked) {
        l.showCount = 4;
        l.fixed[1] = locked;
    } else {
        l.showCount = 3;
        l.fixed[0] = unlock;
        l.fixed[1] = locked;
    }
    return l;
}

bool RogueDeal::IsSlotUnlocked() {
    const RougueLike* unlock = RougueLikeTable::Find(kRogueUnlockId);
    if (!unlock || !UserData::instance) return false;
    // UnlockSlot writes under the same Name, so renaming the row in the table loses stored
    // unlocks.
    return UserData::instance->GetData(unlock->Name) != "0";
}

void RogueDeal::UnlockSlot() {
    const RougueLike* unlock = RougueLikeTable::Find(kRogueUnlockId);
    if (!unlock || !UserData::instance) return;
    UserData::instance->SetData(unlock->Name, "1");
}

bool RogueDeal::HasRogueTalent() {
    if (!UserData::instance) return false;
    for (int32_t id : UserData::instance->PlayerProperty().TalentIdList) {
        const Talent* t = TalentTable::Find(id);
        if (t && t->Type == 12) return true;
    }
    return false;
}

int32_t RogueDeal::EquippedWeapon() {
    if (!UserData::instance) return 1;
    const auto& list = UserData::instance->PlayerWeapon().UseWeaponList;
    return list.empty() ? 1 : list[0];
}
