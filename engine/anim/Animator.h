// Plays an AnimController on a scene object: per-layer state machines driven
// by parameters, layer weights, cross-fades, clip events sent to handlers
// that game code registers by name. Writes the local placement of the child
// objects its clips name; it never creates or destroys objects, and a child
// that goes away is simply no longer written.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimController.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class Animator : public Component {
public:
    using EventHandler = std::function<void(const AnimEvent&)>;

    // Registers "Animator" for template files ({"controller": "anim/hero",
    // "speed": 1}).
    static void Register();

    void SetController(std::shared_ptr<const AnimController> controller);
    const AnimController* controller() const { return m_controller.get(); }

    float speed = 1;

    // Parameters by name; unknown names are ignored (set) or read as 0.
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // Layers; -1 for an unknown name. The base layer's weight stays 1.
    int GetLayerIndex(std::string_view name) const;
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    bool HasState(int layer, std::string_view state) const;
    // Jumps to a state (no cross-fade) at a normalised time; false for an
    // unknown layer or state.
    bool Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // The state playing (the target once a cross-fade started); "" if none.
    std::string_view CurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const { return CurrentStateName(layer) == state; }
    bool IsInTransition(int layer = 0) const;
    // Time in the current state over its clip length (past 1 once a clip
    // that does not loop has ended; loops keep counting).
    float NormalizedTime(int layer = 0) const;
    // False once a clip that does not loop has reached its end.
    bool IsPlaying(int layer = 0) const;

    // Handler for clip events naming `function`; an empty handler removes it.
    void SetEventHandler(std::string function, EventHandler handler);

    // Advances by `seconds` of game time (times `speed`) and writes the pose.
    void Step(float seconds);
    // Finds the animated children again (after they were replaced).
    void Rebind();

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void OnUpdate() override;

private:
    struct LayerRun {
        int state = -1;
        float time = 0;
        bool fresh = true;  // events at the state's first instant still due
        int next = -1;      // cross-fade target
        float nextTime = 0;
        bool nextFresh = true;
        float fade = 0;
        float fadeDuration = 0;
        float weight = 0;
        uint32_t epoch = 0;  // bumped by Play and switches: stale events stop
    };
    struct Binding {
        ObjectRef target;
        Vec3 rest{0};
        Quat restRotation{1, 0, 0, 0};
    };
    struct SlotValue {
        Vec3 v{0};
        Quat q{1, 0, 0, 0};
    };

    void Reset();
    void EnsureBound();
    float ParamValue(int index) const;
    bool ConditionsHold(const AnimTransition& t) const;
    bool ExitReached(const AnimState& s, float time, float exitTime) const;
    void EvaluateTransitions(size_t layer);
    void Enter(LayerRun& run, int state, float fadeSeconds);
    // Fires the events of `state` between two state times; false if a
    // handler switched the layer's state meanwhile.
    bool FireEvents(size_t layer, int state, float from, float to, bool inclusive);
    void WritePose();
    const AnimState* StateOf(size_t layer, int state) const;
    float ClipLength(const AnimState& s) const;

    std::shared_ptr<const AnimController> m_controller;
    std::vector<float> m_params;
    std::vector<LayerRun> m_layers;
    std::vector<Binding> m_bindings;
    std::vector<SlotValue> m_pose, m_layerA, m_layerB;
    bool m_bound = false;
    std::map<std::string, EventHandler, std::less<>> m_handlers;
};

}  // namespace engine
