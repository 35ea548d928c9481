/*
 * Backs a frame with an SDL window, an offscreen context with its own frame buffer, or nothing at
 * all, and tears it down again. Create picks the path and publishes the drawable size to Screen;
 * later size changes reach Screen and the listeners through NotifyResize. A non-zero m_frameFbo
 * marks the offscreen case, and sizing, presenting and reading branch on it. The flags record what
 * was really started, so the destructor undoes just that. Within a frame, BindFrameTarget comes
 * before drawing and ReadPixels before Present.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/RuntimeDir.h"
#include "engine/platform/App.h"
#include "engine/platform/EglSurfaceless.h"
#include "engine/platform/GL.h"
#include "engine/platform/PngFile.h"
#include "engine/platform/Screen.h"

#ifdef __EMSCRIPTEN__
extern "C" void ls_set_frame_scale(float scale);  // web/js/library_laststreet.js
#endif

namespace engine {

// Completes the type Window.h only declares, which keeps EGL out of that header. The destructor
// must stay below this point, because unique_ptr needs the full type to delete it.
struct Window::EglState {
    egl::Context ctx;
};

namespace {
SDL_Window* AsSdl(void* w) { return static_cast<SDL_Window*>(w); }
}  // namespace

// The object is built up in place and handed out only when its mode came up. On failure the
// unique_ptr runs the destructor, which releases whatever the flags say was started by then.
std::unique_ptr<Window> Window::Create(const WindowConfig& config) {
    std::unique_ptr<Window> w(new Window());
    w->m_mode = config.mode;
    w->m_width = config.width > 0 ? config.width : 1280;
    w->m_height = config.height > 0 ? config.height : 720;
    w->m_drawableWidth = w->m_width;
    w->m_drawableHeight = w->m_height;
    // SDL probes wayland first and complains loudly when this is unset.
    RuntimeDir::EnsureEnv();

    // A failure here is not fatal: PumpEvents then polls nothing and reports only the quit flag.
    // SDL counts subsystem starts, so this one needs its own quit besides the video one.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) w->m_sdlEvents = true;

    bool ok = false;
    switch (config.mode) {
    case WindowMode::Headless:
        // Nothing to start. m_hasGL stays false, and the methods that touch GL return early on it.
        ok = true;
        break;
    case WindowMode::Windowed:
    case WindowMode::Fullscreen:
        ok = w->InitSdlGl(config, false);
        break;
    case WindowMode::Offscreen:
        // With eglOnly set, the && stops before SDL video is touched. Otherwise EGL is tried only
        // after the SDL route has failed and shut its video subsystem down.
        ok = (!config.eglOnly && w->InitSdlGl(config, true)) || w->InitEglSurfaceless(config);
        // Both offscreen routes draw into a frame buffer of our own, so reading and resizing work
        // the same for either; a surfaceless context has no default one to draw into.
        if (ok) ok = w->CreateFrameBuffer(w->m_width, w->m_height);
        break;
    }
    if (!ok) {
        Log::Error("Window: cannot create the requested mode");
        return nullptr;
    }
    // Needs the context current, so it comes after the whole switch.
    if (w->m_hasGL) w->ReadContextInfo();
    Screen::SetSize(w->m_drawableWidth, w->m_drawableHeight);
    return w;
}

// On failure the steps taken here are undone in reverse and false is returned, which lets Create
// try another route. Controllers may stay on; m_sdlPads has the destructor stop them.
bool Window::InitSdlGl(const WindowConfig& config, bool offscreenDriver) {
    if (offscreenDriver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("SDL video: ") + SDL_GetError());
        if (offscreenDriver) SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
        return false;
    }
    m_sdlVideo = true;
    // Game controllers on a real display only; a pad already plugged in
    // arrives as a device-added event.
    if (!offscreenDriver && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) m_sdlPads = true;
    bool es = config.api == GlApi::Es30;
    // Drops attributes left by an earlier attempt. The ones below must be set before
    // SDL_CreateWindow, which chooses the pixel format from them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    // Asks for ES 3.0 or core 3.3.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (offscreenDriver) flags |= SDL_WINDOW_HIDDEN;
    else if (config.mode == WindowMode::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (config.resizable && !offscreenDriver) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* win = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       m_width, m_height, flags);
    if (!win) {
        Log::Warning(std::string("SDL window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_sdlVideo = false;
        return false;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    if (!ctx) {
        Log::Warning(std::string("SDL GL context: ") + SDL_GetError());
        SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_sdlVideo = false;
        return false;
    }
    // Stored only once both exist. The failure paths above have already freed their window, and
    // the destructor must not find it here and free it again.
    m_sdlWindow = win;
    m_sdlContext = ctx;
    m_hasGL = true;
    m_es = es;
    // Vsync where the driver allows it; the frame limiter covers the rest.
    if (!offscreenDriver && config.vsync) SDL_GL_SetSwapInterval(1);
    else SDL_GL_SetSwapInterval(0);
    // Replaces the requested size with the real one: a 1280x720 window on a display of density 2
    // has a 2560x1440 drawable, and a fullscreen one takes the desktop's size.
    UpdateSizes();
    return true;
}

bool Window::InitEglSurfaceless(const WindowConfig& config) {
    auto state = std::make_unique<EglState>();
    if (!egl::CreateSurfaceless(config.api == GlApi::Es30, state->ctx)) return false;
    // Set only after success, so the destructor destroys only a context that was created.
    m_egl = std::move(state);
    m_hasGL = true;
    m_es = config.api == GlApi::Es30;
    return true;
}

// Builds the frame buffer anew at each size, freeing the old one first. The stored sizes change
// only once the new one is complete.
bool Window::CreateFrameBuffer(int width, int height) {
    DestroyFrameBuffer();
    glGenFramebuffers(1, &m_frameFbo);
    glGenRenderbuffers(1, &m_colorRb);
    glGenRenderbuffers(1, &m_depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthRb);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Window: offscreen frame buffer incomplete");
        DestroyFrameBuffer();
        return false;
    }
    m_width = m_drawableWidth = width;
    m_height = m_drawableHeight = height;
    // Uses the drawable size stored just above, so the viewport matches the new buffer.
    BindFrameTarget();
    return true;
}

// Runs before each rebuild and from the destructor, in headless mode too, where there are no GL
// functions to call. Zeroed names make a second call harmless.
void Window::DestroyFrameBuffer() {
    if (!m_hasGL) return;
    if (m_frameFbo) glDeleteFramebuffers(1, &m_frameFbo);
    if (m_colorRb) glDeleteRenderbuffers(1, &m_colorRb);
    if (m_depthRb) glDeleteRenderbuffers(1, &m_depthRb);
    m_frameFbo = m_colorRb = m_depthRb = 0;
}

void Window::ReadContextInfo() {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, and a std::string must not be built from that.
    m_glVersion = v ? v : "";
    m_glRenderer = r ? r : "";
    // Replaces the requested API with the one the driver gave. Searching from position 0 makes
    // this a prefix test: "OpenGL ES 3.0" is found at 0, while "3.3.0" is not found and gives
    // false.
    m_es = m_glVersion.rfind("OpenGL ES", 0) == 0;
    Log::Info("GL: " + m_glVersion + " / " + m_glRenderer);
}

// GL objects go while the context is still alive, then the context, its window and last the
// subsystems under them. Moving the context up would leave the pacer and frame buffer calls
// without one.
Window::~Window() {
    if (m_hasGL) m_pacer.Reset();
    DestroyFrameBuffer();
    if (m_sdlContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_sdlContext));
    if (m_sdlWindow) SDL_DestroyWindow(AsSdl(m_sdlWindow));
    if (m_egl) egl::Destroy(m_egl->ctx);
    if (m_sdlPads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (m_sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (m_sdlEvents) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Without a visible window there are no screen units apart from pixels, so the drawable equals the
// size asked for.
void Window::UpdateSizes() {
    if (m_frameFbo || !m_sdlWindow) {
        m_drawableWidth = m_width;
        m_drawableHeight = m_height;
        return;
    }
    SDL_GetWindowSize(AsSdl(m_sdlWindow), &m_width, &m_height);
    SDL_GL_GetDrawableSize(AsSdl(m_sdlWindow), &m_drawableWidth, &m_drawableHeight);
}

// Screen is set first, so a listener that reads it sees the new size. The loop walks the vector
// itself: a listener must not add or remove listeners while it runs.
void Window::NotifyResize() {
    Screen::SetSize(m_drawableWidth, m_drawableHeight);
    for (const Listener& l : m_resizeListeners) l.fn(m_drawableWidth, m_drawableHeight);
}

void Window::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
#ifdef __EMSCRIPTEN__
    // The page decides the canvas's size; a smaller frame asked for (the
    // render level) lowers its pixels per CSS pixel instead.
    if (m_sdlWindow && !m_frameFbo) {
        // Dividing by the current scale recovers the full width, so repeated requests do not
        // compound. A drawable 960 wide at scale 0.5 gives 1920; asking for 1440 then sets 0.75.
        // Only the width counts, and the scale stays within 0.25 to 1.
        const float full = float(m_drawableWidth) / m_frameScale;
        m_frameScale = std::clamp(full > 0 ? float(width) / full : 1.0f, 0.25f, 1.0f);
        ls_set_frame_scale(m_frameScale);
        return;
    }
#endif
    if (m_frameFbo) {
        // CreateFrameBuffer stores the new sizes itself; listeners hear nothing if it fails.
        if (!CreateFrameBuffer(width, height)) return;
    } else if (m_sdlWindow) {
        SDL_SetWindowSize(AsSdl(m_sdlWindow), width, height);
        // Reads the size back, since the window system may grant another than asked. SDL may also
        // queue a size event for this, so listeners must accept the same size twice.
        UpdateSizes();
    } else {
        m_width = m_drawableWidth = width;
        m_height = m_drawableHeight = height;
    }
    NotifyResize();
}

void Window::SetFullscreen(bool on) {
    // Offscreen and headless modes have no window on screen to switch.
    if (!m_sdlWindow || m_frameFbo) return;
    SDL_SetWindowFullscreen(AsSdl(m_sdlWindow), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateSizes();
    NotifyResize();
}

void Window::SetEventCallback(std::function<void(const SDL_Event&)> callback) {
    m_eventCallback = std::move(callback);
}

int Window::AddResizeListener(std::function<void(int, int)> listener) {
    // Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove
    // a newer listener.
    int id = m_nextListenerId++;
    m_resizeListeners.push_back({id, std::move(listener)});
    return id;
}

// Keeps the others in the order they were added; an unknown id changes nothing.
void Window::RemoveResizeListener(int id) {
    for (size_t i = 0; i < m_resizeListeners.size(); ++i)
        if (m_resizeListeners[i].id == id) {
            m_resizeListeners.erase(m_resizeListeners.begin() + long(i));
            return;
        }
}

// Empties the whole queue even after a quit event, so later events in the same frame still reach
// the callback.
bool Window::PumpEvents() {
    if (!m_sdlEvents) return !App::QuitRequested();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) App::Quit();
        // SDL sends this event for changes made by the program as well as by the user. An
        // offscreen frame keeps its own size, whatever its hidden window does.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !m_frameFbo) {
            UpdateSizes();
            NotifyResize();
        }
        // Comes last, so the callback already sees the new size or the quit request.
        if (m_eventCallback) m_eventCallback(e);
    }
    return !App::QuitRequested();
}

void Window::BindFrameTarget() const {
    if (!m_hasGL) return;
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameFbo);
    // In pixels, not window units, which would cover only part of a high-density drawable.
    glViewport(0, 0, m_drawableWidth, m_drawableHeight);
}

// Exactly one way of ending the frame applies: a swap for a visible window, the pacer for
// offscreen GL, and nothing when headless.
void Window::Present() {
    if (m_sdlWindow && !m_frameFbo) SDL_GL_SwapWindow(AsSdl(m_sdlWindow));
    else if (m_hasGL) m_pacer.Present();
}

bool Window::ReadPixels(std::vector<uint8_t>& rgba) const {
    if (!m_hasGL) return false;
    const int w = m_drawableWidth, h = m_drawableHeight;
    // Widened before multiplying, so large frames do not overflow int.
    const size_t row = size_t(w) * 4;
    rgba.resize(row * size_t(h));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_frameFbo);
    // A frame buffer object is read from its attachment; the window's own has only named buffers
    // such as GL_BACK.
    glReadBuffer(m_frameFbo ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    // Packs rows without padding whatever was set before, as the row size above assumes. With an
    // alignment of 8, a row of 3 pixels would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL rows run bottom-up; images run top-down.
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in. With h = 5 it swaps 0 with 4 and 1 with 3, and the middle
    // row stays.
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = rgba.data() + size_t(y) * row;
        uint8_t* b = rgba.data() + size_t(h - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return true;
}

bool Window::SaveScreenshot(const std::string& path) const {
    std::vector<uint8_t> rgba;
    if (!ReadPixels(rgba)) {
        Log::Error("Screenshot " + path + ": no frame to read");
        return false;
    }
    // The frame's alpha is what blending left behind, not what the player
    // sees: a screenshot is always opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return WritePng(path, m_drawableWidth, m_drawableHeight, rgba.data());
}

}  // namespace engine
