// Loading level scenes and templates outside the game: registers every engine
// component the content uses and quiet stand-ins for the game's own
// components, so maps and characters can be built, inspected and drawn by
// tools and tests. Owns nothing; it never runs game code.
#pragma once
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace scenekit {

// Render, animation and particle components, colliders (stand-ins until the
// collision module is linked) and the game's component names. Idempotent.
void RegisterComponents();

// Collects error lines from the engine log while alive.
class ErrorLog {
public:
    ErrorLog();
    ~ErrorLog();
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;
    const std::vector<std::string>& lines() const;
};

// Loads content/scenes/<name>.json into an empty world and activates it.
// False when the scene file is missing.
bool LoadScene(const std::string& name);

// Finds an object by name anywhere under the live roots; null when absent.
engine::SceneObject* FindAnywhere(const std::string& name);

// Runs `frames` frames of 1/60 s (starts, updates, end of frame).
void Step(int frames);

}  // namespace scenekit
