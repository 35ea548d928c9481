// What the page may ask the running game (window.lastStreet, docs/web.md).
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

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

}  // extern "C"
