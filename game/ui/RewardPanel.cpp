#include "game/ui/RewardPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"
#include "game/audio/SoundCore.h"
#include "game/audio/SoundEnum.h"
#include "game/ui/HudCore.h"

std::function<bool(std::string&, std::string&)> RewardPanelLinks::Head;
std::function<void()> RewardPanelLinks::ShowNextReward;
void RewardPanelLinks::Reset() {
    Head = nullptr;
    ShowNextReward = nullptr;
}

void RewardPanel::InitListener() {
    if (auto* b = Find<engine::Button>("btnConfirm")) b->onClick.AddListener([this] { OnConfirm(); });
}

void RewardPanel::Show() {
    std::string sprite, text;
    // Nothing queued: nothing to show, so the pop-up stays shut.
    if (!RewardPanelLinks::Head || !RewardPanelLinks::Head(sprite, text)) {
        if (isShow) HudBase::Close();
        return;
    }
    HudBase::Show();
    if (auto* t = Find<engine::Text>("txtReward")) t->SetText(text);
    if (auto* img = Find<engine::Image>("imgReward")) {
        img->SetSprite(sprite);
        img->SetNativeSize();
    }
    SoundCore::Play(SoundEnum::system_getitem);
}

void RewardPanel::OnConfirm() {
    if (!isShow) return;
    GameSound::SystemButton();
    HudCore::CloseHud(name);
    // Only a confirm takes an entry off: a panel closed by a screen change
    // shows the same entry next time.
    if (RewardPanelLinks::ShowNextReward) RewardPanelLinks::ShowNextReward();
}

