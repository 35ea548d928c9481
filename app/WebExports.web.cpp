// What the page may ask the running game (window.lastStreet, docs/web.md).
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/input/Input.h"
#include "game/framework/Snapshot.h"
#include "game/ui/PanelQuery.h"

extern "C" {

// The state snapshot as JSON text, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* ls_snapshot_json() {
    static std::string text;
    text = Snapshot::Take().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

// Where a shown element is, as a script's tap would aim at it: JSON
// {"x":..,"y":..} in screen fractions from the top left, or {"why":..}.
EMSCRIPTEN_KEEPALIVE const char* ls_find_element_json(const char* path) {
    static std::string text;
    float x = 0, y = 0;
    std::string why;
    nlohmann::json j;
    if (path && PanelQuery::FindElement(path, x, y, why)) j = {{"x", x}, {"y", y}};
    else j = {{"why", why}};
    text = j.dump();
    return text.c_str();
}

// The page covers the game (the "turn your phone" screen): the same
// application pause as a hidden tab, lifted when it is uncovered.
EMSCRIPTEN_KEEPALIVE void ls_page_covered(int covered) { engine::Input::InjectAppPause(covered != 0); }

}  // extern "C"
