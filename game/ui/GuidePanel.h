// The image guides of the shop: a short run of pages over a dark mask (a
// picture background, pointer pictures, the guide character with a line of
// text, or a free-standing note). Each tap, Enter or A shows the page's next
// line, then the next page; after the last page the guide's end action runs
// once and the profile remembers the guide as seen. State lives in GuideCore.
#pragma once
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/HudBase.h"

class GuidePanel : public HudBase {
public:
    ~GuidePanel() override;
    void OnDestroy() override;
    void BindElement() override;
    void InitListener() override;
    void Show() override;
    void Close() override;

    void RefreshGuideStep();
    void RefreshGuideInfo();
    void SetGuideElement();
    void OnClickNextStep();
    // While shown: Enter or the controller's A turn the page; the tip follows
    // a change of control.
    void Step();

    engine::ComponentRef<engine::Button> m_BtnNextStep;
    engine::ComponentRef<engine::Text> m_TxtGuideInfo, m_TxtGuideNote, m_TxtTip;
    engine::ComponentRef<engine::Image> m_ImgGuideBg, m_ImgMask;
    engine::ObjectRef m_GuideCharacter, m_GuideInfoBg;
    std::vector<engine::ComponentRef<engine::Image>> m_ImgGuides;
    std::vector<int32_t> m_GuideInfoId;
    int32_t m_GudieInfoIndex = 0;
    bool showGuideBg = false, showGuideInfo = false, showGuideNote = false;

private:
    engine::InputDevice m_TipDevice = engine::InputDevice::Touch;
};

void InstallGuidePanel();
