// Keeps effects shown inside a masked list area clipped to it. Our interface
// clips its own images and labels with Mask; what is left is to collect the
// drawables under the list and hand them the area rectangle ("_Area": the
// bottom-left and top-right world corners), at the moments the template
// asks for. Owns only handles to what it collected.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class UIMaskManager : public engine::Component {
public:
    engine::ComponentRef<engine::RectTransform> m_rectTrans;
    std::vector<engine::ComponentRef<engine::Graphic>> m_materialList;
    bool isStart = false;
    bool isEnable = false;
    bool isDelay = false;
    float delayTime = 0.5f;

    // The area last applied: (min x, min y, max x, max y) in world units.
    engine::Vec4 area() const { return m_Area; }
    int applyCount() const { return m_applyCount; }

    void SetMask();
    void AddNewItem(engine::SceneObject* obj);

    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;
    void OnCreate() override;
    void OnEnable() override;

private:
    void Collect(engine::SceneObject* obj);
    void Schedule();
    engine::Vec4 m_Area{0};
    int m_applyCount = 0;
};
