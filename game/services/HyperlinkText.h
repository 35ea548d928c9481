// Links inside a label: "<a href=ADDRESS>NAME</a>" markup is shown as NAME
// only, and a tap on a link's characters hands its address to
// clickUrlCallback. Sits on the label's object; owns the parsed links and
// reads the label's laid-out glyphs for hit boxes.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Text;
}

struct HyperlinkInfo {
    int startIndex = 0;  // code point range of the name in the shown text
    int endIndex = 0;    // one past the last
    std::string name;
    std::string link;
};

class HyperlinkText : public engine::Component, public engine::PointerHandler {
public:
    std::function<void(const std::string&)> clickUrlCallback;

    // Strips the markup from `markup`, remembers the links and shows the rest.
    void SetLinkText(const std::string& markup);
    const std::vector<HyperlinkInfo>& links() const { return m_links; }
    const std::string& outputText() const { return m_output; }

    // The link whose characters cover `screenPoint` (pixels, bottom-left), or null.
    const HyperlinkInfo* LinkAt(engine::Vec2 screenPoint) const;

    // The markup for one link, as the consent text uses it.
    static std::string Markup(const std::string& link, const std::string& name);
    // Parsing alone (tests).
    static std::string Parse(const std::string& markup, std::vector<HyperlinkInfo>& out);

    uint32_t HandledPointerEvents() const override { return engine::kPointerClick; }
    void OnPointerClick(engine::PointerEventData& e) override;

private:
    engine::Text* label() const;
    std::vector<HyperlinkInfo> m_links;
    std::string m_output;
};
