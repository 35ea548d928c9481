/*
 * Makes one panel for each name in a fixed list that has a template, and gives its ownership to
 * the registry through HudCore. Factories have to be registered before InitHud, which looks each
 * one up once. Two of the panels are also kept as raw pointers, which own nothing.
 */
#include "game/ui/HudView.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/ui/HudBase.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"

HudBase* HudView::mainPanel = nullptr;
HudBase* HudView::hitTextPanel = nullptr;

namespace {
// This order becomes the registry's order, and so the order in which HudManager closes and shows
// panels.
constexpr const char* kOrder[] = {
    HudTag::InitPanel,        HudTag::SetPanel,           HudTag::SaveDataPanel,
    HudTag::NoticePanel,      HudTag::MunePanel,          HudTag::MainPanel,
    HudTag::DeadPanel,        HudTag::NewPlayerPanel,     HudTag::HitTextPanel,
    "TouchPanel",             HudTag::CadpaPanel,         HudTag::InformationPanel,
    HudTag::PrivacyPanel,     HudTag::LoadPanel,          HudTag::ShopPanel,
    HudTag::TaskPanel,        HudTag::WaitPanel,          HudTag::RevivalPanel,
    HudTag::SignInPanel,      HudTag::RewardPanel,        HudTag::GMPanel,
    HudTag::RoguelikePanel,   HudTag::UseRoguelikePanel,  HudTag::PrivacyNotifyPanel,
    HudTag::GuidePanel,       HudTag::OperationGuidePanel, HudTag::ChooseFiringModePanel,
    HudTag::CloseGameTipsPanel, HudTag::ChestPanel,       HudTag::WeaponTrialPanel,
    HudTag::DestinyPanel,     HudTag::RecoverHpPanel,     HudTag::ExtraReinforcePanel,
    HudTag::DoubleRogueItemPanel, HudTag::AdTipsPanel,    HudTag::GiftPanel,
};

std::unordered_map<std::string, HudView::Factory>& Factories() {
    // A local static is built on first use, so RegisterPanel also works during the static
    // initialisation of another source file.
    static std::unordered_map<std::string, HudView::Factory> f;
    return f;
}
}  // namespace

std::span<const char* const> HudView::PanelOrder() { return kOrder; }

// A second factory for the same name replaces the first.
void HudView::RegisterPanel(const std::string& name, Factory factory) { Factories()[name] = std::move(factory); }

void HudView::InitHud() {
    mainPanel = hitTextPanel = nullptr;
    for (const char* name : kOrder) {
        auto f = Factories().find(name);
        const bool hasTemplate = engine::Resources::Exists(std::string("prefab/") + name, ".json");
        if (!hasTemplate) {
            // Warns only when a class was registered; a name with neither class nor template is
            // skipped silently.
            if (f != Factories().end()) engine::Log::Warning(std::string("panel ") + name + " has no template");
            continue;
        }
        // An empty factory counts as none, since calling it would throw.
        std::unique_ptr<HudBase> hud = f != Factories().end() && f->second ? f->second() : std::make_unique<HudBase>();
        // Taken before the move empties hud; the object itself stays at the same address.
        HudBase* kept = hud.get();
        HudCore::Register(name, std::move(hud));
        // The string_view compares characters, where two plain pointers would compare addresses.
        if (std::string_view(name) == HudTag::MainPanel) mainPanel = kept;
        if (std::string_view(name) == HudTag::HitTextPanel) hitTextPanel = kept;
    }
    HudCore::Show(HudTag::InitPanel, HudOpenType::Open);
}

void HudView::Reset() {
    Factories().clear();
    mainPanel = hitTextPanel = nullptr;
}
