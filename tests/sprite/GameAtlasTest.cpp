// The game's own atlas, as the build generates it from content/icons: every
// sprite name the code asks for is there and drawn, nine-slice skins carry
// borders, and names that tables hold resolve.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/sprite/SpriteAtlas.h"

namespace fs = std::filesystem;

namespace {

// Checks the generated atlas against the places that ask it for sprites: a fixed list of names,
// the config tables and the prefab files. All tests share the one atlas that Game() loads on first
// use, and they only read it. Names are resolved with Find, and the results are then tested for
// presence, visible pixels, borders or page number. The tables and prefabs are read from the
// content folder at run time, so changing content can fail these tests without any change in code.
const std::string kAtlasDir = std::string(LS_BINARY_DIR) + "/content_generated/atlas";

// The static is filled once, on the first call, so references and sprite pointers taken from it
// stay valid for the whole run. The result of loading is not kept, which is why tests ask empty()
// before they trust a lookup.
const engine::SpriteAtlas& Game() {
    static engine::SpriteAtlas atlas = [] {
        engine::SpriteAtlas a;
        a.LoadFromDir(kAtlasDir);
        return a;
    }();
    return atlas;
}

// Joins 53 written names with three numbered series of 21, 8 and 6, which makes the 88 that the
// test expects. Whoever adds a name here must raise that number too.
std::vector<std::string> FixedNames() {
    std::vector<std::string> n = {
        "img_LevelUp_zh", "img_LevelUp_en", "img_lv1_1", "img_lv2_1", "img_lv3_1", "img_achv_lv1_1", "img_achv_lv2_1",
        "img_achv_lv3_1", "img_achv_lv1_2", "img_achv_lv2_2", "img_achv_lv3_2", "img_yindao2", "img_yindao3",
        "propertylock1", "propertylock2", "btn_2nd_vip50_2", "btn_2nd_vip50_3", "btn_move0", "btn_move1", "btn_atk0",
        "btn_atk2", "playerinfo1", "playerinfo2", "weaponinfo1", "weaponinfo2", "allinfo1", "allinfo2",
        "partnerinfo1", "partnerinfo2", "img_2nd_coin1", "img_2nd_coin2", "property1", "property2", "property3",
        "property4", "img_ad_vip50", "img_ad_vip50_2", "btn_2nd_4", "btn_2nd_5", "img_AwardGold1", "img_AwardGold2",
        "img_AwardGold3", "img_AwardDiam1", "img_AwardDiam2", "img_AwardDiam3", "img_ad_gd1", "img_ad_dm1",
        "img_d_stuff", "img_d_stuff2", "img_d_stuff3", "img_d_stuff4", "img_d_stuff5", "wep2"};
    char buf[32];
    for (int i = 1; i <= 21; ++i) {
        // Two digits with a leading zero: the series runs from E_01 to E_21.
        std::snprintf(buf, sizeof buf, "E_%02d", i);
        n.push_back(buf);
    }
    for (int i = 1; i <= 8; ++i) n.push_back("img_pelomesh_wpon" + std::to_string(i));
    for (int i = 0; i <= 5; ++i) n.push_back("img_yindao1_" + std::to_string(i));
    return n;
}

TEST(GameAtlas, HoldsEverySpriteNameTheCodeUses) {
    ASSERT_FALSE(Game().empty()) << "no atlas at " << kAtlasDir << " (build the icon_atlas target)";
    auto names = FixedNames();
    EXPECT_EQ(names.size(), 88u);
    for (const auto& name : names) EXPECT_NE(Game().Find(name), nullptr) << name;
}

TEST(GameAtlas, EverySpriteHasVisiblePixels) {
    ASSERT_FALSE(Game().empty());
    for (const auto& s : Game().sprites()) {
        auto px = Game().CopyPixels(s);
        ASSERT_TRUE(px) << s.name;
        size_t opaque = 0;
        // Starts at byte 3 and steps by 4, so only alpha is read, and values up to 16 count as
        // invisible. More than a twentieth of the pixels must pass: a 24x16 sprite has 384, and
        // 384 / 20 is 19, so it needs at least 20.
        for (size_t i = 3; i < px->pixels.size(); i += 4) opaque += px->pixels[i] > 16;
        // A failed or clipped render comes out (almost) empty.
        EXPECT_GT(opaque, px->pixels.size() / 4 / 20) << s.name;
    }
}

TEST(GameAtlas, SkinsMeantToStretchCarryNineSliceBorders) {
    for (const char* name : {"panel_frame", "btn_orange", "btn_green", "btn_grey", "btn_2nd_4", "btn_2nd_5",
                             "property1", "img_achv_lv1_2", "rogue_frame_1", "bar_bg", "img_yindao1_0"}) {
        const engine::Sprite* s = Game().Find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_TRUE(s->border.any()) << name;
    }
}

// Gives the rows under "ls", or nothing when the file can't be opened, isn't valid JSON or has no
// such array. Callers treat nothing as a table to pass over.
std::optional<nlohmann::json> Table(const std::string& name) {
    std::ifstream in(std::string(LS_CONTENT_DIR) + "/config/Table_" + name + ".json");
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    // The false turns exceptions off, so bad text comes back as a discarded value, which has to be
    // ruled out before the keys are read.
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.contains("ls") || !doc["ls"].is_array()) return std::nullopt;
    return doc["ls"];
}

