// The game's sprite set: a collection answers by exact name in its own list
// order and by index within bounds; the manager built from a scene file
// finds its collection and the atlas pages, and forgets itself when gone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/SpriteCollection.h"
#include "game/framework/SpriteManager.h"
#include "tests/LogCapture.h"

using namespace engine;

namespace {

// Two entries share the name coin: index 0 is 8 by 8 and index 2 is 4 by 4. The tests tell them
// apart by address, so keep the duplicate and the order of the entries.
const char* kManagerIndex = R"({
  "pages": [{"file": "p0.png", "width": 64, "height": 64}],
  "sprites": [
    {"name": "coin", "page": 0, "x": 0, "y": 0, "w": 8, "h": 8},
    {"name": "gem", "page": 0, "x": 8, "y": 0, "w": 8, "h": 8},
    {"name": "coin", "page": 0, "x": 16, "y": 0, "w": 4, "h": 4}
  ]})";

// Collections built here hold pointers into the sprite list of the atlas member, so the atlas must
// not be loaded again once a test has filled the set.
class Sprites : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        // The captured lines are cleared before the sink goes in and before the index loads. The
        // tests that expect exactly one line therefore also rely on this index loading without a
        // message.
        g_lines.clear();
        Log::SetSink(&Capture);
        ASSERT_TRUE(atlas.LoadIndex(kManagerIndex, "fixture", ""));
        obj = SceneObject::Create("sprites");
        set = obj->AddComponent<SpriteCollection>();
    }
    void TearDown() override {
        // The sink is removed first, so lines logged while the world resets are not captured. The
        // atlas member is destroyed after TearDown, so it outlives the objects that point into it.
        Log::SetSink(nullptr);
        World::Get().Reset();
    }
    SpriteAtlas atlas;
    SceneObject* obj = nullptr;
    SpriteCollection* set = nullptr;
};

TEST_F(Sprites, NameLookupTakesTheFirstMatchInTheCollectionsOwnOrder) {
    const Sprite* laterCoin = &atlas.sprites()[2];
    // The list order is gem, the small coin, the big coin, the reverse of the atlas order for the
    // two coins. A lookup that went back to the atlas would return index 0 and fail here.
    set->sprites = {&atlas.sprites()[1], laterCoin, &atlas.sprites()[0]};
    EXPECT_EQ(set->GetSprite("coin"), laterCoin);
    EXPECT_EQ(set->GetSprite("gem"), &atlas.sprites()[1]);
    // Matching is case sensitive, and an empty name finds nothing rather than the first entry.
    EXPECT_EQ(set->GetSprite("Coin"), nullptr);
    EXPECT_EQ(set->GetSprite(""), nullptr);
}

TEST_F(Sprites, IndexLookupIsAbsentOutsideTheList) {
    set->sprites = {&atlas.sprites()[0], &atlas.sprites()[1]};
    const struct {
        // With two sprites listed, 0 and 1 are valid, 2 is one past the end, and both negative
        // values must be refused before they are used as an offset.
        int index;
        const Sprite* want;
    } cases[] = {{-1, nullptr}, {0, &atlas.sprites()[0]}, {1, &atlas.sprites()[1]}, {2, nullptr}, {INT32_MIN, nullptr}};
    for (const auto& c : cases) EXPECT_EQ(set->GetSprite(c.index), c.want) << c.index;
}

TEST_F(Sprites, ListedNamesAreTakenInOrderAndUnknownOnesReported) {
    // The unknown name leaves no gap: gem, ghost, coin becomes a list of two, with gem at 0 and
    // coin at 1.
    set->LoadFrom(atlas, {{"collectionName", "ui"}, {"sprites", {"gem", "ghost", "coin"}}}, nullptr);
    EXPECT_EQ(set->collectionName, "ui");
    ASSERT_EQ(set->sprites.size(), 2u);
    EXPECT_EQ(set->GetSprite(0)->name, "gem");
    EXPECT_EQ(set->GetSprite("coin"), &atlas.sprites()[0]);  // the atlas's own first match
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_NE(g_lines[0].find("\"ghost\""), std::string::npos);
}

