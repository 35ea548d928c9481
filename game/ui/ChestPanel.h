// The chest opening: the chest's grade glows, one axis per drawn pack, the
// packs' icons and amounts, the totals, and the choice between taking them
// and doubling them by video. Pays each opening once. Knows the drawn chest
// only through ChestPanelLinks (the chest itself lives with the meta
// screens); never holds another panel.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"  // Toggle.h needs it first
#include "engine/ui/Toggle.h"
#include "game/ui/HudBase.h"

namespace engine {
class Button;
}

// What the panel shows of a drawn chest.
struct ChestDraw {
    int32_t chestId = 0;
    std::vector<int32_t> itemIds, itemValues;
    // Distinct pack types (1 gold, 2 diamonds) in order of first appearance,
    // and the summed amount of each.
    std::vector<int32_t> rewardTypes, rewardValues;
};

struct ChestPanelLinks {
    static std::function<ChestDraw()> Draw;
    // The panel has closed: the level goes on.
    static std::function<void()> ChestEnd;
    static void Reset();
};

class ChestPanel : public HudBase {
public:
    static constexpr int32_t kAxes = 5;
    static constexpr int32_t kGrades = 3;
    static constexpr float kStep2Seconds = 0.5f;
    static constexpr float kSkipAdvance = 6.3f;
    static constexpr float kCloseAfterVideo = 0.5f;
    static constexpr float kAxisSpacing = 240.0f;
    static const std::array<const char*, kAxes> kAxisNames;
    static const std::array<const char*, kGrades> kGradeNames;
    static const char* PackSprite(int32_t awardId);

    int32_t m_OpenCount = 0;
    float m_OpenAniStep1Time = 6.5f;
    engine::Tween m_Step1, m_Step2, m_CloseLater;
    // The drawn chest as shown; totals doubled after a video.
    ChestDraw m_Draw;
    bool m_Paid = false;
    int32_t m_Step = 0;

    void BindElement() override;
    void InitListener() override;
    void Show() override;
    void Close() override;

    void OnClickGet();
    void OnClickWatchAD();
    void SkipAni();
    void Step2();
    void Step3();
    // Pays the totals into the profile, once per opening.
    void GetReward();
    void VideoPayout();

private:
    void ShowTotals();
    void ResetView();
    void KillTimers();
    engine::ComponentRef<engine::Toggle> m_TglWatchAD;
    engine::ComponentRef<engine::Button> m_BtnGetReward;
};
