// A profile on the shipped tables in an in-memory store, a clock the test
// sets and seeded random numbers: what the shop's rules need, without any
// panel. `Gene(slot, talent, index, locked)` writes a slot directly.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/json/DateTime.h"
#include "engine/json/JsonMapper.h"
#include "engine/storage/KeyValueStore.h"
#include "game/combat/PlayerCtrl.h"
#include "game/framework/Msger.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"
#include "tests/tables/ShippedTables.h"

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadShippedTablesOnAFreshStore());
        engine::Random::Seed(7);
        now = *engine::DateTime::FromParts(2024, 3, 5, 12, 0, 0);
        ProfileHooks::Now = [this] { return now; };
        ProfileHooks::TryUseList = &PlayerCtrl::m_TryUseList;
        PlayerCtrl::m_TryUseList.clear();
        u = std::make_unique<UserData>();
        u->OnCreate();
    }
    void TearDown() override {
        u.reset();
        PlayerCtrl::m_TryUseList.clear();
        Msger::Clear();
        Table::Clear();
        ProfileHooks::Reset();
    }

    // The record as the store holds it now.
    Userdata Saved() {
        auto text = engine::KeyValueStore::Instance().GetString("userdata");
        auto r = engine::json::ToObject<Userdata>(text ? *text : std::string());
        EXPECT_TRUE(r.has_value());
        return r ? *r : Userdata{};
    }
    void Wallet(uint64_t gold, uint64_t diamonds) {
        u->SetGold(gold);
        u->SetDiamond(diamonds);
    }
    void Gene(int32_t slot, int32_t talent, int32_t index, bool locked = false) {
        TalentData& t = u->PlayerProperty();
        t.TalentIdList.resize(size_t(std::max<int32_t>(slot + 1, int32_t(t.TalentIdList.size()))));
        t.TalentIndexList.resize(t.TalentIdList.size());
        t.IsChange.resize(t.TalentIdList.size(), true);
        t.TalentIdList[size_t(slot)] = talent;
        t.TalentIndexList[size_t(slot)] = index;
        t.IsChange[size_t(slot)] = !locked;
        t.OpenCount = std::max(t.OpenCount, slot + 1);
        t.LockTalentCount = int32_t(std::count(t.IsChange.begin(), t.IsChange.end(), false));
    }
    // A half-price video of Ads Taype 6 or 7 watched today.
    void WatchHalfPrice(int32_t adsType) { u->SetData(UserData::GetAds(adsType)->Name, "1"); }
    void NextDay(int days = 1) { now = now.AddSeconds(int64_t(days) * 86400); }

    engine::DateTime now;
    std::unique_ptr<UserData> u;
};
