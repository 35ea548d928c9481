/*
 * Opens the aiming choice on a message and carries out the button pressed: it moves the guide's
 * step, stores the mode in FireCore and announces it. The panel and the guide are reached through
 * static hooks, which may be empty.
 */
#include "game/combat/ChooseFiringModePanel.h"

#include "game/audio/GameSound.h"
#include "game/combat/FireCore.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"

std::function<int32_t()> ChooseFiringModePanel::GuideId;
std::function<void(int32_t)> ChooseFiringModePanel::SetNextStepId;
std::function<void()> ChooseFiringModePanel::Open;
std::function<void()> ChooseFiringModePanel::Close;

void ChooseFiringModePanel::BindEvent() {
    Msger::AddListener(GMsg::ChooseFiringMode, &ChooseFiringModePanel::OnChooseFiringMode);
}

void ChooseFiringModePanel::UnbindEvent() {
    Msger::RemoveListener(GMsg::ChooseFiringMode, &ChooseFiringModePanel::OnChooseFiringMode);
}

void ChooseFiringModePanel::OnChooseFiringMode() {
    if (Open) Open();
}

void ChooseFiringModePanel::Choose(int32_t stepOffset, bool automatic) {
    GameSound::SystemButton();
    // With the guide at step 5, manual goes on with 6 and automatic with 7; without GuideId the
    // step is 1 or 2.
    if (SetNextStepId) SetNextStepId((GuideId ? GuideId() : 0) + stepOffset);
    // Stored before the broadcast, so listeners that read FireCore see the new mode.
    FireCore::FireMode = automatic ? FireMode::AutoAim : FireMode::ManualAim;
    Msger::Broadcast(GMsg::SycnFiringMode);
    if (Close)
        Close();
    else
        OnClose();
}

void ChooseFiringModePanel::OnBtnManualFire() { Choose(1, false); }
void ChooseFiringModePanel::OnBtnAutoFire() { Choose(2, true); }
void ChooseFiringModePanel::OnClose() { Msger::Broadcast(GMsg::EnterNextOperationGuide); }
