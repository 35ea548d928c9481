// The meta screens on the shipped content: tables, panel templates, an
// in-memory store, a profile on a clock the test sets, the real video
// service with the stand-in network, and the sign-in, gift, task and debug
// panels registered as the game registers them. Step() runs frames with
// the kits' answers.
#pragma once
#include <memory>

#include "engine/core/Log.h"
#include "engine/json/DateTime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiSystem.h"
#include "game/enemies/Config.h"
#include "game/framework/GMsg.h"
#include "game/framework/GameEnter.h"
#include "game/meta/GMPanel.h"
#include "game/meta/GiftPanel.h"
#include "game/meta/MetaInstall.h"
#include "game/meta/NoticeCore.h"
#include "game/meta/RewardCore.h"
#include "game/meta/SignInCore.h"
#include "game/meta/SignInPanel.h"
#include "game/meta/TaskPanel.h"
#include "game/text/TextInstall.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudLinks.h"
#include "game/ui/HudTag.h"
#include "game/ui/HudView.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/UiStyle.h"
#include "tests/services/ServicesFixture.h"

class MetaTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::UiSystem::RegisterComponents();
        engine::ComponentRegistry::Register<UiStyle>("UiStyle");
        InstallText();
        GameEnter::gamebase = engine::SceneObject::Create("gamebase");
        SignInCore::Reset();
        NoticeCore::Reset();
        RewardCore::Clear();
        Config::ResetDefaults();
        SetToday(2026, 3, 2);
        ProfileHooks::Now = [this] { return m_now; };
        // A fresh profile made on the test's clock.
        u = std::make_unique<UserData>();
        u->OnCreate();
        HudCore::Register(HudTag::NoticePanel, std::make_unique<NoticePanel>());
        InstallMeta();
    }
    void TearDown() override {
        SignInCore::Reset();
        NoticeCore::Reset();
        RewardCore::Clear();
        Config::ResetDefaults();
        HudView::Reset();
        HudLinks::ShowRewardAd = nullptr;
        GameEnter::gamebase = nullptr;
        ServicesTest::TearDown();
    }

    void SetToday(int y, int m, int d, int hour = 12) { m_now = *engine::DateTime::FromParts(y, m, d, hour); }
    void NextDay(int days = 1) { m_now = m_now.AddDays(days); }

    // Taps today's step and answers the notice without a video.
    void CollectPlain() {
        SignInCore::ShowDoubleRewardNotice(nullptr);
        if (NoticeCore::actRight) NoticeCore::actRight();
    }
    int32_t Days() { return u->SignInData().SignInDays; }
    // The profile as saved.
    static nlohmann::json Stored() {
        return nlohmann::json::parse(engine::KeyValueStore::Instance().GetString("userdata", "{}"), nullptr, false);
    }

    template <class T>
    T* Open(const char* name) {
        if (!HudCore::Get(name)) HudCore::Register(name, std::make_unique<T>());
        HudCore::Show(name, HudOpenType::AddOpen);
        return HudCore::Get<T>(name);
    }
    static bool Shown(const char* name) {
        const HudBase* h = HudCore::Get(name);
        return h && h->isShow;
    }

    engine::DateTime m_now;
};
