/*
 * Routes pointer clicks through Press, so disabled or non-interactable buttons never invoke
 * onClick here.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!interactable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

}  // namespace engine
