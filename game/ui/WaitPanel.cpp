/*
 * Starts the endless spin of the wait icon when the panel is bound, and does nothing if the icon
 * is absent.
 */
#include "game/ui/WaitPanel.h"

#include "engine/tween/Ease.h"
#include "engine/tween/SceneTweens.h"

void WaitPanel::BindElement() {
    engine::SceneObject* icon = Find("waiticon");
    if (!icon) return;
    m_spin = engine::Tweens::LocalRotateEuler(icon->transform(), engine::Vec3(0, 0, -360), 0.5f)
                 .SetRelative()
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Incremental);
}
