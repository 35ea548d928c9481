// Small helpers: instancing a template by path, screen and world to canvas
// conversions, and the distance from a point to a line on the ground.
#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

struct GRes {
    // Null when the path names no object template.
    static engine::SceneObject* Inst(const std::string& path, const engine::Vec3& pos, const engine::Vec3& angle,
                                     engine::SceneObject* root);
};

struct Utils {
    // Screen point (pixels, origin bottom-left) to canvas coordinates whose
    // origin is the canvas centre.
    static engine::Vec2 ScreenToCanvasPos(engine::Vec2 screenSize, engine::Vec2 canvasSize, engine::Vec2 screenPoint);
    // (world x, world y) read as a screen point (pixels, origin bottom-left)
    // in the local coordinates of `canvas`'s rectangle, from its pivot. A
    // camera-mode canvas draws like an overlay, so its camera changes nothing
    // here. Zero when the object has no rectangle.
    static engine::Vec2 WorldToCanvasPos(const engine::SceneObject* canvas, const engine::Vec3& world);
};

struct Math_Ex {
    struct LineInfo {
        engine::Vec3 p1;
        engine::Vec3 p2;
    };
    // Distance on x/z from p to the line through p1 and p2 (Heron's
    // formula). Callers pass two different points; equal points give 0.
    static float GetDist(const engine::Vec3& p, const LineInfo& line);
};
