/*
 * Applies the tutorial's aiming choice: the next guide step first, then the mode, then the
 * broadcast, and closing last. Its hooks are separate from those of ChooseFiringModePanel, but
 * both write the same FireCore::FireMode.
 */
#include "game/combat/FiringModeChoice.h"

#include "game/audio/GameSound.h"
#include "game/combat/FireCore.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"

std::function<int32_t()> FiringModeChoice::GuideId;
std::function<void(int32_t)> FiringModeChoice::SetNextStepId;
std::function<void()> FiringModeChoice::Open;
std::function<void()> FiringModeChoice::Close;

void FiringModeChoice::BindEvent() {
    Msger::AddListener(GMsg::ChooseFiringMode, &FiringModeChoice::OnChooseFiringMode);
}

void FiringModeChoice::UnbindEvent() {
    Msger::RemoveListener(GMsg::ChooseFiringMode, &FiringModeChoice::OnChooseFiringMode);
}

void FiringModeChoice::OnChooseFiringMode() {
    if (Open) Open();
}

void FiringModeChoice::Choose(int32_t stepOffset, bool automatic) {
    GameSound::SystemButton();
    // An offset of 1 or 2 picks the guide's branch: from step 10, manual leads to 11 and automatic
    // to 12.
    if (SetNextStepId) SetNextStepId((GuideId ? GuideId() : 0) + stepOffset);
    FireCore::FireMode = automatic ? FireMode::AutoAim : FireMode::ManualAim;
    Msger::Broadcast(GMsg::SycnFiringMode);
    // A Close hook takes the place of OnClose here, so the guide's message is then not sent by
    // this function.
    if (Close)
        Close();
    else
        OnClose();
}

void FiringModeChoice::OnBtnManualFire() { Choose(1, false); }
void FiringModeChoice::OnBtnAutoFire() { Choose(2, true); }
void FiringModeChoice::OnClose() { Msger::Broadcast(GMsg::EnterNextOperationGuide); }
