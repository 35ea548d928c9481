/*
 * Turns a JSON clip into keyframe data and answers questions of time about it. FromJson reads the
 * fields in turn, stops at the first fault and leaves the reason in its error string. It sets up
 * what playback relies on: keys and events in time order, and a length that reaches the last of
 * both. During playback a caller first maps its running time through LocalTime, then hands the
 * result to Sample for each channel. Neither call changes the clip.
 */
#include "engine/anim/AnimClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

// Finds the segment around the time by binary search, which needs sorted keys. Times outside the
// keyed range hold the first or last value, so past those checks there is a key on both sides.
// Rotations are blended here as plain Euler numbers: from 350 to 10 degrees the value runs down
// through 180, not across 360.
Vec3 AnimChannel::Sample(float time) const {
    if (keys.empty()) return Vec3(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after `time`; the one before it starts the segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimKey& k) { return t < k.time; });
    const AnimKey& b = *next;
    // Where two keys share a time this is the later of them, so the value jumps there instead of
    // blending.
    const AnimKey& a = *(next - 1);
    if (interpolation == AnimInterpolation::Step) return a.value;
    const float span = b.time - a.time;
    // With keys at 1 s and 3 s, a time of 1.5 s gives u = 0.5 / 2 = 0.25, a quarter of the way to
    // b.
    const float u = span > 0 ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * u;
}

float AnimClip::LocalTime(float stateTime) const {
    // A clip without length answers 0, which also keeps a zero divisor out of fmod.
    if (length <= 0) return 0;
    if (!loop) return std::clamp(stateTime, 0.0f, length);
    float t = std::fmod(stateTime, length);
    // fmod keeps the sign of its input: with a length of 2, a time of -0.5 stays -0.5 and becomes
    // 1.5 here. A time of exactly 2 wraps to 0.
    if (t < 0) t += length;
    return t;
}

namespace {

bool ReadProperty(const std::string& s, AnimProperty& out) {
    if (s == "position") out = AnimProperty::LocalPosition;
    else if (s == "rotation") out = AnimProperty::LocalEuler;
    else if (s == "scale") out = AnimProperty::LocalScale;
    else return false;
    return true;
}

// The finite test follows the conversion, so a number too large for a float is refused too.
bool ReadNumber(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return std::isfinite(out);
}

}  // namespace

bool AnimClip::FromJson(const nlohmann::json& j, const std::string& name, AnimClip& out,
                        std::string& error) {
    const std::string where = "clip '" + name + "'";
    if (!j.is_object()) {
        error = where + ": not an object";
        return false;
    }
    // The result is filled in place from here on, so after a fault it holds a half-read clip that
    // the caller has to discard.
    out = AnimClip{};
    out.name = name;
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) {
            error = where + ": \"loop\" must be true or false";
            return false;
        }
        out.loop = j["loop"].get<bool>();
    }
    float length = 0;
    if (j.contains("length") && (!ReadNumber(j["length"], length) || length < 0)) {
        error = where + ": \"length\" must be a number of seconds";
        return false;
    }

    // Channels are optional: a null pointer makes the loop below run zero times, which leaves a
    // clip with events only, or an empty one.
    const nlohmann::json* channels = j.contains("channels") ? &j["channels"] : nullptr;
    if (channels && !channels->is_array()) {
        error = where + ": \"channels\" must be a list";
        return false;
    }
    float lastKey = 0;
    for (size_t c = 0; channels && c < channels->size(); ++c) {
        const nlohmann::json& cj = (*channels)[c];
        const std::string cwhere = where + " channel " + std::to_string(c);
        if (!cj.is_object()) {
            error = cwhere + ": not an object";
            return false;
        }
        AnimChannel ch;
        if (cj.contains("path")) {
            if (!cj["path"].is_string()) {
                error = cwhere + ": \"path\" must be text";
                return false;
            }
            ch.path = cj["path"].get<std::string>();
        }
        // The property has no default, unlike the path (the animator's own object) and the
        // interpolation (linear).
        if (!cj.contains("property") || !cj["property"].is_string() ||
            !ReadProperty(cj["property"].get<std::string>(), ch.property)) {
            error = cwhere + ": \"property\" must be \"position\", \"rotation\" or \"scale\"";
            return false;
        }
        if (cj.contains("interpolation")) {
            const auto& ij = cj["interpolation"];
            if (ij == "linear") ch.interpolation = AnimInterpolation::Linear;
            else if (ij == "step") ch.interpolation = AnimInterpolation::Step;
            else {
                error = cwhere + ": \"interpolation\" must be \"linear\" or \"step\"";
                return false;
            }
        }
        if (!cj.contains("keys") || !cj["keys"].is_array() || cj["keys"].empty()) {
            error = cwhere + ": needs \"keys\", a list of [time, x, y, z]";
            return false;
        }
        for (size_t k = 0; k < cj["keys"].size(); ++k) {
            const auto& kj = cj["keys"][k];
            AnimKey key;
            if (!kj.is_array() || kj.size() != 4 || !ReadNumber(kj[0], key.time) ||
                !ReadNumber(kj[1], key.value.x) || !ReadNumber(kj[2], key.value.y) ||
                !ReadNumber(kj[3], key.value.z) || key.time < 0) {
                error = cwhere + " key " + std::to_string(k) + ": must be [time, x, y, z]";
                return false;
            }
            // Equal times pass, which lets a clip jump at one instant. Keys that go back are
            // refused, not sorted, because Sample searches them by time.
            if (!ch.keys.empty() && key.time < ch.keys.back().time) {
                error = cwhere + " key " + std::to_string(k) + ": times must not go back";
                return false;
            }
            ch.keys.push_back(key);
        }
        lastKey = std::max(lastKey, ch.keys.back().time);
        out.channels.push_back(std::move(ch));
    }

    if (j.contains("events")) {
        if (!j["events"].is_array()) {
            error = where + ": \"events\" must be a list";
            return false;
        }
        for (size_t e = 0; e < j["events"].size(); ++e) {
            const auto& ej = j["events"][e];
            const std::string ewhere = where + " event " + std::to_string(e);
            AnimEvent ev;
            if (!ej.is_object() || !ej.contains("time") || !ReadNumber(ej["time"], ev.time) || ev.time < 0 ||
                !ej.contains("function") || !ej["function"].is_string()) {
                error = ewhere + ": needs a \"time\" and a \"function\" name";
                return false;
            }
            ev.function = ej["function"].get<std::string>();
            // The three parameters are optional, and one of another type is passed over without a
            // fault and keeps its default.
            if (ej.contains("int") && ej["int"].is_number_integer()) ev.intParameter = ej["int"].get<int>();
            if (ej.contains("float")) ReadNumber(ej["float"], ev.floatParameter);
            if (ej.contains("string") && ej["string"].is_string())
                ev.stringParameter = ej["string"].get<std::string>();
            lastKey = std::max(lastKey, ev.time);
            out.events.push_back(std::move(ev));
        }
        // Events may be listed in any order. Playback stops its scan at the first event past the
        // range it covers, so they must end up sorted, and the stable sort keeps events of equal
        // time in file order.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
    // A stated length can extend the clip but not cut it: 1 with a last key at 2.5 gives 2.5,
    // while 4 leaves 1.5 s of holding the last pose.
    out.length = std::max(length, lastKey);
    return true;
}

}  // namespace engine
