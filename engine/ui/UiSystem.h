// Plugs the interface into the engine: registers the widget types for
// template files, and runs events (input stage), layout (late stage) and
// drawing (render stage, after the 3D pass) each frame. Owns the batcher
// and, when there is GL, the renderer.
#pragma once
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiRenderer.h"

namespace engine {
class Window;
}

namespace engine::UiSystem {

// Type names as templates spell them: "RectTransform", "Canvas",
// "CanvasScaler", "Image", "Text", "Button", "Toggle", "Slider", "Scrollbar",
// "ScrollRect", "InputField", "Mask", "HorizontalLayoutGroup",
// "VerticalLayoutGroup", "LayoutElement", "ContentSizeFitter".
void RegisterComponents();

// Adds the three per-frame steps to the engine loop. Call after the
// platform's event pump and the 3D renderer have added theirs, so events
// see this frame's input and the interface draws over the scene.
// `withGl` creates the renderer (a GL context must be current).
void Install(bool withGl, bool es);

// Feeds the window's SDL events to Input and keeps Input's screen size in
// step with the drawable (call once after creating the window; the engine
// loop still calls Input::BeginFrame before pumping events each frame).
void ConnectInput(Window& window);

void ProcessEvents();
void Layout();
// Builds the draw list and draws it; nothing without a renderer.
void Render();

// The draw list of the last frame drawn (empty without a renderer).
const UiDrawList& lastDrawList();
UiRenderer* renderer();
void SetSpritePageSource(UiRenderer::SpritePageSource source, UiRenderer::SpritePageUploaded uploaded = {});
// Drops the renderer (before the GL context goes away).
void Shutdown();

}  // namespace engine::UiSystem
