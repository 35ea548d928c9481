// The weapon-trial offer at the start of a run: a video equips a weapon the
// player does not own for this run. Closing leads on to the destiny offer.
#pragma once
#include <cstdint>
#include <vector>

#include "game/ui/VideoOfferPanel.h"

class WeaponTrialPanel : public VideoOfferPanel {
public:
    int32_t m_TrialWponId = 0;
    std::vector<int32_t> m_StoreWpon;

    void Show() override;
    // Draws the offer among the weapons 1..weaponNum not owned; 0 when all are.
    void SetWponId();

protected:
    void Pay() override;
    void AfterClose() override;
};
