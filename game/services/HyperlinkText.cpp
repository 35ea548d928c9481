/*
 * Turns link markup into plain label text plus a list of character ranges, then maps a tap back to
 * a link through the laid-out glyphs. SetLinkText must run first, since LinkAt searches the ranges
 * it stored.
 */
#include "game/services/HyperlinkText.h"

#include <regex>

#include "engine/scene/SceneObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// The address is one or more characters other than '>', a line break or a
// blank; the name is the shortest run up to the closing tag.
const std::regex& LinkPattern() {
    // Compiled once, on first use. The dot does not match a line break, so a link whose name spans
    // lines stays visible as raw markup.
    static const std::regex re(R"(<a href=([^>\n\s]+)>(.*?)(</a>))");
    return re;
}

int CodePoints(const std::string& s) { return int(engine::Utf8::Decode(s).size()); }
}  // namespace

std::string HyperlinkText::Markup(const std::string& link, const std::string& name) {
    return "<a href=" + link + ">[" + name + "]</a>";
}

std::string HyperlinkText::Parse(const std::string& markup, std::vector<HyperlinkInfo>& out) {
    out.clear();
    std::string shown;
    auto begin = std::sregex_iterator(markup.begin(), markup.end(), LinkPattern());
    size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        shown += markup.substr(last, size_t(m.position(0)) - last);
        HyperlinkInfo info;
        info.link = m[1].str();
        info.name = m[2].str();
        // Counted in code points of the shown text, not bytes of the markup, to match the glyphs'
        // charIndex. "Hi <a href=u>Bob</a>!" shows "Hi Bob!" with the range 3 to 6, and last moves
        // to byte 20, the "!".
        info.startIndex = CodePoints(shown);
        shown += info.name;
        info.endIndex = CodePoints(shown);
        out.push_back(std::move(info));
        last = size_t(m.position(0) + m.length(0));
    }
    shown += markup.substr(last);
    return shown;
}

engine::Text* HyperlinkText::label() const { return gameObject() ? gameObject()->GetComponent<engine::Text>() : nullptr; }

void HyperlinkText::SetLinkText(const std::string& markup) {
    m_output = Parse(markup, m_links);
    if (engine::Text* t = label()) t->SetText(m_output);
}

const HyperlinkInfo* HyperlinkText::LinkAt(engine::Vec2 screenPoint) const {
    engine::Text* t = label();
    const engine::RectTransform* rt = gameObject() ? engine::RectTransform::Of(gameObject()) : nullptr;
    if (!t || !rt) return nullptr;
    const engine::Vec2 p = rt->WorldToLocal(screenPoint);
    for (const engine::GlyphQuad& q : t->mesh().quads) {
        if (!q.fill || p.x < q.min.x || p.x > q.max.x || p.y < q.min.y || p.y > q.max.y) continue;
        // The result points into m_links, so the next SetLinkText invalidates it.
        for (const HyperlinkInfo& l : m_links)
            if (q.charIndex >= l.startIndex && q.charIndex < l.endIndex) return &l;
    }
    return nullptr;
}

void HyperlinkText::OnPointerClick(engine::PointerEventData& e) {
    if (const HyperlinkInfo* l = LinkAt(e.position))
        if (clickUrlCallback) clickUrlCallback(l->link);
}