TEST(GameAtlas, SpriteNamesHeldInTablesResolve) {
    const std::pair<const char*, std::vector<const char*>> columns[] = {
        {"Weapon", {"WeaponID", "LiconCN", "RiconCN", "LiconEN", "RiconEN"}},
        {"Ads", {"IconName", "BGName"}},
        {"RougueLike", {"IconID", "BGIconID"}},
        {"Achievement", {"IconName"}},
    };
    // Counts real lookups, so a run in which no table offered a name ends as skipped and not as
    // passed.
    int checked = 0;
    for (const auto& [table, cols] : columns) {
        auto rows = Table(table);
        if (!rows) continue;
        for (const auto& row : *rows)
            for (const char* col : cols) {
                // A missing, non-text or empty cell means the row names no sprite there, and it
                // isn't counted.
                if (!row.contains(col) || !row[col].is_string() || row[col].get<std::string>().empty()) continue;
                ++checked;
                EXPECT_NE(Game().Find(row[col].get<std::string>()), nullptr)
                    << "Table_" << table << " row " << row.value("Id", 0) << " " << col << " = " << row[col];
            }
    }
    if (auto lang = Table("Language")) {
        for (const auto& row : *lang)
            if (row.value("Id", 0) == 227)
                for (const char* col : {"Chinese", "English"}) {
                    ++checked;
                    EXPECT_NE(Game().Find(row.value(col, std::string())), nullptr) << "logo text 227 " << col;
                }
    }
    if (checked == 0) GTEST_SKIP() << "no tables with sprite columns in content/config yet";
}

// Walks arrays and objects to any depth and keeps the strings that are sprite names. For objects
// only the values are visited, not the keys. Other text in a prefab is passed over, since nothing
// here tells a label from a sprite name.
void CollectSpriteNames(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_string()) {
        if (Game().Find(node.get<std::string>())) out.insert(node.get<std::string>());
    } else if (node.is_structured()) {
        for (const auto& child : node) CollectSpriteNames(child, out);
    }
}

// The logo, the menu and the first level's screens upload one page between
// them: an icon added to one of their panels belongs in
// content/icons/packed_first.txt, or that screen puts a whole second page on
// the GPU.
TEST(GameAtlas, TheFirstScreensDrawFromTheFirstPageOnly) {
    ASSERT_FALSE(Game().empty());
    for (const char* panel :
         {"InitPanel", "LoadPanel", "MainPanel", "TouchPanel", "OperationGuidePanel", "GuidePanel", "RoguelikePanel"}) {
        std::ifstream in(std::string(LS_CONTENT_DIR) + "/prefab/" + panel + ".json");
        ASSERT_TRUE(in) << panel;
        std::stringstream text;
        text << in.rdbuf();
        std::set<std::string> names;
        CollectSpriteNames(nlohmann::json::parse(text.str()), names);
        // An empty set would let the page check below pass without testing anything.
        EXPECT_FALSE(names.empty()) << panel;
        // The pointer can't be null here, as names enter the set only after Find has succeeded.
        for (const auto& name : names) EXPECT_EQ(Game().Find(name)->page, 0) << panel << " draws " << name;
    }
}

}  // namespace