TEST_F(Sprites, WithoutAListTheCollectionIsTheWholeAtlas) {
    // A missing list and the text "*" mean the same. All three entries come in, including the
    // second coin, which a lookup by name would not reach.
    for (const nlohmann::json& props : {nlohmann::json::object(), nlohmann::json{{"sprites", "*"}}}) {
        set->LoadFrom(atlas, props, nullptr);
        ASSERT_EQ(set->sprites.size(), 3u) << props;
        EXPECT_EQ(set->GetSprite(2), &atlas.sprites()[2]);
    }
    // A value that is neither a list nor "*" empties the set that the loop had just filled, so
    // nothing stale remains. The single captured line belongs to this call, which shows that the
    // two loads before it were silent.
    set->LoadFrom(atlas, {{"sprites", 5}}, nullptr);
    EXPECT_TRUE(set->sprites.empty());
    EXPECT_EQ(g_lines.size(), 1u);
}

TEST(SpriteManagerScene, BootObjectFromFileServesIconsAndPagesAndForgetsItselfWhenDestroyed) {
    World::Get().Reset();
    RegisterFrameworkComponents();
    // The rest of the test reads real sprite names and sizes, so it stops here if the shared atlas
    // has no content.
    ASSERT_FALSE(SpriteAtlas::Shared().empty()) << "game atlas not built";
    auto doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(R"({
      "name": "boot",
      "children": [
        {"name": "icons", "components": [{"type": "SpriteCollection", "collectionName": "game",
                                          "sprites": ["img_2nd_coin2", "img_2nd_coin1"]}]},
        {"name": "manager", "components": [{"type": "SpriteManager", "spriteDic": "icons"}]}
      ]})"));
    SceneObject* root = Templates::Build(doc, *doc, "scenes/boot", nullptr);
    ASSERT_NE(root, nullptr);
    World::Get().RunStarts();

    ASSERT_NE(SpriteManager::Instance, nullptr);
    // This name is second in the scene's list, so finding it takes more than returning the first
    // entry. The pointer must equal the shared atlas's own entry, not a copy of it.
    const Sprite* gold = SpriteManager::Instance->LoadSprite("img_2nd_coin1");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold, SpriteAtlas::Shared().Find("img_2nd_coin1"));
    EXPECT_EQ(gold->width, 128);
    EXPECT_EQ(SpriteManager::Instance->LoadSprite("img_ad_gd1"), nullptr);  // in the atlas, not in this set
    // Pages are asked for by a name ending in their number: atlas_0 gives page 0, and a number
    // with no page gives null.
    const SpriteTexture* page = SpriteManager::Instance->LoadTexture("atlas_0");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->page, 0);
    EXPECT_EQ(SpriteManager::Instance->LoadTexture("atlas_99"), nullptr);

    SceneObject::Destroy(root);
    // The instance pointer is checked only after the end-of-frame step that follows Destroy, and
    // before Reset, so it is the destruction itself that must clear it.
    World::Get().RunEndOfFrame();
    EXPECT_EQ(SpriteManager::Instance, nullptr);
    World::Get().Reset();
}

TEST(SpriteManagerScene, WithNoSetEveryLookupIsAbsent) {
    World::Get().Reset();
    // No collection is named for this manager, so even atlas_0 is absent, although the scene test
    // finds that page through a manager that has one.
    SpriteManager* m = SceneObject::Create("bare")->AddComponent<SpriteManager>();
    World::Get().RunStarts();
    EXPECT_EQ(m->LoadSprite("img_2nd_coin1"), nullptr);
    EXPECT_EQ(m->LoadTexture("atlas_0"), nullptr);
    // Nothing destroys the object explicitly here; resetting the world must be enough to clear the
    // instance pointer.
    World::Get().Reset();
    EXPECT_EQ(SpriteManager::Instance, nullptr);
}

}  // namespace
