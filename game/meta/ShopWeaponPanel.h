// The weapon page of the shop ("weaponinfoPanel"): one list item per
// Weapon row, the weapon on display with its cards, the buy, try and equip
// buttons, and the equipped-weapon item. The rules are WeaponShop's; buying
// goes through the shop's purchase dialog.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"

class ShopPanel;
struct Weapon;

class ShopDownWeaponItem {
public:
    int32_t m_Id = 0;  // list index; shows weapon m_Id + 1
    const Weapon* m_Weapon = nullptr;
    engine::ObjectRef root;
    void RefreshDownWeapon(int32_t currentId);
    void OnClickDownWeapon();
};

class ShopRightWeaponItem {
public:
    int32_t m_Id = 0;
    engine::ObjectRef root;
    void InitRightWeapon();
    void OnClickChangeImage(bool on);
    void ChangeCurrentWeapon();
};

class ShopWeaponPanel {
public:
    static ShopWeaponPanel* instance;

    int32_t m_CurrentWeaponId = 1;
    int32_t m_CurModelIndex = 0;
    bool m_TryAndBuyActive = false;
    std::vector<ShopDownWeaponItem> m_ShopDownWeaponItemList;
    std::vector<ShopRightWeaponItem> m_ShopRightWeaponItemList;

    ~ShopWeaponPanel();
    void Init(ShopPanel& shop, engine::SceneObject* page);
    void Show();
    void Shutdown();

    void ShowCurrentWeaponInfo(int32_t id);
    void OnClickBuyWeapon();
    void OnClickTryUseButton();
    void OnClickUse();
    void RedrawItems();

private:
    void Bought(int32_t id);
    void UseWeapon(int32_t id);
    void HideModelAndFx();
    void ShowModelAndFx();
    void ShowSlideSym();

    ShopPanel* m_Shop = nullptr;
    engine::ObjectRef m_Page;
    std::vector<engine::Tween> m_Tweens;
    bool m_listening = false;
};
