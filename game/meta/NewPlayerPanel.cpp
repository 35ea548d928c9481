/*
 * Fills and shows one of two control pages each time it opens, and on closing restarts play only
 * if it was the one that stopped it.
 */
#include "game/meta/NewPlayerPanel.h"

#include "game/enemies/LevelSmoething.h"
#include "game/meta/ShopWidgets.h"
#include "game/services/GConfig.h"
#include "game/ui/HudCore.h"

namespace {
// Paired by index with kTexts, so both lists must keep the same length and order: "movement" gets
// text 14.
constexpr const char* kLabels[] = {"chooseweapon", "releaseskill", "movement", "shoot"};
constexpr int32_t kTexts[] = {12, 13, 14, 15};
}  // namespace

void NewPlayerPanel::InitListener() {
    ShopUi::OnClick(gameObject(), "Imagebg", [this] { HudCore::CloseHud(name); });
}

void NewPlayerPanel::OnShow() {
    HudBase::OnShow();
    engine::SceneObject* r = gameObject();
    const bool mobile = AppTag::ismobile();
    ShopUi::SetActive(r, "mobile", mobile);
    ShopUi::SetActive(r, "pc", !mobile);
    for (size_t i = 0; i < std::size(kLabels); ++i)
        ShopUi::SetLanguage(ShopUi::At(r, mobile ? "mobile" : "pc"), kLabels[i], kTexts[i]);
    // Opened over a running level it holds play; from the menu there is none to hold.
    m_PausedRun = LevelSmoething::IsGamePlay;
    if (m_PausedRun) LevelSmoething::SetGamePlay(false);
}

void NewPlayerPanel::Close() {
    HudBase::Close();
    if (m_PausedRun) LevelSmoething::SetGamePlay(true);
    // Cleared so that another Close without a new OnShow cannot restart play.
    m_PausedRun = false;
}
