/*
 * Checks the quads an Image writes into a UiMeshBuilder and how it finds its sprites. Most tests
 * build one image on a canvas, set its fields, call Populate with the object's current rect, and
 * compare corners, uvs or summed area. Positions are relative to the rect's centre with y up, and
 * a plain quad's corners run bottom-left, top-left, top-right, bottom-right. Sprite names go
 * through a static resolver, so a test that sets one clears it before it ends.
 */
#include "engine/ui/Image.h"

#include "UiFixture.h"

namespace uitest {
namespace {

// Overlapping quads are counted twice, so the sum exceeds the rect's area if pieces overlap. The
// absolute value makes winding irrelevant, and a repeated corner adds a triangle of area zero.
float Area(const UiMeshBuilder& b) {
    // Each quad is two triangles (0,1,2) and (0,2,3); fan triangles repeat a corner.
    const auto tri = [](Vec2 a, Vec2 b, Vec2 c) { return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f; };
    float area = 0;
    for (const UiQuad& q : b.quads) area += tri(q.v[0].pos, q.v[1].pos, q.v[2].pos) + tri(q.v[0].pos, q.v[2].pos, q.v[3].pos);
    return area;
}

UiSprite TestSprite(Vec2 size, Vec4 border = Vec4(0)) {
    UiSprite s;
    s.uv0 = Vec2(0.25f, 0.5f);
    s.uv1 = Vec2(0.75f, 1.0f);
    s.size = size;
    s.border = border;
    return s;
}

struct FillCase {
    Image::FillMethod method;
    int origin;
    float amount;
    Vec2 expectMin, expectMax;  // of the one quad, in a 200x100 rect at (-100,-50)
};

TEST_F(UiTest, LinearFillCropsPositionAndUv) {
    // A quarter of 200 is 50, measured from the left edge for origin 0 (-100 to -50) and from the
    // right for origin 1 (50 to 100). Vertical fills start at the bottom for 0 and at the top for
    // 1. The amount 1.7 must be clamped to the whole rect.
    const FillCase cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {-100, -50}, {-50, 50}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {50, -50}, {100, 50}},
        {Image::FillMethod::Vertical, 0, 0.5f, {-100, -50}, {100, 0}},
        {Image::FillMethod::Vertical, 1, 0.5f, {-100, 0}, {100, 50}},
        {Image::FillMethod::Horizontal, 0, 1.7f, {-100, -50}, {100, 50}},
    };
    Image* img = MakeImage("img", MakeCanvas("c"), {0, 0}, {200, 100});
    img->SetSprite(TestSprite({64, 64}));
    img->type = Image::Type::Filled;
    for (const FillCase& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        UiMeshBuilder b;
        img->Populate(b, RectTransform::Of(img->gameObject())->rect());
        ASSERT_EQ(b.quads.size(), 1u);
        EXPECT_EQ(b.quads[0].v[0].pos, c.expectMin);
        EXPECT_EQ(b.quads[0].v[2].pos, c.expectMax);
        // The texture is cropped the same way: uv moves with the edge.
        const float tu = (c.expectMax.x - c.expectMin.x) / 200.f;
        // The sprite spans 0.5 in u, so a quarter fill expects 0.5 * 0.25 = 0.125. Vertical cases
        // have tu = 1 and keep the full span.
        EXPECT_NEAR(b.quads[0].v[2].uv.x - b.quads[0].v[0].uv.x, 0.5f * tu, 1e-5);
    }
    // Nothing filled means no quad at all, not one of zero width.
    img->fillAmount = 0;
    UiMeshBuilder empty;
    img->Populate(empty, RectTransform::Of(img->gameObject())->rect());
    EXPECT_TRUE(empty.quads.empty());
}

TEST_F(UiTest, RadialFillCoversItsShareOfTheArea) {
    Image* img = MakeImage("img", MakeCanvas("c"), {0, 0}, {300, 120});
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    const UiRect r = RectTransform::Of(img->gameObject())->rect();
    for (int origin = 0; origin < 4; ++origin) {
        for (bool clockwise : {true, false}) {
            // These multiples of an eighth turn end at a corner or the middle of an edge. There
            // the share of area equals the share of turn, if angles are measured as though the
            // rect were square: an eighth is 4500 of 36000, while a true 45 degree sweep from the
            // top would cover only 1800.
            for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.75f, 1.0f}) {
                img->fillOrigin = origin;
                img->fillClockwise = clockwise;
                img->fillAmount = amount;
                UiMeshBuilder b;
                img->Populate(b, r);
                EXPECT_NEAR(Area(b), amount * 300 * 120, 1.0f) << origin << clockwise << amount;
            }
        }
    }
}

TEST_F(UiTest, RadialFillStartsAtItsOriginAndTurnsTheRightWay) {
    Image* img = MakeImage("img", MakeCanvas("c"), {0, 0}, {100, 100});
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = 2;  // top
    img->fillAmount = 0.25f;
    img->fillClockwise = true;
    UiMeshBuilder b;
    img->Populate(b, RectTransform::Of(img->gameObject())->rect());
    // A quarter turn clockwise from the top covers the top-right quadrant.
    for (const UiQuad& q : b.quads)
        for (const UiVertex& v : q.v) {
            EXPECT_GE(v.pos.x, -1e-3);
            EXPECT_GE(v.pos.y, -1e-3);
        }
}

