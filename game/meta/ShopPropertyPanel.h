// The gene page of the shop ("playerInfoPanel"): eight slot views, the
// refresh-all button and its slide animation, the half-price video button,
// the free-use dialog, the one-a-day half-price hint and the summary of
// what all genes add up to. The rules are GeneShop's; this page draws them
// and routes taps through the shop's purchase dialog.
#pragma once
#include "game/ui/GuideCore.h"
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"

class ShopPanel;
struct Talent;

class ShopPropertyItem {
public:
    int32_t m_Id = 0;
    const Talent* m_Talent = nullptr;
    engine::ObjectRef root;

    void Bind(ShopPanel& shop, engine::SceneObject* obj, int32_t id);
    // Covers, name, value, colours and lock icon from the profile.
    void RefreshItem(bool isPlay);
    void RefreshValueText();
    // The glow of quality 2+ (with its sound when asked).
    void PlayQualityFx(bool sound);
    void PlayValueFx();
    void OnClickOpenProperty();
    void OnClickChangeTalentValue();
    void OnClickTalentLock();
};

class ProperAllInfoItem {
public:
    int32_t m_Id = 0;
    engine::ObjectRef root;
    // Shows the row's sum, or hides the row when it is 0. True when shown.
    bool Init();
};

class ShopPropertyPanel {
public:
    static ShopPropertyPanel* instance;

    std::array<ShopPropertyItem, 8> m_ShopPropertyItemList;
    std::vector<ProperAllInfoItem> m_ProperAllInfoItemList;
    int32_t RefreshCount = 0;

    ~ShopPropertyPanel();
    void Init(ShopPanel& shop, engine::SceneObject* page);
    void Show();
    void Shutdown();

    void OnClickRefreshAllTalent();
    void OnClickRefreshValueVips();
    void OnClickHelp();
    // Opens an image guide with the model out of its way.
    void ShowImageGuide(GuideId id);
    void RefreshAllInfo();
    void RefreshAllButton();
    void RefreshVipButton();
    void RedrawSlots(bool isPlay);
    // Free-use dialog: `text` with "(c / 5)", its button runs `use`.
    void ShowFreeDialog(int32_t languageId, int32_t used, std::function<void()> use);
    void ShowHalfPriceHint(int32_t languageId);
    // The in-page hint box; `halfPrice` shows the half-price badge over the text.
    void ShowHint(const std::string& text, bool halfPrice);
    bool Animating() const { return m_Animating; }

    ShopPanel* shop() const { return m_Shop; }

private:
    void StartRefreshAnimation();
    void RefreshAllTalentAni();
    void ShowModel();
    void HideModel();
    void PoseModel();

    ShopPanel* m_Shop = nullptr;
    engine::ObjectRef m_Page;
    std::vector<engine::Tween> m_Tweens;
    std::array<float, 8> m_HomeX{};
    bool m_Animating = false;
    bool m_listening = false;
};
