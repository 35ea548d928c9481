/*
 * Checks the panel registry: building on first show, the ways to open and close, refreshing,
 * removal and registration at start-up. Tests act through HudCore, then read a panel's call
 * counters, its flags, the list of shown names and the log. The registry owns the panels, so the
 * raw pointers that tests hold are good only until the panel is replaced or destroyed.
 */
#include <memory>

#include "PanelFixture.h"
#include "game/framework/Msger.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"

using namespace panels_test;

namespace {

// Counts the calls the registry makes. Show and Close also pass on to HudBase, so the panel really
// opens and closes; the other overrides only count.
class CountingPanel : public HudBase {
public:
    int shows = 0, onShows = 0, closes = 0, binds = 0, refreshes = 0, rotes = 0;
    bool canvasOffDuringOnShow = false;
    void BindElement() override { ++binds; }
    void Show() override {
        ++shows;
        HudBase::Show();
    }
    void OnShow() override {
        ++onShows;
        // Notes whether the canvas was still off while the panel was being filled. The null check
        // comes first, so a panel without a canvas leaves the flag false.
        canvasOffDuringOnShow = canvas && !canvas->enabled();
    }
    void Close() override {
        ++closes;
        HudBase::Close();
    }
    void OnRefresh() override { ++refreshes; }
    void HudRote() override { ++rotes; }
};

class Registry : public PanelTest {
protected:
    // Writes a template, then registers a panel under the same name. The raw pointer is taken
    // before the move, which leaves the unique_ptr empty.
    CountingPanel* Add(const std::string& name) {
        WritePanel(name);
        auto p = std::make_unique<CountingPanel>();
        CountingPanel* raw = p.get();
        HudCore::Register(name, std::move(p));
        return raw;
    }
    // Tells whether the canvas is on, which is separate from the panel's own isShow flag; the
    // tests check both.
    static bool Drawn(HudBase* h) { return h->canvas && h->canvas->enabled(); }
};

TEST_F(Registry, PanelsAreBuiltOnFirstShowOnlyAndNamedAfterTheirKey) {
    CountingPanel* a = Add("PanelA");
    EXPECT_TRUE(a->NotInit());
    EXPECT_EQ(HudCore::Get("PanelA"), a) << "Get returns the registered panel without building it";
    EXPECT_TRUE(a->NotInit());
    EXPECT_EQ(a->name, "PanelA");

    HudCore::Show("PanelA", HudOpenType::AddOpen);
    ASSERT_FALSE(a->NotInit());
    EXPECT_EQ(a->gameObject()->name(), "PanelA") << "the instance takes the panel's name, not the template's";
    EXPECT_EQ(a->binds, 1);
    EXPECT_EQ(a->rotes, 1) << "HudRote runs once at the end of creation";
    EXPECT_TRUE(a->canvasOffDuringOnShow);
    EXPECT_TRUE(Drawn(a));

    // Closing keeps the built objects, so the second show skips BindElement and logs no further
    // creation. The counts below cover both shows.
    HudCore::CloseHud("PanelA");
    HudCore::Show("PanelA", HudOpenType::AddOpen);
    EXPECT_EQ(a->binds, 1) << "reopening only re-enables the canvas";
    EXPECT_EQ(CountLines("Create panel: PanelA"), 1u);
    EXPECT_EQ(CountLines("Created panelPanelA"), 1u);
}

TEST_F(Registry, OpenClosesEveryOtherShownPanelAndAddOpenLeavesThemAlone) {
    CountingPanel* hud = Add("Hud");
    CountingPanel* touch = Add("Touch");
    CountingPanel* popup = Add("Popup");
    CountingPanel* menu = Add("Menu");
    CountingPanel* idle = Add("Idle");  // registered, never shown
    HudCore::Show("Hud", HudOpenType::AddOpen);
    HudCore::Show("Touch", HudOpenType::AddOpen);
    HudCore::Show("Popup", HudOpenType::AddOpen);
    EXPECT_TRUE(Drawn(hud) && Drawn(touch) && Drawn(popup));

    HudCore::Show("Popup", HudOpenType::AddOpen);
    EXPECT_EQ(popup->shows, 2) << "showing a shown panel again re-runs its Show";
    EXPECT_TRUE(hud->isShow && touch->isShow);
    EXPECT_EQ(hud->closes + touch->closes, 0);

    // Open closes the other three shown panels first, while the AddOpen calls above closed none.
    HudCore::Show("Menu", HudOpenType::Open);
    EXPECT_FALSE(hud->isShow || touch->isShow || popup->isShow);
    EXPECT_FALSE(Drawn(hud) || Drawn(touch) || Drawn(popup));
    EXPECT_TRUE(menu->isShow && Drawn(menu));
    EXPECT_EQ(idle->closes, 0) << "a panel never created is not closed";
    EXPECT_TRUE(idle->NotInit());

    std::vector<std::string> shown;
    HudManager::Instance().ShownNames(shown);
    EXPECT_EQ(shown, std::vector<std::string>{"Menu"});
}

TEST_F(Registry, OpenOfAnUnregisteredNameClosesEverythingAndShowsNothing) {
    CountingPanel* a = Add("PanelA");
    HudCore::Show("PanelA", HudOpenType::AddOpen);
    // The closing does not depend on finding the name, so even an unknown one leaves the screen
    // empty.
    HudCore::Show("Nowhere", HudOpenType::Open);
    EXPECT_FALSE(a->isShow);
    std::vector<std::string> shown;
    HudManager::Instance().ShownNames(shown);
    EXPECT_TRUE(shown.empty());
}

TEST_F(Registry, ShowListShowsExactlyTheListedPanels) {
    CountingPanel* a = Add("PanelA");
    CountingPanel* b = Add("PanelB");
    CountingPanel* c = Add("PanelC");
    HudCore::Show("PanelA", HudOpenType::AddOpen);
    // The list is shown as one set: PanelA is closed because it is not in it, and PanelC does not
    // close PanelB.
    HudCore::Show(std::vector<std::string>{"PanelB", "PanelC"});
    EXPECT_FALSE(a->isShow);
    EXPECT_TRUE(b->isShow && c->isShow);
}

TEST_F(Registry, RegistryFaultsAreLoggedAndLeaveAWorkingRegistry) {
    CountingPanel* first = Add("PanelA");
    HudCore::Show("PanelA", HudOpenType::AddOpen);
    // Taken before the second Add, after which `first` must not be used. The reference can still
    // be asked whether the old tree is alive.
    engine::ObjectRef oldRoot = first->root;
    CountingPanel* second = Add("PanelA");
    EXPECT_TRUE(Logged("HudManager Register PanelA, has registered. please check remove on out game module."));
    EXPECT_EQ(HudCore::Get("PanelA"), second);
    // The old tree goes when a frame runs, not inside Register, so one frame has to pass before
    // the check.
    engine::Engine::Frame(1.0f / 60);
    EXPECT_FALSE(oldRoot.IsAlive()) << "the replaced panel's tree does not stay on screen";

    Lines().clear();
    HudCore::CloseHud("Ghost");
    EXPECT_TRUE(Logged("Hud Manager Close hudtype: Ghost , cannot find."));
    HudCore::DestoryHub("Ghost");
    EXPECT_TRUE(Logged("HudManager Destory Ghost"));

    Lines().clear();
    // This is the second panel, which was never shown. Closing it is no error: nothing is logged
    // and its Close is not called.
    HudCore::CloseHud("PanelA");  // registered, never built
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(second->closes, 0);
}

TEST_F(Registry, APanelWhoseTemplateIsMissingIsNotShown) {
    auto p = std::make_unique<CountingPanel>();
    CountingPanel* raw = p.get();
    HudCore::Register("NoTemplate", std::move(p));
    HudCore::Show("NoTemplate", HudOpenType::AddOpen);
    // The attempt to build is logged but leaves the panel uninitialised, and then its Show must
    // not run.
    EXPECT_TRUE(raw->NotInit());
    EXPECT_EQ(raw->shows, 0) << "its Show would fill elements that do not exist";
    EXPECT_TRUE(Logged("Create panel: NoTemplate"));
}

TEST_F(Registry, DestroyedPanelsDropTheirHandlersAndCannotBeShownAgain) {
    CountingPanel* a = Add("PanelA");
    CountingPanel* b = Add("PanelB");
    HudCore::Show("PanelA", HudOpenType::AddOpen);
    HudCore::Show("PanelB", HudOpenType::AddOpen);
    HudCore::Refresh();
    HudCore::HudRote();
    EXPECT_EQ(a->refreshes, 1);
    EXPECT_EQ(b->refreshes, 1);
    // One call came from creation and one from the broadcast. Refresh counts only 1 because
    // building a panel does not refresh it.
    EXPECT_EQ(a->rotes, 2);
    EXPECT_EQ(Msger::ListenerCount(HudMsg::HudRefresh), 2u);

    engine::ObjectRef rootA = a->root;
    HudCore::DestoryHub("PanelA");  // `a` is gone now
    // Each built panel listens once to each message. A handler left behind here would let the next
    // broadcast call into a destroyed panel.
    EXPECT_EQ(Msger::ListenerCount(HudMsg::HudRefresh), 1u);
    EXPECT_EQ(Msger::ListenerCount(HudMsg::HudRote), 1u);
    HudCore::Refresh();
    EXPECT_EQ(b->refreshes, 2);
    engine::Engine::Frame(1.0f / 60);
    EXPECT_FALSE(rootA.IsAlive());
    EXPECT_EQ(HudCore::Get("PanelA"), nullptr);
    // PanelA now counts as unregistered, so this Open closes PanelB and shows nothing.
    HudCore::Show("PanelA", HudOpenType::Open);
    std::vector<std::string> shown;
    HudManager::Instance().ShownNames(shown);
    EXPECT_TRUE(shown.empty());

    // Refreshing by name still reaches PanelB, although it has just been closed.
    HudCore::Refresh("PanelB");
    EXPECT_EQ(b->refreshes, 3);
}

TEST_F(Registry, ElementsAreFoundByNameAndALaterNamesakeWins) {
    // Depth-first order is row, the label inside it, then the outer label. Both labels share one
    // name, and the one met last is kept.
    WritePanel("Names", R"([
      {"name": "row", "components": [{"type": "RectTransform"}], "children": [
        {"name": "label", "tag": "first", "components": [{"type": "RectTransform"}]}]},
      {"name": "label", "tag": "second", "active": false, "components": [{"type": "RectTransform"}]}
    ])");
    HudCore::Register("Names", std::make_unique<HudBase>());
    HudCore::Show("Names", HudOpenType::AddOpen);
    HudBase* p = HudCore::Get("Names");
    ASSERT_NE(p->Find("label"), nullptr);
    EXPECT_EQ(p->Find("label")->tag(), "second") << "inactive ones count, the later in depth-first order wins";
    EXPECT_NE(p->Find<engine::RectTransform>("row"), nullptr);

