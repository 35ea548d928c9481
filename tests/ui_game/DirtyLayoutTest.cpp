// The layout passes over a canvas whose inputs did not change. Two copies of
// the shop panel take the same changes; one is laid out only when it asks
// for it, the other in full on every pass. Their rectangles must agree to
// the bit after every change, and after the pass that follows it.
#include <bit>
#include <functional>
#include <ostream>
#include <string>

#include "ShippedPanelsFixture.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/text/Font.h"

namespace {
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Path from a panel's root to the object that holds the cards; the same path serves both copies.
const char* const kList = "shopinfoPanel/Scroll View/Content";

// Compares the bit patterns. Unlike ==, this tells 0 from -0 and lets identical NaNs match, so
// even a rounding difference between the two layouts shows.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// Keeps both copies in one world, so LayoutAll meets both in each pass. The fixture never marks
// `dirtyOnly`; it is laid out again only when an edit itself marks its canvas, which is what the
// tests are after.
class DirtyLayout : public ShippedPanelsTest {
protected:
    void SetUp() override {
        ShippedPanelsTest::SetUp();
        dirtyOnly = engine::Templates::Instantiate("prefab/ShopPanel.json");
        full = engine::Templates::Instantiate("prefab/ShopPanel.json");
        ASSERT_TRUE(dirtyOnly && full);
        // The shop opens on its offers tab and fills the list with copies of one card.
        for (SceneObject* root : {dirtyOnly, full}) {
            root->FindChild("shopinfoPanel")->SetActive(true);
            // A title sized by its text, as panels with fitted labels have.
            auto* fit = root->FindChild("shownameText")->AddComponent<engine::ContentSizeFitter>();
            // Fitting both axes makes the title's rectangle depend on its text, so the text edits
            // in kChanges have a size to change.
            fit->horizontalFit = fit->verticalFit = engine::ContentSizeFitter::Fit::PreferredSize;
            root->FindChild("shownameText")->GetComponent<engine::Text>()->SetText("Shop");
            SceneObject* card = root->FindChild("shopinfoPanel/aditem");
            ASSERT_TRUE(card);
            for (int i = 0; i < 4; ++i) {
                SceneObject* copy = engine::Templates::Clone(*card, root->FindChild(kList));
                copy->SetActive(true);
            }
        }
        Settle();
    }

    // Marks only `full` before laying out everything. `dirtyOnly` is passed over unless something
    // else has marked it.
    void Pass() {
        full->GetComponent<engine::Canvas>()->MarkLayoutDirty();
        engine::UiLayout::LayoutAll();
    }
    // One pass can change a size that another object reads in the next. Repeating it gives the
    // tests a state in which a further pass changes nothing.
    void Settle() {
        for (int i = 0; i < 4; ++i) Pass();
    }

    // Walks both copies side by side and names the first object that differs.
    static void ExpectSameTree(SceneObject* a, SceneObject* b, const std::string& path) {
        // The counts must match before the loop below uses one index for both child lists. A
        // failed ASSERT returns from this call only, so the subtree is skipped while the callers
        // go on with its siblings.
        ASSERT_EQ(a->children().size(), b->children().size()) << path;
        ASSERT_EQ(a->activeInHierarchy(), b->activeInHierarchy()) << path;
        const engine::RectTransform* ra = engine::RectTransform::Of(a);
        const engine::RectTransform* rb = engine::RectTransform::Of(b);
        ASSERT_EQ(ra != nullptr, rb != nullptr) << path;
        if (ra) {
            const engine::UiRect x = ra->rect(), y = rb->rect();
            const Vec3 pa = a->transform().localPosition(), pb = b->transform().localPosition();
            const Vec2 sa = ra->sizeDelta(), sb = rb->sizeDelta();
            // Anchors are compared by value, everything else bit by bit. Position and size delta
            // are included since two different sets of them can give the same rect.
            const bool same = Same(x.x, y.x) && Same(x.y, y.y) && Same(x.width, y.width) && Same(x.height, y.height) &&
                              Same(pa.x, pb.x) && Same(pa.y, pb.y) && Same(pa.z, pb.z) && Same(sa.x, sb.x) &&
                              Same(sa.y, sb.y) && ra->anchorMin() == rb->anchorMin() && ra->anchorMax() == rb->anchorMax();
            ASSERT_TRUE(same) << path << ": rect " << x.x << "," << x.y << " " << x.width << "x" << x.height << " at "
                              << pa.x << "," << pa.y << " against rect " << y.x << "," << y.y << " " << y.width << "x"
                              << y.height << " at " << pb.x << "," << pb.y;
        }
        for (size_t i = 0; i < a->children().size(); ++i)
            ExpectSameTree(a->children()[i], b->children()[i], path + "/" + a->children()[i]->name());
    }
    void ExpectSame() { ExpectSameTree(dirtyOnly, full, "ShopPanel"); }

