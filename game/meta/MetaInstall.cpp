#include "game/meta/MetaInstall.h"

#include <memory>

#include "game/meta/InitPanel.h"
#include "game/meta/ShopInstall.h"
#include "game/ui/HudTag.h"
#include "game/ui/HudView.h"

void InstallMeta() {
    HudView::RegisterPanel(HudTag::InitPanel, [] { return std::make_unique<InitPanel>(); });
    InstallShop();
}
