/*
 * Draws small scenes off screen and checks the result by reading pixels back or by the renderer's
 * counters. Most tests share one pattern: BeginFrame with a camera and a light, one or more
 * submits, EndFrame, and only then the reads, which see the latest frame. Expected colours are
 * worked out by hand from simple lighting, so materials are either matte or unlit. The tests at
 * the end build their own windows to cover GLES, EGL without SDL, resizing and running with no GL
 * at all, and those that need a context the machine may lack skip themselves.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/GL.h"
#include "engine/platform/PngFile.h"
#include "engine/platform/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Texture.h"
#include "tests/render/GlFixture.h"

using namespace engine;
using rendertest::GlTest;
using rendertest::Luma;

namespace {
// The scale applies first and the move second, so p is the final centre whatever the scale. A box
// at (0, -0.05, 0) scaled by 0.1 in y therefore has its top at y = 0.
Mat4 At(const Vec3& p, const Vec3& scale = Vec3(1)) { return glm::scale(glm::translate(Mat4(1), p), scale); }

// With specular at 0 a lit pixel is just colour times (ambient + diffuse), which is what lets the
// tests compute expected values by hand.
Material Matte(const Vec4& color) {
    Material m;
    m.color = color;
    m.specular = 0;
    return m;
}

// Compares red, green and blue only. The tolerance is in steps of 0 to 255 and absorbs rounding
// that differs between drivers.
void ExpectNear(const std::array<int, 3>& got, const std::array<int, 3>& want, int tol = 3) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[size_t(i)], want[size_t(i)], tol) << "channel " << i;
}
}  // namespace

// Adds nothing to GlTest; it gives these tests a suite name of their own.
class RendererTest : public GlTest {};

// The face toward the camera is lit by Lambert: ambient 0.2 plus the light
// only when it falls on that face. A wrong cull order would show the far
// face instead, which faces away from this light.
TEST_F(RendererTest, BoxUnderLightHasExpectedCentreColour) {
    // lightDir is the way the light travels, so a face is lit when its normal points against it.
    // lightFactor is ambient plus diffuse for the near face, whose normal is (0, 0, -1).
    struct Case {
        Vec3 lightDir;
        float lightFactor;
    } cases[] = {
        {Vec3(0, 0, 1), 1.2f},   // from behind the camera onto the near face
        {Vec3(-1, 0, 0), 0.2f},  // grazing: ambient only
        {Vec3(0, 0, -1), 0.2f},  // from behind the box
    };
    const Vec4 color(0.5f, 0.25f, 0.125f, 1);
    Material mat = Matte(color);
    for (const Case& c : cases) {
        renderer().BeginFrame(FrontCamera(), PlainLight(c.lightDir));
        renderer().Submit(renderer().BoxMesh(), mat, At(Vec3(0), Vec3(2)));
        renderer().EndFrame();
        std::array<int, 3> want;
        // Clamps to 1 and rounds to a byte. For factor 1.2 the red channel is 0.5 * 1.2 = 0.6,
        // which gives 153; green gives 77 and blue 38.
        for (int i = 0; i < 3; ++i) want[size_t(i)] = int(std::min(1.f, color[i] * c.lightFactor) * 255.f + 0.5f);
        SCOPED_TRACE(c.lightFactor);
        ExpectNear(Centre(), want);
        ExpectNear(Pixel(0, 0), {0, 0, 255}, 1);  // clear colour around it
    }
}

TEST_F(RendererTest, FogDarkensFarObjectsButNotNearOnes) {
    Material white = Matte(Vec4(0.8f, 0.8f, 0.8f, 1));
    Lighting light = PlainLight();
    light.fog.enabled = true;
    light.fog.color = Vec3(0.05f);
    light.fog.start = 10;
    light.fog.end = 40;
    CameraView cam = FrontCamera(5);
    // The background has the fog colour, so a fully fogged box blends into it.
    cam.clearColor = Vec4(0.05f, 0.05f, 0.05f, 1);

    // Draws one box at depth z and returns the brightness at the centre. It works on a copy of the
    // light, so switching fog off for one call does not leak into the next.
    auto centreOf = [&](float z, bool fogOn) {
        Lighting l = light;
        l.fog.enabled = fogOn;
        renderer().BeginFrame(cam, l);
        // Scaled with distance so it fills the centre either way.
        float s = 0.4f * (z + 5);
        // The near face sits half the box size before z. At z = 0 the size is 2 and that face is 4
        // units away, before the fog starts at 10; at z = 60 the size is 26 and the face is 52
        // away, beyond the end at 40.
        renderer().Submit(renderer().BoxMesh(), white, At(Vec3(0, 0, z), Vec3(s)));
        renderer().EndFrame();
        return Centre();
    };
    const int nearFog = Luma(centreOf(0, true));
    const int farFog = Luma(centreOf(60, true));
    // The control for farFog. Without fog the same distant box must be bright, which shows that
    // the dark result is fog and not a box that was never drawn.
    const int farClear = Luma(centreOf(60, false));
    EXPECT_GT(nearFog, 200);
    EXPECT_GT(farClear, 200);
    // The fog colour 0.05 comes to about 13 of 255, so 20 leaves a little room for rounding.
    EXPECT_LT(farFog, 20);  // past the fog end: all fog colour
    // This is z = 20, so the box is 10 wide and its near face is 20 units away, inside the 10 to
    // 40 fog range. The brightness has to fall strictly between the two extremes.
    const int midFog = Luma(centreOf(25 - 5 + 0.f, true));
    EXPECT_LT(midFog, nearFog);
    EXPECT_GT(midFog, farFog);
}

TEST_F(RendererTest, LayerOutsideCullingMaskIsNotDrawn) {
    Material red = Matte(Vec4(1, 0, 0, 1));
    CameraView cam = FrontCamera();
    // Clears a single bit. Layers 0 and 9 are drawn as well as 8, so a mask that is off by one
    // layer shows up.
    cam.cullingMask = kAllLayers & ~LayerBit(8);
    for (int layer : {0, 8, 9}) {
        renderer().BeginFrame(cam, PlainLight());
        renderer().Submit(renderer().BoxMesh(), red, At(Vec3(0), Vec3(2)), layer);
        renderer().EndFrame();
        SCOPED_TRACE(layer);
        if (layer == 8) {
            ExpectNear(Centre(), {0, 0, 255}, 1);
            // Objects dropped by the mask count as culled, the same as those outside the view. The
            // count is per frame: it is back to 0 when layer 9 is drawn next.
            EXPECT_EQ(renderer().stats().culled, 1);
        } else {
            // The clear colour has no red, so a high red value can only come from the box.
            EXPECT_GT(Centre()[0], 200);
            EXPECT_EQ(renderer().stats().culled, 0);
        }
    }
}

TEST_F(RendererTest, ObjectsBehindOrFarOutsideTheViewAreCulled) {
    Material red = Matte(Vec4(1, 0, 0, 1));
    renderer().BeginFrame(FrontCamera(), PlainLight());
    renderer().Submit(renderer().BoxMesh(), red, At(Vec3(0, 0, -20)));             // behind the camera
    renderer().Submit(renderer().BoxMesh(), red, At(Vec3(10000, 10000, 10000)));  // parked
    renderer().Submit(renderer().BoxMesh(), red, At(Vec3(0)));
    renderer().EndFrame();
    EXPECT_EQ(renderer().stats().culled, 2);
    // Instances counts what was really drawn, so culled and drawn add up to the three submits.
    EXPECT_EQ(renderer().stats().instances, 1);
}

TEST_F(RendererTest, ShadowDarkensGroundUnderACaster) {
    // Light straight down onto a slab floating over the ground; the camera
    // looks in from the side so the slab does not hide its own shadow.
    CameraView cam;
    cam.position = Vec3(-3, 6, -8);
    // The line of sight to the shadowed point crosses the slab's height, y = 2, at about z = -2.7,
    // while the slab spans z from -1 to 1. The camera thus sees the ground under the slab without
    // looking through it.
    cam.rotation = LookRotation(Vec3(-3, 0, 0) - cam.position);
    cam.pixelWidth = kW;
    cam.pixelHeight = kH;
    Lighting light = PlainLight(Vec3(0, -1, 0));
    light.shadowStrength = 1;
    Material ground = Matte(Vec4(0.6f, 0.6f, 0.6f, 1));
    // Keeps the ground out of the shadow map, so the slab is the only thing that can darken it.
    ground.castShadows = false;
    Material caster = Matte(Vec4(1, 0, 0, 1));

    // Draws the same scene with shadows on or off. It changes the shared light, so each call sets
    // the flag afresh.
    auto render = [&](bool shadows) {
        light.shadows = shadows;
        renderer().BeginFrame(cam, light);
        renderer().Submit(renderer().BoxMesh(), ground, At(Vec3(0, -0.05f, 0), Vec3(40, 0.1f, 40)));
        renderer().Submit(renderer().BoxMesh(), caster, At(Vec3(-3, 2, 0), Vec3(2, 0.2f, 2)));
        renderer().EndFrame();
    };
    // Reads the frame drawn last, so it has to be called after the render it is meant to judge.
    auto sample = [&](const Vec3& world) {
        Vec3 sp = cam.WorldToScreenPoint(world);
        // Screen points and Pixel count rows in opposite directions, hence the flip.
        return Luma(Pixel(int(sp.x), kH - 1 - int(sp.y)));
    };
    // With light straight down the shadow has the slab's own footprint, x from -4 to -2 and z from
    // -1 to 1. The first point is its middle; the second lies 2 units past its edge.
    const Vec3 underCaster(-3, 0, 0), openGround(-3, 0, -3);
    render(true);
    EXPECT_LT(sample(underCaster), sample(openGround) - 60) << "ground under the caster should be in shadow";
    render(false);
    // The control: without shadows both points must match, so the gap measured above comes from
    // the shadow and not from the viewing angle.
    EXPECT_NEAR(sample(underCaster), sample(openGround), 6) << "with shadows off the ground is even";
}

// The level's floor both casts and receives. With a slanted light the
// depth it wrote into the shadow map must not shadow the floor itself
// (acne): too little depth bias, or a map too coarse for the bias, shows as
// a darkened or striped floor where nothing stands above it.
TEST_F(RendererTest, GroundThatCastsDoesNotShadowItself) {
    CameraView cam;
    cam.position = Vec3(0, 8, -8);
    cam.rotation = LookRotation(Vec3(0, 0, 0) - cam.position);
    cam.pixelWidth = kW;
    cam.pixelHeight = kH;
    Lighting light = PlainLight(Normalized(Vec3(0.6f, -1, 0.4f)));
    light.shadowStrength = 1;
    Material ground = Matte(Vec4(0.6f, 0.6f, 0.6f, 1));
    // Returns a copy of the whole frame, because the next render overwrites it.
    auto render = [&](bool shadows) {
        light.shadows = shadows;
        renderer().BeginFrame(cam, light);
        renderer().Submit(renderer().BoxMesh(), ground, At(Vec3(0, -0.05f, 0), Vec3(40, 0.1f, 40)));
        renderer().EndFrame();
        std::vector<uint8_t> rgba;
        // EXPECT is used because ASSERT returns without a value and would not compile in a lambda
        // that returns one.
        EXPECT_TRUE(window().ReadPixels(rgba));
        return rgba;
    };
    const std::vector<uint8_t> lit = render(false), shadowed = render(true);
    // The loop below indexes both buffers with one index, so a size mismatch has to stop the test
    // here.
    ASSERT_EQ(lit.size(), shadowed.size());
    int darker = 0;
    // Steps through RGBA pixels and compares green alone, which is enough for a grey floor. A drop
    // of up to 8 steps is taken as rounding.
    for (size_t i = 0; i + 3 < lit.size(); i += 4)
        if (int(shadowed[i + 1]) < int(lit[i + 1]) - 8) ++darker;
    EXPECT_EQ(darker, 0) << "pixels of open floor darkened by its own shadow";
}

TEST_F(RendererTest, SameMeshAndMaterialDrawInOneCallWithPerInstanceTint) {
    Material white = Matte(Vec4(1));
    // Unlit white leaves the tint as the final colour, so pure red and green can be expected.
    white.lit = false;
    CameraView cam = FrontCamera(10);
    renderer().BeginFrame(cam, PlainLight());
    renderer().Submit(renderer().BoxMesh(), white, At(Vec3(-2, 0, 0)), 0, Vec4(1, 0, 0, 1));
    renderer().Submit(renderer().BoxMesh(), white, At(Vec3(2, 0, 0)), 0, Vec4(0, 1, 0, 1));
    renderer().EndFrame();
    // Mesh and material match, so both submits share one call; the tint travels with the instance
    // and must not split the batch.
    EXPECT_EQ(renderer().stats().drawCalls, 1);
    EXPECT_EQ(renderer().stats().instances, 2);
    // Aims at the middle of the near face, half a unit before the box centre, to stay well inside
    // the box after projection.
    const Vec3 left = cam.WorldToScreenPoint(Vec3(-2, 0, -0.5f));
    const Vec3 right = cam.WorldToScreenPoint(Vec3(2, 0, -0.5f));
    ExpectNear(Pixel(int(left.x), kH - 1 - int(left.y)), {255, 0, 0}, 2);
    ExpectNear(Pixel(int(right.x), kH - 1 - int(right.y)), {0, 255, 0}, 2);
}

TEST_F(RendererTest, BlendedDrawsMixWithWhatIsBehind) {
    // Alpha mixes by coverage: red is 255 * 0.5 and blue keeps 255 * (1 - 0.5), both about 128.
    // Additive keeps all the blue and adds full red.
    struct Case {
        BlendMode blend;
        Vec4 color;
        std::array<int, 3> want;  // over a clear blue (0, 0, 255)
    } cases[] = {
        {BlendMode::Alpha, Vec4(1, 0, 0, 0.5f), {128, 0, 128}},
        {BlendMode::Additive, Vec4(1, 0, 0, 1), {255, 0, 255}},
    };
    for (const Case& c : cases) {
        Material m;
        m.lit = false;
        m.blend = c.blend;
        m.color = c.color;
        renderer().BeginFrame(FrontCamera(), PlainLight());
        renderer().SubmitBillboard(m, Vec3(0), Vec2(3));
        renderer().EndFrame();
        ExpectNear(Centre(), c.want, 2);
    }
}

TEST_F(RendererTest, TextureTopLeftAppearsTopLeftOnABillboard) {
    // 2x2: red, green on the top row; blue, white below.
    const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    TextureOptions opt;
    // Without filtering each quarter of the billboard shows one pure texel; linear filtering would
    // mix neighbours and spoil the exact colours.
    opt.linear = false;
    auto tex = Texture::FromRgba(2, 2, px, opt);
    ASSERT_TRUE(tex);
    Material m;
    m.lit = false;
    // The material holds a bare pointer, so tex has to stay alive until the frame is drawn.
    m.texture = tex.get();
    CameraView cam = FrontCamera();
    // Black differs from all four texels. The usual blue clear would match the blue texel even if
    // nothing were drawn there.
    cam.clearColor = Vec4(0, 0, 0, 1);
    renderer().BeginFrame(cam, PlainLight());
    renderer().SubmitBillboard(m, Vec3(0), Vec2(2));
    renderer().EndFrame();
    auto at = [&](const Vec3& world) {
        Vec3 s = cam.WorldToScreenPoint(world);
        return Pixel(int(s.x), kH - 1 - int(s.y));
    };
    // The billboard spans -1 to 1 on both axes, so points at plus and minus 0.5 are the texel
    // centres.
    ExpectNear(at(Vec3(-0.5f, 0.5f, 0)), {255, 0, 0}, 1);
    ExpectNear(at(Vec3(0.5f, 0.5f, 0)), {0, 255, 0}, 1);
    ExpectNear(at(Vec3(-0.5f, -0.5f, 0)), {0, 0, 255}, 1);
    ExpectNear(at(Vec3(0.5f, -0.5f, 0)), {255, 255, 255}, 1);
}

TEST_F(RendererTest, OverlayRunsAfterTheWorldOnACleanState) {
    bool ran = false;
    // The callback refers to locals of this test, so it must be removed before they go out of
    // scope. It runs inside EndFrame.
    int id = renderer().AddOverlayPass([&](const OverlayContext& ctx) {
        ran = true;
        EXPECT_EQ(ctx.width, kW);
        EXPECT_EQ(ctx.height, kH);
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
        // Starts at -1 so that a query that writes nothing is not mistaken for "no program bound".
        GLint prog = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &prog);
        EXPECT_EQ(prog, 0);
        // Paint the whole frame yellow over the 3D pass.
        glClearColor(1, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    Material red = Matte(Vec4(1, 0, 0, 1));
    renderer().BeginFrame(FrontCamera(), PlainLight());
    renderer().Submit(renderer().BoxMesh(), red, At(Vec3(0), Vec3(2)));
    renderer().EndFrame();
    renderer().RemoveOverlayPass(id);
    EXPECT_TRUE(ran);
    // Yellow where the red box was drawn shows that the overlay came after the world. Clearing to
    // 0 and 1 is exact, so no tolerance is needed.
    ExpectNear(Centre(), {255, 255, 0}, 0);

    ran = false;
    renderer().BeginFrame(FrontCamera(), PlainLight());
    renderer().EndFrame();
    EXPECT_FALSE(ran) << "a removed pass must not run";
}

TEST_F(RendererTest, ScreenshotPngHasTheFrameSizeAndPixels) {
    Material red = Matte(Vec4(1, 0, 0, 1));
    renderer().BeginFrame(FrontCamera(), PlainLight());
    renderer().Submit(renderer().BoxMesh(), red, At(Vec3(0), Vec3(2)));
    renderer().EndFrame();
    const std::string path = std::string(LS_BINARY_DIR) + "/render_test_shot.png";
    // Removes a file left by an earlier run, so the read below cannot succeed on old data.
    std::remove(path.c_str());
    ASSERT_TRUE(window().SaveScreenshot(path));
    auto img = ReadImageFile(path);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, kW);
    EXPECT_EQ(img->height, kH);
    std::vector<uint8_t> live;
    ASSERT_TRUE(window().ReadPixels(live));
    // Colours as drawn; alpha always opaque, whatever blending left in the frame.
    for (size_t i = 3; i < live.size(); i += 4) live[i] = 255;
    // PNG is lossless, so the bytes must match exactly, including the order of the rows.
    EXPECT_EQ(img->pixels, live);
    std::remove(path.c_str());
}

TEST_F(RendererTest, ScreenshotIsOpaqueWhereSeeThroughThingsWereDrawn) {
    Material glass = Matte(Vec4(0, 0, 1, 0.3f));
    glass.blend = BlendMode::Alpha;
    renderer().BeginFrame(FrontCamera(), PlainLight());
    renderer().Submit(renderer().BoxMesh(), glass, At(Vec3(0), Vec3(2)));
    renderer().EndFrame();
    // The process id keeps test processes running side by side from writing to the same file.
    const std::string path = std::string(LS_BINARY_DIR) + "/render_test_glass_" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(window().SaveScreenshot(path));
    auto img = ReadImageFile(path);
    ASSERT_TRUE(img);
    // Visits only alpha bytes and stops at the first bad one instead of reporting thousands. Byte
    // 7, for example, is reported as pixel 1.
    for (size_t i = 3; i < img->pixels.size(); i += 4) ASSERT_EQ(img->pixels[i], 255) << "pixel " << i / 4;
    std::remove(path.c_str());
}

TEST_F(RendererTest, BuiltInShadersCompileWithBothVersionLines) {
    using namespace ShaderSources;
    // The three arrays run in parallel: index i picks a name with its vertex and fragment source,
    // so a new shader needs an entry in each and a higher loop bound.
    const char* names[] = {"lit", "unlit", "depth"};
    const char* vs[] = {kLitVertex, kUnlitVertex, kDepthVertex};
    const char* fs[] = {kLitFragment, kUnlitFragment, kDepthFragment};
    for (bool es : {false, true}) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(names[i]) + (es ? " es" : " core"));
            // A desktop context may not take ES sources; only a failure on
            // the context's own kind is a fault.
            auto sh = Shader::Create(names[i], vs[i], fs[i], es);
            if (es == window().isEs()) EXPECT_TRUE(sh);
            else if (!sh) std::printf("note: %s has no cross-version support here\n", window().glVersion().c_str());
            if (sh) {
                // The program alone is kept: attached shaders would hold
                // their compiled code in the driver as long as it lives.
                GLint attached = -1;
                glGetProgramiv(sh->program(), GL_ATTACHED_SHADERS, &attached);
                EXPECT_EQ(attached, 0);
            }
        }
    }
}

TEST_F(RendererTest, BrokenShaderFailsWithoutCrashing) {
    // The undeclared name breaks the vertex stage. Passing the context's own kind makes sure that
    // this, and not an unsupported version, is what fails.
    auto sh = Shader::Create("broken", "void main() { gl_Position = vec4(nope); }", "void main() {}", window().isEs());
    EXPECT_FALSE(sh);
}

TEST(RendererGles, GlesContextRendersTheSameBox) {
    auto win = rendertest::MakeOffscreen(32, 32, GlApi::Es30);
    if (!win) GTEST_SKIP() << "no GLES 3 context on this machine";
    ASSERT_TRUE(win->isEs()) << win->glVersion();
    // Declared after the window so that it is destroyed first, while the context still exists.
    Renderer r;
    ASSERT_TRUE(r.Init(*win));
    CameraView cam;
    cam.position = Vec3(0, 0, -5);
    cam.pixelWidth = cam.pixelHeight = 32;
    Lighting l;
    l.direction = Vec3(0, 0, 1);
    l.color = Vec3(1);
    l.ambient = Vec3(0.2f);
    l.shadows = true;  // the shadow sampler path must build and run on ES too
    Material m;
    m.color = Vec4(0.5f, 0.25f, 0.125f, 1);
    m.specular = 0;
    r.BeginFrame(cam, l);
    r.Submit(r.BoxMesh(), m, glm::scale(Mat4(1), Vec3(2)));
    r.EndFrame();
    std::vector<uint8_t> px;
    ASSERT_TRUE(win->ReadPixels(px));
    // Byte offset of the middle pixel: row 16 of 32 pixels plus column 16 is pixel 528, and four
    // bytes each makes 2112.
    const size_t i = (16 * 32 + 16) * 4;
    // The same numbers as the front-lit box above: 0.5, 0.25 and 0.125 times 1.2, scaled to 255.
    EXPECT_NEAR(px[i], 153, 3);
    EXPECT_NEAR(px[i + 1], 77, 3);
    EXPECT_NEAR(px[i + 2], 38, 3);
}

TEST(WindowModes, EglSurfacelessContextRendersWithoutSdl) {
    WindowConfig cfg;
    cfg.mode = WindowMode::Offscreen;
    cfg.width = cfg.height = 16;
    cfg.eglOnly = true;
    auto win = Window::Create(cfg);
    if (!win) GTEST_SKIP() << "no EGL surfaceless platform on this machine";
    Renderer r;
    ASSERT_TRUE(r.Init(*win));
    CameraView cam;
    cam.position = Vec3(0, 0, -5);
    cam.pixelWidth = cam.pixelHeight = 16;
    Material m;
    m.lit = false;
    m.color = Vec4(0, 1, 0, 1);
    // Default lighting is enough because the material is unlit.
    r.BeginFrame(cam, Lighting{});
    r.Submit(r.BoxMesh(), m, glm::scale(Mat4(1), Vec3(2)));
    r.EndFrame();
    std::vector<uint8_t> px;
    ASSERT_TRUE(win->ReadPixels(px));
    const size_t i = (8 * 16 + 8) * 4;
    EXPECT_EQ(px[i], 0);
    EXPECT_EQ(px[i + 1], 255);
}

TEST(WindowModes, OffscreenResizeUpdatesFrameAndScreenSize) {
    auto win = rendertest::MakeOffscreen(40, 30);
    if (!win) GTEST_SKIP() << "no offscreen GL context on this machine";
    int seenW = 0, seenH = 0;
    // The listener has to run inside SetSize, as the values are checked right after it with no
    // event pump in between.
    win->AddResizeListener([&](int w, int h) {
        seenW = w;
        seenH = h;
    });
    win->SetSize(64, 48);
    EXPECT_EQ(seenW, 64);
    EXPECT_EQ(seenH, 48);
    EXPECT_EQ(Screen::Width(), 64);
    EXPECT_EQ(Screen::Height(), 48);
    std::vector<uint8_t> px;
    ASSERT_TRUE(win->ReadPixels(px));
    // 12288 bytes for the new size; a frame still at 40 by 30 would give 4800.
    EXPECT_EQ(px.size(), size_t(64 * 48 * 4));
}

TEST(WindowModes, HeadlessHasNoGlAndTheRendererStaysOff) {
    WindowConfig cfg;
    cfg.mode = WindowMode::Headless;
    cfg.width = 320;
    cfg.height = 200;
    auto win = Window::Create(cfg);
    ASSERT_TRUE(win);
    EXPECT_FALSE(win->hasGL());
    // The screen size follows the config even without GL, so code that lays things out by it still
    // has real numbers.
    EXPECT_EQ(Screen::Width(), 320);
    std::vector<uint8_t> px;
    EXPECT_FALSE(win->ReadPixels(px));
    EXPECT_FALSE(win->SaveScreenshot(std::string(LS_BINARY_DIR) + "/never.png"));
    Renderer r;
    EXPECT_FALSE(r.Init(*win));
    // Calls on a renderer that is off are ignored, not fatal.
    r.BeginFrame(CameraView{}, Lighting{});
    r.EndFrame();
    EXPECT_EQ(r.stats().submitted, 0);
    EXPECT_TRUE(win->PumpEvents());
}