    SceneObject* dirtyOnly = nullptr;
    SceneObject* full = nullptr;
};

// One named edit. `apply` is called once for each copy and must depend on nothing but the root it
// is given, or the copies would differ for a reason other than layout.
struct Change {
    // Also the source of the test's name, so two entries must still differ once blanks and
    // punctuation are removed.
    const char* name;
    std::function<void(SceneObject* root)> apply;
};
// GoogleTest finds this by argument lookup and prints the name in a failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

// Picks a card by its present place in the list, so `i` must be below the current child count, and
// the same number means another card after a reorder.
SceneObject* Card(SceneObject* root, int i) { return root->FindChild(kList)->children()[size_t(i)]; }

engine::Text* Label(SceneObject* root, const char* path) { return root->FindChild(path)->GetComponent<engine::Text>(); }

// The entries edit the hierarchy, rectangles, components, text and a sprite. Each one has to mark
// the canvas by itself if it affects the layout, because `dirtyOnly` gets no other prompt.
const Change kChanges[] = {
    {"a card in the list is hidden", [](SceneObject* r) { Card(r, 1)->SetActive(false); }},
    {"a card is moved to the front", [](SceneObject* r) { Card(r, 3)->SetSiblingIndex(0); }},
    {"a card is added", [](SceneObject* r) {
         engine::Templates::Clone(*r->FindChild("shopinfoPanel/aditem"), r->FindChild(kList))->SetActive(true);
     }},
    {"a card is taken out of the list", [](SceneObject* r) { Card(r, 2)->SetParent(r->FindChild("shopinfoPanel")); }},
    {"a card's size is set", [](SceneObject* r) { engine::RectTransform::Of(Card(r, 0))->SetSizeDelta({333, 250}); }},
    {"a tween nudges a card", [](SceneObject* r) { Card(r, 1)->transform().SetLocalPosition({5, -7, 0}); }},
    {"the list's group is switched off", [](SceneObject* r) {
         r->FindChild(kList)->GetComponent<engine::LayoutGroup>()->SetEnabled(false);
     }},
    {"the list's fitter is removed", [](SceneObject* r) {
         SceneObject::Destroy(r->FindChild(kList)->GetComponent<engine::ContentSizeFitter>());
     }},
    {"the list scrolls", [](SceneObject* r) {
         r->FindChild("shopinfoPanel/Scroll View")->GetComponent<engine::ScrollRect>()->SetNormalizedPosition({0.7f, 0});
     }},
    {"a panel's anchors stretch", [](SceneObject* r) {
         // The panel now spans 10% to 90% of its parent's width and the full height, so its size
         // follows the parent.
         engine::RectTransform::Of(r->FindChild("shopinfoPanel"))->SetAnchors({0.1f, 0}, {0.9f, 1});
     }},
    {"a panel's pivot moves", [](SceneObject* r) { engine::RectTransform::Of(r->FindChild("tabs"))->SetPivot({0, 1}); }},
    {"the tab is closed", [](SceneObject* r) { r->FindChild("shopinfoPanel")->SetActive(false); }},
    {"another tab opens with rows", [](SceneObject* r) {
         r->FindChild("playerInfoPanel")->SetActive(true);
         for (const char* row : {"row0", "row1", "row2"})
             r->FindChild("playerInfoPanel/propertyshow/proinfo")->FindChild(row)->SetActive(true);
     }},
    {"the title is rewritten", [](SceneObject* r) {
         Label(r, "shownameText")->SetText("A much longer title for the shop");
     }},
    {"the title grows", [](SceneObject* r) { Label(r, "shownameText")->EditStyle().size = 61; }},
    {"the title wraps", [](SceneObject* r) { Label(r, "shownameText")->EditStyle().wrap = true; }},
    {"a card's sprite changes size", [](SceneObject* r) {
         engine::UiSprite s;
         s.size = {40, 300};
         Card(r, 2)->GetComponent<engine::Image>()->SetSprite(s, "tall");
     }},
    {"a card is destroyed", [](SceneObject* r) { SceneObject::Destroy(Card(r, 1)); }},
};

// Adds the parameter to the existing fixture. Every entry of kChanges runs as its own test on a
// newly built pair, so edits do not pile up.
class DirtyLayoutChanges : public DirtyLayout, public ::testing::WithParamInterface<Change> {};

TEST_P(DirtyLayoutChanges, GiveTheRectanglesOfAFullPass) {
    // If the copies already differed here, a later difference could not be put down to the edit.
    ExpectSame();
    GetParam().apply(dirtyOnly);
    GetParam().apply(full);
    // Work put off to the end of the frame is done here, before the first pass, since two of the
    // edits call Destroy.
    engine::World::Get().RunEndOfFrame();
    // The first pass must pick up the edit. The later ones catch a canvas that is passed over too
    // early while the full layout is still moving.
    for (int pass = 0; pass < 3; ++pass) {
        Pass();
        SCOPED_TRACE("pass " + std::to_string(pass));
        ExpectSame();
    }
}

INSTANTIATE_TEST_SUITE_P(Shop, DirtyLayoutChanges, ::testing::ValuesIn(kChanges),
                         [](const auto& info) {
                             std::string n;
                             // GoogleTest allows no blanks or punctuation in a test name: "a
                             // card's size is set" becomes "acardssizeisset". The cast is needed
                             // because isalnum is undefined for negative char values.
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
                             return n;
                         });

TEST_F(DirtyLayout, ScreenResizeGivesTheRectanglesOfAFullPass) {
    for (auto [w, h] : {std::pair{1920, 1080}, {720, 1280}, {2400, 1080}}) {
        // No object of the panel is edited here; the new screen size alone must get `dirtyOnly`
        // laid out, and within a single pass.
        engine::Screen::SetSize(w, h);
        Pass();
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ExpectSame();
    }
}

TEST_F(DirtyLayout, TheTitleIsMeasuredWithARealFont) {
    // Without a font every label measures zero and text changes prove nothing.
    if (!engine::Text::font()) GTEST_SKIP() << "no UI font on this machine";
    // A width above zero shows that the fitter measured real text, so the title edits above do
    // compare something.
    EXPECT_GT(engine::RectTransform::Of(dirtyOnly->FindChild("shownameText"))->sizeDelta().x, 0);
}

TEST_F(DirtyLayout, AnUnchangedPanelIsPassedOverAndAChangeAsksAgain) {
    engine::Canvas* canvas = dirtyOnly->GetComponent<engine::Canvas>();
    EXPECT_FALSE(canvas->layoutDirty()) << "the panel should have settled";
    Label(Card(dirtyOnly, 0), "title")->SetText("Sale");
    EXPECT_TRUE(canvas->layoutDirty());
    // The first pass lays out the new text and may move rectangles while doing so; after the
    // second the canvas has to be settled again.
    Pass();
    Pass();
    EXPECT_FALSE(canvas->layoutDirty());
    // Writing what is already there is no change.
    engine::RectTransform* rt = engine::RectTransform::Of(Card(dirtyOnly, 0));
    // If a setter marked the canvas for an equal value, code that writes the same value every
    // frame would keep it from ever settling.
    rt->SetSizeDelta(rt->sizeDelta());
    Card(dirtyOnly, 0)->transform().SetLocalPosition(Card(dirtyOnly, 0)->transform().localPosition());
    Label(Card(dirtyOnly, 0), "title")->SetText("Sale");
    EXPECT_FALSE(canvas->layoutDirty());
}

}  // namespace
