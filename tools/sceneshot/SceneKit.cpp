#include "tools/sceneshot/SceneKit.h"

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#if LS_HAVE_PHYSICS
#include "engine/physics/PhysicsComponents.h"
#endif

namespace scenekit {
namespace {

// Accepts any properties and does nothing: the game's components are not
// linked into the tools, only their names must be known.
class StandIn : public engine::Component {
public:
    void Load(const nlohmann::json&, engine::LoadContext&) override {}
};

void RegisterIfMissing(const char* name) {
    if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<StandIn>(name);
}

std::vector<std::string>* g_lines = nullptr;

// Depth first, parent before children: with duplicate names the first hit in that order wins.
engine::SceneObject* FindIn(engine::SceneObject* obj, const std::string& name) {
    if (obj->name() == name) return obj;
    for (engine::SceneObject* c : obj->children())
        if (engine::SceneObject* hit = FindIn(c, name)) return hit;
    return nullptr;
}

}  // namespace

void RegisterComponents() {
    engine::RegisterRenderComponents();
    engine::Animator::Register();
    engine::ParticleSystem::Register();
#if LS_HAVE_PHYSICS
    engine::RegisterPhysicsComponents();
#endif
    // Runs after the physics registration, so a real collider keeps its name and only the gaps get
    // a StandIn.
    for (const char* n : {"BoxCollider", "SphereCollider", "CapsuleCollider", "CharacterController", "BoxCollider2D"})
        RegisterIfMissing(n);
    for (const char* n : {"playcontarl", "SceneSatrt", "PlayerAniControl", "CameraTaget", "DroneAI", "ModelHide"})
        RegisterIfMissing(n);
}

// The line list is static and the sink global, so keep one ErrorLog alive at a time: a second one
// clears the first one's lines.
ErrorLog::ErrorLog() {
    static std::vector<std::string> lines;
    lines.clear();
    g_lines = &lines;
    engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error && g_lines) g_lines->emplace_back(line);
    });
}

ErrorLog::~ErrorLog() {
    engine::Log::SetSink(nullptr);
    g_lines = nullptr;
}

const std::vector<std::string>& ErrorLog::lines() const { return *g_lines; }

// The reset comes first, so after a false return the previous scene is gone too.
bool LoadScene(const std::string& name) {
    engine::World::Get().Reset();
    if (!engine::SceneManager::LoadScene(name)) return false;
    engine::SceneManager::Update();
    engine::World::Get().RunStarts();
    return true;
}

engine::SceneObject* FindAnywhere(const std::string& name) {
    for (engine::SceneObject* r : engine::World::Get().roots())
        if (engine::SceneObject* hit = FindIn(r, name)) return hit;
    return nullptr;
}

void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Engine::Frame(1.0f / 60.0f);
}

}  // namespace scenekit
