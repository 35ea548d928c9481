// A world for the settings, save-slot and notice panels: the shipped
// templates of those three panels in a throwaway content folder, an
// in-memory store, the Language rows the panels read, a 1920x1080 screen,
// and panels pressed through their buttons as a player would.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/GameEnter.h"
#include "game/framework/GameHooks.h"
#include "game/framework/Msger.h"
#include "game/framework/SceneCore.h"
#include "game/meta/NoticeCore.h"
#include "game/meta/NoticeCoreSaves.h"
#include "game/profile/LocalData.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/ProfileStorage.h"
#include "game/profile/SettingCore.h"
#include "game/tables/Table.h"
#include "game/text/LocalizeCore.h"
#include "game/text/TextInstall.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudManager.h"
#include "game/ui/HudTag.h"
#include "game/ui/HudView.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/SaveDataPanel.h"
#include "game/ui/SetPanel.h"

namespace settings_test {

// The code under test keeps its state in statics, so SetUp and TearDown both reset them to keep
// one test's leftovers out of the next. A derived fixture calls this SetUp first, then installs
// its own hooks, and calls this TearDown last.
class PanelWorld : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // Test name plus process id keeps tests running in parallel processes out of each other's
        // folder; remove_all then drops leftovers of an earlier process with the same id.
        m_dir = fs::temp_directory_path() /
                ("settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "prefab");
        fs::create_directories(m_dir / "config");
        fs::create_directories(m_dir / "settings");
        // copy_file throws when a source is missing, so a test with incomplete content fails here
        // rather than in a panel later.
        for (const char* p : {"prefab/SetPanel.json", "prefab/SaveDataPanel.json", "prefab/NoticePanel.json",
                              "config/Table_Language.json", "settings/links.json"})
            fs::copy_file(fs::path(LS_CONTENT_DIR) / p, m_dir / p);
        engine::Paths::SetContentDir(m_dir.string());
        // A fresh in-memory store starts each test with no records, so a HasKey check speaks of
        // what this test wrote.
        engine::KeyValueStore::SetInstance(engine::KeyValueStore::OpenInMemory());
        engine::World::Get().Reset();
        engine::Time::Reset();
        engine::Engine::ClearSystems();
        engine::Templates::ClearCache();
        engine::TweenManager::Clear();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Screen::SetSize(1920, 1080);
        engine::UiSystem::RegisterComponents();
        HudManager::Instance().Clear();
        HudView::Reset();
        GameHooks::Reset();
        SceneCore::Reset();
        Msger::Clear();
        LocalizeCore::Clear();
        Table::Clear();
        ProfileHooks::Reset();
        ProfileStorage::ClearNotices();
        NoticeCoreSaves::Reset();
        NoticeCore::Reset();
        SettingCore::ResetToDefaults();
        SettingCore::hooks = {};
        LocalData::localDataInfos.clear();
        // -1 means no slot is bound to the run.
        LocalData::loadDataIndex = -1;
        LocalData::readinfo.reset();
        LocalData::CaptureRun = nullptr;
        SaveDataPanel::IsPlayGame = nullptr;
        InstallText();
        std::ifstream lang(m_dir / "config/Table_Language.json");
        std::string text((std::istreambuf_iterator<char>(lang)), std::istreambuf_iterator<char>());
        // A failed assertion leaves SetUp here and GoogleTest skips the test body, but TearDown
        // still runs.
        ASSERT_TRUE(LanguageTable::InitFromText(text));
        GameEnter::gamebase = engine::SceneObject::Create("gamebase");
        GameEnter::gamebase->KeepAcrossSceneLoads();
        // New panel objects for each test, handed over to HudCore, so fields such as
        // SaveDataPanel's Clickid start afresh.
        HudCore::Register(HudTag::SetPanel, std::make_unique<SetPanel>());
        HudCore::Register(HudTag::SaveDataPanel, std::make_unique<SaveDataPanel>());
        HudCore::Register(HudTag::NoticePanel, std::make_unique<NoticePanel>());
    }

    void TearDown() override {
        // Panels go before the world that holds their objects.
        HudManager::Instance().Clear();
        HudView::Reset();
        LocalizeCore::Clear();
        engine::TweenManager::Clear();
        engine::World::Get().Reset();
        // Pointed to an object of the world just reset, so it must not be kept beyond that.
        GameEnter::gamebase = nullptr;
        GameHooks::Reset();
        SceneCore::Reset();
        Msger::Clear();
        Table::Clear();
        SettingCore::hooks = {};
        SettingCore::ResetToDefaults();
        NoticeCore::Reset();
        // Derived fixtures store lambdas here that capture the test object, which is destroyed
        // right after TearDown.
        SaveDataPanel::IsPlayGame = nullptr;
        LocalData::CaptureRun = nullptr;
        LocalData::readinfo.reset();
        std::filesystem::remove_all(m_dir);
    }

    // Asks for the instance at each call, since a test can replace the store with OpenInstance
    // midway.
    static engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

    // AddOpen leaves panels already open in place: SetPanel stays shown under SaveDataPanel.
    static void Open(const char* panel) { HudCore::Show(panel, HudOpenType::AddOpen); }
    static bool Shown(const char* panel) {
        HudBase* h = HudCore::Get(panel);
        return h && h->isShow;
    }
    template <class T = engine::SceneObject>
    static T* Element(const char* panel, const std::string& name) {
        HudBase* h = HudCore::Get(panel);
        if (!h) return nullptr;
        // Resolved at compile time: a plain object comes from the untyped Find, a component from
        // the templated one. The result is null when the panel is not registered.
        if constexpr (std::is_same_v<T, engine::SceneObject>)
            return h->Find(name);
        else
            return h->Find<T>(name);
    }
    static std::string TextOf(const char* panel, const std::string& name) {
        auto* t = Element<engine::Text>(panel, name);
        // The marker names the missing element, so a comparison fails with a readable message.
        return t ? t->text() : "<missing " + name + ">";
    }
    static bool Active(const char* panel, const std::string& name) {
        engine::SceneObject* o = Element(panel, name);
        return o && o->activeInHierarchy();
    }
    // A press as a player makes it: refused when the button is hidden or
    // cannot be pressed.
    static void Press(const char* panel, const std::string& name) {
        auto* b = Element<engine::Button>(panel, name);
        // These assertions return from Press alone; the calling test goes on, with the failure
        // recorded.
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->gameObject()->activeInHierarchy()) << name << " is hidden";
        b->Press();
    }
    static std::string Text(int32_t id) { return LocalizeCore::Get(id); }

    std::filesystem::path m_dir;
};

}  // namespace settings_test
