// A bare EGL context with no surface (Mesa's surfaceless platform), for
// rendering with no display server and no SDL video. Owns the EGL display
// and context; the caller supplies the frame buffer to draw into.
#pragma once

namespace engine::egl {

struct Context {
    void* display = nullptr;
    void* context = nullptr;
};

// False (with one log line) when no surfaceless display or context exists.
bool CreateSurfaceless(bool es, Context& out);
void Destroy(Context& ctx);

}  // namespace engine::egl
