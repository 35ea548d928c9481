/*
 * Builds scenes from JSON text and checks the render components, first by their values alone and
 * then by drawn pixels. The component tests need no GL: they read properties, camera choice and
 * logged errors straight from the objects. The drawing tests use the shared offscreen window, run
 * RenderScene over the world and read single pixels back. World, log sink, screen size and content
 * directory are global state, so the tests set up and restore what they touch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/PngFile.h"
#include "engine/render/Assets.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LightComponents.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tests/render/GlFixture.h"

using namespace engine;

namespace {
std::vector<std::string> g_errors;
// Only errors are kept, so warnings and notes do not disturb the counts below.
void Capture(LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) g_errors.emplace_back(line);
}

SceneObject* BuildFromText(const char* text) {
    // The document is held by a shared pointer and passed along with its root node. Malformed text
    // makes parse throw, which fails the test.
    auto doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(text));
    return Templates::Build(doc, *doc, "test-scene", nullptr);
}

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The world outlives a test, and objects left in it would take part in later lookups such
        // as Camera::main(). It is reset on both sides.
        World::Get().Reset();
        RegisterRenderComponents();
        g_errors.clear();
        Log::SetSink(&Capture);
        // Screen point checks depend on this size: the middle of the screen is x = 640.
        Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        World::Get().Reset();
    }
};
}  // namespace

using RenderComponents = SceneFixture;

TEST_F(RenderComponents, MeshRendererReadsItsTemplateProperties) {
    SceneObject* root = BuildFromText(R"({"name": "crate", "components": [
        {"type": "MeshRenderer", "mesh": "cylinder", "size": [2, 3, 2], "offset": [0, 1.5, 0],
         "color": "#ff8000", "blend": "alpha", "castShadows": false}]})");
    ASSERT_TRUE(root);
    auto* r = root->GetComponent<MeshRenderer>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->meshName, "cylinder");
    EXPECT_EQ(r->size, Vec3(2, 3, 2));
    const Material& m = *r->material();
    EXPECT_EQ(m.blend, BlendMode::Alpha);
    EXPECT_FALSE(m.lit) << "blended draws default to unlit";
    EXPECT_FALSE(m.castShadows);
    EXPECT_NEAR(m.color.x, 1, 1e-3);
    EXPECT_NEAR(m.color.y, 128 / 255.f, 1e-2);
    // The mesh sits on the object's origin: its matrix lifts it by the offset.
    root->transform().SetPosition(Vec3(10, 0, 0));
    // The bottom of the unit cylinder, y = -0.5, is scaled by 3 to -1.5 and lifted by the offset
    // of 1.5 to 0, so it lands on the object's own position.
    Vec3 base = Vec3(r->MeshMatrix() * Vec4(0, -0.5f, 0, 1));
    EXPECT_NEAR(glm::distance(base, Vec3(10, 0, 0)), 0, 1e-5);
    EXPECT_TRUE(g_errors.empty());
}

TEST_F(RenderComponents, EqualDescriptionsShareOneMaterialUntilMadePrivate) {
    SceneObject* root = BuildFromText(R"({"name": "row", "children": [
        {"name": "a", "components": [{"type": "MeshRenderer", "color": [0.2, 0.3, 0.4]}]},
        {"name": "b", "components": [{"type": "MeshRenderer", "color": [0.2, 0.3, 0.4]}]},
        {"name": "c", "components": [{"type": "MeshRenderer", "color": [0.9, 0.3, 0.4]}]}]})");
    ASSERT_TRUE(root);
    auto* a = root->FindChild("a")->GetComponent<MeshRenderer>();
    auto* b = root->FindChild("b")->GetComponent<MeshRenderer>();
    auto* c = root->FindChild("c")->GetComponent<MeshRenderer>();
    // Compares pointers: equal descriptions must give the very same material, not just equal
    // values.
    EXPECT_EQ(a->material(), b->material());
    EXPECT_NE(a->material(), c->material());
    // Asking for the instance material gives this renderer one of its own, so the write does not
    // touch the one shared with b.
    a->instanceMaterial().color = Vec4(1, 0, 0, 1);
    EXPECT_NE(a->material(), b->material());
    EXPECT_NEAR(b->material()->color.x, 0.2f, 1e-6) << "a private change must not reach the others";
}

TEST_F(RenderComponents, BadPropertiesAreReportedWithTheFileAndObject) {
    BuildFromText(R"({"name": "bad", "components": [
        {"type": "MeshRenderer", "blend": "glitter"},
        {"type": "Camera", "near": 5, "far": 1, "hideLayers": [8, 99]},
        {"type": "Fog", "start": 50, "end": 10}]})");
    // One error each for the unknown blend mode, near beyond far, layer 99, and fog that starts
    // after its end. Layer 8 in the same list is accepted.
    ASSERT_EQ(g_errors.size(), 4u);
    for (const std::string& e : g_errors) {
        // A line must carry the source name given to Templates::Build and the object's name in
        // quotes.
        EXPECT_NE(e.find("test-scene"), std::string::npos) << e;
        EXPECT_NE(e.find("\"bad\""), std::string::npos) << e;
    }
}

TEST_F(RenderComponents, CameraHidesListedLayersAndConvertsThroughItsTransform) {
    SceneObject* root = BuildFromText(R"({"name": "PlayerCamera", "position": [0, 8, -8.6],
        "rotation": [43, 0, 0], "components": [{"type": "Camera", "fov": 50, "hideLayers": [8]}]})");
    auto* cam = root->GetComponent<Camera>();
    ASSERT_TRUE(cam);
    EXPECT_FALSE(cam->View().SeesLayer(8));
    EXPECT_TRUE(cam->View().SeesLayer(0));
    // The camera is only pitched, not turned, so a point at x = 3 falls right of the middle, and a
    // positive z means it lies in front.
    Vec3 s = cam->WorldToScreenPoint(Vec3(3, 0, 0));
    EXPECT_GT(s.x, 640);
    EXPECT_GT(s.z, 0);
    Screen::SetSize(640, 360);
    // 640 x 360 keeps the aspect ratio of 1280 x 720, so the same point moves to exactly half its
    // x.
    EXPECT_NEAR(cam->WorldToScreenPoint(Vec3(3, 0, 0)).x, s.x / 2, 1e-2) << "follows the screen size";
}

TEST_F(RenderComponents, MainCameraPrefersTheMarkedOneAndIgnoresDisabledOnes) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    auto* ca = a->AddComponent<Camera>();
    auto* cb = b->AddComponent<Camera>();
    // No camera is marked yet, so an ordinary one serves.
    EXPECT_EQ(Camera::main(), ca);
    cb->isMain = true;
    EXPECT_EQ(Camera::main(), cb);
    // Being marked is not enough: a camera on an inactive object is passed over and the choice
    // falls back to ca.
    b->SetActive(false);
    EXPECT_EQ(Camera::main(), ca);
    ca->SetEnabled(false);
    // With one object inactive and the other camera disabled there is no main camera, so callers
    // must be ready for null.
    EXPECT_EQ(Camera::main(), nullptr);
    a->SetActive(false);
    b->SetActive(true);
    EXPECT_EQ(Camera::main(), cb);
}

TEST_F(RenderComponents, LightDirectionTurnsItsObject) {
    SceneObject* root = BuildFromText(
        R"({"name": "sun", "components": [{"type": "DirectionalLight", "direction": [0, -1, 1], "intensity": 1.5}]})");
    Lighting l;
    // The direction read from the JSON is stored as the object's rotation, and Apply takes it back
    // from there. [0, -1, 1] has length 1.41, so it is compared with its unit vector.
    root->GetComponent<DirectionalLight>()->Apply(l);
    EXPECT_NEAR(glm::dot(l.direction, Normalized(Vec3(0, -1, 1))), 1, 1e-4);
    EXPECT_FLOAT_EQ(l.intensity, 1.5f);
}

// ---------------------------------------------------------------- drawing

class RenderSceneTest : public rendertest::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp returns only from that function. Without this check the setup
        // would go on in a test that is already skipped.
        if (IsSkipped()) return;
        World::Get().Reset();
        RegisterRenderComponents();
        // Must equal the window's size, or projected points would not match the pixels read back.
        Screen::SetSize(kW, kH);
    }
    void TearDown() override { World::Get().Reset(); }
};

TEST_F(RenderSceneTest, DrawsOnlyActiveEnabledRenderersTheCameraCanSee) {
    // The camera looks along +z at four boxes, each in its own quarter of the picture. One should
    // draw, and the other three are held back by an inactive object, a disabled renderer and a
    // hidden layer, so blue background must show in their places.
    SceneObject* root = BuildFromText(R"({"name": "level", "children": [
        {"name": "cam", "position": [0, 0, -10], "components": [
            {"type": "Camera", "clearColor": [0, 0, 1], "hideLayers": [8]}]},
        {"name": "sun", "components": [{"type": "DirectionalLight", "direction": [0, 0, 1], "shadows": false,
            "ambient": [0.2, 0.2, 0.2], "color": [1, 1, 1]}]},
        {"name": "shown",    "position": [-3, 1.5, 0], "components": [{"type": "MeshRenderer", "color": [1, 0, 0], "specular": 0}]},
        {"name": "inactive", "position": [3, 1.5, 0], "active": false, "components": [{"type": "MeshRenderer", "color": [1, 0, 0]}]},
        {"name": "disabled", "position": [-3, -1.5, 0], "components": [{"type": "MeshRenderer", "color": [1, 0, 0]}]},
        {"name": "hidden",   "position": [3, -1.5, 0], "layer": 8, "components": [{"type": "MeshRenderer", "color": [1, 0, 0]}]}
    ]})");
    ASSERT_TRUE(root);
    // Only the component is switched off; its object stays active, unlike the "inactive" one.
    root->FindChild("disabled")->GetComponent<MeshRenderer>()->SetEnabled(false);
    RenderScene(World::Get(), renderer());

    const CameraView view = root->FindChild("cam")->GetComponent<Camera>()->View();
    auto at = [&](const char* name) {
        Vec3 s = view.WorldToScreenPoint(root->FindChild(name)->transform().position());
        // Screen points count y from the bottom and Pixel counts rows from the top, so y is
        // flipped: 0 becomes row 63 and 63 becomes row 0.
        return Pixel(int(s.x), kH - 1 - int(s.y));
    };
    EXPECT_GT(at("shown")[0], 200);
    // The box has no specular, so no white highlight can add blue to the red.
    EXPECT_EQ(at("shown")[2], 0);
    for (const char* name : {"inactive", "disabled", "hidden"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(at(name)[0], 0);
        EXPECT_EQ(at(name)[2], 255);
    }
    // Shows that the other three were never drawn at all, not merely covered or off screen.
    EXPECT_EQ(renderer().stats().instances, 1);
}

TEST_F(RenderSceneTest, FogComponentReachesTheRenderer) {
    // The white box stands at z = 60, beyond the fog's end at 30, so it should take on the fog's
    // black completely.
    const char* scene = R"({"name": "level", "children": [
        {"name": "cam", "components": [{"type": "Camera", "clearColor": [0, 0, 0]}]},
        {"name": "far", "position": [0, 0, 60], "scale": [30, 30, 1],
         "components": [{"type": "MeshRenderer", "lit": false, "color": [1, 1, 1]}]},
        {"name": "fog", "components": [{"type": "Fog", "color": [0, 0, 0], "start": 5, "end": 30}]}]})";
    SceneObject* root = BuildFromText(scene);
    RenderScene(World::Get(), renderer());
    EXPECT_LT(rendertest::Luma(Centre()), 10);
    // The fog colour equals the clear colour, so black alone could mean an empty picture. Drawing
    // again without fog proves the box was there.
    root->FindChild("fog")->SetActive(false);
    RenderScene(World::Get(), renderer());
    EXPECT_GT(rendertest::Luma(Centre()), 245);
}

TEST_F(RenderSceneTest, TexturedRendererLoadsItsPngFromContentOnce) {
    const std::string dir = std::string(LS_BINARY_DIR) + "/render_test_content";
    ASSERT_TRUE(Paths::EnsureDir(dir + "/tex"));
    // Four equal pixels: whichever texel is sampled or blended at the centre, the colour is the
    // same.
    const uint8_t magenta[4 * 4] = {255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255};
    ASSERT_TRUE(WritePng(dir + "/tex/check.png", 2, 2, magenta));
    // The content directory is global, so the old one is kept and put back at the end.
    const std::string oldContent = Paths::ContentDir();
    Paths::SetContentDir(dir);

    EXPECT_TRUE(TextureLibrary::Get("tex/check"));
    // The same pointer twice means the second call reused the loaded texture.
    EXPECT_EQ(TextureLibrary::Get("tex/check"), TextureLibrary::Get("tex/check"));
    g_errors.clear();
    // This fixture installs no log sink, so the test does it itself, and only around the lookups
    // that are meant to fail.
    Log::SetSink(&Capture);
    EXPECT_FALSE(TextureLibrary::Get("tex/missing"));
    EXPECT_FALSE(TextureLibrary::Get("tex/missing"));
    // The failed lookup has to be remembered too, or the second call would log again.
    EXPECT_EQ(g_errors.size(), 1u) << "a missing texture is reported once";
    Log::SetSink(nullptr);

    // The box is unlit and has no tint of its own, so the texture's magenta should arrive
    // unchanged: 255, 0, 255.
    BuildFromText(R"({"name": "level", "children": [
        {"name": "cam", "components": [{"type": "Camera", "clearColor": [0, 0, 0]}]},
        {"name": "sign", "position": [0, 0, 5], "scale": [8, 8, 1],
         "components": [{"type": "MeshRenderer", "lit": false, "texture": "tex/check"}]}]})");
    RenderScene(World::Get(), renderer());
    const auto c = Centre();
    EXPECT_EQ(c[0], 255);
    EXPECT_EQ(c[1], 0);
    EXPECT_EQ(c[2], 255);
    Paths::SetContentDir(oldContent);
}
