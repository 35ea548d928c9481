// What the autoplayer answers on each screen that stops a run: which
// element it taps, in order of preference, with videos declined unless it
// was told to watch them, and which upgrade card it takes from a draft.
// Only names and choices; it never touches a panel itself.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RougueLike;

// The autoplayer fights from range: it never buys nor tries a weapon that
// reaches less than this (the katana, the flamethrower), which would only
// lose runs to bosses it cannot get close to.
inline constexpr double kAutoMinWeaponRange = 6;
inline constexpr int32_t kAutoMeleeWeaponId = 6;

struct PanelAnswer {
    std::string panel;
    // Tapped in order of preference when visible: first the video offers
    // when videos are allowed, then the plain answers.
    std::vector<std::string> video;
    std::vector<std::string> plain;
    // The panel stops play while shown: the fingers come off the controls.
    bool modal = true;
};

namespace AutoPanels {
// Every screen the autoplayer knows, the most pressing first (a panel laid
// over another comes before it).
const std::vector<PanelAnswer>& Answers();
// Screens that come and go on their own (loading, the HUD, hit numbers).
bool IsPassive(const std::string& panel);
// The elements to try on `answer`, in order.
std::vector<std::string> Choices(const PanelAnswer& answer, bool watchVideos);

// The draft: the slot of the card to take among `dealt` (null = empty
// slot), or -1 when none may be taken. Reserved cards (the video unlock and
// the locked slot) are never taken; otherwise the card whose effect ranks
// highest wins, the first slot on a tie.
int32_t PickCard(const std::vector<const RougueLike*>& dealt);
// Rank of an upgrade effect kind; higher is taken first.
int32_t EffectRank(int32_t taype);
// A weapon of the table the autoplayer can fight with (a trial worth a video).
bool FightsWith(int32_t weaponId);
}  // namespace AutoPanels
