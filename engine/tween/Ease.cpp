/*
 * Turns linear tween progress into eased progress and maps curves to and from their names.
 * EvaluateEase clamps the ends first, so the formulas in its switch only see t strictly between 0
 * and 1. The two name lookups search the same table, so a new curve needs a case in the switch and
 * a row in kNames.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
// One more than kBack, so that InBack reaches kBack1 - kBack = 1 at t = 1.
constexpr float kBack1 = kBack + 1.0f;

// Four parabolas that meet at 1. Since n = d * d, the first reaches 1 at t = 1/d; the second dips
// to 0.75 at 1.5/d and is back at 0.25 + 0.75 = 1 at 2/d.
float OutBounceCurve(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct EaseEntry {
    Ease ease;
    std::string_view name;
};

constexpr EaseEntry kNames[] = {
    {Ease::Linear, "Linear"},         {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},       {Ease::OutElastic, "OutElastic"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},       {Ease::InOutSine, "InOutSine"},
};

}  // namespace

// The first test is written as a negation so that a NaN t also gives 0.
float EvaluateEase(Ease ease, float t) {
    // Pinning the ends keeps rounding in the curves (elastic, bounce, sine)
    // from leaving a finished tween a hair short of its target.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.0f * t * t;
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * 0.5f;
        }
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u * 0.5f;
        }
        // Dips below zero early on: t = 0.5 gives about 0.338 - 0.425 = -0.088.
        case Ease::InBack: return kBack1 * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + kBack1 * u * u * u + kBack * u * u;
        }
        case Ease::OutElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            // The 0.75 shift makes the sine -1 at t = 0, so the curve starts at 0. At t = 1 the
            // formula would give about 1.0005, which the clamp above replaces with 1.
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
        }
        case Ease::OutBounce: return OutBounceCurve(t);
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    }
    // Reached only by a value outside the enum, which then runs as Linear.
    return t;
}

// The match is exact, including upper and lower case.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const EaseEntry& e : kNames)
        if (e.name == name) return e.ease;
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    for (const EaseEntry& e : kNames)
        if (e.ease == ease) return e.name;
    return "Linear";
}

}  // namespace engine
