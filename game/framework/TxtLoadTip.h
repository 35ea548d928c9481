// The loading tip label: binds its text to Language 407 when it starts.
// Template: {"type": "TxtLoadTip", "txtLoadTip": "path"} (default: the
// label on the same object).
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

class TxtLoadTip : public engine::Component {
public:
    static constexpr int kTipText = 407;
    engine::ComponentRef<engine::Text> txtLoadTip;

    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;
    void OnStart() override;
};
