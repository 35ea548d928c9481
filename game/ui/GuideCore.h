// The tutorials' shared state: which image guide (shop pages) is up and on
// which page, and the operation tutorial's current step over the first level
// ever played. The touch panel, the aiming and the level set-up consult it;
// GuidePanel and OperationGuidePanel show it. Owns no panel and no widget;
// the saved "shown once" flags stay in the profile.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct OperationGuide;

enum class GuideId : int32_t {
    ShopGeneGuide = 0,
    ShopSwordGuide = 1,
    ShopBallLaserGunGuide = 2,
    HalfPriceVipGuide = 3,
    OperationGuide = 4,
};

struct GuideStep {
    int32_t guideId = 0;
    int32_t guideType = 0;
    int32_t startIndex = 0;
    int32_t endIndex = 0;
};

// One step of the operation tutorial, read from its table row.
struct OperationGuideInfo {
    OperationGuideInfo() = default;
    explicit OperationGuideInfo(const OperationGuide& row);

    int32_t guideId = 0;
    int32_t nextStepId = -1;
    bool hasRole = false;
    bool isPause = false;
    int32_t desId = -1;
    int32_t tipId = 0;
    int32_t maskType = 0;
    std::string highLightNodeName;
    std::vector<std::string> beforeEvents, afterEvents;
    double waitTime = 0;
    bool maskClickForward = false;
};

struct GuideCore {
    using Action = std::function<void()>;

    static int32_t CurGuideIndex;
    static int32_t EndGuideIndex;
    static ::GuideId GuideId;  // the image guide being shown
    static const std::vector<int32_t> NotShowCommonGuideBg;
    static const std::vector<int32_t> NotShowCommonGuideInfo;
    static const std::vector<int32_t> ShowNoteGuide;
    static Action EndListener;
    static OperationGuideInfo OpeGuideInfo;
    static bool IsOpeGuideStart;
    static bool IsOpeAttackGuidePause;
    static constexpr int32_t moveJoyStickGuide_1 = 6;
    static constexpr int32_t moveJoyStickGuide_2 = 7;
    static constexpr int32_t attackJoyStickGuide = 8;
    static constexpr int32_t attackAutoAimGuide = 9;
    static const std::vector<GuideStep> GuideSteps;
    // Per page of the image guides.
    static const std::vector<std::string> ImgGuideBgName;
    static const std::vector<std::vector<std::string>> ImgName;
    static const std::vector<std::vector<engine::Vec3>> ImgPos;
    static const std::vector<std::vector<int32_t>> GuideInfoId;
    static const std::vector<engine::Vec3> GuideNotePos;
    static const std::vector<int32_t> GuideNoteId;
    static constexpr int32_t kTipText = 361;

    // Opens GuidePanel at the guide's first page; `end` runs once when it closes.
    static void SetImageGuide(::GuideId id, Action end);
    // Shows operation step `id` (opening OperationGuidePanel over the HUD).
    // A step with no row ends the tutorial with an error line instead.
    static void SetOpeGuideInfo(int32_t id, Action end);
    // Whether the profile has already seen an image guide.
    static bool Showed(::GuideId id);

    // A first level left before its tutorial's last step (death, restart,
    // home): the tutorial ends there and play goes back to its defaults, so
    // no later run inherits a paused spawner or the short tutorial range.
    static void AbandonOpeGuide();
    // Panels the guides open and close: set by the guide panels' install.
    static Action OpenGuidePanel, OpenOperationGuidePanel, CloseOperationGuidePanel;

    // Process start (tests).
    static void Reset();
};
