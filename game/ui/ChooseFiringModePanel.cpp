#include "game/ui/ChooseFiringModePanel.h"

#include "game/combat/FiringModeChoice.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudOpenType.h"
#include "game/ui/HudTag.h"
#include "game/ui/HudView.h"

void ChooseFiringModePanel::BindElement() {
    m_BtnManualFire = Find<engine::Button>("btnManualFire");
    m_BtnAutoFire = Find<engine::Button>("btnAutoFire");
    // The captions carry their language keys in the template.
    m_TxtManualFireName = Find<engine::Text>("txtManualFireName");
    m_TxtManualFireDes = Find<engine::Text>("txtManualFireDes");
    m_TxtAutoFireName = Find<engine::Text>("txtAutoFireName");
    m_TxtAutoFireDes = Find<engine::Text>("txtAutoFireDes");
}

void ChooseFiringModePanel::InitListener() {
    if (auto* b = m_BtnManualFire.Get()) b->onClick.AddListener([] { FiringModeChoice::OnBtnManualFire(); });
    if (auto* b = m_BtnAutoFire.Get()) b->onClick.AddListener([] { FiringModeChoice::OnBtnAutoFire(); });
}

void ChooseFiringModePanel::Close() {
    const bool wasShown = isShow;
    HudBase::Close();
    if (wasShown) FiringModeChoice::OnClose();
}

void InstallChooseFiringModePanel() {
    HudView::RegisterPanel(HudTag::ChooseFiringModePanel, [] { return std::make_unique<ChooseFiringModePanel>(); });
    FiringModeChoice::Open = [] { HudCore::Show(HudTag::ChooseFiringModePanel, HudOpenType::AddOpen); };
    FiringModeChoice::Close = [] { HudCore::CloseHud(HudTag::ChooseFiringModePanel); };
}
