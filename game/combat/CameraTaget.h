// The run camera's view test: whether a world point is in front of the
// camera and inside its viewport. The live instance registers itself while
// its object exists; without one nothing is in view. Owns no camera.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

class CameraTaget : public engine::Component {
public:
    static CameraTaget* cameraTaget;
    engine::ComponentRef<engine::Camera> _camera;
    std::vector<engine::ObjectRef> animators;  // not used

    // False while no camera has registered.
    static bool CheckInView(const engine::Vec3& worldPos);
    bool IsInView(const engine::Vec3& worldPos) const;

    void OnCreate() override;
    void OnDestroy() override;
};
