// State machines for animators: parameters, layers of states that play
// clips, and transitions chosen by parameter conditions and exit times.
// Loaded from JSON resources ("anim/hero" -> content/anim/hero.json) and
// shared read-only by every animator that uses them; holds no runtime state.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimClip.h"

namespace engine {

enum class AnimParamType : uint8_t { Int, Bool, Float };

struct AnimParam {
    std::string name;
    AnimParamType type = AnimParamType::Int;
    float defaultValue = 0;  // ints and bools kept as floats (0/1)
};

enum class AnimConditionOp : uint8_t { Equals, NotEquals, Greater, Less, IsTrue, IsFalse };

struct AnimCondition {
    int param = 0;  // index into parameters
    AnimConditionOp op = AnimConditionOp::Equals;
    float value = 0;
};

struct AnimTransition {
    int from = -1;  // state index, -1 from any state
    int to = 0;
    std::vector<AnimCondition> conditions;  // all must hold
    std::optional<float> exitTime;          // normalised time the source must reach
    float duration = 0;                     // cross-fade seconds
    bool toSelf = false;                    // an any-state transition may restart its target
};

struct AnimState {
    std::string name;
    int clip = -1;  // index into clips; -1 plays nothing
    float speed = 1;
};

struct AnimLayer {
    std::string name;
    float weight = 1;  // starting weight; the base layer always counts fully
    int defaultState = 0;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;  // any-state ones first, then file order

    int FindState(std::string_view name) const;
};

// One animated value of one object across all clips of a controller.
struct AnimSlot {
    std::string path;
    AnimProperty property;
};

class AnimController {
public:
    std::vector<AnimParam> parameters;
    std::vector<AnimClip> clips;
    std::vector<AnimLayer> layers;
    std::vector<AnimSlot> slots;
    // slotOfChannel[clip][channel] -> index into slots.
    std::vector<std::vector<int>> slotOfChannel;

    int FindParam(std::string_view name) const;
    int FindLayer(std::string_view name) const;

    // Parses a controller; on a fault logs one line naming `source` and the
    // fault and returns null.
    static std::shared_ptr<const AnimController> Parse(std::string_view text, const std::string& source);
    // Loads and caches by resource path; null (logged) when missing or bad.
    static std::shared_ptr<const AnimController> Load(std::string_view path);
    static void ClearCache();
};

}  // namespace engine
