/*
 * Keeps the running coroutines in one list and resumes those whose wait has ended. Start runs a
 * routine to its first wait, then lists it with its handle, owner and wake time. A loop pass walks
 * the list, stops routines whose owner is gone, resumes the due ones and records what they wait
 * for next. Stopping just sets a flag; Sweep destroys the stopped frames after the walk, so a
 * routine may stop itself or others while it runs.
 */
#include "engine/scene/Routine.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

namespace Routines {
namespace {

struct Running {
    RoutineId id;
    Routine::Handle handle;
    ObjectRef owner;
    bool hasOwner;
    double resumeAt;  // for Seconds waits, on the matching clock
    bool stopped;
};

// Never destroyed: routines still waiting at exit keep their frames, which
// may hold components of a scene world torn down after this list would be.
std::vector<Running>& List() {
    static auto* list = new std::vector<Running>();
    return *list;
}
RoutineId g_nextId = 0;

bool OwnerGone(const Running& r) {
    if (!r.hasOwner) return false;
    SceneObject* o = r.owner.Get();
    return !o || o->destroyPending() || !o->activeInHierarchy();
}

void Arm(Running& r) {
    const WaitRequest& w = r.handle.promise().wait;
    // At Time::time 10, a wait of 0.5 gives resumeAt 10.5. Kinds other than the two timed ones
    // leave resumeAt alone, as Due doesn't read it for them.
    if (w.kind == WaitKind::Seconds) r.resumeAt = Time::time + w.seconds;
    if (w.kind == WaitKind::UnscaledSeconds) r.resumeAt = Time::unscaledTime + w.seconds;
}

// Resumes r once; returns false when the routine finished.
bool Step(Running& r) {
    r.handle.resume();
    if (r.handle.done()) return false;
    Arm(r);
    return true;
}

bool Due(const Running& r, WaitKind pass) {
    const WaitRequest& w = r.handle.promise().wait;
    switch (w.kind) {
        case WaitKind::NextFrame: return pass == WaitKind::NextFrame;
        case WaitKind::Seconds: return pass == WaitKind::NextFrame && Time::time >= r.resumeAt;
        case WaitKind::UnscaledSeconds: return pass == WaitKind::NextFrame && Time::unscaledTime >= r.resumeAt;
        // An empty predicate counts as met, so that wait ends on the next frame pass.
        case WaitKind::Until: return pass == WaitKind::NextFrame && (!w.until || w.until());
        case WaitKind::PhysicsStep: return pass == WaitKind::PhysicsStep;
        case WaitKind::EndOfFrame: return pass == WaitKind::EndOfFrame;
    }
    return false;
}

void Sweep() {
    auto& list = List();
    for (size_t i = 0; i < list.size();) {
        if (list[i].stopped) {
            list[i].handle.destroy();
            list.erase(list.begin() + long(i));
        } else {
            ++i;
        }
    }
}

void ResumeDue(WaitKind pass) {
    auto& list = List();
    // Routines started during this pass wait for the next one.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (list[i].stopped) continue;
        // The stopped flag is never cleared, so a routine whose owner was merely inactive doesn't
        // go on when the owner is active again.
        if (OwnerGone(list[i])) {
            list[i].stopped = true;
            continue;
        }
        if (!Due(list[i], pass)) continue;
        // Copy the handle: resuming may start routines and grow the list.
        Running r = list[i];
        const bool alive = Step(r);
        // Only resumeAt is copied back: writing back all of r would wipe a stopped flag set on
        // this entry while the routine ran.
        list[i].resumeAt = r.resumeAt;
        if (!alive) list[i].stopped = true;
    }
    Sweep();
}

}  // namespace

RoutineId Start(Routine routine, ObjectRef owner) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    Running r{++g_nextId, h, owner, owner.id() != 0, 0, false};
    // The first step runs before the routine is listed. One that finishes without waiting is
    // destroyed here and still returns its id; 0 means there was no coroutine.
    if (!Step(r)) {
        h.destroy();
        return r.id;
    }
    List().push_back(r);
    return r.id;
}

void Stop(RoutineId id) {
    for (auto& r : List())
        if (r.id == id) r.stopped = true;
}

void StopAll(ObjectRef owner) {
    for (auto& r : List())
        if (r.hasOwner && r.owner == owner) r.stopped = true;
}

bool IsRunning(RoutineId id) {
    for (const auto& r : List())
        if (r.id == id) return !r.stopped;
    return false;
}

size_t Count() {
    size_t n = 0;
    for (const auto& r : List()) n += r.stopped ? 0 : 1;
    return n;
}

void ResumeFrame() { ResumeDue(WaitKind::NextFrame); }
void ResumePhysicsStep() { ResumeDue(WaitKind::PhysicsStep); }
void ResumeEndOfFrame() { ResumeDue(WaitKind::EndOfFrame); }

void Reset() {
    for (auto& r : List()) r.handle.destroy();
    List().clear();
}

}  // namespace Routines
}  // namespace engine
