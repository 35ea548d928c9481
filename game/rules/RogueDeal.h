// Dealing the level-up draft: which upgrades may be offered with the held
// weapon, the weighted draw, and how many card slots the player has.
// Owns the eligible list of the current deal; reads the tables, the run's
// picks and the profile, and never changes any of them.
#pragma once
#include <cstdint>
#include <vector>

struct RougueLike;

// Reserved cards: 31 unlocks a slot for a video, 32 is a locked slot.
inline constexpr int32_t kRogueUnlockId = 31;
inline constexpr int32_t kRogueLockedId = 32;
inline constexpr int32_t kRogueSlotCount = 5;

struct RogueSlotLayout {
    int32_t showCount = 3;  // slots dealt at random, from the first
    // What the fourth and fifth slots show when they are not dealt.
    const RougueLike* fixed[2] = {nullptr, nullptr};
};

class RogueDeal {
public:
    std::vector<const RougueLike*> m_RogueList;
    int32_t m_AllWeights = 0;

    // Rows 1..N that may be dealt with the weapon of table id `weaponId`.
    void BuildList(int32_t weaponId);
    // The first row whose running weight sum exceeds r (0 <= r < total);
    // nullptr when r is out of range or nothing is eligible.
    const RougueLike* Draw(int32_t r) const;
    // Draw with r uniform in [0, m_AllWeights); nullptr when nothing is eligible.
    const RougueLike* DrawRandom() const;

    static bool IsEligible(const RougueLike& row, int32_t weaponId);
    static int32_t WeightOf(const RougueLike& row);

    // U: the video slot was unlocked (stored under row 31's Name).
    // T: a talent of Type 12 sits in one of the profile's slots.
    static RogueSlotLayout Layout(bool unlocked, bool talent);
    static bool IsSlotUnlocked();
    static bool HasRogueTalent();
    // Stores the unlock for good.
    static void UnlockSlot();
    // The first equipped weapon's table id (1 when the profile has none).
    static int32_t EquippedWeapon();
};
