// The loading screen: a plain layer with a progress bar for a load from the
// menu, and a door layer that closes over the run between maps and opens
// on the new one. It is the scene loader's LoadScreen; the level set-up
// and the spawner's reset are reached through the framework's hooks.
#pragma once
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/framework/GameHooks.h"
#include "game/ui/HudBase.h"

class LanguageText;
class LanguageImg;

class LoadPanel : public HudBase, public LoadScreen {
public:
    static constexpr float kDoorOpen = -1000;
    static constexpr float kTitleShown = 410;
    static constexpr float kTitleHidden = 800;
    static constexpr float kCloseSeconds = 1.0f;
    static constexpr float kOpenSeconds = 1.5f;

    engine::ComponentRef<engine::Image> loadvalue;
    engine::ObjectRef m_LeftBg, m_RightBg, m_Bg, m_LoadPanel, m_TopBg;
    LanguageText* TitleText = nullptr;
    LanguageImg* GameName = nullptr;

    void BindElement() override;
    void Show() override;
    // When the framework closes it: the bar fills, the panel goes 0.2 s later.
    void Close() override;

    void ShowOver() override;
    void ShowAlone() override;
    void ShowLoadPanel() override;
    void ShowLoadLevel() override;
    void RefreshValue(float v) override;
    void LoadLevelScene(std::function<void()> doorsClosed) override;
    void CloseBg() override;
    void CloseLoad() override;

private:
    void KillDelayedClose();
    engine::Tween m_delayedClose;
};
