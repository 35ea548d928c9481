/*
 * Turns an image's settings into quads and triangles each time Populate is called. Populate picks
 * the texture region, drops invisible images, then branches: nine-slice, one plain quad, a quad
 * cut along one axis, or a radial fan. Sprites looked up by name go through one resolver shared by
 * all images, so it has to be installed before Load runs for names to resolve.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {
Image::SpriteResolver& Resolver() {
    static Image::SpriteResolver r;
    return r;
}
}  // namespace

void Image::SetSpriteResolver(SpriteResolver resolver) { Resolver() = std::move(resolver); }

void Image::SetSprite(std::string_view name) {
    std::optional<UiSprite> s;
    if (!name.empty() && Resolver()) s = Resolver()(name);
    SetSprite(s, s ? name : std::string_view{});
}

// Compares with the old sprite before replacing it; gaining or losing a sprite counts as a resize
// too. The old size is read only when both sprites exist, because the first test has already
// caught the case where just one does. A name given without a sprite is dropped.
void Image::SetSprite(const std::optional<UiSprite>& sprite, std::string_view name) {
    // The sprite's size is all the layout reads of it.
    const bool resized = sprite.has_value() != m_sprite.has_value() ||
                         (sprite && !SameBits(sprite->size, m_sprite->size));
    m_sprite = sprite;
    if (resized && gameObject()) UiLayout::MarkDirty(gameObject());
    m_spriteName = sprite ? std::string(name) : std::string();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!m_sprite || !rt) return;
    rt->SetSizeWithCurrentAnchors(true, m_sprite->size.x);
    rt->SetSizeWithCurrentAnchors(false, m_sprite->size.y);
}

// Fits the sprite's shape inside `r` and centres it. A square sprite in a 200 by 100 rectangle
// becomes 100 by 100, moved right by 50. Sizes of zero or less return `r` unchanged, which also
// keeps the divisions valid.
UiRect Image::AspectRect(const UiRect& r) const {
    if (!preserveAspect || !m_sprite || m_sprite->size.x <= 0 || m_sprite->size.y <= 0 || r.width <= 0 ||
        r.height <= 0)
        return r;
    const float spriteAspect = m_sprite->size.x / m_sprite->size.y;
    UiRect out = r;
    if (r.width / r.height > spriteAspect) {
        out.width = r.height * spriteAspect;
        out.x = r.x + (r.width - out.width) * 0.5f;
    } else {
        out.height = r.width / spriteAspect;
        out.y = r.y + (r.height - out.height) * 0.5f;
    }
    return out;
}

void Image::Populate(UiMeshBuilder& out, const UiRect& rectIn) {
    UiTexture tex{};
    Vec2 uvMin = SolidUv(), uvMax = SolidUv();
    if (m_sprite) {
        tex = m_sprite->texture;
        // Quad corners go bottom-left to top-right; the page's v runs down.
        uvMin = Vec2(m_sprite->uv0.x, m_sprite->uv1.y);
        uvMax = Vec2(m_sprite->uv1.x, m_sprite->uv0.y);
    }
    const Vec4 c = drawColor();
    if (c.w <= 0) return;

    // Slicing uses the full rectangle and ignores preserveAspect. With no border or no sprite, the
    // image falls through to a plain quad.
    if (type == Type::Sliced && m_sprite && m_sprite->border != Vec4(0)) {
        PopulateSliced(out, rectIn, tex, uvMin, uvMax);
        return;
    }
    const UiRect r = AspectRect(rectIn);
    if (type != Type::Filled) {
        out.Rect(tex, r.min(), r.max(), uvMin, uvMax, c);
        return;
    }
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        PopulateRadial(out, r, tex, uvMin, uvMax);
        return;
    }
    Vec2 lo = r.min(), hi = r.max(), ulo = uvMin, uhi = uvMax;
    // Position and texture are cut by the same share, so the picture is revealed rather than
    // squashed. For x from 0 to 200 and an amount of 0.25, origin 0 keeps 0 to 50; any other
    // origin keeps 150 to 200.
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    if (fillOrigin == 0) {
        hi[axis] = lo[axis] + (hi[axis] - lo[axis]) * amount;
        uhi[axis] = ulo[axis] + (uhi[axis] - ulo[axis]) * amount;
    } else {
        lo[axis] = hi[axis] - (hi[axis] - lo[axis]) * amount;
        ulo[axis] = uhi[axis] - (uhi[axis] - ulo[axis]) * amount;
    }
    out.Rect(tex, lo, hi, ulo, uhi, c);
}

void Image::PopulateSliced(UiMeshBuilder& out, const UiRect& r, UiTexture tex, Vec2 uvMin, Vec2 uvMax) {
    const UiSprite& s = *m_sprite;
    float bl = s.border.x, bb = s.border.y, br = s.border.z, bt = s.border.w;
    // Borders wider than the rectangle shrink together rather than overlap.
    if (bl + br > r.width && bl + br > 0) {
        // Borders of 20 and 40 in a width of 30 give k = 0.5, so they become 10 and 20 and the
        // middle column vanishes.
        const float k = r.width / (bl + br);
        bl *= k, br *= k;
    }
    if (bb + bt > r.height && bb + bt > 0) {
        const float k = r.height / (bb + bt);
        bb *= k, bt *= k;
    }
    const float xs[4] = {r.x, r.x + bl, r.x + r.width - br, r.x + r.width};
    const float ys[4] = {r.y, r.y + bb, r.y + r.height - bt, r.y + r.height};
    const Vec2 uvSize = uvMax - uvMin;
    const float sw = s.size.x > 0 ? s.size.x : 1, sh = s.size.y > 0 ? s.size.y : 1;
    // Texture cuts use the sprite's own borders, not the shrunken ones, so a squeezed corner still
    // shows its whole artwork. A border of 20 on a sprite 100 wide takes 0.2 of the region.
    const float us[4] = {uvMin.x, uvMin.x + uvSize.x * s.border.x / sw, uvMax.x - uvSize.x * s.border.z / sw, uvMax.x};
    const float vs[4] = {uvMin.y, uvMin.y + uvSize.y * s.border.y / sh, uvMax.y - uvSize.y * s.border.w / sh, uvMax.y};
    const Vec4 c = drawColor();
    // Cells with no width or height, such as those of a zero border, are skipped.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                out.Rect(tex, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
}

void Image::PopulateRadial(UiMeshBuilder& out, const UiRect& r, UiTexture tex, Vec2 uvMin, Vec2 uvMax) {
    // Worked in the unit square [-1, 1]^2 and stretched onto the rectangle,
    // so a quarter of the sweep is always a quarter of the area.
    static const Vec2 kOrigins[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const Vec2 origin = kOrigins[std::clamp(fillOrigin, 0, 3)];
    const float sweep = std::clamp(fillAmount, 0.0f, 1.0f) * 360.0f;
    const float dir = fillClockwise ? -1.0f : 1.0f;  // clockwise is a negative turn with y up
    const float originAngle = std::atan2(origin.y, origin.x) * kRadToDeg;

    // Dividing by the larger component pushes the direction out to the square's edge: 45 degrees
    // gives (1, 1), not a point on the circle.
    const auto boundary = [&](float along) {
        const float a = (originAngle + dir * along) * kDegToRad;
        const Vec2 d(std::cos(a), std::sin(a));
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    // Room for the start, up to four corners and the end. Corners must be stops, or a triangle
    // spanning two edges would cut the corner off.
    float stops[6];
    int n = 0;
    stops[n++] = 0;
    static const Vec2 kCorners[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    float corners[4];
    for (int i = 0; i < 4; ++i) {
        float a = std::atan2(kCorners[i].y, kCorners[i].x) * kRadToDeg - originAngle;
        a *= dir;
        // Adding 720 keeps the value positive for fmod. Clockwise from the bottom (-90 degrees),
        // the corner at 45 gives -135 and wraps to 225.
        a = std::fmod(a + 720.0f, 360.0f);
        corners[i] = a;
    }
    std::sort(corners, corners + 4);
    // A quarter fill from the bottom sweeps 90 degrees and passes one corner at 45, so the stops
    // are 0, 45, 90 and two triangles are drawn.
    for (float a : corners)
        if (a > 0 && a < sweep) stops[n++] = a;
    stops[n++] = sweep;

    const Vec4 c = drawColor();
    const uint32_t packed = PackColor(c);
    const auto vertex = [&](Vec2 unit) {
        const Vec2 t = (unit + Vec2(1)) * 0.5f;
        return UiVertex{r.min() + t * r.size(), uvMin + t * (uvMax - uvMin), packed};
    };
    const UiVertex centre = vertex(Vec2(0));
    for (int i = 0; i + 1 < n; ++i) out.Triangle(tex, centre, vertex(boundary(stops[i])), vertex(boundary(stops[i + 1])));
}

void Image::Load(const nlohmann::json& props, LoadContext& ctx) {
    Graphic::Load(props, ctx);
    const std::string t = json::GetString(props, "imageType", "Simple");
    type = t == "Sliced" ? Type::Sliced : t == "Filled" ? Type::Filled : Type::Simple;
    const std::string m = json::GetString(props, "fillMethod", "Horizontal");
    fillMethod = m == "Vertical" ? FillMethod::Vertical : m == "Radial360" ? FillMethod::Radial360 : FillMethod::Horizontal;
    fillOrigin = json::GetInt(props, "fillOrigin", fillOrigin);
    fillAmount = json::GetFloat(props, "fillAmount", fillAmount);
    fillClockwise = json::GetBool(props, "fillClockwise", fillClockwise);
    preserveAspect = json::GetBool(props, "preserveAspect", preserveAspect);
    const std::string sprite = json::GetString(props, "sprite");
    if (!sprite.empty()) {
        SetSprite(sprite);
        // A missing sprite is reported only when a resolver is installed; without one the image
        // loads quietly in plain colour.
        if (!m_sprite && Resolver()) ctx.Error("sprite \"" + sprite + "\" not found");
    }
    // Must follow the sprite lookup, since the size comes from the sprite.
    if (json::GetBool(props, "nativeSize", false)) SetNativeSize();
}

}  // namespace engine
