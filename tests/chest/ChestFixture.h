// The chest and reward pop-up on an empty screen: the shipped panel
// templates, small chest tables, an in-memory profile, a run whose pause
// flag the test reads, and a stand-in video whose payout the test triggers.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/GMsg.h"
#include "game/meta/ChestCore.h"
#include "game/meta/ChestInstall.h"
#include "game/meta/RewardCore.h"
#include "game/profile/UserData.h"
#include "game/text/TextKey.h"
#include "game/ui/BtnEvent.h"
#include "game/ui/ChestPanel.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudLinks.h"
#include "game/ui/HudTag.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/RunEndLinks.h"
#include "game/combat/PlayerCtrl.h"
#include "game/enemies/EnemiesHooks.h"
#include "tests/ui_game/PanelFixture.h"

// The share p is a fraction of one; ChestCore turns 0.5 into 50 percent.
inline Award1 Kind(int32_t id, double p, int32_t items) { return Award1{id, "", p, items}; }
inline Award2 Pack(int32_t id, double p, int32_t type, int32_t qty) { return Award2{id, "", p, type, qty}; }

class ChestTest : public panels_test::PanelTest {
protected:
    void SetUp() override {
        // Runs first, as the directory and copying helpers used below belong to the base fixture.
        PanelTest::SetUp();
        engine::ComponentRegistry::Register<TextKey>("TextKey");
        std::filesystem::create_directories(m_dir / "itembox");
        CopyShipped("prefab/ChestPanel.json");
        CopyShipped("prefab/RewardPanel.json");
        // A template with nothing but a name is enough, as the tests look only at the chest's
        // position and whether it is active.
        Write("itembox/treasurebox_01.json", R"({"name": "treasurebox_01"})");
        engine::KeyValueStore::SetInstance(engine::KeyValueStore::OpenInMemory());
        engine::Random::Seed(21);
        ChestCore::Reset();
        RewardCore::Clear();
        EnemiesHooks::Reset();
        RunEndLinks::Reset();
        ChestPanelLinks::Reset();
        RewardPanelLinks::Reset();
        PlayerCtrl::isChosen = 0;
        BtnEvent::cdTime = -1e9;  // no cool-down left over from another test
        // Both tables add up to exactly 1, so every draw lands on a row. The tests count on the
        // order of the rows too, because the running totals follow it.
        ASSERT_TRUE(Award1Table::SetRows({Kind(1, 0.5, 2), Kind(2, 0.3, 3), Kind(3, 0.2, 5)}));
        ASSERT_TRUE(Award2Table::SetRows({Pack(1, 0.4, 1, 20), Pack(2, 0.2, 1, 50), Pack(3, 0.1, 1, 150),
                                          Pack(4, 0.2, 2, 2), Pack(5, 0.07, 2, 5), Pack(6, 0.03, 2, 15)}));
        profile = std::make_unique<UserData>();
        profile->OnCreate();
        play = true;
        // The game reads the pause flag through this hook, and the next one writes it, so both
        // work on the same member.
        GameHooks::IsGamePlay = [this] { return play; };
        HudLinks::SetGamePlay = [this](bool on) {
            // The message goes out before the flag changes, so a listener that asks during the
            // broadcast still sees the old state.
            Msger::Broadcast(on ? GMsg::VantoResume : GMsg::VantoPause);
            play = on;
        };
        videos = 0;
        // Nothing is paid here. The payout is kept for the test to call, which stands for a video
        // watched to the end; the second callback is dropped.
        RunEndLinks::ShowRewardAd = [this](std::function<void()> pay, std::function<void()>) {
            ++videos;
            lastPay = std::move(pay);
        };
        // Every sprite name resolves, so images keep the name they were given.
        engine::Image::SetSpriteResolver([](std::string_view) {
            engine::UiSprite s;
            s.size = engine::Vec2(64, 64);
            return std::optional<engine::UiSprite>(s);
        });
        // Comes after the hook resets above, which would undo it, and after the tables are filled.
        InstallChest();
        HudCore::Register(HudTag::ChestPanel, std::make_unique<ChestPanel>());
        HudCore::Register(HudTag::RewardPanel, std::make_unique<RewardPanel>());
    }
    void TearDown() override {
        ChestCore::Reset();
        RewardCore::Clear();
        EnemiesHooks::Reset();
        ChestPanelLinks::Reset();
        RewardPanelLinks::Reset();
        RunEndLinks::Reset();
        // The lambda holds a pointer to this fixture, so it must be gone before the fixture is.
        HudLinks::SetGamePlay = nullptr;
        engine::Image::SetSpriteResolver(nullptr);
        profile.reset();
        PanelTest::TearDown();
    }

    ChestPanel* Panel() { return HudCore::Get<ChestPanel>(HudTag::ChestPanel); }
    bool Shown(const char* name) {
        const HudBase* h = HudCore::Get(name);
        // A panel that was never registered counts as not shown.
        return h && h->isShow;
    }
    bool Active(HudBase& p, const std::string& element) {
        auto it = p.nodedic.find(element);
        engine::SceneObject* o = it == p.nodedic.end() ? nullptr : it->second.Get();
        // True only if all parents are active as well. An element that does not exist also gives
        // false, so a false result does not prove that it is there and hidden.
        return o && o->activeInHierarchy();
    }
    bool ActiveSelf(HudBase& p, const std::string& element) {
        auto it = p.nodedic.find(element);
        engine::SceneObject* o = it == p.nodedic.end() ? nullptr : it->second.Get();
        // Looks at the element's own switch alone, so it can be true inside a hidden parent.
        return o && o->activeSelf();
    }
    void Click(HudBase& p, const std::string& element) {
        auto* b = p.Find<engine::Button>(element);
        // Ends only this helper when the button is missing; the calling test goes on.
        ASSERT_NE(b, nullptr) << element;
        b->Press();
        // The wait also moves any running animation on by 0.6 s.
        Run(0.6f);  // past the shared click cool-down
    }
    // A chest with these packs drawn, opened straight away.
    ChestPanel* OpenWith(std::vector<int32_t> ids, std::vector<int32_t> values, std::vector<int32_t> types,
                         std::vector<int32_t> sums, int32_t grade = 2) {
        // Replaces the random draw with fixed packs and skips the fall. The lists are captured by
        // copy, so they outlive this call, and the hook stays set until TearDown resets it.
        ChestPanelLinks::Draw = [=] { return ChestDraw{grade, ids, values, types, sums}; };
        HudCore::Show(HudTag::ChestPanel, HudOpenType::AddOpen);
        return Panel();
    }

    std::unique_ptr<UserData> profile;
    bool play = true;
    int videos = 0;
    // Empty until a video has been asked for, so check the videos count before calling it.
    std::function<void()> lastPay;
};
