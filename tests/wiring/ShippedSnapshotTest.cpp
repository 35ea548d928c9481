// A check reads one section of the state snapshot, taken alone: it must be
// exactly that section of the whole snapshot, on the menu and in a running
// level, so a provider named for the wrong section shows here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedGame.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/playcontarl.h"
#include "game/enemies/LevelSmoething.h"
#include "game/framework/Snapshot.h"
#include "game/ui/HudManager.h"

namespace {

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

void ExpectEverySectionAloneAsInTheWhole() {
    const nlohmann::json whole = Snapshot::Take();
    ASSERT_TRUE(whole.is_object());
    for (const auto& [key, value] : whole.items()) {
        const nlohmann::json alone = Snapshot::Take(key);
        EXPECT_EQ(alone, nlohmann::json({{key, value}}))
            << "section \"" << key << "\" taken alone differs from the whole snapshot's";
    }
    EXPECT_EQ(Snapshot::Take("noSuchSection"), nlohmann::json::object());
    EXPECT_EQ(Snapshot::Take(""), whole) << "no section is the whole snapshot";
    const std::vector<std::string> stray = Snapshot::StrayWrites();
    EXPECT_TRUE(stray.empty()) << "providers writing sections they were not named for:" << Lines(stray);
}

}  // namespace

TEST(ShippedSnapshot, OnTheMenuEachSectionAloneIsThatOfTheWhole) {
    ShippedGame game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.RunUntil([] { return HudManager::Instance().Get("InitPanel") != nullptr; }, 10))
        << "the menu did not open";
    game.Run(0.5);
    ExpectEverySectionAloneAsInTheWhole();
}

TEST(ShippedSnapshot, InARunningLevelEachSectionAloneIsThatOfTheWhole) {
    ShippedGame game;
    ASSERT_TRUE(game.BootWithScript(ShippedGame::kStartRun));
    ASSERT_TRUE(game.RunUntil([] { return PlayerCtrl::playcontarl && LevelSmoething::IsGamePlay; }, 60))
        << "no run started from the menu";
    game.Run(3);
    ExpectEverySectionAloneAsInTheWhole();
}
