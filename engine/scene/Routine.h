// Routines: work spread over frames, written as C++ coroutines.
//   Routine Fade(...) { co_await Wait::Seconds(0.5f); co_await Wait::NextFrame(); }
// A routine started with an owner stops when the owner is destroyed or goes
// inactive. Routines resume only from the engine loop's routine passes.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/scene/ObjectRef.h"

namespace engine {

enum class WaitKind : uint8_t { NextFrame, Seconds, UnscaledSeconds, PhysicsStep, EndOfFrame, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    float seconds = 0;
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = m_handle;
        m_handle = {};
        return h;
    }

private:
    Handle m_handle;
};

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};

namespace Wait {
inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, {}}}; }
inline WaitAwaiter Seconds(float s) { return {{WaitKind::Seconds, s, {}}}; }
inline WaitAwaiter UnscaledSeconds(float s) { return {{WaitKind::UnscaledSeconds, s, {}}}; }
inline WaitAwaiter PhysicsStep() { return {{WaitKind::PhysicsStep, 0, {}}}; }
inline WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, {}}}; }
inline WaitAwaiter Until(std::function<bool()> pred) { return {{WaitKind::Until, 0, std::move(pred)}}; }
}  // namespace Wait

using RoutineId = uint64_t;

namespace Routines {
// Runs the routine up to its first wait now, then from the loop.
RoutineId Start(Routine routine, ObjectRef owner = {});
void Stop(RoutineId id);
void StopAll(ObjectRef owner);
bool IsRunning(RoutineId id);
size_t Count();
// Loop passes.
void ResumeFrame();       // NextFrame, Seconds, Until
void ResumePhysicsStep();  // after each physics step
void ResumeEndOfFrame();
void Reset();
}  // namespace Routines

}  // namespace engine
