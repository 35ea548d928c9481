/*
 * Boots the shipped game and gathers the names of empty seams that five hook groups report through
 * ListEmpty. A reported name fails the test unless it is on the awaiting list, and a listed name
 * that is no longer reported fails it too, so the list cannot go stale.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "game/audio/AudioHooks.h"
#include "game/combat/CombatHooks.h"
#include "game/enemies/EnemiesHooks.h"
#include "game/framework/GameHooks.h"
#include "game/profile/ProfileHooks.h"

namespace {
// Seams whose subsystem is not built yet; each goes from this list when its
// subsystem lands and fills it.
const std::set<std::string> kAwaitingTheirSubsystem = {
};
}  // namespace

TEST(ShippedWiring, NoSeamIsLeftEmpty) {
    ShippedGame game;
    ASSERT_TRUE(game.Boot()) << "the game did not boot";
    std::vector<std::string> empty;
    GameHooks::ListEmpty(empty);
    EnemiesHooks::ListEmpty(empty);
    AudioHooks::ListEmpty(empty);
    CombatHooks::ListEmpty(empty);
    ProfileHooks::ListEmpty(empty);
    std::string names;
    std::set<std::string> awaited;
    for (const std::string& n : empty) {
        // While the awaiting list is empty, every reported name lands in `names` and the last loop
        // has nothing to check.
        if (kAwaitingTheirSubsystem.count(n)) awaited.insert(n);
        else names += "\n  " + n;
    }
    EXPECT_TRUE(names.empty()) << "seams the shipped game leaves empty:" << names;
    for (const std::string& n : kAwaitingTheirSubsystem)
        EXPECT_TRUE(awaited.count(n)) << n << " is filled now: take it off the awaiting list";
}
