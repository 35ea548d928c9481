/*
 * Hands an object's pointer events to whichever callbacks are set. Get keeps one listener per
 * object by reusing the one it finds, so callers share its callbacks, and assigning one replaces
 * the earlier one.
 */
#include "game/ui/EventTriggerListener.h"

#include "engine/scene/SceneObject.h"

EventTriggerListener* EventTriggerListener::Get(engine::SceneObject* go) {
    if (!go) return nullptr;
    if (auto* l = go->GetComponent<EventTriggerListener>()) return l;
    return go->AddComponent<EventTriggerListener>();
}

EventTriggerListener* EventTriggerListener::GetButton(engine::Component* button) {
    return button ? Get(button->gameObject()) : nullptr;
}

uint32_t EventTriggerListener::HandledPointerEvents() const {
    using namespace engine;
    return kPointerEnter | kPointerExit | kPointerDown | kPointerUp | kPointerClick | kInitializePotentialDrag |
           kBeginDrag | kDrag | kEndDrag | kDrop | kScroll | kSelect | kDeselect | kUpdateSelected;
}

// One click reaches up to four callbacks, in this order; unset ones are skipped.
void EventTriggerListener::OnPointerClick(engine::PointerEventData& d) {
    if (onClick) onClick(d);
    if (onClickObject) onClickObject(gameObject());
    if (onClickVoid) onClickVoid();
    if (onTrgClick) onTrgClick(gameObject());
}
