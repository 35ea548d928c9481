// The currency-for-a-video offer ("AdTipsPanel") the shop opens when gold
// or diamonds are short: the first offer of that currency still under its
// daily limit, its amount, and a watch button that pays it once per video.
#pragma once
#include <cstdint>

#include "game/ui/HudBase.h"

struct Ads;

struct AdTipCore {
    // The currency that was short: 1 gold, 2 diamonds.
    static int32_t type;
};

class AdTipsPanel : public HudBase {
public:
    int32_t m_OpenCount = 0;
    const Ads* ad = nullptr;

    void InitListener() override;
    void OnShow() override;

    void OnClickGet();
    // The payout of one valid video of `row`.
    static void Pay(const Ads& row);
};
