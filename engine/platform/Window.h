// The game's window and GL context on SDL2, or a window-less offscreen GL
// context (SDL's offscreen driver, else EGL surfaceless on Mesa), or no GL
// at all (headless). Owns the context, the offscreen frame buffer and the
// event pump; it knows nothing about what is drawn or how events are used.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FramePacer.h"

union SDL_Event;

namespace engine {

enum class WindowMode { Windowed, Fullscreen, Offscreen, Headless };
enum class GlApi { Core33, Es30 };

struct WindowConfig {
    std::string title = "Last Street";
    int width = 1280;
    int height = 720;
    WindowMode mode = WindowMode::Windowed;
#ifdef __EMSCRIPTEN__
    GlApi api = GlApi::Es30;  // WebGL 2
#else
    GlApi api = GlApi::Core33;
#endif
    bool vsync = true;
    bool resizable = true;
    // Offscreen only: skip SDL and go straight to EGL surfaceless.
    bool eglOnly = false;
};

class Window {
public:
    // Null, with one log line saying why, when the mode cannot be had.
    static std::unique_ptr<Window> Create(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowMode mode() const { return m_mode; }
    bool hasGL() const { return m_hasGL; }
    // True when the live context is GLES (shaders take the ES version line).
    bool isEs() const { return m_es; }
    const std::string& glVersion() const { return m_glVersion; }
    const std::string& glRenderer() const { return m_glRenderer; }

    // Window size in screen units and the drawable in pixels (they differ on
    // high-density displays).
    int width() const { return m_width; }
    int height() const { return m_height; }
    int drawableWidth() const { return m_drawableWidth; }
    int drawableHeight() const { return m_drawableHeight; }
    // Windowed: resizes the window. Offscreen/headless: resizes the frame.
    void SetSize(int width, int height);
    void SetFullscreen(bool on);

    // Every SDL event goes to this callback (input lives elsewhere).
    void SetEventCallback(std::function<void(const SDL_Event&)> callback);
    // Called with the new drawable size after each change.
    int AddResizeListener(std::function<void(int, int)> listener);
    void RemoveResizeListener(int id);
    // Drains pending events; false once a quit was asked for.
    bool PumpEvents();

    // GL name of the frame buffer the frame is drawn into (0 = the window's).
    uint32_t frameBuffer() const { return m_frameFbo; }
    // Binds the frame target and sets the viewport to the whole drawable.
    void BindFrameTarget() const;
    // Shows the frame: swaps a window; offscreen, hands it to the driver
    // and waits until the frame before it is drawn.
    void Present();

    // The current frame as RGBA, top row first; call before Present.
    bool ReadPixels(std::vector<uint8_t>& rgba) const;
    bool SaveScreenshot(const std::string& path) const;

private:
    Window() = default;
    bool InitSdlGl(const WindowConfig& config, bool offscreenDriver);
    bool InitEglSurfaceless(const WindowConfig& config);
    bool CreateFrameBuffer(int width, int height);
    void DestroyFrameBuffer();
    void ReadContextInfo();
    void UpdateSizes();
    void NotifyResize();

    struct EglState;
    WindowMode m_mode = WindowMode::Headless;
    bool m_hasGL = false;
    bool m_es = false;
    bool m_sdlVideo = false;
    bool m_sdlPads = false;
    bool m_sdlEvents = false;
    void* m_sdlWindow = nullptr;   // SDL_Window*
    void* m_sdlContext = nullptr;  // SDL_GLContext
    std::unique_ptr<EglState> m_egl;
    uint32_t m_frameFbo = 0;
    uint32_t m_colorRb = 0;
    uint32_t m_depthRb = 0;
    FramePacer m_pacer;  // offscreen only: no swap paces the frames there
    int m_width = 0, m_height = 0;
    int m_drawableWidth = 0, m_drawableHeight = 0;
    float m_frameScale = 1.0f;  // browser: share of the full frame drawn
    std::string m_glVersion, m_glRenderer;
    std::function<void(const SDL_Event&)> m_eventCallback;
    struct Listener {
        int id;
        std::function<void(int, int)> fn;
    };
    std::vector<Listener> m_resizeListeners;
    int m_nextListenerId = 1;
};

}  // namespace engine
