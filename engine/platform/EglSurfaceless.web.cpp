#include "engine/platform/EglSurfaceless.h"

#include "engine/core/Log.h"

namespace engine::egl {

// A page always has its canvas; there is no display-less GL in a browser.
bool CreateSurfaceless(bool, Context&) {
    Log::Warning("EGL: no surfaceless context in a browser");
    return false;
}

void Destroy(Context&) {}

}  // namespace engine::egl
