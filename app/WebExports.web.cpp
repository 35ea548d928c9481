// What the page may ask the running game (see docs/web.md).
#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "game/framework/Snapshot.h"
#include "game/ui/PanelQuery.h"

extern "C" {

// The state snapshot as JSON text, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* ls_snapshot_json() {
    static std::string text;
    text = Snapshot::Take().dump();
    return text.c_str();
}

// Where "PANEL/ELEMENT" of a shown panel sits, as the script's `click` finds
// it: {"x","y"} in screen fractions from the top left, or {"error"} with why.
// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* ls_find_element_json(const char* path) {
    static std::string text;
    float x = 0, y = 0;
    std::string why;
    if (PanelQuery::FindElement(path ? path : "", x, y, why)) text = nlohmann::json{{"x", x}, {"y", y}}.dump();
    else text = nlohmann::json{{"error", why}}.dump();
    return text.c_str();
}

}  // extern "C"
