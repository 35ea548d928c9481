/*
 * Shows the equipped weapon and the gene totals on the shop's overview page. Init keeps a
 * reference to each child of "proinfo" as a row, and Show refreshes them, doing nothing once the
 * page object is gone.
 */
#include "game/meta/ShopOverviewPage.h"

#include "game/meta/ShopWidgets.h"
#include "game/meta/WeaponShop.h"
#include "game/tables/Table.h"
#include "game/text/LocalizeCore.h"

namespace {
constexpr int32_t kNoGenesYet = 2001;
}

void ShopOverviewPage::Init(engine::SceneObject* page) {
    m_Page = page ? page->ref() : engine::ObjectRef();
    m_Rows.clear();
    if (engine::SceneObject* rows = ShopUi::At(page, "proinfo"))
        for (size_t i = 0; i < rows->childCount(); ++i) {
            ProperAllInfoItem row;
            row.m_Id = int32_t(i);
            row.root = rows->child(i)->ref();
            m_Rows.push_back(row);
        }
}

void ShopOverviewPage::Show() {
    engine::SceneObject* page = m_Page.Get();
    if (!page) return;
    if (const Weapon* w = WeaponTable::Find(WeaponShop::EquippedId())) {
        ShopUi::SetSprite(page, "weaponicon", w->WeaponID);
        if (!w->LanguageID.empty()) ShopUi::SetLanguage(page, "weaponname", w->LanguageID[0]);
    }
    bool any = false;
    // row.Init() stands on the left so that it runs for every row; the other way round, the first
    // true result would leave the later rows unrefreshed.
    for (auto& row : m_Rows) any = row.Init() || any;
    ShopUi::SetActive(page, "nogenes", !any);
    ShopUi::SetLanguage(page, "nogenes", kNoGenesYet);
}
