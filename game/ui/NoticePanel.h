// The message box panel ("NoticePanel"): draws whatever NoticeCore holds
// (a text with one or two buttons, or a reward notice with icons and values)
// and runs the pressed button's action. Owns only its element handles; the
// content always comes from NoticeCore.
#pragma once
#include <functional>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/HudBase.h"

class NoticePanel : public HudBase {
public:
    void BindElement() override;
    void InitListener() override;
    void Show() override;

    void OnClickLeft();
    void OnClickRight();

    engine::ComponentRef<engine::Text> textinfo, textTitle, textTip;
    engine::ObjectRef rewardPar;
    engine::ComponentRef<engine::Button> btnleft, btnright;

private:
    void Press(std::function<void()> action);
    engine::Vec2 m_leftPos{0, 0};
    bool m_bound = false;
};
