// What the heal offer and the weapon-trial offer share: they pause the run,
// pre-set a hidden watch-video toggle, and pay one video once. Subclasses
// say what the video pays and what closing leads to.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/scene/ObjectRef.h"
#include "engine/ui/Graphic.h"  // Toggle.h needs it first
#include "engine/ui/Toggle.h"
#include "game/ui/HudBase.h"

class VideoOfferPanel : public HudBase {
public:

    int32_t m_OpenCount = 0;

    void BindElement() override;
    void InitListener() override;
    void Show() override;
    void Close() override;

    void OnClickClose();
    void OnClickContinue();
    void OnClickWatchAD();
    void WatchAD();
    bool ToggleOn() const;

protected:
    virtual void Pay() = 0;
    // One video for `pay` instead of Pay(); the same once-per-opening rule.
    void WatchADFor(std::function<void()> pay);
    virtual void AfterClose() {}

    engine::ComponentRef<engine::Toggle> m_TglWatchAD;
    engine::ObjectRef m_BtnClose, m_BtnContinue, m_BtnWatchAD, m_TxtWatchADTip, m_ImgVideoIcon;
    bool m_Paid = false;
};
