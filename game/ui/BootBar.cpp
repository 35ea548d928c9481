/*
 * Publishes the progress image through a static handle, which the latest created bar takes over.
 */
#include "game/ui/BootBar.h"

#include "engine/scene/SceneObject.h"

engine::ComponentRef<engine::Image> BootBar::current;

void BootBar::SetFill(float v) {
    if (engine::Image* bar = current.Get()) bar->fillAmount = v;
}

void BootBar::OnCreate() { current = gameObject()->GetComponent<engine::Image>(); }
