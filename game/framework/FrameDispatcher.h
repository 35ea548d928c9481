// A list of plain per-frame callbacks (the touch panel's step), called in
// registration order. Callbacks compare by object and method, so an equal
// callback registers once and a freshly built equal one removes it.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "game/framework/Msger.h"
#include "game/framework/UpdateOrder.h"

class FrameDispatcher : public engine::Component {
public:
    // Created on first access, on a new object kept across scene loads.
    static FrameDispatcher* Instance();

    template <typename T>
    void AddUpdate(T* obj, void (T::*fn)()) {
        Add(MsgHandlerKey::Of(obj, fn), [obj, fn] { (obj->*fn)(); });
    }
    template <typename T>
    void RemoveUpdate(T* obj, void (T::*fn)()) {
        Remove(MsgHandlerKey::Of(obj, fn));
    }
    void AddUpdate(void (*fn)()) { Add(MsgHandlerKey::Of(nullptr, fn), fn); }
    void RemoveUpdate(void (*fn)()) { Remove(MsgHandlerKey::Of(nullptr, fn)); }
    size_t Count() const;

    int UpdateOrder() const override { return UpdateOrder::FrameDispatcher; }
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct Entry {
        MsgHandlerKey key;
        std::function<void()> fn;
        bool removed;
    };
    void Add(MsgHandlerKey key, std::function<void()> fn);
    void Remove(MsgHandlerKey key);
    // Boxed so a callback keeps its address while the list grows under it.
    std::vector<std::unique_ptr<Entry>> actions;
    bool m_inPass = false;
    static FrameDispatcher* s_instance;
};
