// The shop's fourth page ("allinfoPanel"): the hero as the next run will
// start, the equipped weapon and what the genes add up to.
#pragma once
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "game/meta/ShopPropertyPanel.h"

class ShopOverviewPage {
public:
    void Init(engine::SceneObject* page);
    void Show();

private:
    engine::ObjectRef m_Page;
    std::vector<ProperAllInfoItem> m_Rows;
};
