// Warning markers of one template, each shown for a set time and then put
// away to be shown again. They are made ahead (when the fight that shows
// them starts), so an attack repeating for minutes neither instances nor
// destroys scene objects. A marker whose object went with a scene is made
// again; asking for more than were made makes one more.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class SceneObject;
}

class TimedMarkers {
public:
    explicit TimedMarkers(std::string path) : m_Path(std::move(path)) {}

    // Makes markers, put away, until `count` exist (remaking any that went
    // with a scene).
    void Reserve(size_t count);
    // A put-away marker placed and shown until `seconds` of game time pass;
    // null when the template is missing.
    engine::SceneObject* Show(const engine::Vec3& pos, const engine::Vec3& euler, float seconds);
    // Puts away the markers whose time is up; once a frame.
    void Step();
    void HideAll();

    size_t Made() const { return m_Markers.size(); }
    size_t Showing() const;

private:
    struct Marker {
        engine::ObjectRef obj;
        double until = 0;
        bool shown = false;
    };
    engine::SceneObject* Make();
    static void PutAway(Marker& m);

    std::string m_Path;
    std::vector<Marker> m_Markers;
};
