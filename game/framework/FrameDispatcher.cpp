/*
 * Runs the registered callbacks once per update and lets them add or remove callbacks, themselves
 * included, while the pass is under way. Removal only marks an entry during a pass, and the marked
 * ones are erased when it ends, so indices stay valid throughout. The list belongs to the single
 * instance and goes with it.
 */
#include "game/framework/FrameDispatcher.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

FrameDispatcher* FrameDispatcher::s_instance = nullptr;

FrameDispatcher* FrameDispatcher::Instance() {
    if (!s_instance) {
        engine::SceneObject* obj = engine::SceneObject::Create("FrameDispatcher");
        obj->KeepAcrossSceneLoads();
        s_instance = obj->AddComponent<FrameDispatcher>();
        s_instance->actions.reserve(50);
    }
    return s_instance;
}

void FrameDispatcher::OnDestroy() {
    // The next Instance call then builds a new dispatcher with an empty list; earlier callbacks
    // have to register again.
    if (s_instance == this) s_instance = nullptr;
}

size_t FrameDispatcher::Count() const {
    return size_t(std::count_if(actions.begin(), actions.end(), [](const auto& e) { return !e->removed; }));
}

void FrameDispatcher::Add(MsgHandlerKey key, std::function<void()> fn) {
    // Marked entries are passed over, so a callback removed and added again within one pass gets a
    // new entry and runs from the next frame.
    for (const auto& e : actions)
        if (!e->removed && e->key == key) return;
    actions.push_back(std::make_unique<Entry>(Entry{key, std::move(fn), false}));
}

void FrameDispatcher::Remove(MsgHandlerKey key) {
    for (auto& e : actions)
        if (!e->removed && e->key == key) {
            e->removed = true;
            break;
        }
    // Erasing in mid-pass would shift later entries down and make the loop skip one, and could
    // destroy the function that is running.
    if (!m_inPass) std::erase_if(actions, [](const auto& e) { return e->removed; });
}

void FrameDispatcher::OnUpdate() {
    // Count read once: callbacks registered during the pass start next frame.
    const size_t n = actions.size();
    m_inPass = true;
    for (size_t i = 0; i < n && i < actions.size(); ++i) {
        Entry* e = actions[i].get();
        if (!e->removed) e->fn();
    }
    m_inPass = false;
    std::erase_if(actions, [](const auto& e) { return e->removed; });
}
