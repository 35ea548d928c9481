/*
 * Runs LevelScene::InitScene on a level template and looks at what it leaves behind: the panels
 * shown, the tutorial step, the spawn points, the hero and the pause state. Hooks set up here
 * record panels and tutorial calls in place of a real interface. Several tests call InitScene
 * twice, as a level load during a run does.
 */
#include "EnemiesFixture.h"

namespace {
class LevelSetUp : public EnemiesTest {
protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        CombatHooks::ShowPanel = [this](const std::string& n) { shown.push_back(n); };
        EnemiesHooks::GuideSetOpeGuideInfo = [this](int32_t step) { guide = step; };
        ASSERT_NE(engine::Templates::Instantiate("level"), nullptr);
    }
    std::vector<std::string> shown;
    int guide = 0;
};
}  // namespace

TEST_F(LevelSetUp, FirstRunEverShowsTheTouchPanelAndTutorialButNoOffer) {
    // The store is new, so "isopened" reads 0 and this counts as the first run; InitScene then
    // sets it for later ones.
    LevelScene::InitScene();
    const std::vector<std::string> want = {"MainPanel", "TouchPanel", "HitTextPanel"};
    EXPECT_EQ(shown, want);
    EXPECT_EQ(guide, 1);
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("isopened", 0), 1);
    ASSERT_EQ(EnemyManager::spawnpos.size(), 3u);
    EXPECT_EQ(EnemyManager::spawnpos[1], engine::Vec3(25, 0, 0));
}

TEST_F(LevelSetUp, LaterRunsAtLevelZeroShowExactlyOneOffer) {
    engine::KeyValueStore::Instance().SetInt("isopened", 1);
    LevelScene::InitScene();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "WeaponTrialPanel"), 1);  // one weapon owned of eight
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "DestinyPanel"), 0);
    // Still the starting value: the tutorial hook was not called.
    EXPECT_EQ(guide, 0);
    shown.clear();
    // With all eight weapons owned there is none left to try, so the other offer takes its place.
    profile->PlayerWeapon().WeaponIdList = {1, 2, 3, 4, 5, 6, 7, 8};
    LevelScene::InitScene();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "DestinyPanel"), 1);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "WeaponTrialPanel"), 0);
}

TEST_F(LevelSetUp, SecondSetUpReplacesTheHeroInsteadOfAddingOne) {
    LevelScene::InitScene();
    engine::SceneObject* first = LevelScene::playobj.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), LevelScene::sceneObj.Get());
    const engine::ObjectRef firstRef = first->ref();  // first itself is freed below
    LevelScene::InitScene();
    // The old hero is destroyed at the end of the frame, so its reference is checked only after
    // this.
    engine::World::Get().RunEndOfFrame();
    EXPECT_FALSE(firstRef.IsAlive());
    EXPECT_NE(LevelScene::playobj.Get(), nullptr);
}

TEST_F(LevelSetUp, OpenPauseMenuKeepsPlayPausedThroughALoad) {
    LevelSmoething::SetGamePlay(false);
    // InitScene normally resumes play; this flag holds it back, and clearing it below lets the
    // next load resume.
    LevelSmoething::SetPanelShow = true;
    LevelScene::InitScene();
    EXPECT_FALSE(LevelSmoething::IsGamePlay);
    LevelSmoething::SetPanelShow = false;
    LevelScene::InitScene();
    EXPECT_TRUE(LevelSmoething::IsGamePlay);
}

TEST_F(LevelSetUp, SceneWithoutSpawnPointsStillSetsUp) {
    // Throws away the level loaded in SetUp and leaves a bare scene object without spawn points.
    engine::World::Get().Reset();
    engine::SceneObject::Create("MainScene");
    LevelScene::InitScene();
    EXPECT_TRUE(EnemyManager::spawnpos.empty());
    EXPECT_NE(LevelScene::playobj.Get(), nullptr);
}
