// Easing curves for tweens: map a linear progress t in [0, 1] to an eased
// progress. Every curve returns exactly 0 at t <= 0 and exactly 1 at t >= 1,
// so a finished tween lands on its end value; Back and Elastic overshoot
// in between.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,  // the default
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    OutElastic,
    OutBounce,
    InSine,
    OutSine,
    InOutSine,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

float EvaluateEase(Ease ease, float t);

// "Linear", "OutQuad", ... as written above; absent for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
