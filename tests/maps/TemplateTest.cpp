// The object templates the pools, the level set-up and the boss load: each
// exists, builds without errors, and carries the children and components
// the game looks up by name.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/CharacterController.h"
#include "tests/maps/MapFixture.h"

using namespace engine;

namespace {

// Exceptions are turned off in the parse, so a missing or malformed file yields a discarded value
// and a count of 0. An object without "ls" also counts as 0, because operator[] adds a null entry
// whose size is 0.
int EnemyRows() {
    std::ifstream f(std::string(LS_CONTENT_DIR) + "/config/Table_Enemy.json");
    std::stringstream ss;
    ss << f.rdbuf();
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    return j.is_discarded() ? 0 : int(j["ls"].size());
}

// Collects the template paths that the first two tests walk. The number lists have gaps on purpose
// of the test data: "bullet5" and "fx/bulletfx3", for instance, are not asked for, so a new
// numbered template has to be added to its list here.
std::vector<std::string> PooledPaths() {
    std::vector<std::string> p;
    for (int a : {0, 1, 2, 3, 4, 6, 7}) p.push_back("bullet" + std::to_string(a));
    for (int a : {0, 1, 2, 3, 4, 6}) p.push_back("enemy/enemyBossBullets" + std::to_string(a));
    // Each table row needs two templates, the enemy and its attack effect, so 21 rows add 42
    // paths, from "enemy/e0" to "enemy/atke20".
    for (int j = 0; j < EnemyRows(); ++j) {
        p.push_back("enemy/e" + std::to_string(j));
        p.push_back("enemy/atke" + std::to_string(j));
    }
    p.push_back("enemy/blood");
    for (int k = 0; k < 4; ++k) p.push_back("fx/fx_angry" + std::to_string(k));
    for (int k = 0; k < 4; ++k) p.push_back("fx/BOSSloop" + std::to_string(k));
    for (int k = 0; k < 4; ++k) p.push_back("fx/skill" + std::to_string(k));
    p.insert(p.end(), {"fx/diefx0", "fx/diefx1", "fx/skillstatus1", "fx/skillstatus2", "fx/fx_Rogue_dead",
                       "prefab/player_Boss", "prefab/player", "fx/playbufftext", "fx/wallfx0", "fx/wallfx1",
                       "fx/wallfx2"});
    for (int a : {0, 1, 2, 4, 6, 7}) p.push_back("fx/bulletfx" + std::to_string(a));
    for (const char* n : {"fx_Alert", "fx_e18_boom_alert", "fx_e18_boom", "fx_e19_addHp", "fx_e20_death",
                          "fx_e20_angry", "fx_e21_alert", "fx_e21_splitGround", "fx_tyrants"})
        p.push_back(std::string("fx/") + n);
    for (const char* n : {"PlayerBossAtk1", "PlayerBossAtk2", "PlayerBossAtk3", "PlayerBossAtk6",
                          "enemyBossBullets_skill4", "enemyBossBullets_skill4_1", "enemyBossBullets_skill4_2"})
        p.push_back(std::string("enemy/") + n);
    return p;
}

using Templates_ = mapstest::ContentTest;

TEST_F(Templates_, EveryTemplateTheGameLoadsExistsAndBuildsCleanly) {
    // The count is asserted first because an unreadable table gives 0 rows, and the loops over
    // enemies would then check nothing and still pass. Adding a row to the table means changing
    // this number and supplying the row's two templates.
    ASSERT_EQ(EnemyRows(), 21);
    for (const std::string& path : PooledPaths()) {
        SCOPED_TRACE(path);
        // The objects pile up in one world and the log is read once after the loop, so a logged
        // error is not tied to a path by the trace; a null result is.
        SceneObject* obj = Templates::Instantiate(path);
        EXPECT_NE(obj, nullptr) << "missing template";
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(Templates_, EffectsThePoolsPlayHaveAParticleSystemWhereTheGameLooksForIt) {
    // Own particle system, or the first child's.
    for (const std::string& path : PooledPaths()) {
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        // Everything outside the effects and the enemies' attack templates is skipped.
        if (path.rfind("fx/", 0) != 0 && path.rfind("enemy/atke", 0) != 0) continue;
        // An animated pop-up and the rules' glowing ground warnings.
        if (path == "fx/playbufftext" || path == "fx/fx_e21_alert" || path == "fx/fx_e18_boom_alert") continue;
        SCOPED_TRACE(path);
        SceneObject* obj = Templates::Instantiate(path);
        ASSERT_NE(obj, nullptr);
        const bool own = obj->GetComponent<ParticleSystem>() != nullptr;
        // The emptiness check guards the index. Only the child at position 0 counts, so reordering
        // an effect's children can break this even when no part is removed.
        const bool first = !obj->children().empty() && obj->children()[0]->GetComponent<ParticleSystem>();
        std::vector<ParticleSystem*> any;
        obj->GetComponentsInChildren(any, true);
        // The rules' effects restart the particles of every part.
        const bool rulePart = path == "fx/fx_e21_splitGround" || path == "fx/fx_e19_addHp";
        EXPECT_TRUE(own || first || (rulePart && !any.empty()));
    }
}

TEST_F(Templates_, HeroHasEveryPartTheControllerLooksUp) {
    SceneObject* hero = Templates::Instantiate("prefab/player");
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(hero->GetComponent<CharacterController>(), nullptr);
    for (const char* name : {"anim", "anim/Object12", "walksmoke", "checkammo", "breakoutfx", "fx_levelup", "fx_hpup",
                             "tranrote"})
        EXPECT_NE(hero->FindChild(name), nullptr) << name;
    // FindChild is given a path from the hero, while this searches the whole hierarchy by bare
    // name, so parts such as "weapon" are found however deep they hang. With duplicate names the
    // first in depth-first order wins.
    auto find = [&](const std::string& n) { return mapstest::FindBelow(hero, n); };
    SceneObject* weapon = find("weapon");
    ASSERT_NE(weapon, nullptr);
    // Nine is the child that stays shown plus the eight models W_0 to W_7.
    ASSERT_GE(weapon->children().size(), 9u);
    EXPECT_EQ(weapon->children()[0]->name().rfind("W_", 0), std::string::npos)
        << "child 0 stays shown with every weapon, so it must not be a weapon model";
    for (int id = 0; id < 8; ++id) {
        SceneObject* w = weapon->FindChild("W_" + std::to_string(id));
        ASSERT_NE(w, nullptr) << id;
        if (id == 5) continue;  // the sword has no muzzle
        SceneObject* bfx = w->FindChild("bfx");
        ASSERT_NE(bfx, nullptr) << id;
        EXPECT_NE(bfx->GetComponent<ParticleSystem>(), nullptr);
    }
    // These two flames hang under the W_3 model, and their particle system is expected on the
    // first child, not on the named object itself.
    for (const char* flame : {"W_3/bullet3", "W_3/bullet4"}) {
        SceneObject* f = weapon->FindChild(flame);
        ASSERT_NE(f, nullptr) << flame;
        ASSERT_FALSE(f->children().empty());
        EXPECT_NE(f->children()[0]->GetComponent<ParticleSystem>(), nullptr);
    }
    SceneObject* hand = find("weapon2");
    ASSERT_NE(hand, nullptr);
    // The loops cover eight anchors, from fx_weapon6_1_1 to fx_weapon6_2_4. Each must have a
    // child, and its first child must hold the particle system.
    for (int s = 1; s <= 2; ++s)
        for (int k = 1; k <= 4; ++k) {
            const std::string n = "fx_weapon6_" + std::to_string(s) + "_" + std::to_string(k);
            SceneObject* anchor = hand->FindChild(n);
            ASSERT_NE(anchor, nullptr) << n;
            ASSERT_FALSE(anchor->children().empty());
            EXPECT_NE(anchor->children()[0]->GetComponent<ParticleSystem>(), nullptr) << n;
        }
    SceneObject* muzzle = find("bulletpos");
    ASSERT_NE(muzzle, nullptr);
    EXPECT_FALSE(muzzle->children().empty()) << "projectiles appear at the first child";
    EXPECT_EQ(hero->FindChild("walksmoke")->layer(), 8) << "idle dust starts on the hidden layer";
    // Standing still, the hero's model faces where he aims: the controller adds 30 degrees of yaw.
    EXPECT_NEAR(hero->FindChild("anim")->transform().localEulerAngles().y, 330, 0.01);
    EXPECT_EQ(Errors(), "");
}

// Covers every row of the enemy table, so a newly added enemy has to meet the same rules for name,
// tag, animator and anchors.
TEST_F(Templates_, EnemiesAreTaggedNamedByIndexAndCarryTheirAnchors) {
    for (int j = 0; j < EnemyRows(); ++j) {
        SCOPED_TRACE(j);
        SceneObject* e = Templates::Instantiate("enemy/e" + std::to_string(j));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->name(), "e" + std::to_string(j)) << "the HUD reads the pool index from the name's digits";
        EXPECT_EQ(e->tag(), "enemy");
        auto* cc = e->GetComponent<CharacterController>();
        ASSERT_NE(cc, nullptr);
        SceneObject* anim = e->FindChild("anim");
        ASSERT_NE(anim, nullptr);
        auto* an = anim->GetComponent<Animator>();
        ASSERT_NE(an, nullptr);
        // An Animator may be present with no controller, so this is asserted before the parameter
        // lookup further down dereferences it.
        ASSERT_NE(an->controller(), nullptr);
        EXPECT_TRUE(an->HasState(0, "Atk"));
        EXPECT_TRUE(an->HasState(0, "Wait"));
        // FindParam gives an index, so 0 is a valid result and only a negative one means the
        // parameter is absent.
        EXPECT_GE(an->controller()->FindParam("run"), 0);
        SceneObject* blood = e->FindChild("blood");
        ASSERT_NE(blood, nullptr);
        EXPECT_GT(blood->transform().localPosition().y, 0.8f) << "hit texts float from head height";
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(Templates_, FinalBossHasItsWeaponsAnchorsAndAnimator) {
    SceneObject* boss = Templates::Instantiate("prefab/player_Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_NE(boss->GetComponent<CharacterController>(), nullptr);
    ASSERT_FALSE(boss->children().empty());
    // The animator is reached by position, not by name, so another child placed ahead of the model
    // would make this fail.
    auto* an = boss->children()[0]->GetComponent<Animator>();
    ASSERT_NE(an, nullptr) << "the boss animator sits on the first child";
    // As with a parameter index, layer 0 is valid, hence the comparison with 0 instead of a test
    // for non-zero.
    EXPECT_GE(an->GetLayerIndex("Atk"), 0);
    EXPECT_GE(an->GetLayerIndex("Weapon5"), 0);
    SceneObject* weapon = mapstest::FindBelow(boss, "weapon");
    ASSERT_NE(weapon, nullptr);
    ASSERT_GE(weapon->children().size(), 8u);
    // The boss's weapons are picked by child position, unlike the hero's, which are found by their
    // W_ names. The order of the children therefore matters, and the highest index, 7, is why at
    // least eight are asserted above.
    for (int id : {1, 2, 3, 6, 7}) EXPECT_NE(weapon->children()[size_t(id)]->FindChild("bfx"), nullptr) << id;
    for (const char* n : {"bulletpos", "blood", "breakoutfx"}) EXPECT_NE(mapstest::FindBelow(boss, n), nullptr) << n;
    SceneObject* charge = mapstest::FindBelow(boss, "PlayerBossAtk3Fx");
    ASSERT_NE(charge, nullptr);
    ASSERT_FALSE(charge->children().empty());
    EXPECT_NE(charge->children()[0]->GetComponent<ParticleSystem>(), nullptr);
    SceneObject* hand = mapstest::FindBelow(boss, "weapon2");
    ASSERT_NE(hand, nullptr);
    // The hand anchor must hang below another object and not be a root.
    EXPECT_NE(hand->parent(), nullptr);
    SceneObject* slash = mapstest::FindBelow(boss, "fx_weapon6_2_4");
    ASSERT_NE(slash, nullptr);
    EXPECT_NE(slash->children()[0]->GetComponent<ParticleSystem>(), nullptr);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
