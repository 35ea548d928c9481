// The boot object: on creation it sets the frame rate, makes the persistent
// root "gamebase", loads every table and attaches the profile; from its first
// frame it runs the eleven start-up actions, one per frame, filling the bar.
#pragma once
#include <deque>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class SceneObject;
}

class GameEnter : public engine::Component {
public:
    static engine::SceneObject* gamebase;
    // Set when table loading failed; the game quits with this message.
    static std::string bootError;

    static void StartGame();
    // Pooled objects made a frame once the start-up actions are done: about a
    // millisecond, so the menu stays smooth while the pools fill.
    static constexpr int kPoolObjectsPerFrame = 24;

    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void UpdateActions();
    size_t PendingActions() const { return actions.size(); }
    float LoadFill() const { return m_LoadFill; }

    engine::ObjectRef hideobj;

private:
    struct Named {
        const char* name;
        std::function<void()> run;
    };
    std::deque<Named> actions;
    float m_LoadFill = 0;
    int m_Ran = 0;
};
