#include "game/enemies/BossEntry.h"

#include <cmath>
#include <optional>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/PlayerCtrl.h"
#include "game/enemies/OpenGround.h"

namespace BossEntry {
namespace {
// Fractions of the view: the sides and bottom keep a margin, the top a band
// for the HUD.
constexpr float kSideMargin = 0.2f, kBottomMargin = 0.15f, kTopBand = 0.35f;
// The body, not the feet, has to be on screen.
constexpr float kBodyHeight = 1.5f;
constexpr float kTurnStep = 20.0f;  // degrees between the directions tried
constexpr float kDistanceStep = 1.0f;

engine::Vec3 Turned(const engine::Vec3& v, float degrees) {
    const float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    return engine::Vec3(v.x * c - v.z * s, 0, v.x * s + v.z * c);
}
}  // namespace

bool WellInView(const engine::Vec3& point) {
    const engine::Camera* cam = PlayerCtrl::Rendercamera.Get();
    if (!cam) return true;
    const engine::Vec3 v = cam->WorldToViewportPoint(point + engine::Vec3(0, kBodyHeight, 0));
    return v.z > 0 && v.x >= kSideMargin && v.x <= 1 - kSideMargin && v.y >= kBottomMargin && v.y <= 1 - kTopBand;
}

engine::Vec3 Place(const engine::Vec3& planned, const engine::Vec3& hero) {
    if (WellInView(planned)) return planned;
    engine::Vec3 away = planned - hero;
    away.y = 0;
    const float far = glm::length(away);
    away = far < 1e-3f ? engine::Vec3(0, 0, 1) : away / far;
    // The directions nearest the planned side first; along each, the
    // farthest seen point.
    std::optional<engine::Vec3> seen;
    for (float turn = 0; turn <= 180; turn += kTurnStep) {
        for (const float sign : {1.0f, -1.0f}) {
            const engine::Vec3 dir = Turned(away, sign * turn);
            for (float d = std::max(far, kMinHeroDistance);; d = std::max(d - kDistanceStep, kMinHeroDistance)) {
                const engine::Vec3 p = hero + dir * d;
                if (WellInView(p)) {
                    if (OpenGround::ClearShot(p, hero)) return p;
                    if (!seen) seen = p;
                    break;
                }
                if (d <= kMinHeroDistance) break;
            }
            if (turn == 0 || turn == 180) break;
        }
    }
    return seen ? *seen : hero + away * kMinHeroDistance;
}

}  // namespace BossEntry
