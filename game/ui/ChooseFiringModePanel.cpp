#include "game/ui/ChooseFiringModePanel.h"

#include "game/combat/FiringModeChoice.h"
#include "game/framework/FrameDispatcher.h"
#include "game/ui/GuideText.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudOpenType.h"
#include "game/ui/HudTag.h"
#include "game/ui/HudView.h"

namespace {
constexpr int32_t kTxtHint = 1636;
}

ChooseFiringModePanel::~ChooseFiringModePanel() = default;

void ChooseFiringModePanel::OnDestroy() {
    FrameDispatcher::Instance()->RemoveUpdate(this, &ChooseFiringModePanel::Step);
    HudBase::OnDestroy();
}

void ChooseFiringModePanel::BindElement() {
    m_TxtHint = Find<engine::Text>("txtHint");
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

void ChooseFiringModePanel::Show() {
    HudBase::Show();
    ShowHint();
    FrameDispatcher::Instance()->AddUpdate(this, &ChooseFiringModePanel::Step);
}

void ChooseFiringModePanel::ShowHint() {
    m_HintDevice = engine::Input::lastDevice();
    if (auto* t = m_TxtHint.Get()) t->SetText(GuideText(kTxtHint));
}

void ChooseFiringModePanel::Step() {
    using engine::Input;
    using engine::KeyCode;
    if (!isShow) return;
    if (Input::lastDevice() != m_HintDevice) ShowHint();
    if (Input::GetKeyDown(KeyCode::Alpha1) || Input::GetKeyDown(KeyCode::Keypad1) ||
        Input::GetKeyDown(engine::KeyCode::PadLeftShoulder))
        FiringModeChoice::OnBtnManualFire();
    else if (Input::GetKeyDown(KeyCode::Alpha2) || Input::GetKeyDown(KeyCode::Keypad2) ||
             Input::GetKeyDown(engine::KeyCode::PadRightShoulder))
        FiringModeChoice::OnBtnAutoFire();
}

void ChooseFiringModePanel::Close() {
    FrameDispatcher::Instance()->RemoveUpdate(this, &ChooseFiringModePanel::Step);
    const bool wasShown = isShow;
    HudBase::Close();
    if (wasShown) FiringModeChoice::OnClose();
}

void InstallChooseFiringModePanel() {
    HudView::RegisterPanel(HudTag::ChooseFiringModePanel, [] { return std::make_unique<ChooseFiringModePanel>(); });
    FiringModeChoice::Open = [] { HudCore::Show(HudTag::ChooseFiringModePanel, HudOpenType::AddOpen); };
    FiringModeChoice::Close = [] { HudCore::CloseHud(HudTag::ChooseFiringModePanel); };
}
