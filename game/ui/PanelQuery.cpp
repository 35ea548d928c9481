/*
 * Answers two read-only questions about the panels: which are shown, and where an element sits on
 * screen. FindElement narrows step by step from path to panel, element and rectangle. The first
 * step that fails writes its reason into `why` and returns false, leaving x and y untouched.
 */
#include "game/ui/PanelQuery.h"

#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/HudManager.h"

namespace PanelQuery {

std::vector<std::string> ShownPanels() {
    std::vector<std::string> out;
    HudManager::Instance().ShownNames(out);
    return out;
}

bool FindElement(const std::string& path, float& x, float& y, std::string& why) {
    // Only the first slash splits, so "A/B/C" means element "B/C" in panel "A"; a path ending at
    // that slash is refused.
    const size_t slash = path.find('/');
    if (slash == std::string::npos || slash + 1 >= path.size()) {
        why = "\"" + path + "\" is not PANEL/ELEMENT";
        return false;
    }
    const std::string panel = path.substr(0, slash);
    const std::string element = path.substr(slash + 1);
    HudBase* hud = HudManager::Instance().Get(panel);
    if (!hud) {
        why = "no panel \"" + panel + "\" is registered";
        return false;
    }
    engine::SceneObject* root = hud->gameObject();
    if (!root || !hud->isShow || !hud->canvas || !hud->canvas->enabled()) {
        why = "panel \"" + panel + "\" is not shown";
        return false;
    }
    engine::SceneObject* target = root->FindChild(element);
    if (!target) {
        // The node table is keyed by bare name, so "B/C" is looked up as "C" when the path search
        // fails.
        const size_t last = element.rfind('/');
        auto it = hud->nodedic.find(last == std::string::npos ? element : element.substr(last + 1));
        if (it != hud->nodedic.end()) target = it->second.Get();
    }
    if (!target) {
        why = "panel \"" + panel + "\" has no element \"" + element + "\"";
        return false;
    }
    if (!target->activeInHierarchy()) {
        why = "element \"" + path + "\" is hidden";
        return false;
    }
    engine::RectTransform* rt = engine::RectTransform::Of(target);
    if (!rt) {
        why = "element \"" + path + "\" has no rectangle";
        return false;
    }
    // Corners 0 and 2 lie on a diagonal, so their midpoint is the centre.
    const auto c = rt->GetWorldCorners();
    const float cx = (c[0].x + c[2].x) * 0.5f;
    const float cy = (c[0].y + c[2].y) * 0.5f;
    const float w = float(std::max(1, engine::Screen::Width()));
    const float h = float(std::max(1, engine::Screen::Height()));
    x = cx / w;
    // World y grows upwards while the result counts from the top: on a 1920x1080 screen, (480,
    // 810) gives (0.25, 0.25).
    y = 1 - cy / h;
    return true;
}

}  // namespace PanelQuery
