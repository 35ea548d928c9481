// The shop hub ("ShopPanel"): four tab pages (genes, weapons, video offers,
// the hero overview), their tab buttons, the gold and diamond labels, the
// back button, and the one purchase dialog every shop purchase goes
// through. Owns the three tab components; they reach the hub through
// `instance` while the panel exists.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "game/ui/HudBase.h"

struct Store;
class ShopPropertyPanel;
class ShopWeaponPanel;
class ShopAllAdPanel;
class ShopOverviewPage;
class LanguageText;

class ShopPanel : public HudBase {
public:
    enum Page { kGenes = 0, kWeapons = 1, kOffers = 2, kOverview = 3 };

    static ShopPanel* instance;

    ShopPanel();
    ~ShopPanel() override;

    void BindElement() override;
    void InitListener() override;
    void OnShow() override;
    void OnDestroy() override;

    const Store* GetBuyNumber(int32_t index) const;
    // Fills the dialog for row `st`: heading, the price(s) with their icon,
    // and `describe3_1` followed by language `describe3`.
    void RefreshTipsDecribe(const Store& st, int32_t describe3, const std::string& describe3_1, int32_t type);
    int32_t TipsBuyButtonShow(int32_t index) const;
    // Short (1 gold, 2 diamonds): the currency-video offer; else the dialog
    // is shown and `action` runs.
    void IsShowAdPanel(int32_t index, const std::function<void()>& action);
    void ShopBtnShow(bool on);
    void OnClickCloseTipsPanel();
    void OnClickLeftButton(Page page, int32_t languageId, const std::array<const char*, 4>& sprites);
    void OnClickBackHome();

    // The dialog for Store row `storeId`; its "btnGet" tests affordability
    // and either leads to the currency offer or runs `pay`, which buys
    // through ShopCore (true when bought); `bought` then runs.
    void OfferPurchase(int32_t storeId, int32_t describe, const std::string& prefix, int32_t discount,
                       std::function<bool()> pay, std::function<void()> bought);
    // A button that is disabled while genes are being refreshed.
    void AddShopButton(engine::Button* button);
    bool TipsShown() const;

    ShopPropertyPanel& Genes() { return *m_Genes; }
    ShopWeaponPanel& Weapons() { return *m_Weapons; }
    ShopAllAdPanel& Offers() { return *m_Offers; }
    Page CurrentPage() const { return m_Page; }

    // The page title ("shownameText").
    LanguageText* PanelNameText = nullptr;

private:
    void ShowPage(Page page);
    void RefreshCurrency();

    std::unique_ptr<ShopPropertyPanel> m_Genes;
    std::unique_ptr<ShopWeaponPanel> m_Weapons;
    std::unique_ptr<ShopAllAdPanel> m_Offers;
    std::unique_ptr<ShopOverviewPage> m_Overview;
    std::array<engine::ObjectRef, 4> m_PanelObjList;
    std::array<engine::ObjectRef, 4> m_TabButtons;
    engine::ObjectRef m_TipsPanelObj, m_BgMask;
    std::vector<engine::ComponentRef<engine::Button>> m_ShopBtnList;
    Page m_Page = kGenes;
    bool m_listening = false;
};
