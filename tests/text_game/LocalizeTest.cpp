/*
 * Checks texts and images that follow the chosen language. SettingCore::langetype selects the
 * column, LocalizeCore::Get reads the cell for an id, and the LanguageText and LanguageImg
 * bindings write the result to their component, then run their callback. OnRefresh redraws the
 * bindings after a change of language; the tests either call it themselves or call InstallText and
 * then SetLange. The settings, tables, messages and world are global, so the fixture resets them
 * around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Paths.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/sprite/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteBinding.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/framework/SpriteCollection.h"
#include "game/framework/SpriteManager.h"
#include "game/profile/SettingCore.h"
#include "game/tables/Table.h"
#include "game/text/LanguageImg.h"
#include "game/text/LanguageText.h"
#include "game/text/LocalizeCore.h"
#include "game/text/TextInstall.h"
#include "game/text/TextKey.h"

namespace {

// Each test starts in language 0 with the same small table and an empty world. Cleaning up at both
// ends keeps a test from depending on what ran before it, and leaves nothing for the next suite.
class Localize : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        Msger::Clear();
        LocalizeCore::Clear();
        SettingCore::langetype = 0;
        // Each row is an id, the text for language 0 and the text for language 1. Rows 3 and 4
        // each leave one cell empty, rows 5 and 6 hold sprite names, and the first name in row 6
        // is in no atlas.
        ASSERT_TRUE(LanguageTable::SetRows({{1, "开始", "Start"}, {2, "金币", "Gold"}, {3, "", "Only English"},
                                            {4, "只有中文", ""}, {5, "logo_zh", "logo_en"}, {6, "no_such_sprite", "logo_en"}}));
    }
    void TearDown() override {
        LocalizeCore::Clear();
        Msger::Clear();
        // Cleared before the world is reset, because the manager is a component of an object in
        // that world and the pointer must not outlive it.
        SpriteManager::Instance = nullptr;
        engine::World::Get().Reset();
        SettingCore::langetype = 0;
        Table::Clear();
    }
    static engine::Text* Label() { return engine::SceneObject::Create("label")->AddComponent<engine::Text>(); }
};

// The prefix tells the two faults apart: k_ and the id for a row whose cell is empty, t_ and the
// id where there is no row. A language without a column, such as 2 or -1, also gives t_, even for
// id 1, which has a row.
TEST_F(Localize, MissingRowsAndEmptyCellsSayWhichIdIsWrong) {
    struct Case {
        int lang, id;
        const char* expected;
    };
    for (const Case& c : {Case{0, 1, "开始"}, Case{1, 1, "Start"}, Case{0, 3, "k_3"}, Case{1, 3, "Only English"},
                          Case{1, 4, "k_4"}, Case{0, 99, "t_99"}, Case{1, 99, "t_99"}, Case{2, 1, "t_1"},
                          Case{-1, 1, "t_1"}}) {
        SettingCore::langetype = c.lang;
        EXPECT_EQ(LocalizeCore::Get(c.id), c.expected) << "language " << c.lang << ", id " << c.id;
    }
}

TEST_F(Localize, NumbersTakeABlankBeforeAWordOnlyInEnglish) {
    SettingCore::langetype = 0;
    // Glue takes the blank from the current language, not from the words, so the same call gives
    // "500金币" and "500 Gold".
    EXPECT_EQ(LocalizeCore::Glue("500", LocalizeCore::Get(2)), "500金币");
    SettingCore::langetype = 1;
    EXPECT_EQ(LocalizeCore::Glue("500", LocalizeCore::Get(2)), "500 Gold");
    EXPECT_EQ(LocalizeCore::Glue("", "Gold"), "Gold") << "nothing to glue, no blank";
}

TEST_F(Localize, SwitchingLanguageRedrawsEveryBoundTextThenSaysSoOnce) {
    engine::Text* a = Label();
    engine::Text* b = Label();
    std::vector<std::string> order;
    LanguageText::Create(a, 1, [&] { order.push_back("a:" + a->text()); });
    LanguageText::Create(b, 2, [&] { order.push_back("b:" + b->text()); });
    EXPECT_EQ(a->text(), "开始") << "a binding shows its text at once";
    int told = 0;
    std::string seenWhenTold;
    // Reads b, the text bound last, so seeing "Gold" here means the redraw had already reached the
    // end of the list.
    Msger::AddNull(GMsg::OnRefreshText, {}, [&] {
        ++told;
        seenWhenTold = b->text();
    });
    // Drops the entries made when Create drew each text for the first time.
    order.clear();
    // Comes before SetLange, so that the change of language reaches the bindings.
    InstallText();
    SettingCore::SetLange(1);
    EXPECT_EQ(a->text(), "Start");
    EXPECT_EQ(b->text(), "Gold");
    EXPECT_EQ(order, (std::vector<std::string>{"a:Start", "b:Gold"}));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(seenWhenTold, "Gold") << "the message comes after every text is redrawn";
}

TEST_F(Localize, ChangeKeyRunsTheCallbackAfterTheNewText) {
    engine::Text* a = Label();
    std::string seen;
    // The callback reads the label itself, so it would see the old text if it ran before the
    // redraw.
    LanguageText* t = LanguageText::Create(a, 1, [&] { seen = a->text(); });
    t->ChangeKey(2);
    EXPECT_EQ(seen, "金币");
    EXPECT_EQ(t->key, 2);
}

TEST_F(Localize, ABindingWhoseLabelIsGoneIsSkipped) {
    engine::SceneObject* o = engine::SceneObject::Create("gone");
    int calls = 0;
    LanguageText::Create(o->AddComponent<engine::Text>(), 1, [&] { ++calls; });
    engine::SceneObject::Destroy(o);
    // Destroy takes effect at the end of the frame, so this has to run before the refresh for the
    // label to be really gone.
    engine::World::Get().RunEndOfFrame();
    LocalizeCore::OnRefresh();
    EXPECT_EQ(calls, 1) << "only the first draw; the callback would reach a dead panel";
}

// Adds an atlas with two sprites of different sizes, a sprite manager that serves them, and an
// image to bind. The index is parsed from a string, so the page file it names need not exist.
class LocalizeImages : public Localize {
protected:
    void SetUp() override {
        // Must come first: it resets the world, which would throw away the objects made below.
        Localize::SetUp();
        ASSERT_TRUE(atlas.LoadIndex(R"({"pages": [{"file": "p.png", "width": 256, "height": 256}], "sprites": [
            {"name": "logo_zh", "page": 0, "x": 0, "y": 0, "w": 64, "h": 32},
            {"name": "logo_en", "page": 0, "x": 0, "y": 32, "w": 80, "h": 40}]})",
                                    "test atlas", "/nowhere"));
        engine::UiSprites::Use(atlas);
        engine::SceneObject* s = engine::SceneObject::Create("sprites");
        auto* collection = s->AddComponent<SpriteCollection>();
        collection->LoadFrom(atlas, nlohmann::json::object(), nullptr);
        SpriteManager* m = s->AddComponent<SpriteManager>();
        m->spriteDic = collection;
        SpriteManager::Instance = m;
        engine::SceneObject* logo = engine::SceneObject::Create("logo");
        // The logo's size is kept in this component, and the tests read it back from there.
        logo->AddComponent<engine::RectTransform>();
        image = logo->AddComponent<engine::Image>();
    }
    engine::SpriteAtlas atlas;
    engine::Image* image = nullptr;
};

TEST_F(LocalizeImages, TheSpriteFollowsTheLanguageAtItsOwnSize) {
    LanguageImg::Create(image, 5);
    EXPECT_EQ(image->spriteName(), "logo_zh");
    auto* rt = engine::RectTransform::Of(image->gameObject());
    EXPECT_EQ(rt->sizeDelta(), engine::Vec2(64, 32));
    // Set directly, which redraws nothing by itself, so OnRefresh follows by hand.
    SettingCore::langetype = 1;
    LocalizeCore::OnRefresh();
    EXPECT_EQ(image->spriteName(), "logo_en");
    // 80 by 40 is the size of logo_en in the index, so a change of language also resizes the rect.
    EXPECT_EQ(rt->sizeDelta(), engine::Vec2(80, 40));
}

TEST_F(LocalizeImages, AnUnknownSpriteClearsTheImageKeepsItsSizeAndStillCallsBack) {
    auto* rt = engine::RectTransform::Of(image->gameObject());
    LanguageImg* bound = LanguageImg::Create(image, 5);
    ASSERT_TRUE(image->sprite().has_value());
    // A size that belongs to neither sprite, so any resize by the failed lookup would show.
    rt->SetSizeDelta(engine::Vec2(300, 100));
    int calls = 0;
    // Set after Create, so the first draw is not counted and the single call comes from ChangeKey.
    bound->action = [&] { ++calls; };
    // Row 6 names no_such_sprite for language 0, which is still the current one.
    bound->ChangeKey(6);
    EXPECT_FALSE(image->sprite().has_value()) << "the previous sprite is cleared";
    EXPECT_EQ(rt->sizeDelta(), engine::Vec2(300, 100));
    EXPECT_EQ(calls, 1);
}

TEST_F(Localize, TemplateCaptionsBindThroughTextKey) {
    // Both calls come before Build, which creates the components from the type names in the JSON.
    engine::UiSystem::RegisterComponents();
    InstallText();
    auto doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(R"({"name": "caption", "components": [
        {"type": "RectTransform"}, {"type": "Text"}, {"type": "TextKey", "key": 1}]})"));
    engine::SceneObject* o = engine::Templates::Build(doc, *doc, "prefab/caption", nullptr);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<engine::Text>()->text(), "开始");
    SettingCore::SetLange(1);
    EXPECT_EQ(o->GetComponent<engine::Text>()->text(), "Start");
}

}  // namespace
