// The video-offer page of the shop ("shopinfoPanel"): one item per Ads
// row with its icon, texts, today's count against its limit and a watch
// button that pays the row once per rewarded video.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/ObjectRef.h"

class ShopPanel;
struct Ads;

class ShopAdItem {
public:
    int32_t m_Id = 0;  // shows Ads row m_Id + 1
    const Ads* m_Ad = nullptr;
    engine::ObjectRef root;
    void Redraw();
    void OnClickAdBtn();
    // The payout of one valid video of `row`.
    static void GetAward(const Ads& row);
};

class ShopAllAdPanel {
public:
    std::vector<ShopAdItem> m_Items;

    ~ShopAllAdPanel();
    void Init(ShopPanel& shop, engine::SceneObject* page);
    void Show();
    void Shutdown();

private:
    void ShowSlideSym();
    engine::ObjectRef m_Page;
    bool m_listening = false;
};
