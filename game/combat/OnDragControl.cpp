/*
 * Turns pointer drags into rotation of whichever shop model is on show. Load resolves the two
 * model paths, OnBeginDrag sets the reference point, and each OnDrag turns the model by the
 * sideways movement since the previous event.
 */
#include "game/combat/OnDragControl.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"

namespace {
// Degrees per pixel and second of frame time; negative: drag right, turn left.
constexpr float kTurnRate = -5;

engine::Vec3 PointerOf(const engine::PointerEventData& e) { return engine::Vec3(e.position, 0); }

void ResolveModel(const nlohmann::json& props, const char* key, engine::LoadContext& ctx, engine::ObjectRef& out) {
    const std::string at = engine::json::GetString(props, key);
    // The callback writes through the reference, so out must still exist when the path is
    // resolved; Load passes members.
    if (!at.empty()) ctx.ResolveObject(at, [&out](engine::SceneObject* o) { out = o ? o->ref() : engine::ObjectRef(); });
}
}  // namespace

void OnDragControl::Load(const nlohmann::json& props, engine::LoadContext& ctx) {
    ResolveModel(props, "m_PlayerModel", ctx, m_PlayerModel);
    ResolveModel(props, "m_WeaponModel", ctx, m_WeaponModel);
}

void OnDragControl::OnBeginDrag(engine::PointerEventData& e) { startPos = PointerOf(e); }

void OnDragControl::OnDrag(engine::PointerEventData& e) {
    nowPos = PointerOf(e);
    // A pointer resting where the last drag ended is no turn.
    const bool moved = nowPos != startPos && nowPos != latePos;
    // Moving 10 pixels right in a 0.02 s frame gives 10 * 0.02 * -5 = -1 degree.
    axisX = moved ? (nowPos.x - startPos.x) * engine::Time::deltaTime * kTurnRate : 0;
    engine::SceneObject* player = m_PlayerModel.Get();
    engine::SceneObject* weapon = m_WeaponModel.Get();
    engine::SceneObject* model = player && player->activeInHierarchy()   ? player
                                 : weapon && weapon->activeInHierarchy() ? weapon
                                                                          : nullptr;
    if (model && axisX != 0) model->transform().Rotate(engine::Vec3(0, 1, 0), axisX, engine::Space::World);
    // Moves the reference point along, so the next event adds only its own movement rather than
    // the whole drag again.
    startPos = nowPos;
}

void OnDragControl::OnEndDrag(engine::PointerEventData& e) {
    axisX = 0;
    latePos = PointerOf(e);
}
