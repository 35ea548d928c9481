// A clean run for draft tests: an in-memory store, a fresh profile with a
// plain stat block, no picks, an empty bus and tables the test fills.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "game/framework/Msger.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/UserData.h"
#include "game/rules/RogueManager.h"
#include "game/tables/Table.h"

class RulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::KeyValueStore::SetInstance(engine::KeyValueStore::OpenInMemory());
        ProfileHooks::Reset();
        Msger::Clear();
        Table::Clear();
        RogueManager::ClearRogue();
        RogueManager::m_IsShow = false;
        engine::Random::Seed(7);
        u = std::make_unique<UserData>();
        u->OnCreate();
        u->RefreshPlayerProperty();
    }
    void TearDown() override {
        RogueManager::ClearRogue();
        u.reset();
        Msger::Clear();
        Table::Clear();
        ProfileHooks::Reset();
    }

    // A card usable with every weapon, no preconditions, generous cap.
    static RougueLike Card(int32_t id, double weight = 10, int32_t taype = 13, double q = 0, int32_t cap = 9) {
        RougueLike r;
        r.Id = id;
        r.Name = "card" + std::to_string(id);
        r.Weights = weight;
        r.WeaponTaype = {1, 2, 3, 4, 5, 6, 7, 8};
        r.Preconditions = {0};
        r.Taype = taype;
        r.Quantity = q;
        r.LimitTime = cap;
        return r;
    }
    static void Rows(std::vector<RougueLike> rows) { ASSERT_TRUE(RougueLikeTable::SetRows(std::move(rows))); }

    std::unique_ptr<UserData> u;
};
