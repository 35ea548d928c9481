/*
 * Registers the service components and policy panels, loads the settings, and fills the hooks
 * through which other code reaches the services. No service component is created here: the hooks
 * and the snapshot look up the Instance pointers when they run, so they may be installed before
 * those objects exist.
 */
#include "game/services/ServicesInstall.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/kits/KitQueue.h"
#include "engine/kits/KitSettings.h"
#include "engine/kits/VideoAdKit.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/framework/GameHooks.h"
#include "game/framework/Snapshot.h"
#include "game/profile/UserData.h"
#include "game/services/AACore.h"
#include "game/services/ADCore.h"
#include "game/services/AdVideoScreen.h"
#include "game/services/BriskoAA.h"
#include "game/services/GConfig.h"
#include "game/services/PermissionManager.h"
#include "game/services/PolicyPanels.h"
#include "game/services/PrivacyNotifyPanel.h"
#include "game/services/RunEndWiring.h"
#include "game/services/YestraAgent.h"
#include "game/services/ZorAD.h"
#include "game/ui/HudLinks.h"
#include "game/ui/HudTag.h"
#include "game/ui/HudView.h"

void InstallServices() {
    using engine::ComponentRegistry::Register;
    // The strings are the names under which scene and template files refer to the components;
    // changing one here breaks the files that use it.
    Register<ADCore>("ADCore");
    Register<AACore>("AACore");
    Register<ZorAD>("ZorAD");
    Register<BriskoAA>("BriskoAA");
    Register<YestraAgent>("YestraAgent");
    Register<AdVideoScreen>("AdVideoScreen");
    // Each factory builds a new panel when it is called, so registering costs no panel.
    HudView::RegisterPanel(HudTag::CadpaPanel, [] { return std::make_unique<CadpaPanel>(); });
    HudView::RegisterPanel(HudTag::InformationPanel, [] { return std::make_unique<InformationPanel>(); });
    HudView::RegisterPanel(HudTag::PrivacyPanel, [] { return std::make_unique<PrivacyPanel>(); });
    HudView::RegisterPanel(HudTag::PrivacyNotifyPanel, [] { return std::make_unique<PrivacyNotifyPanel>(); });
    PermissionManager::GetPermission();

    // ZorAD and YestraAgent copy GConfig values in their OnCreate, so the settings must be loaded
    // before any template holding them is instantiated.
    GConfig::Load();
    engine::KitSettings::ApplyEnvironment();
    engine::KitQueue::Attach();

    GameHooks::AACoreInit = [] {
        if (AACore::Instance) AACore::Instance->Init();
    };
    // This slot takes only the paying callback; the one in RunEndLinks also passes on what to do
    // when nothing is paid.
    HudLinks::ShowRewardAd = [](std::function<void()> pay) { ADCore::RequestReward(std::move(pay)); };
    WireRunEndLinks();

    // Evaluated when a snapshot is taken. Each service pointer is tested first, so before the
    // services exist their flags read false and adcount reads 0.
    Snapshot::AddProvider({"services"}, [](nlohmann::json& s) {
        auto& v = s["services"];
        const BriskoAA* b = BriskoAA::Instance;
        const ADCore* a = ADCore::Instance;
        v["loggedIn"] = b && b->isLoginIn;
        v["admitted"] = b && b->isConfirmAntiAddic;
        v["adsReady"] = a && a->initialised();
        v["adRequest"] = a && a->m_IsADRequst;
        v["videoPlaying"] = bool(engine::VideoAdKit::Showing());
        v["videoLoaded"] = ZorAD::Instance && ZorAD::Instance->m_IsLoaded;
        v["adcount"] = UserData::instance ? UserData::instance->AdCount() : 0;
    });
}
