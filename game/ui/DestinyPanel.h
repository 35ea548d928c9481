// The destiny offer at the start of a run: one of three blessings for this
// run (health, attack, critical chance), each paid with a video; a video on
// the big button, or the pre-set hidden choice, grants all three. Pauses
// the run while open. Writes the stat block only through its setters.
#pragma once
#include "game/ui/VideoOfferPanel.h"

class DestinyPanel : public VideoOfferPanel {
public:
    enum class Blessing { Hp, Atk, Crit };

    void BindElement() override;
    void InitListener() override;

    void OnClickBlessing(Blessing b);
    static void Grant(Blessing b);

protected:
    void Pay() override;
};
