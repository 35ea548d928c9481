// Marks the boot scene's progress bar so the start-up queue can fill it.
// Template: {"type": "BootBar"} on a filled Image. Holds only a handle.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

class BootBar : public engine::Component {
public:
    static engine::ComponentRef<engine::Image> current;
    // Sets the marked bar's fill; nothing when no bar is live.
    static void SetFill(float v);
    void OnCreate() override;
};
