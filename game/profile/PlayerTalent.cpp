/*
 * Sums the profile's talent slots into one set of bonuses. Init supplies the live profile's slots
 * and From does the work on whatever slots it is given. A slot pairs a talent id with an index
 * into that talent's Increase list, and the row's type selects the total to raise.
 */
#include "game/profile/PlayerTalent.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/json/Decimal.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

PlayerTalent PlayerTalent::Init() {
    if (!UserData::instance) return PlayerTalent{};
    return From(UserData::instance->PlayerProperty());
}

PlayerTalent PlayerTalent::From(const TalentData& talents) {
    PlayerTalent t;
    // The two lists are read side by side, so the shorter one sets the limit: 4 ids with 3 indexes
    // give 3 slots.
    const size_t slots = std::min(talents.TalentIdList.size(), talents.TalentIndexList.size());
    for (size_t i = 0; i < slots; ++i) {
        const Talent* row = TalentTable::Find(talents.TalentIdList[i]);
        const int32_t index = talents.TalentIndexList[i];
        // The sign is tested before the cast, since -1 as size_t would be a huge number.
        if (!row || index < 0 || size_t(index) >= row->Increase.size()) {
            engine::Log::Warning("talent slot " + std::to_string(i) + " (talent " +
                                 std::to_string(talents.TalentIdList[i]) + ", value " + std::to_string(index) +
                                 ") has no value; it adds nothing");
            continue;
        }
        // 1.15 must add exactly 0.15, not 0.1499999.
        const float bonus = (engine::Decimal::FromDouble(row->Increase[size_t(index)]) - 1).ToFloat();
        // Slots of one type add up: two factors of 1.15 give about 0.30, not 0.3225. Types without
        // a case add nothing.
        switch (row->Type) {
            case 1: t.MoveSpeedTalent += bonus; break;
            case 2: t.AtkRangeTalent += bonus; break;
            case 3: t.HpTalent += bonus; break;
            case 5: t.AtkTalent += bonus; break;
            case 6: t.AngerTalent += bonus; break;
            case 8: t.RepelTalent += bonus; break;
            case 9: t.CritTalent += bonus; break;
            case 10: t.SkillTalent += bonus; break;
            case 11: t.ExpTalent += bonus; break;
            case 12: t.RogueTalent += bonus; break;
            default: break;
        }
    }
    return t;
}
