/*
 * Keeps one list of markers in which a slot is free when it is put away or its object is gone.
 * Show takes the first free slot, adding one only if none is left, and stamps it with an end time;
 * Step compares that time with game time and deactivates what has run out. Putting a marker away
 * keeps its object for the next Show.
 */
#include "game/enemies/TimedMarkers.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/framework/GRes.h"
#include "game/framework/GameEnter.h"

engine::SceneObject* TimedMarkers::Make() {
    engine::SceneObject* o = GRes::Inst(m_Path, engine::Vec3(0), engine::Vec3(0), GameEnter::gamebase);
    if (o) o->SetActive(false);
    return o;
}

void TimedMarkers::Reserve(size_t count) {
    // Markers that went with a scene are made again first.
    for (Marker& m : m_Markers)
        if (!m.obj.IsAlive())
            if (engine::SceneObject* o = Make()) m = Marker{o->ref()};
    m_Markers.reserve(count);
    while (m_Markers.size() < count) {
        engine::SceneObject* o = Make();
        // A missing template would keep this loop going for ever, since the list would never reach
        // `count`.
        if (!o) return;
        m_Markers.push_back(Marker{o->ref()});
    }
}

engine::SceneObject* TimedMarkers::Show(const engine::Vec3& pos, const engine::Vec3& euler, float seconds) {
    Marker* free = nullptr;
    for (Marker& m : m_Markers)
        if (!m.shown || !m.obj.IsAlive()) {
            free = &m;
            break;
        }
    // The pointer is taken after the push, as growing the vector can move the markers.
    if (!free) {
        m_Markers.push_back(Marker{});
        free = &m_Markers.back();
    }
    engine::SceneObject* o = free->obj.Get();
    if (!o) {
        o = Make();
        // The slot stays in the list and still counts as free, so repeated failures add no more
        // than one.
        if (!o) return nullptr;
        free->obj = o->ref();
    }
    o->transform().SetPosition(pos);
    o->transform().SetEulerAngles(euler);
    o->SetActive(true);
    // Shown at 10.0 for 1.5 seconds, the marker ends at 11.5 and goes in the first Step at or
    // after that.
    free->until = engine::Time::time + double(seconds);
    free->shown = true;
    return o;
}

void TimedMarkers::Step() {
    for (Marker& m : m_Markers)
        if (m.shown && m.until <= engine::Time::time) PutAway(m);
}

void TimedMarkers::HideAll() {
    for (Marker& m : m_Markers)
        if (m.shown) PutAway(m);
}

size_t TimedMarkers::Showing() const {
    size_t n = 0;
    // A marker whose object was destroyed keeps its `shown` flag until reused or put away, hence
    // the second test.
    for (const Marker& m : m_Markers) n += m.shown && m.obj.IsAlive();
    return n;
}

void TimedMarkers::PutAway(Marker& m) {
    m.shown = false;
    if (engine::SceneObject* o = m.obj.Get()) o->SetActive(false);
}
