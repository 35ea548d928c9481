// The shipped panel templates and tables in a headless world, the set-up the
// in-run panel suites (HUD, run end, tutorials) share: an in-memory profile
// and store, the shipped content, a 1280x720 screen, the text and image
// bindings registered, every sprite name resolving to a 192x192 sprite, and
// no panel registered yet. Each suite adds its own wiring on top.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/Msger.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"
#include "tests/tables/ShippedTables.h"
#include "game/text/LocalizeCore.h"
#include "game/text/TextKey.h"
#include "game/ui/HudBase.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudManager.h"

// Stands in for a panel opened next; counts its showings. It has the
// "uimask" element pausing panels look for.
class ProbePanel : public HudBase {
public:
    int shows = 0;
    void Init() override {
        root = engine::World::Get().CreateObject(name, nullptr)->ref();
        engine::World::Get().CreateObject("uimask", root.Get());
        nodedic["uimask"] = root.Get()->child(0)->ref();
    }
    void Show() override {
        ++shows;
        HudBase::Show();
    }
};

class ShippedPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadShippedTablesOnAFreshStore());
        engine::World::Get().Reset();
        engine::Templates::ClearCache();
        engine::TweenManager::KillAll();
        HudManager::Instance().Clear();
        engine::UiSystem::RegisterComponents();
        engine::ComponentRegistry::Register<TextKey>("TextKey");
        engine::ComponentRegistry::Register<ImgKey>("ImgKey");
        LocalizeCore::Clear();
        engine::Screen::SetSize(1280, 720);
        // Every name resolves, so tests can read which sprite was asked for.
        engine::Image::SetSpriteResolver([](std::string_view) {
            engine::UiSprite s;
            s.size = {192, 192};
            return std::optional<engine::UiSprite>(s);
        });
        u = std::make_unique<UserData>();
        u->OnCreate();
    }
    void TearDown() override {
        HudManager::Instance().Clear();
        engine::TweenManager::KillAll();
        engine::World::Get().Reset();
        u.reset();
        Msger::Clear();
        Table::Clear();
        LocalizeCore::Clear();
        engine::Image::SetSpriteResolver(nullptr);
    }

    static bool Shown(const char* name) {
        HudBase* h = HudCore::Get(name);
        return h && h->isShow;
    }

    std::unique_ptr<UserData> u;
};
