// Routes touches and the mouse to interface widgets: per pointer it finds the
// topmost graphic under it (canvases by sorting order, then drawing order
// backwards), and delivers enter/exit, down/up, click, drag and scroll to the
// nearest handler above the hit. The topmost hit blocks everything below it,
// handler or not. Owns per-pointer state only; widgets stay with the scene.
#pragma once
#include <vector>

#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;
class SceneObject;

namespace EventSystem {

// Screen pixels a press must travel before it becomes a drag.
void SetDragThreshold(float pixels);
float dragThreshold();

// Reads Input and delivers this frame's events. Lays out canvases first so
// hit tests see current rectangles.
void Process();

// Topmost raycast-target graphic at a screen point, or null.
Graphic* RaycastTop(Vec2 screenPoint);
// Every hit, topmost first.
void RaycastAll(Vec2 screenPoint, std::vector<Graphic*>& out);
// True when some interface graphic is under the point (game code uses this
// to ignore world taps that land on buttons).
bool IsPointerOverUi(Vec2 screenPoint);

// The nearest component from `obj` upward that handles `eventBit`.
PointerHandler* FindHandler(SceneObject* obj, uint32_t eventBit, SceneObject** owner = nullptr);

SceneObject* currentSelected();
void SetSelected(SceneObject* obj);

// Drops every pointer's state (tests, scene changes).
void Reset();

}  // namespace EventSystem
}  // namespace engine
