// A headless world with the shipped tables and templates, an in-memory
// store, a profile, and the local kits reset to their defaults; Step() runs
// frames the way the engine does, kit answers included.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/kits/AnalyticsKit.h"
#include "engine/kits/ComplianceKit.h"
#include "engine/kits/KitQueue.h"
#include "engine/kits/KitSettings.h"
#include "engine/kits/LoginKit.h"
#include "engine/kits/VideoAdKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "game/framework/Msger.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/UserData.h"
#include "game/services/AACore.h"
#include "game/services/ADCore.h"
#include "game/services/BriskoAA.h"
#include "game/services/GConfig.h"
#include "game/services/ServicesInstall.h"
#include "game/services/ZorAD.h"
#include "game/tables/Table.h"
#include "tests/tables/ShippedTables.h"
#include "game/ui/HudManager.h"

// Much of the state the services use is global, so it is cleared both before and after a test; a
// test that stops early then leaves nothing behind for the next.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadShippedTablesOnAFreshStore());
        engine::World::Get().Reset();
        engine::Templates::ClearCache();
        engine::TweenManager::KillAll();
        HudManager::Instance().Clear();
        ResetKits();
        InstallServices();
        ASSERT_TRUE(GConfig::Load()) << "shipped service settings";
        u = std::make_unique<UserData>();
        // The profile is made directly and not attached to a scene object, so its creation hook
        // has to be called by hand.
        u->OnCreate();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::TweenManager::KillAll();
        HudManager::Instance().Clear();
        ResetKits();
        u.reset();
        Msger::Clear();
        Table::Clear();
    }
    static void ResetKits() {
        // Drops answers still waiting in the queue; otherwise one posted in an earlier test could
        // run during this one.
        engine::KitQueue::Clear();
        engine::KitSettings::Reset();
        engine::VideoAdKit::Reset();
        engine::LoginKit::Instance().Reset();
        engine::ComplianceKit::Instance().Reset();
        engine::AnalyticsKit::Instance().Reset();
    }

    // Pumps kit answers before starts and updates, so what an answer changes is seen by the same
    // frame, and removes destroyed objects last. Step(5) is about 300 frames. No physics steps are
    // run.
    void Step(float seconds) {
        const float dt = 1.0f / 60.0f;
        for (float t = 0; t < seconds; t += dt) {
            // Engine::Frame is not used here, so the clock values are set by hand. Both get the
            // same step, which means no time scaling.
            engine::Time::deltaTime = engine::Time::unscaledDeltaTime = dt;
            engine::KitQueue::Pump(dt);
            engine::World::Get().RunStarts();
            engine::World::Get().RunUpdate();
            engine::TweenManager::Update(dt);
            engine::World::Get().RunEndOfFrame();
        }
    }

    // The video service as the boot scene has it, initialised and loaded.
    ADCore* MakeAds(bool hasAd = true) {
        engine::SceneObject* o = engine::World::Get().CreateObject("ADCore", nullptr);
        ADCore* ad = o->AddComponent<ADCore>();
        // Set once AddComponent has returned, so the creation and enable hooks have already run by
        // then; the flag is in place before the first frame.
        ad->m_HasAD = hasAd;
        return ad;
    }
    // Leaves Init to the caller, so a test can still set fields such as m_ClosePanel before the
    // flow begins. The world owns the object, and the pointer is good until the world is reset.
    AACore* MakeGate(bool hasAa = true) {
        engine::SceneObject* o = engine::World::Get().CreateObject("AACore", nullptr);
        AACore* aa = o->AddComponent<AACore>();
        aa->m_HasAA = hasAa;
        return aa;
    }

    std::unique_ptr<UserData> u;
};
