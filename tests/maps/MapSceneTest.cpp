// Every level map loads cleanly and has the objects the level set-up and the
// renderer look up: the map root, the run camera, one light with shadows, fog.
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/LightComponents.h"
#include "tests/maps/MapFixture.h"

using namespace engine;

namespace {

class MapScene : public mapstest::ContentTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        ASSERT_TRUE(scenekit::LoadScene(mapstest::MapName(GetParam()))) << "scene file missing";
        main = SceneObject::Find("MainScene");
    }
    SceneObject* main = nullptr;
};

TEST_P(MapScene, LoadsWithoutErrorsAndHasTheObjectsTheLevelLooksUp) {
    EXPECT_EQ(Errors(), "");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->transform().position(), Vec3(0)) << "the hero is created at the map root's origin";
    SceneObject* cam = main->FindChild("PlayerCamera");
    ASSERT_NE(cam, nullptr);
    Camera* camera = cam->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->cullingMask & (1u << 8), 0u) << "the run camera must not draw layer 8 (idle dust)";
    EXPECT_GT(camera->cullingMask & 1u, 0u);
    // It looks down toward +z from behind the hero.
    const Vec3 f = cam->transform().forward();
    EXPECT_GT(f.z, 0.5f);
    EXPECT_LT(f.y, -0.5f);
    std::vector<DirectionalLight*> lights;
    std::vector<Fog*> fogs;
    main->GetComponentsInChildren(lights);
    main->GetComponentsInChildren(fogs);
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_TRUE(lights[0]->shadows);
    EXPECT_EQ(fogs.size(), 1u);
    EXPECT_NE(SceneObject::Find("SceneSatrt"), nullptr) << "the level state starts from this object";
}

INSTANTIATE_TEST_SUITE_P(AllMaps, MapScene, ::testing::Range(0, 7),
                         [](const auto& info) { return mapstest::MapName(info.param); });

}  // namespace