TEST_F(UiTest, SlicedImageKeepsCornersAtTheirPixelSize) {
    Image* img = MakeImage("img", MakeCanvas("c"), {0, 0}, {300, 200});
    img->SetSprite(TestSprite({60, 60}, Vec4(10, 20, 10, 20)));
    img->type = Image::Type::Sliced;
    UiMeshBuilder b;
    img->Populate(b, RectTransform::Of(img->gameObject())->rect());
    // Three columns by three rows, bottom-left first. Its borders are 10 wide and 20 high, hence
    // (-150, -100) to (-140, -80).
    ASSERT_EQ(b.quads.size(), 9u);
    const UiQuad& bottomLeft = b.quads[0];
    EXPECT_EQ(bottomLeft.v[0].pos, Vec2(-150, -100));
    EXPECT_EQ(bottomLeft.v[2].pos, Vec2(-140, -80));
    EXPECT_NEAR(Area(b), 300 * 200, 1e-2);

    // Narrower than both borders: the borders shrink, nothing overlaps.
    RectTransform::Of(img->gameObject())->SetSizeDelta(Vec2(10, 200));
    UiMeshBuilder narrow;
    img->Populate(narrow, RectTransform::Of(img->gameObject())->rect());
    // At full width the two border columns alone would add up to 20 * 200 = 4000, not 2000.
    EXPECT_NEAR(Area(narrow), 10 * 200, 1e-2);
}

TEST_F(UiTest, PreserveAspectFitsTheSpriteInside) {
    Image* img = MakeImage("img", MakeCanvas("c"), {0, 0}, {400, 100});
    img->SetSprite(TestSprite({50, 100}));
    img->preserveAspect = true;
    UiMeshBuilder b;
    img->Populate(b, RectTransform::Of(img->gameObject())->rect());
    ASSERT_EQ(b.quads.size(), 1u);
    // Height limits the fit: 100 / 100 = 1 against 400 / 50 = 8, so the sprite stays 50x100,
    // centred in the rect.
    EXPECT_EQ(b.quads[0].v[0].pos, Vec2(-25, -50));
    EXPECT_EQ(b.quads[0].v[2].pos, Vec2(25, 50));
}

TEST_F(UiTest, MissingSpriteDrawsPlainColourAndHasNoNativeSize) {
    Image::SetSpriteResolver([](std::string_view name) -> std::optional<UiSprite> {
        if (name == "coin") return TestSprite({32, 48});
        return std::nullopt;
    });
    Image* img = MakeImage("img", MakeCanvas("c"), {0, 0}, {10, 10});
    img->SetSprite("coin");
    img->SetNativeSize();
    EXPECT_EQ(RectTransform::Of(img->gameObject())->rect().size(), Vec2(32, 48));
    EXPECT_EQ(img->preferredHeight(), 48);

    img->SetSprite("no-such-icon");
    EXPECT_FALSE(img->sprite().has_value()) << "the old sprite is cleared";
    EXPECT_EQ(img->spriteName(), "");
    EXPECT_EQ(img->preferredHeight(), 0);
    UiMeshBuilder b;
    img->Populate(b, RectTransform::Of(img->gameObject())->rect());
    ASSERT_EQ(b.quads.size(), 1u);
    EXPECT_EQ(b.quads[0].texture.kind, UiTextureKind::Glyph) << "plain colour samples the solid block";
    // The resolver is static and would otherwise outlive this test.
    Image::SetSpriteResolver(nullptr);
}

}  // namespace
}  // namespace uitest

#include "engine/sprite/SpriteAtlas.h"
#include "engine/ui/SpriteBinding.h"

namespace uitest {
namespace {

TEST_F(UiTest, AtlasSpritesKeepTheirRegionAndBorders) {
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.LoadIndex(R"({"pages": [{"file": "p0.png", "width": 256, "height": 128}],
        "sprites": [{"name": "btn_main", "page": 0, "x": 64, "y": 32, "w": 64, "h": 32,
                     "border": [8, 4, 10, 6]}]})",
                                "atlas.json", "/nowhere"));
    // The uvs are the pixel region over the page size in the index, with v growing downwards: 32 /
    // 128 = 0.25 at the top, 64 / 128 = 0.5 at the bottom. The border's second and fourth numbers
    // change places on the way into UiSprite.
    const auto s = UiSprites::Lookup(atlas, "btn_main");
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->texture.kind, UiTextureKind::Sprite);
    EXPECT_EQ(s->size, Vec2(64, 32));
    EXPECT_EQ(s->border, Vec4(8, 6, 10, 4));
    EXPECT_NEAR(s->uv0.x, 64.f / 256, 1e-6);
    EXPECT_NEAR(s->uv0.y, 32.f / 128, 1e-6) << "top edge";
    EXPECT_NEAR(s->uv1.y, 64.f / 128, 1e-6);
    EXPECT_FALSE(UiSprites::Lookup(atlas, "btn_missing").has_value());

    // Drawn, the quad's bottom edge samples the sprite's bottom row.
    UiSprites::Use(atlas);
    Image* img = MakeImage("img", MakeCanvas("c"), {0, 0}, {64, 32});
    img->SetSprite("btn_main");
    UiMeshBuilder b;
    img->type = Image::Type::Simple;
    img->Populate(b, RectTransform::Of(img->gameObject())->rect());
    ASSERT_EQ(b.quads.size(), 1u);
    // Corner 0 is at the bottom yet takes the larger v, because page rows count down from the top.
    EXPECT_NEAR(b.quads[0].v[0].uv.y, 64.f / 128, 1e-6);
    EXPECT_NEAR(b.quads[0].v[1].uv.y, 32.f / 128, 1e-6);
    // The atlas is local to this test, so no later lookup may reach it.
    Image::SetSpriteResolver(nullptr);
}

}  // namespace
}  // namespace uitest
