// The touch controls as a panel of the registry: the panel framework builds
// "prefab/TouchPanel" and shows or closes it; the controls' own logic does
// the rest. Glue only, here because the controls must not depend on the
// panel framework.
#include "game/ui/TouchPanelHud.h"

#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "game/combat/TouchPanel.h"
#include "game/ui/HudBase.h"
#include "game/ui/HudView.h"

namespace {

class TouchPanelHud : public HudBase {
public:
    void BindElement() override { TouchPanel::Instance().BindElement(gameObject()); }
    void InitListener() override {
        TouchPanel::Instance().InitListener();
        if (auto* b = Find<engine::Button>("btnAlternateFire"))
            b->onClick.AddListener([] { TouchPanel::Instance().AlternateFire(); });
    }
    void Show() override {
        HudBase::Show();
        TouchPanel::Instance().Show();
    }
    void Close() override {
        HudBase::Close();
        TouchPanel::Instance().Close();
    }
};

}  // namespace

void RegisterTouchPanelHud() {
    HudView::RegisterPanel(TouchPanel::hudname, [] { return std::make_unique<TouchPanelHud>(); });
}
