// A text label on the UI font: string, size, colour, alignment, wrapping,
// line spacing, outline and shadow, and its preferred size for layout.
// Owns the laid-out glyph quads and rebuilds them only when something that
// shapes them changes.
#pragma once
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return m_text; }
    // A new text asks the layout for a pass (the label may size its rect).
    void SetText(std::string text);

    // Shape settings; colour comes from Graphic::color. Editing them asks the
    // layout for a pass.
    const TextStyle& style() const { return m_style; }
    TextStyle& EditStyle();

    float preferredWidth();
    float preferredHeight();  // at the current width when wrapping
    // The glyph quads as last drawn (hit boxes per character for links).
    const TextMesh& mesh() const { return m_mesh; }

    void Populate(UiMeshBuilder& out, const UiRect& rect) override;
    void Load(const nlohmann::json& props, LoadContext& ctx) override;

    // Font used by every label; the shared system font unless set (tests).
    static void SetFont(Font* font);
    static Font* font();

private:
    bool NeedsRebuild(const UiRect& rect, float pixelScale, const Font& f) const;
    std::string m_text;
    TextStyle m_style;
    TextMesh m_mesh;
    std::string m_builtText;
    TextStyle m_builtStyle;
    UiRect m_builtRect;
    float m_builtScale = -1;
};

// "UpperLeft" ... "LowerRight" as in templates; false for an unknown name.
bool ParseTextAlignment(const std::string& name, HAlign& h, VAlign& v);

}  // namespace engine
