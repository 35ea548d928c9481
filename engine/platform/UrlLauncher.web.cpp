#include "engine/platform/UrlLauncher.h"

#include <emscripten.h>

namespace engine::App {

// A new tab, cut off from the game's page. A blocked pop-up gives no
// window: the caller logs that nothing opened.
bool LaunchBrowser(const std::string& url) {
    return EM_ASM_INT({
        if (typeof window === 'undefined') return 0;
        var w = window.open(UTF8ToString($0), '_blank');
        if (!w) return 0;
        w.opener = null;
        return 1;
    }, url.c_str()) != 0;
}

}  // namespace engine::App
