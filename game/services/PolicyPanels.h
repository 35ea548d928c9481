// The small policy screens: the age-rating notice ("CadpaPanel"), the game
// information sheet ("InformationPanel") and the privacy menu
// ("PrivacyPanel", from the settings). Each owns only its element handles;
// pages open in the browser through BrowerCore.
#pragma once
#include "game/ui/HudBase.h"

class CadpaPanel : public HudBase {
public:
    void BindElement() override;
    void InitListener() override;
    void Show() override;
};

class InformationPanel : public HudBase {
public:
    void BindElement() override;
    void InitListener() override;
    void Show() override;
};

class PrivacyPanel : public HudBase {
public:
    void BindElement() override;
    void InitListener() override;
    void Show() override;
};
