#include "game/autoplay/AutoPanels.h"

#include <algorithm>

#include "game/rules/RogueDeal.h"
#include "game/tables/Table.h"

namespace AutoPanels {

const std::vector<PanelAnswer>& Answers() {
    // The run-end pair first: they lie over everything else of a run.
    static const std::vector<PanelAnswer> answers = {
        {"RevivalPanel", {"getbtn"}, {"closebtn", "closebtn2"}},
        // The settlement shows its way home once the count is over.
        {"DeadPanel", {"btnPeloDbReward"}, {"btnrestart", "btnhome", "btnPeloHome"}},
        {"RewardPanel", {}, {"btnConfirm"}},
        {"ChestPanel", {"btnWatchAD"}, {"btnGetReward", "btnContinue", "btnSkipAni"}},
        {"UseRoguelikePanel", {}, {"CloseBtn"}},
        {"DoubleRogueItemPanel", {"btnWatchAD"}, {"btnClose"}},
        {"RoguelikePanel", {}, {}},
        // A free raise of an owned upgrade: take the first card.
        {"ExtraReinforcePanel", {"btnWatchAD"}, {"itemContent/#0", "btnClose"}},
        {"DestinyPanel", {"btnGetAtkBuff"}, {"btnClose"}},
        {"WeaponTrialPanel", {"btnWatchAD"}, {"btnClose"}},
        {"RecoverHpPanel", {"btnWatchAD"}, {"btnClose"}},
        {"ChooseFiringModePanel", {}, {"btnAutoFire"}},
        {"OperationGuidePanel", {}, {"btnNextStep"}},
        {"GuidePanel", {}, {"btnNextStep"}},
        {"MunePanel", {}, {"btnresume"}},
        // A fresh profile's privacy notice, then today's sign-in, lie over the menu.
        {"PrivacyNotifyPanel", {}, {"btnRight"}},
        {"SignInPanel", {}, {"btnClose"}},
        {"InitPanel", {}, {"btnstart"}},
        // The HUD itself stays up; only its rage hint and victory banner wait for a tap.
        {"MainPanel", {}, {"maskpower", "UI_huoqu"}, false},
    };
    return answers;
}

bool IsPassive(const std::string& panel) {
    static const char* const passive[] = {"MainPanel", "TouchPanel", "HitTextPanel", "LoadPanel", "WaitPanel", "LogoPanel"};
    return std::any_of(std::begin(passive), std::end(passive), [&](const char* p) { return panel == p; });
}

std::vector<std::string> Choices(const PanelAnswer& answer, bool watchVideos) {
    std::vector<std::string> out;
    if (watchVideos) out = answer.video;
    out.insert(out.end(), answer.plain.begin(), answer.plain.end());
    return out;
}

int32_t EffectRank(int32_t taype) {
    // More projectiles and faster, harder shots clear a crowd before it
    // arrives; health and sustain keep a run going; the rest are extras.
    switch (taype) {
        case 15: return 100;  // split shot
        case 22: return 95;   // burst
        case 3: return 90;    // fire interval
        case 1: return 85;    // attack
        case 18: return 80;   // piercing
        case 9: return 75;    // health
        case 17: return 70;   // life steal
        case 16: return 65;   // regeneration
        case 8: return 60;    // range
        case 29: return 55;   // damage reduction at low health
        case 20: return 50;   // dodge
        case 10: return 45;   // move speed
        case 2: return 40;    // attack per level
        default: return 10;
    }
}

bool FightsWith(int32_t weaponId) {
    const Weapon* w = WeaponTable::Find(weaponId);
    return w && weaponId != kAutoMeleeWeaponId && w->Range >= kAutoMinWeaponRange;
}

int32_t PickCard(const std::vector<const RougueLike*>& dealt) {
    int32_t best = -1, bestRank = -1;
    for (size_t i = 0; i < dealt.size(); ++i) {
        const RougueLike* row = dealt[i];
        if (!row || row->Id == kRogueUnlockId || row->Id == kRogueLockedId) continue;
        const int32_t rank = EffectRank(row->Taype);
        if (rank > bestRank) {
            bestRank = rank;
            best = int32_t(i);
        }
    }
    return best;
}

}  // namespace AutoPanels
