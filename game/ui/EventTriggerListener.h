// Forwards every pointer event of its object to optional callbacks, for
// controls that are not plain buttons (the fire pads). Owns the callbacks.
// Move, submit and cancel exist for completeness; no pointer sends them.
#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

class EventTriggerListener : public engine::Component, public engine::PointerHandler {
public:
    using Delegate = std::function<void(engine::PointerEventData&)>;
    using ObjDelegate = std::function<void(engine::SceneObject*)>;

    // The listener on `go`, added when there is none.
    static EventTriggerListener* Get(engine::SceneObject* go);
    static EventTriggerListener* GetButton(engine::Component* button);

    Delegate onEnter, onExit, onDown, onUp, onClick, onInitializePotentialDrag, onBeginDrag, onDrag, onEndDrag,
        onDrop, onScroll, onUpdateSelected, onSelect, onDeselect, onMove, onSubmit, onCancel;
    ObjDelegate onClickObject;
    std::function<void()> onClickVoid;
    ObjDelegate onTrgClick;

    uint32_t HandledPointerEvents() const override;
    void OnPointerEnter(engine::PointerEventData& d) override { Call(onEnter, d); }
    void OnPointerExit(engine::PointerEventData& d) override { Call(onExit, d); }
    void OnPointerDown(engine::PointerEventData& d) override { Call(onDown, d); }
    void OnPointerUp(engine::PointerEventData& d) override { Call(onUp, d); }
    void OnPointerClick(engine::PointerEventData& d) override;
    void OnInitializePotentialDrag(engine::PointerEventData& d) override { Call(onInitializePotentialDrag, d); }
    void OnBeginDrag(engine::PointerEventData& d) override { Call(onBeginDrag, d); }
    void OnDrag(engine::PointerEventData& d) override { Call(onDrag, d); }
    void OnEndDrag(engine::PointerEventData& d) override { Call(onEndDrag, d); }
    void OnDrop(engine::PointerEventData& d) override { Call(onDrop, d); }
    void OnScroll(engine::PointerEventData& d) override { Call(onScroll, d); }
    void OnSelect(engine::PointerEventData& d) override { Call(onSelect, d); }
    void OnDeselect(engine::PointerEventData& d) override { Call(onDeselect, d); }
    void OnUpdateSelected(engine::PointerEventData& d) override { Call(onUpdateSelected, d); }

private:
    static void Call(const Delegate& f, engine::PointerEventData& d) {
        if (f) f(d);
    }
};
