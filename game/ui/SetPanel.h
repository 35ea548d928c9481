// The settings panel ("SetPanel"): sound and music sliders, four render
// levels with their fill bar, the two languages and the privacy button.
// Every change takes effect at once through SettingCore; the values are
// stored only when the panel is left by its close or privacy button.
// Owns element handles only; never stores settings on its own.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/HudBase.h"

class SetPanel : public HudBase {
public:
    struct RenderBtn {
        engine::ComponentRef<engine::Button> btn;
        int32_t index = 0;
    };
    struct LangeBtn {
        engine::ComponentRef<engine::Button> btn;
        int32_t index = 0;
    };

    // Fill of the render bar per render level.
    static const std::array<float, 4> rendervalue;
    // Where the privacy policy is read when no in-game privacy panel exists.
    static constexpr const char* kLinksPath = "settings/links";

    void BindElement() override;
    void InitListener() override;
    void Show() override;
    void Close() override;

    void OnRenderLevel(int32_t index);
    void OnLange(int32_t index);
    void OnClickClose();
    void OnClickPrivacy();

    // The policy address from the links settings; empty when none is set.
    static std::string PrivacyUrl();

    engine::ComponentRef<engine::Slider> soundslider, musicslider;
    engine::ComponentRef<engine::Button> btnclose, btn_privacy;
    engine::ComponentRef<engine::Text> text_privacy;
    engine::ComponentRef<engine::Image> renderslider;
    std::array<RenderBtn, 4> RenderLevel;
    std::array<LangeBtn, 2> btnlanges;

private:
    void MarkRender(int32_t level);
    void MarkLange(int32_t lange);
    void RefreshPrivacyText();
    void SaveOrTell();
    bool m_bound = false;
};
