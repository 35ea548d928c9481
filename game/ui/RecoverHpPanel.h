// The heal offer between levels: a video refills the hero's health.
#pragma once
#include "game/ui/VideoOfferPanel.h"

class RecoverHpPanel : public VideoOfferPanel {
protected:
    void Pay() override;
};
