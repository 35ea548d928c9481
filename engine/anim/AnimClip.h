// Keyframed clips: per-channel curves of a child object's local position,
// Euler rotation (degrees) or scale, sampled at a time, plus named events.
// A clip is immutable data shared by every animator using it; it never holds
// scene objects (channels name their target by path).
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {

enum class AnimProperty : uint8_t { LocalPosition, LocalEuler, LocalScale };
enum class AnimInterpolation : uint8_t { Linear, Step };

struct AnimKey {
    float time = 0;
    Vec3 value{0};
};

struct AnimChannel {
    std::string path;  // child path from the animator's object; "" is itself
    AnimProperty property = AnimProperty::LocalPosition;
    AnimInterpolation interpolation = AnimInterpolation::Linear;
    std::vector<AnimKey> keys;  // sorted by time, at least one

    Vec3 Sample(float time) const;
};

// An event fires the animator's handler registered under `function`.
struct AnimEvent {
    float time = 0;
    std::string function;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

struct AnimClip {
    std::string name;
    float length = 0;  // seconds; at least the last key
    bool loop = false;
    std::vector<AnimChannel> channels;
    std::vector<AnimEvent> events;  // sorted by time

    // Clip time for a state time: wrapped when looping, held at the end
    // otherwise.
    float LocalTime(float stateTime) const;

    // Reads a clip object; on a fault returns false with `error` saying what
    // and where (the caller adds the file name).
    static bool FromJson(const nlohmann::json& j, const std::string& name, AnimClip& out,
                         std::string& error);
};

}  // namespace engine
