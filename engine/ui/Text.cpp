/*
 * Lays a string out into cached glyph quads and sends them to the mesh builder with the current
 * colour. Populate compares the inputs of the last build with the present ones and lays out again
 * only on a difference; colour is applied afterwards, quad by quad. Measuring for preferred sizes
 * goes through the same shared TextLayout but leaves the cached quads alone. SetText and EditStyle
 * only ask for a layout pass, and the quads catch up at the next Populate.
 */
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.h"
#include "engine/text/Font.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {
Font* g_font = nullptr;
bool g_fontSet = false;

TextLayout& SharedLayout() {
    static TextLayout layout;
    return layout;
}

// The fill colour is left out on purpose, as it is applied at draw time. The outline colour counts
// because it is stored in the quads.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.size == b.size && a.hAlign == b.hAlign && a.vAlign == b.vAlign && a.wrap == b.wrap &&
           a.lineSpacing == b.lineSpacing && a.outlineWidth == b.outlineWidth && a.outlineColor == b.outlineColor &&
           a.shadowOffset == b.shadowOffset && a.shadowColor == b.shadowColor;
}
}  // namespace

// Labels start out ignoring pointer hits, so text on a button does not take the press from it.
Text::Text() { raycastTarget = false; }

// Null goes back to Font::Default().
void Text::SetFont(Font* font) {
    g_font = font;
    g_fontSet = font != nullptr;
}

Font* Text::font() { return g_fontSet ? g_font : Font::Default(); }

float Text::preferredWidth() {
    Font* f = font();
    return f ? SharedLayout().Measure(*f, m_text, m_style).x : 0;
}

float Text::preferredHeight() {
    Font* f = font();
    if (!f) return 0;
    const RectTransform* rt = rectTransform();
    // A wrapping label's height depends on its width, so the rectangle's width must be settled
    // before this is called.
    const float width = m_style.wrap && rt ? rt->rect().width : 0;
    return SharedLayout().Measure(*f, m_text, m_style, width).y;
}

bool Text::NeedsRebuild(const UiRect& rect, float pixelScale, const Font& f) const {
    // The built scale starts at -1, which no positive scale equals, so the first draw builds.
    // Position counts as well as size, because the quads are laid out at the rectangle's own
    // coordinates.
    return m_builtScale != pixelScale || m_mesh.fontGeneration != f.generation() || m_builtText != m_text ||
           !SameStyle(m_builtStyle, m_style) || m_builtRect.x != rect.x || m_builtRect.y != rect.y ||
           m_builtRect.width != rect.width || m_builtRect.height != rect.height;
}

void Text::Populate(UiMeshBuilder& out, const UiRect& rect) {
    Font* f = font();
    if (!f || m_text.empty()) return;
    if (NeedsRebuild(rect, out.pixelScale, *f)) {
        // The fill is laid out white and tinted below, so fades and button
        // tints never force a new layout.
        TextStyle s = m_style;
        s.color = Vec4(1);
        // If the atlas starts over during the first pass, quads already made refer to its old
        // contents, so a second pass lays them all out again. Should that fail too, the
        // generations still differ and the next Populate rebuilds.
        for (int attempt = 0; attempt < 2; ++attempt) {
            SharedLayout().Build(*f, m_text, s, {rect.x, rect.y, rect.width, rect.height}, out.pixelScale, m_mesh);
            if (m_mesh.fontGeneration == f->generation()) break;  // atlas started over mid-build
        }
        m_builtText = m_text;
        m_builtStyle = m_style;
        m_builtRect = rect;
        m_builtScale = out.pixelScale;
    }
    const Vec4 c = drawColor();
    // Checked after the rebuild, so a fully transparent label still has current quads.
    if (c.w <= 0) return;
    // Runs of quads share a colour (all fill, or one outline pass), so pack
    // each colour once.
    const uint32_t fill = PackColor(c);
    // No real colour is -1, so the first outline quad gets packed.
    Vec4 lastColor(-1);
    uint32_t lastPacked = 0;
    for (const GlyphQuad& q : m_mesh.quads) {
        uint32_t packed = fill;
        if (!q.fill) {
            if (q.color != lastColor) {
                lastColor = q.color;
                // Outlines keep their own colour but fade with the label: alpha 0.5 on a label at
                // 0.5 gives 0.25.
                lastPacked = PackColor(Vec4(q.color.x, q.color.y, q.color.z, q.color.w * c.w));
            }
            packed = lastPacked;
        }
        out.RectPacked(UiTexture{UiTextureKind::Glyph, q.page}, q.min, q.max, q.uvMin, q.uvMax, packed, true);
    }
}

bool ParseTextAlignment(const std::string& name, HAlign& h, VAlign& v) {
    static const struct {
        const char* name;
        HAlign h;
        VAlign v;
    } kNames[] = {
        {"UpperLeft", HAlign::Left, VAlign::Top},       {"UpperCenter", HAlign::Center, VAlign::Top},
        {"UpperRight", HAlign::Right, VAlign::Top},     {"MiddleLeft", HAlign::Left, VAlign::Middle},
        {"MiddleCenter", HAlign::Center, VAlign::Middle}, {"MiddleRight", HAlign::Right, VAlign::Middle},
        {"LowerLeft", HAlign::Left, VAlign::Bottom},    {"LowerCenter", HAlign::Center, VAlign::Bottom},
        {"LowerRight", HAlign::Right, VAlign::Bottom},
    };
    for (const auto& k : kNames) {
        if (name == k.name) {
            h = k.h;
            v = k.v;
            return true;
        }
    }
    // The outputs are untouched here, so Load reports the name and keeps the previous alignment.
    return false;
}

void Text::Load(const nlohmann::json& props, LoadContext& ctx) {
    Graphic::Load(props, ctx);
    m_text = json::GetString(props, "text", m_text);
    m_style.size = json::GetFloat(props, "fontSize", m_style.size);
    m_style.wrap = json::GetBool(props, "wrap", m_style.wrap);
    m_style.lineSpacing = json::GetFloat(props, "lineSpacing", m_style.lineSpacing);
    if (props.contains("alignment")) {
        const std::string a = json::GetString(props, "alignment");
        if (!ParseTextAlignment(a, m_style.hAlign, m_style.vAlign)) ctx.Error("unknown text alignment \"" + a + "\"");
    }
    m_style.outlineWidth = json::GetFloat(props, "outlineWidth", m_style.outlineWidth);
    m_style.outlineColor = json::GetColor(props, "outlineColor", m_style.outlineColor);
    m_style.shadowOffset = json::GetVec2(props, "shadowOffset", m_style.shadowOffset);
    m_style.shadowColor = json::GetColor(props, "shadowColor", m_style.shadowColor);
}

}  // namespace engine

namespace engine {

void Text::SetText(std::string text) {
    // Setting the same text again costs no layout pass.
    if (text == m_text) return;
    m_text = std::move(text);
    if (gameObject()) UiLayout::MarkDirty(gameObject());
}

// The pass is requested before the caller writes, so use the reference at once; later writes
// through a kept one request nothing.
TextStyle& Text::EditStyle() {
    if (gameObject()) UiLayout::MarkDirty(gameObject());
    return m_style;
}

}  // namespace engine
