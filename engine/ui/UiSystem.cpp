/*
 * Holds the interface's single state and connects its parts to the engine loop. Render takes the
 * font's solid-block coordinate, has the batcher build the draw list and passes that list to the
 * renderer. The sprite source is stored here as well as in the renderer, so it can be set before
 * or after Install.
 */
#include "engine/ui/UiSystem.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/platform/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::UiSystem {
namespace {
struct State {
    UiBatcher batcher;
    UiDrawList list;
    std::unique_ptr<UiRenderer> renderer;
    UiRenderer::SpritePageSource spriteSource;
    UiRenderer::SpritePageUploaded spriteUploaded;
};
// Created on first use and alive until the program exits, which is why Shutdown drops the renderer
// separately while GL is still there.
State& S() {
    static State s;
    return s;
}
}  // namespace

void RegisterComponents() {
    using namespace ComponentRegistry;
    Register<RectTransform>("RectTransform");
    Register<Canvas>("Canvas");
    Register<CanvasScaler>("CanvasScaler");
    Register<Image>("Image");
    Register<Text>("Text");
    Register<Button>("Button");
    Register<Toggle>("Toggle");
    Register<Slider>("Slider");
    Register<Scrollbar>("Scrollbar");
    Register<ScrollRect>("ScrollRect");
    Register<InputField>("InputField");
    Register<Mask>("Mask");
    Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    Register<LayoutElement>("LayoutElement");
    Register<ContentSizeFitter>("ContentSizeFitter");
}

void Install(bool withGl, bool es) {
    // An existing renderer is kept, but the three steps below are added on every call, so a second
    // call would run them twice a frame.
    if (withGl && !S().renderer) {
        S().renderer = UiRenderer::Create(es);
        if (S().renderer && S().spriteSource) S().renderer->SetSpritePageSource(S().spriteSource, S().spriteUploaded);
    }
    Engine::AddSystem(Stage::Input, [] { ProcessEvents(); });
    Engine::AddSystem(Stage::Late, [] { Layout(); });
    Engine::AddSystem(Stage::Render, [] { Render(); });
}

void ConnectInput(Window& window) {
    window.SetEventCallback([](const SDL_Event& e) { Input::HandleEvent(e); });
    Window* w = &window;
    // The listener keeps a raw pointer to the window. Input gets the drawable size in pixels along
    // with the window's own size, as the two differ on high-density screens.
    window.AddResizeListener([w](int pw, int ph) { Input::SetScreenSize(pw, ph, w->width(), w->height()); });
    Input::SetScreenSize(window.drawableWidth(), window.drawableHeight(), window.width(), window.height());
}

void ProcessEvents() { EventSystem::Process(); }

void Layout() { UiLayout::LayoutAll(); }

void Render() {
    // Nothing to draw into (headless): the draw list would go unused.
    if (!S().renderer) return;
    Font* font = Text::font();
    if (font) {
        Vec2 uv;
        font->atlas().SolidUv(uv.x, uv.y);
        // Must precede Build, because graphics copy this coordinate into their vertices as they
        // are built.
        SetSolidUv(uv);
    }
    S().batcher.Build(S().list);
    S().renderer->Draw(S().list, font, Screen::Width(), Screen::Height());
}

const UiDrawList& lastDrawList() { return S().list; }
UiRenderer* renderer() { return S().renderer.get(); }

void SetSpritePageSource(UiRenderer::SpritePageSource source, UiRenderer::SpritePageUploaded uploaded) {
    // Copied here and moved only into the renderer below, so a renderer created by a later Install
    // still receives the pair.
    S().spriteSource = source;
    S().spriteUploaded = uploaded;
    if (S().renderer) S().renderer->SetSpritePageSource(std::move(source), std::move(uploaded));
}

void Shutdown() { S().renderer.reset(); }

}  // namespace engine::UiSystem
