/*
 * Holds the hooks through which the run-end panels reach the run, and the rule for when a paused
 * run may go on. Reset gives every hook a neutral default and runs once during static
 * initialisation, so panels can call hooks without testing them first. RunPause keeps no state of
 * its own: it works out from the panels currently shown whether play may resume.
 */
#include "game/ui/RunEndLinks.h"

#include "engine/core/Log.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudLinks.h"
#include "game/ui/HudTag.h"

std::function<void()> RunEndLinks::Revival;
std::function<void()> RunEndLinks::WeaponInit;
std::function<void()> RunEndLinks::ReSetPlayer;
std::function<bool()> RunEndLinks::PlayerDead;
std::function<int32_t()> RunEndLinks::Kills;
std::function<float()> RunEndLinks::BestStreak;
std::function<int32_t()> RunEndLinks::NoHarmTime;
std::function<std::vector<const Basic*>()> RunEndLinks::PassLevel;
std::function<int32_t()> RunEndLinks::Level;
std::function<void(int32_t)> RunEndLinks::SetLevel;
std::function<void(bool)> RunEndLinks::SetPanelShow;
std::function<int32_t()> RunEndLinks::CurRevivalTimes;
std::function<void(int32_t)> RunEndLinks::SetCurRevivalTimes;
std::function<int32_t()> RunEndLinks::DefaultRevivalTimes;
std::function<int32_t()> RunEndLinks::MapIndex;
std::function<int32_t()> RunEndLinks::WeaponNum;
std::function<void(int32_t)> RunEndLinks::SetShopType;
std::function<void()> RunEndLinks::ClearEnemies;
std::function<void()> RunEndLinks::InitScene;
std::function<void(bool, bool)> RunEndLinks::LevelReset;
std::function<void()> RunEndLinks::QuitGame;
std::function<void(const std::string&)> RunEndLinks::LoadScene;
std::function<void()> RunEndLinks::ReSetUpdate;
std::function<void()> RunEndLinks::StopRewardChest;
std::function<void(std::function<void()>, std::function<void()>)> RunEndLinks::ShowRewardAd;

// Calling an empty std::function throws, so a newly added hook needs its default here as well as
// its definition above.
void RunEndLinks::Reset() {
    Revival = WeaponInit = ReSetPlayer = [] {};
    PlayerDead = [] { return false; };
    Kills = [] { return 0; };
    BestStreak = [] { return 0.0f; };
    NoHarmTime = [] { return 0; };
    PassLevel = [] { return std::vector<const Basic*>(); };
    Level = [] { return 0; };
    SetLevel = [](int32_t) {};
    SetPanelShow = [](bool) {};
    CurRevivalTimes = [] { return 0; };
    SetCurRevivalTimes = [](int32_t) {};
    DefaultRevivalTimes = [] { return 3; };
    MapIndex = [] { return 0; };
    WeaponNum = [] { return 8; };
    SetShopType = [](int32_t) {};
    ClearEnemies = InitScene = QuitGame = ReSetUpdate = StopRewardChest = [] {};
    LevelReset = [](bool, bool) {};
    ShowRewardAd = [](std::function<void()> pay, std::function<void()>) { RequestRewardAd(std::move(pay)); };
    LoadScene = [](const std::string& name) { engine::Log::Warning("no scene loader for " + name); };
}

namespace {
// Must stay below the hook definitions: objects in one source file are initialised in order, and a
// Reset placed above them would assign to hooks not yet constructed.
const bool kReset = (RunEndLinks::Reset(), true);
}

// A panel holds the run only if it is listed here; the order does not matter, as the list is only
// searched.
const std::vector<std::string>& RunPause::PausingPanels() {
    static const std::vector<std::string> names{
        HudTag::RoguelikePanel,   HudTag::DoubleRogueItemPanel, HudTag::DestinyPanel,
        HudTag::ExtraReinforcePanel, HudTag::WeaponTrialPanel, HudTag::MunePanel,
        HudTag::RecoverHpPanel,   HudTag::RevivalPanel,       HudTag::DeadPanel,
        HudTag::ChestPanel,       HudTag::NewPlayerPanel,
    };
    return names;
}

void RunPause::Pause() {
    if (HudLinks::SetGamePlay) HudLinks::SetGamePlay(false);
}

bool RunPause::AnotherPausingShown(const std::string& closing) {
    for (const std::string& n : PausingPanels()) {
        // Callers may ask while their own panel is still shown, as RevivalPanel does, so the
        // closing panel is left out. Otherwise it would block its own resume.
        if (n == closing) continue;
        const HudBase* h = HudCore::Get(n);
        // A panel that is registered but not initialised does not hold the run, even if its shown
        // flag is set.
        if (h && h->isShow && !h->NotInit()) return true;
    }
    return false;
}

void RunPause::ResumeAfter(const std::string& closing) {
    // One flag serves every pausing panel: closing one must not start the
    // run behind another that is still up.
    if (AnotherPausingShown(closing)) return;
    // For example, closing RevivalPanel with ChestPanel still up never gets here; closing
    // ChestPanel afterwards, with nothing else shown, does.
    if (HudLinks::SetGamePlay) HudLinks::SetGamePlay(true);
}
