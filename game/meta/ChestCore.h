// The level chest: when the last enemy of a boss level dies a chest falls
// in front of the hero, lands, and opens "ChestPanel" with gold and diamond
// packs drawn from the chest-kind and chest-item tables; when the panel is
// done the level carries on through the end action, exactly once. A plain
// singleton; it owns the chest object (made once, reused) and its two
// tweens, and never pays anything itself (the panel pays).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"

struct ChestItemId {
    enum : int32_t { None = 0, LessCoinPack, MiddleCoinPack, LargeCoinPack, LessDiamondPack, MiddleDiamondPack, LargeDiamondPack };
};
struct ChestItemType {
    enum : int32_t { None = 0, Coin = 1, Diamond = 2 };
};

class ChestCore {
public:
    static ChestCore& Instance();
    // Forgets the singleton (tests, and nothing else).
    static void Reset();

    // Draws a chest kind and its items into the lists below.
    void SetChestData();
    // Drops the chest; `endAction` continues the level once its panel is done.
    // A second drop while one is under way is refused: one level, one ending.
    void DropChest(std::function<void()> endAction);
    // Called for every dying enemy: where the last boss fell.
    void SetChestDropPos(const engine::Vec3& pos, bool lastBoss);
    // The settlement opened: no chest, no panel, no end action.
    void StopRewardChest();
    // From the panel's close: play resumes, the chest hides, the level goes on.
    void GetChestEnd();
    // A chest is falling, waiting or open.
    bool Busy() const { return m_Busy; }

    int32_t m_ChestId = 0;
    int32_t m_ChestItemNum = 0;
    std::vector<int32_t> m_ChestItemType;
    std::vector<int32_t> m_ChestItemId;
    std::vector<int32_t> m_ChestItemValue;
    std::vector<int32_t> m_RewardItemId;
    std::vector<int32_t> m_RewardItemValue;
    std::vector<float> m_ChestIncidence;
    std::vector<float> m_ChestItemIncidence;
    engine::ObjectRef m_ChestGo;
    std::function<void()> m_ChestEndAction;
    engine::Vec3 m_CreatChestPos{0};
    engine::Tween m_TweenChestMove, m_TweenDelayInvoke;

    static constexpr float kFallSeconds = 1.0f;
    static constexpr float kLandedWait = 0.5f;
    static constexpr float kFallHeight = 10.0f;

    ChestCore(const ChestCore&) = delete;
    ChestCore& operator=(const ChestCore&) = delete;
    ~ChestCore();

private:
    ChestCore();
    void Landed();
    void OpenPanel();
    void TweenPause();
    void TweenResume();
    bool m_Busy = false;
};
