// What the page may ask the running game (see docs/web.md).
#include <emscripten.h>

#include <string>

#include "game/framework/Snapshot.h"

extern "C" {

// The state snapshot as JSON text, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* ls_snapshot_json() {
    static std::string text;
    text = Snapshot::Take().dump();
    return text.c_str();
}

}  // extern "C"
