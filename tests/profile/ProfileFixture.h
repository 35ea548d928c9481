// A clean profile world per test: an in-memory store, no tables, no hooks,
// an empty bus, and a clock the test sets.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/json/DateTime.h"
#include "engine/storage/KeyValueStore.h"
#include "game/framework/Msger.h"
#include "game/profile/LocalData.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/ProfileStorage.h"
#include "game/profile/SettingCore.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::KeyValueStore::SetInstance(engine::KeyValueStore::OpenInMemory());
        ProfileHooks::Reset();
        ProfileStorage::ClearNotices();
        Msger::Clear();
        Table::Clear();
        LocalData::localDataInfos.clear();
        LocalData::loadDataIndex = -1;
        LocalData::readinfo.reset();
        LocalData::CaptureRun = nullptr;
        SettingCore::ResetToDefaults();
        SettingCore::hooks = {};
        now = *engine::DateTime::FromParts(2024, 3, 5, 12, 0, 0);
        ProfileHooks::Now = [this] { return now; };
    }
    void TearDown() override {
        Msger::Clear();
        Table::Clear();
        ProfileHooks::Reset();
    }

    engine::KeyValueStore& store() { return engine::KeyValueStore::Instance(); }
    std::string stored(const std::string& key) { return store().GetString(key, "<missing>"); }

    // A profile created the way the boot object creates it.
    std::unique_ptr<UserData> Create() {
        auto u = std::make_unique<UserData>();
        u->OnCreate();
        return u;
    }

    engine::DateTime now;
};
