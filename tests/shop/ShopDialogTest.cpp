// The shop as the player meets it: the hub built from its template, a gene
// slot bought through the purchase dialog, the dialog leading to the
// currency-video offer when gold is short, each page on its tab.
#include "tests/shop/ShopFixture.h"
#include "game/ui/GuideCore.h"

#include "engine/app/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/enemies/Config.h"
#include "game/framework/GameEnter.h"
#include "game/meta/AdTipsPanel.h"
#include "game/meta/ShopPanel.h"
#include "game/meta/WeaponShop.h"
#include "game/meta/GeneShop.h"
#include "game/meta/ShopCore.h"
#include "game/text/LocalizeCore.h"
#include "game/text/TextInstall.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudManager.h"
#include "game/ui/HudTag.h"

namespace {

// Drives the shop hub through its scene objects. SetUp resets the engine's shared state, installs
// the texts and registers the shop and offer panels; a test then shows the hub with HudCore::Show,
// finds nodes by path and taps them with Press. Results are read from the nodes, from the profile
// u of the base fixture and from the store. Config::shopType, GameEnter::gamebase and the HUD
// registry are globals that outlive a test, so SetUp and TearDown both set them.
class ShopPanelTest : public ShopTest {
protected:
    void SetUp() override {
        // The base goes first: it loads the tables and creates the profile before any panel is
        // registered.
        ShopTest::SetUp();
        engine::World::Get().Reset();
        engine::Templates::ClearCache();
        engine::TweenManager::Clear();
        engine::EventSystem::Reset();
        engine::Screen::SetSize(1920, 1080);
        engine::UiSystem::RegisterComponents();
        HudManager::Instance().Clear();
        LocalizeCore::Clear();
        InstallText();
        // Created after the world reset above, so that this root belongs to the fresh world.
        GameEnter::gamebase = engine::SceneObject::Create("gamebase");
        HudCore::Register(HudTag::ShopPanel, std::make_unique<ShopPanel>());
        HudCore::Register(HudTag::AdTipsPanel, std::make_unique<AdTipsPanel>());
        Config::shopType = 0;
    }
    void TearDown() override {
        // Panels are dropped before the world that holds their objects, and the profile goes last
        // with the base.
        HudManager::Instance().Clear();
        LocalizeCore::Clear();
        engine::TweenManager::Clear();
        engine::World::Get().Reset();
        GameEnter::gamebase = nullptr;
        Config::shopType = 0;
        ShopTest::TearDown();
    }
    static ShopPanel* Shop() { return HudCore::Get<ShopPanel>(HudTag::ShopPanel); }
    static bool Shown(const char* panel) {
        HudBase* h = HudCore::Get(panel);
        return h && h->isShow;
    }
    // The path is relative to the shop panel's own object. A missing panel, object or node gives
    // null, so a test that dereferences the result directly relies on the path being in the
    // template.
    static engine::SceneObject* At(const std::string& path) {
        HudBase* h = HudCore::Get(HudTag::ShopPanel);
        return h && h->gameObject() ? h->gameObject()->FindChild(path) : nullptr;
    }
    // A tap as a player makes it: refused when hidden or not pressable.
    static void Press(const std::string& path) {
        engine::SceneObject* o = At(path);
        // A failed ASSERT leaves just this helper: the failure is recorded, but the calling test
        // goes on with its next line.
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is hidden";
        auto* b = o->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->interactable()) << path << " cannot be pressed";
        b->Press();
    }
    // A missing node or Text component comes back as a marker with the path in it, so the
    // comparison in the test fails readably instead of crashing.
    static std::string Text(const std::string& path) {
        engine::SceneObject* o = At(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<missing " + path + ">";
    }
    static constexpr const char* kSlot0 = "playerInfoPanel/propertyinfo/propertycontent/propertyitem0";
};

TEST_F(ShopPanelTest, EachMenuButtonOpensItsTab) {
    const char* pages[] = {"playerInfoPanel", "weaponinfoPanel", "shopinfoPanel"};
    for (int tab = 0; tab < 3; ++tab) {
        // The tab is chosen while the panel is being shown, so the type is set before Show, and
        // the panel is closed again before the next round.
        Config::shopType = tab;
        HudCore::Show(HudTag::ShopPanel, HudOpenType::AddOpen);
        ASSERT_TRUE(Shown(HudTag::ShopPanel));
        for (int p = 0; p < 3; ++p) EXPECT_EQ(At(pages[p])->activeSelf(), p == tab) << tab << " " << pages[p];
        HudCore::CloseHud(HudTag::ShopPanel);
    }
    Config::shopType = 7;  // anything else: the offers
    HudCore::Show(HudTag::ShopPanel, HudOpenType::AddOpen);
    EXPECT_TRUE(At("shopinfoPanel")->activeSelf());
    Press("tabs/weaponinfoButton");
    EXPECT_TRUE(At("weaponinfoPanel")->activeSelf());
    EXPECT_EQ(Text("shownameText"), LocalizeCore::Get(85));
    Press("btnback");
    EXPECT_FALSE(Shown(HudTag::ShopPanel));
}

TEST_F(ShopPanelTest, ShortOfGoldTheDialogLeadsToTheGoldVideoOffer) {
    // Relies on Store row 1 costing more than 100 gold; otherwise the press on btnGet below would
    // buy the slot.
    Wallet(100, 0);
    HudCore::Show(HudTag::ShopPanel, HudOpenType::AddOpen);
    Press(std::string(kSlot0) + "/propertylock/buytextbg");
    ASSERT_TRUE(Shop()->TipsShown());
    EXPECT_EQ(Text("tipspanel/frame/tipsdescribe2"), std::to_string(StoreTable::Find(1)->Scoins));
    EXPECT_EQ(Text("tipspanel/frame/tipsdescribe3"), LocalizeCore::Get(41));
    // Cleared first, so that the 1 checked below can come only from this press.
    AdTipCore::type = 0;
    Press("tipspanel/frame/btnGet");
    EXPECT_TRUE(Shown(HudTag::AdTipsPanel));
    EXPECT_EQ(AdTipCore::type, 1) << "gold was short";
    EXPECT_EQ(u->Gold(), 100u);
    EXPECT_EQ(u->PlayerProperty().OpenCount, 0);
    EXPECT_FALSE(Shop()->TipsShown());
}

TEST_F(ShopPanelTest, ADialogPurchaseOpensTheSlotAndRedrawsTheHub) {
    // Read before buying: the row depends on how many slots are open, so after the purchase the
    // same call would price the next slot.
    const uint64_t price = ShopCore::ChargedPrice(GeneShop::OpenSlotStoreId(u->PlayerProperty())).gold;
    Wallet(1000, 0);
    HudCore::Show(HudTag::ShopPanel, HudOpenType::AddOpen);
    Press(std::string(kSlot0) + "/propertylock/buytextbg");
    Press("tipspanel/frame/btnGet");
    EXPECT_FALSE(Shown(HudTag::AdTipsPanel));
    EXPECT_FALSE(Shop()->TipsShown());
    EXPECT_EQ(u->PlayerProperty().OpenCount, 1);
    // The label is compared, not the profile, which proves that the hub was redrawn after the
    // purchase.
    EXPECT_EQ(Text("goldbox/goldText"), std::to_string(1000 - price));
    EXPECT_TRUE(At(std::string(kSlot0) + "/propertyinfo")->activeSelf());
    EXPECT_TRUE(At("playerInfoPanel/propertyinfo/propertycontent/propertyitem1/propertylock")->activeSelf())
        << "the next slot is the one to buy now";
    // With no open slot there is nothing to refresh; the slot just bought is unlocked, so the
    // button now has something to roll.
    EXPECT_TRUE(At("playerInfoPanel/propertyinfo/btnrefreshallproperty")->activeSelf());
}

TEST_F(ShopPanelTest, TheSixthRefreshOfTheDayShowsTheHalfPriceGuideAndTheSeventhTheDialog) {
    Wallet(100000, 1000);
    HudCore::Show(HudTag::ShopPanel, HudOpenType::AddOpen);
    Gene(0, 1, 0);
    // Gene writes to the record behind the panel's back, after it was drawn, so the redraw is
    // asked for by hand.
    Shop()->OnShow();
    // Five rounds use up the day's free refreshes; each one goes through the free-use tips rather
    // than the purchase dialog.
    for (int i = 0; i < 5; ++i) {
        Press("playerInfoPanel/propertyinfo/btnrefreshallproperty");
        ASSERT_TRUE(At("playerInfoPanel/freetips")->activeSelf()) << i;
        Press("playerInfoPanel/freetips/frame/btnFreeUse");
        engine::TweenManager::Update(5);  // let the slide finish
        engine::TweenManager::Update(5);
    }
    ASSERT_EQ(GeneShop::FreeUsesToday(GeneShop::RerollKind::All), 5);
    int guides = 0;
    // The hook counts openings. It captures a local by reference, so it is removed right after the
    // press.
    GuideCore::OpenGuidePanel = [&guides] { ++guides; };
    Press("playerInfoPanel/propertyinfo/btnrefreshallproperty");
    GuideCore::OpenGuidePanel = nullptr;
    EXPECT_EQ(guides, 1) << "the half-price guide";
    EXPECT_EQ(GuideCore::GuideId, GuideId::HalfPriceVipGuide);
    EXPECT_EQ(GuideCore::CurGuideIndex, 9);
    EXPECT_FALSE(Shop()->TipsShown());
    EXPECT_EQ(u->Gold(), 100000u) << "nothing bought";
    ASSERT_TRUE(GuideCore::EndListener);
    GuideCore::EndListener();  // the guide closes: the model comes back
    GuideCore::Reset();
    Press("playerInfoPanel/propertyinfo/btnrefreshallproperty");
    EXPECT_TRUE(Shop()->TipsShown());
    Press("tipspanel/frame/btnGet");
    // Row 10 is the refresh with no slot locked, as here. No half-price video was watched, so the
    // full price is taken.
    EXPECT_EQ(u->Gold(), 100000 - uint64_t(StoreTable::Find(10)->Scoins));
}

TEST_F(ShopPanelTest, BuyingAndEquippingAWeaponFromItsPage) {
    Wallet(100000, 1000);
    Config::shopType = 1;
    HudCore::Show(HudTag::ShopPanel, HudOpenType::AddOpen);
    Press("weaponinfoPanel/down/Scroll View/Content/weaponitem3");
    Press("weaponinfoPanel/tryandbuybtn/buybtn");
    Press("tipspanel/frame/btnGet");
    // Buying and equipping are two steps: the purchase makes the weapon owned and hides the
    // try-and-buy buttons, and usebtn then equips it.
    EXPECT_TRUE(WeaponShop::Owned(3));
    EXPECT_FALSE(At("weaponinfoPanel/tryandbuybtn")->activeSelf());
    Press("weaponinfoPanel/usebtn");
    EXPECT_EQ(WeaponShop::EquippedId(), 3);
    // The saved list holds weapon 3 alone: equipping replaces the former weapon instead of adding
    // to it.
    EXPECT_EQ(Saved().PlayerWeapon->UseWeaponList, std::vector<int32_t>{3});
    EXPECT_TRUE(At("weaponinfoPanel/inusenote")->activeSelf());
}

}  // namespace
