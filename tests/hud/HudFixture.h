// The shipped panel templates and tables in a headless world: an in-memory
// profile, the HUD's run hooks recording what the panels ask for, a fake
// video service, and probe panels standing in for the ones opened next.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/PlayerCtrl.h"
#include "game/framework/Msger.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/SettingCore.h"
#include "game/profile/UserData.h"
#include "game/rules/RogueManager.h"
#include "game/tables/Table.h"
#include "game/text/LocalizeCore.h"
#include "game/text/TextKey.h"
#include "game/ui/DoubleRogueItemPanel.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudLinks.h"
#include "game/ui/HudManager.h"
#include "game/ui/HudTag.h"
#include "game/ui/MainPanel.h"
#include "game/ui/RoguelikePanel.h"
#include "game/ui/UseRoguelikePanel.h"

// Stands in for a panel opened by the HUD; counts its showings.
class ProbePanel : public HudBase {
public:
    int shows = 0;
    void Init() override { root = engine::World::Get().CreateObject(name, nullptr)->ref(); }
    void Show() override {
        ++shows;
        HudBase::Show();
    }
};

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::KeyValueStore::SetInstance(engine::KeyValueStore::OpenInMemory());
        ProfileHooks::Reset();
        Msger::Clear();
        Table::Clear();
        engine::Paths::SetContentDir(LS_CONTENT_DIR);
        ASSERT_TRUE(Table::Init()) << "shipped tables";
        engine::World::Get().Reset();
        engine::Templates::ClearCache();
        engine::TweenManager::KillAll();
        HudManager::Instance().Clear();
        engine::UiSystem::RegisterComponents();
        engine::ComponentRegistry::Register<TextKey>("TextKey");
        engine::ComponentRegistry::Register<ImgKey>("ImgKey");
        LocalizeCore::Clear();
        SettingCore::langetype = 1;
        engine::Screen::SetSize(1280, 720);
        // Every name resolves, so tests can read which sprite was asked for.
        engine::Image::SetSpriteResolver([](std::string_view) { return std::optional<engine::UiSprite>(engine::UiSprite{}); });

        u = std::make_unique<UserData>();
        u->OnCreate();
        u->RefreshPlayerProperty();
        RogueManager::ClearRogue();
        RogueManager::m_IsShow = false;
        RoguelikePanel::m_AdCount = 0;
        DoubleRogueItemPanel::m_OpenCount = 0;
        PlayerCtrl::isChosen = 0;
        MainPanel::CancelPendingReinforce();

        HudLinks::Reset();
        HudLinks::SetGamePlay = [this](bool p) { playing = p; };
        HudLinks::ShowRewardAd = [this](std::function<void()> pay) {
            ++adRequests;
            if (adPays) pay();
        };
        HudCore::Register(HudTag::RoguelikePanel, std::make_unique<RoguelikePanel>());
        HudCore::Register(HudTag::UseRoguelikePanel, std::make_unique<UseRoguelikePanel>());
        HudCore::Register(HudTag::DoubleRogueItemPanel, std::make_unique<DoubleRogueItemPanel>());
        HudCore::Register(HudTag::MainPanel, std::make_unique<MainPanel>());
        for (const char* probe : {HudTag::ExtraReinforcePanel, HudTag::DeadPanel, HudTag::MunePanel})
            HudCore::Register(probe, std::make_unique<ProbePanel>());
    }
    void TearDown() override {
        HudManager::Instance().Clear();
        engine::TweenManager::KillAll();
        engine::World::Get().Reset();
        RogueManager::ClearRogue();
        HudLinks::Reset();
        u.reset();
        Msger::Clear();
        Table::Clear();
        LocalizeCore::Clear();
        engine::Image::SetSpriteResolver(nullptr);
    }

    template <typename T>
    T* Panel(const char* name) { return HudCore::Get<T>(name); }
    ProbePanel* Probe(const char* name) { return HudCore::Get<ProbePanel>(name); }
    bool Shown(const char* name) {
        HudBase* h = HudCore::Get(name);
        return h && h->isShow;
    }
    // Presses a button found by path below a panel's root.
    void Press(HudBase* panel, const std::string& path) {
        ASSERT_NE(panel, nullptr);
        engine::SceneObject* o = panel->gameObject() ? panel->gameObject()->FindChild(path) : nullptr;
        ASSERT_NE(o, nullptr) << path;
        auto* b = o->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->Press();
    }
    void Advance(float seconds, float step = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) engine::TweenManager::Update(step);
    }

    std::unique_ptr<UserData> u;
    bool playing = true;
    bool adPays = true;
    int adRequests = 0;
};
