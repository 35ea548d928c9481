// The start of every suite that plays against the real content: a fresh
// in-memory store and profile hooks, an empty bus and the shipped tables.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Paths.h"
#include "engine/storage/KeyValueStore.h"
#include "game/framework/Msger.h"
#include "game/profile/ProfileHooks.h"
#include "game/tables/Table.h"

inline ::testing::AssertionResult LoadShippedTablesOnAFreshStore() {
    engine::KeyValueStore::SetInstance(engine::KeyValueStore::OpenInMemory());
    ProfileHooks::Reset();
    Msger::Clear();
    Table::Clear();
    engine::Paths::SetContentDir(LS_CONTENT_DIR);
    if (!Table::Init()) return ::testing::AssertionFailure() << "the shipped tables did not load";
    return ::testing::AssertionSuccess();
}