    Lines().clear();
    EXPECT_EQ(p->Find<engine::RectTransform>("missing"), nullptr);
    EXPECT_TRUE(Lines().empty()) << "the typed lookup is quiet";
    EXPECT_EQ(p->Find("missing"), nullptr);
    EXPECT_TRUE(Logged("hud base find element not find"));
    EXPECT_TRUE(Logged("missing"));
}

TEST_F(Registry, InitHudRegistersInTheFixedOrderTheNamesThatHaveTemplates) {
    WritePanel("InitPanel");
    WritePanel("LoadPanel");
    WritePanel("SetPanel");
    int made = 0;
    // The factory counts its calls to show that InitHud makes the panel once. ShopPanel has a
    // factory too but no template, so it is left out.
    HudView::RegisterPanel("LoadPanel", [&] {
        ++made;
        return std::make_unique<CountingPanel>();
    });
    HudView::RegisterPanel("ShopPanel", [] { return std::make_unique<CountingPanel>(); });  // no template
    HudView::InitHud();
    std::vector<std::string> names;
    for (const auto& e : HudManager::Instance().hudpool) names.push_back(e.first);
    // The templates were written as Init, Load, Set. SetPanel coming before LoadPanel shows that
    // the order is that of the fixed list.
    EXPECT_EQ(names, (std::vector<std::string>{"InitPanel", "SetPanel", "LoadPanel"}));
    EXPECT_EQ(made, 1);
    EXPECT_NE(dynamic_cast<CountingPanel*>(HudCore::Get("LoadPanel")), nullptr);
    EXPECT_EQ(HudCore::Get("ShopPanel"), nullptr);
    EXPECT_TRUE(HudCore::Get("InitPanel")->isShow) << "the registry ends by opening the main menu";
    // The fixed list counts names with and without templates, so adding or removing a panel means
    // changing this number too.
    EXPECT_EQ(HudView::PanelOrder().size(), 36u);
}

}  // namespace
