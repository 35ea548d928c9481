// The run's roguelike upgrades: which picks are owned and at what level,
// and applying one level of a pick to the stat block. Owns only the two
// parallel lists; the stat block itself lives in UserData. Never saves: the
// picks last one run.
#pragma once
#include <cstdint>
#include <vector>

struct RougueLike;

class RogueManager {
public:
    // Ids in order of first pick, and the level of each (parallel lists).
    static std::vector<int32_t> m_RogueIdList;
    static std::vector<int32_t> m_RogueLevelList;
    // The draft is on screen (a freshly loaded level stays paused meanwhile).
    static bool m_IsShow;
    static const RougueLike* m_LastRougueItem;

    // Level of upgrade `id` in this run; 0 when not owned.
    static int32_t GetRogueCount(int32_t id);
    // Raises the row's level by one (appending it at 1 when new). A pick at
    // its LimitTime stays there and false comes back: a doubled or extra
    // pick must never push a kind past its cap.
    static bool AddRogueLevel(const RougueLike& row);
    // True when one more level fits under the row's LimitTime.
    static bool CanRaise(const RougueLike& row);
    // Applies one level of `row` with n = its current level; callers raise
    // the level first. Always ends with "Refreshpinfo" and the recompute.
    static void OnClickRogue(const RougueLike& row);
    // AddRogueLevel then OnClickRogue; false (nothing applied) at the cap.
    static bool TakeRogue(const RougueLike& row);
    static void ClearRogue();

    // Reload completion: picks 5 and 6 start their five-second bonuses.
    static bool IsHaveSpeedReload();
    static bool IsHaveCountReload();
};
