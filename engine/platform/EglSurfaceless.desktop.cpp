/*
 * Brings up a GL or GLES context that is current with no surface bound, and tears it down again.
 * CreateSurfaceless goes from display to API to config to context, and writes out only once the
 * context is current, so a failed call leaves it untouched. Failures after initialisation
 * terminate the display before returning.
 */
#include "engine/platform/EglSurfaceless.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/core/Log.h"

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

namespace engine::egl {

bool CreateSurfaceless(bool es, Context& out) {
    // An extension entry point, so it is looked up at run time instead of being linked.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        Log::Warning("EGL: no eglGetPlatformDisplayEXT");
        return false;
    }
    EGLDisplay dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
        Log::Warning("EGL: no surfaceless display");
        return false;
    }
    // eglCreateContext makes a context for the API bound at that moment, so this has to come
    // before it.
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        Log::Warning("EGL: cannot bind the GL API");
        eglTerminate(dpy);
        return false;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                    EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // No match does not end the attempt: a null config goes on to eglCreateContext, which can
    // succeed only where the driver allows contexts without a config.
    if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1) config = nullptr;
    const EGLint coreAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                  EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                  EGL_NONE};
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, es ? esAttribs : coreAttribs);
    if (ctx == EGL_NO_CONTEXT || !eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        Log::Warning("EGL: cannot create a surfaceless context");
        // The context may exist and still have failed to become current.
        if (ctx != EGL_NO_CONTEXT) eglDestroyContext(dpy, ctx);
        eglTerminate(dpy);
        return false;
    }
    out.display = dpy;
    out.context = ctx;
    return true;
}

void Destroy(Context& ctx) {
    if (!ctx.display) return;
    // EGL puts off destroying a context while it is current, so it is released first.
    eglMakeCurrent(ctx.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (ctx.context) eglDestroyContext(ctx.display, ctx.context);
    eglTerminate(ctx.display);
    // Null handles make a second Destroy return at once.
    ctx = Context{};
}

}  // namespace engine::egl
