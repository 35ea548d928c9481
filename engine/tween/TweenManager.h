// The tween pool and its clock. The engine loop calls Update once per frame
// with the scaled frame time, after the per-frame hooks. Owns every tween
// record (pooled: a steady frame allocates nothing); hands out handles.
// Never calls a getter or setter of a tween whose target is reported dead.
#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

using TweenGetter = InplaceFunction<Vec4(), 48>;
using TweenSetter = InplaceFunction<void(const Vec4&), 48>;

namespace tween_detail {

enum class ValueKind : uint8_t { None, Float, Vec2, Vec3, Vec4, Quat };

template <typename T>
constexpr ValueKind KindOf() {
    if constexpr (std::is_same_v<T, float>) return ValueKind::Float;
    else if constexpr (std::is_same_v<T, Vec2>) return ValueKind::Vec2;
    else if constexpr (std::is_same_v<T, Vec3>) return ValueKind::Vec3;
    else if constexpr (std::is_same_v<T, Vec4>) return ValueKind::Vec4;
    else if constexpr (std::is_same_v<T, Quat>) return ValueKind::Quat;
    else return ValueKind::None;
}

template <typename T>
Vec4 Pack(const T& v) {
    if constexpr (std::is_same_v<T, float>) return Vec4(v, 0, 0, 0);
    else if constexpr (std::is_same_v<T, Vec2>) return Vec4(v, 0, 0);
    else if constexpr (std::is_same_v<T, Vec3>) return Vec4(v, 0);
    else if constexpr (std::is_same_v<T, Vec4>) return v;
    else return Vec4(v.x, v.y, v.z, v.w);
}

template <typename T>
T Unpack(const Vec4& v) {
    if constexpr (std::is_same_v<T, float>) return v.x;
    else if constexpr (std::is_same_v<T, Vec2>) return Vec2(v);
    else if constexpr (std::is_same_v<T, Vec3>) return Vec3(v);
    else if constexpr (std::is_same_v<T, Vec4>) return v;
    else return Quat(v.w, v.x, v.y, v.z);
}

template <typename G>
using ValueOf = std::decay_t<std::invoke_result_t<G&>>;

}  // namespace tween_detail

class TweenManager {
public:
    // Tweens whatever `getter` returns (float, Vec2, Vec3, Vec4 for colours,
    // or Quat, which takes the shortest way) to `end` over `duration` scaled
    // seconds through `setter`. The start value is read when the tween starts
    // (after its delay). Getter and setter may capture up to 48 bytes.
    template <typename G, typename S>
    static Tween To(G getter, S setter, const tween_detail::ValueOf<G>& end, float duration) {
        using T = tween_detail::ValueOf<G>;
        constexpr tween_detail::ValueKind kind = tween_detail::KindOf<T>();
        static_assert(kind != tween_detail::ValueKind::None,
                      "tweens animate float, Vec2, Vec3, Vec4 or Quat");
        return CreateValue(
            kind, TweenGetter([g = std::move(getter)]() mutable { return tween_detail::Pack<T>(g()); }),
            TweenSetter([s = std::move(setter)](const Vec4& v) mutable { s(tween_detail::Unpack<T>(v)); }),
            tween_detail::Pack<T>(end), duration);
    }

    // A tween with no value that calls `onComplete` after `seconds`.
    static Tween DelayedCall(float seconds, TweenCallback onComplete);
    static Sequence CreateSequence();

    // Advances every playing tween by `scaledDelta` times its own time scale.
    // Tweens created during the update start on the next one.
    static void Update(float scaledDelta);

    static void KillAll(bool complete = false);
    static void PauseAll();
    static void PlayAll();
    // Tweens and sequences (not items inside sequences) with this target;
    // each returns how many it touched.
    static int KillTarget(TweenTargetId target, bool complete = false);
    static int PauseTarget(TweenTargetId target);
    static int PlayTarget(TweenTargetId target);

    // Live tweens and sequences, items inside sequences not counted.
    static int ActiveCount();
    // Grows the pool up front so creating this many allocates nothing.
    static void Reserve(size_t tweens);
    // Drops every tween at once without callbacks (shutdown, tests).
    static void Clear();

private:
    friend class Tween;
    friend class Sequence;
    static Tween CreateValue(tween_detail::ValueKind kind, TweenGetter getter, TweenSetter setter,
                             const Vec4& end, float duration);
};

}  // namespace engine
