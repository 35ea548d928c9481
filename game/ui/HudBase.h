// Base of every panel: a plain object that owns one interface tree built
// lazily from "prefab/" + its name, shown and hidden by switching the root
// canvas. Subclasses find their elements by name in BindElement. A panel
// never holds another panel; the registry (HudManager) owns panels.
#pragma once
#include <string>
#include <unordered_map>

#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace HudMsg {
inline constexpr const char* HudRefresh = "HudRefresh";
inline constexpr const char* HudRote = "HudRote";
}  // namespace HudMsg

class HudBase {
public:
    HudBase() = default;
    HudBase(const HudBase&) = delete;
    HudBase& operator=(const HudBase&) = delete;
    virtual ~HudBase();

    engine::ComponentRef<engine::Canvas> canvas;
    engine::ComponentRef<engine::CanvasScaler> canvasScaler;
    engine::ObjectRef root;
    std::string name;
    // Every descendant of the root by object name; a later namesake wins.
    std::unordered_map<std::string, engine::ObjectRef> nodedic;
    bool isShow = false;

    virtual void Init();
    virtual void BindElement() {}
    virtual void InitListener() {}
    virtual void RemoveListener();
    virtual void OnRefresh() {}
    virtual void HudRote() {}
    virtual void Show();
    virtual void Close();
    virtual void OnClose() {}
    virtual void OnShow() {}
    virtual void OnDestroy();

    bool NotInit() const { return !root.IsAlive(); }
    engine::SceneObject* gameObject() const { return root.Get(); }
    // The descendant called `element`; null with a warning when absent.
    engine::SceneObject* Find(const std::string& element);
    // Component T of that descendant; null, quietly, when either is absent.
    template <typename T>
    T* Find(const std::string& element) const {
        auto it = nodedic.find(element);
        engine::SceneObject* o = it == nodedic.end() ? nullptr : it->second.Get();
        return o ? o->GetComponent<T>() : nullptr;
    }
    void ShowFX();
    void CloseFX();
    void AddHorGameObj(engine::SceneObject*) {}
    void AddVeGameObj(engine::SceneObject*) {}

private:
    bool m_listening = false;
};
