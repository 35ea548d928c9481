// The shipped run-end templates and tables in a headless world: an
// in-memory profile, the run-end hooks recording what the panels ask of the
// run, a fake video service that pays (or not) on demand, and probe panels
// for the screens opened next.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/Msger.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/SettingCore.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"
#include "game/text/LocalizeCore.h"
#include "game/text/TextKey.h"
#include "game/ui/DeadPanel.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudLinks.h"
#include "game/ui/HudManager.h"
#include "game/ui/HudTag.h"
#include "game/ui/MunePanel.h"
#include "game/ui/RecoverHpPanel.h"
#include "game/ui/RevivalPanel.h"
#include "game/ui/RunEndLinks.h"
#include "game/ui/WeaponTrialPanel.h"

// Stands in for a panel opened next; counts its showings. With `pauses` it
// holds the run the way a pausing panel does.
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

class RunEndTest : public ::testing::Test {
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
        engine::Image::SetSpriteResolver([](std::string_view) { return std::optional<engine::UiSprite>(engine::UiSprite{}); });
        engine::Time::timeScale = 1;
        u = std::make_unique<UserData>();
        u->OnCreate();
        u->RefreshPlayerProperty();

        HudLinks::Reset();
        HudLinks::SetGamePlay = [this](bool p) { playing = p; };
        RunEndLinks::Reset();
        RunEndLinks::ShowRewardAd = [this](std::function<void()> pay, std::function<void()> noPay) {
            ++adRequests;
            if (adPays) {
                if (pay) pay();
                if (pay && payTwice) pay();
            } else if (noPay) {
                noPay();
            }
        };
        RunEndLinks::Revival = [this] { calls.push_back("Revival"); };
        RunEndLinks::ReSetPlayer = [this] { calls.push_back("ReSetPlayer"); };
        RunEndLinks::ReSetUpdate = [this] { calls.push_back("ReSetUpdate"); };
        RunEndLinks::SetLevel = [this](int32_t l) { calls.push_back("SetLevel" + std::to_string(l)); level = l; };
        RunEndLinks::Level = [this] { return level; };
        RunEndLinks::InitScene = [this] {
            calls.push_back("InitScene");
            if (initSceneOpensTrial) HudCore::Show(HudTag::WeaponTrialPanel, HudOpenType::AddOpen);
        };
        RunEndLinks::LevelReset = [this](bool a, bool b) { calls.push_back(std::string("LevelReset") + (a ? "1" : "0") + (b ? "1" : "0")); };
        RunEndLinks::ClearEnemies = [this] { calls.push_back("ClearEnemies"); };
        RunEndLinks::QuitGame = [this] { calls.push_back("QuitGame"); };
        RunEndLinks::SetPanelShow = [this](bool on) { panelShow = on; };
        RunEndLinks::CurRevivalTimes = [this] { return revivals; };
        RunEndLinks::SetCurRevivalTimes = [this](int32_t n) { revivals = n; };
        RunEndLinks::DefaultRevivalTimes = [] { return 3; };
        RunEndLinks::Kills = [this] { return kills; };
        RunEndLinks::BestStreak = [this] { return streak; };
        RunEndLinks::NoHarmTime = [this] { return noHarm; };
        RunEndLinks::PassLevel = [this] { return passed; };

        HudCore::Register(HudTag::MunePanel, std::make_unique<MunePanel>());
        HudCore::Register(HudTag::DeadPanel, std::make_unique<DeadPanel>());
        HudCore::Register(HudTag::RevivalPanel, std::make_unique<RevivalPanel>());
        HudCore::Register(HudTag::CloseGameTipsPanel, std::make_unique<CloseGameTipsPanel>());
        HudCore::Register(HudTag::WeaponTrialPanel, std::make_unique<WeaponTrialPanel>());
        HudCore::Register(HudTag::RecoverHpPanel, std::make_unique<RecoverHpPanel>());
        for (const char* probe : {HudTag::InitPanel, HudTag::DestinyPanel, HudTag::MainPanel, HudTag::ShopPanel,
                                  HudTag::UseRoguelikePanel})
            HudCore::Register(probe, std::make_unique<ProbePanel>());
    }
    void TearDown() override {
        HudManager::Instance().Clear();
        engine::TweenManager::KillAll();
        engine::World::Get().Reset();
        HudLinks::Reset();
        RunEndLinks::Reset();
        engine::Time::timeScale = 1;
        u.reset();
        Msger::Clear();
        Table::Clear();
        LocalizeCore::Clear();
        engine::Image::SetSpriteResolver(nullptr);
    }

    template <typename T>
    T* Open(const char* name, HudOpenType how = HudOpenType::AddOpen) {
        HudCore::Show(name, how);
        return HudCore::Get<T>(name);
    }
    bool Shown(const char* name) {
        HudBase* h = HudCore::Get(name);
        return h && h->isShow;
    }
    void Press(HudBase* panel, const std::string& element) {
        ASSERT_NE(panel, nullptr);
        auto it = panel->nodedic.find(element);
        ASSERT_NE(it, panel->nodedic.end()) << element;
        auto* b = it->second.Get() ? it->second.Get()->GetComponent<engine::Button>() : nullptr;
        ASSERT_NE(b, nullptr) << element;
        b->Press();
    }
    std::string TextOf(HudBase* panel, const std::string& element) {
        auto* t = panel->Find<engine::Text>(element);
        return t ? t->text() : "<none>";
    }
    // Game time, at the current time scale.
    void Advance(float seconds, float step = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) engine::TweenManager::Update(step * engine::Time::timeScale);
    }

    std::unique_ptr<UserData> u;
    bool playing = true, adPays = true, payTwice = false, panelShow = false, initSceneOpensTrial = false;
    int adRequests = 0;
    int32_t level = 0, revivals = 3, kills = 0, noHarm = 0;
    float streak = 0;
    std::vector<const Basic*> passed;
    std::vector<std::string> calls;
};
