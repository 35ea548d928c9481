/*
 * Simulates particle effects: loads their settings, emits particles, ages and moves them, and
 * produces draw data. OnUpdate and Simulate both feed Advance in short slices; Advance moves the
 * existing particles first, then calls Emit for bursts and for the steady rate. Enabled systems
 * are kept in one shared list, which the drawing code walks through Live. Particles are stored in
 * world space or in the object's space according to the space setting, and velocity, gravity and
 * drawing must all agree on which.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

std::vector<ParticleSystem*>& LiveList() {
    // Never destroyed: components leave it from their destructors, and the
    // scene world (a static too) may be torn down after this list would be.
    static auto* list = new std::vector<ParticleSystem*>();
    return *list;
}

// Systems built from templates so far: the live list keeps room for all of
// them, so it grows only while objects are built (pools fill before play),
// never when a pooled effect is shown again mid-fight.
size_t g_built = 0;
void RoomForBuilt() {
    auto& live = LiveList();
    // Doubling keeps single builds from reallocating each time: five builds from empty reserve 1,
    // 2, 4 and then 8 places.
    if (live.capacity() < ++g_built) live.reserve(std::max(g_built, 2 * live.capacity()));
}

// Long stalls and Simulate run in steps of this size so gravity and bursts
// come out the same as in ordinary frames.
constexpr float kMaxStep = 1.0f / 30.0f;

// Equal ends return without drawing a number, so a fixed setting does not advance the shared
// random sequence.
float RandomIn(Vec2 range) { return range.x == range.y ? range.x : Random::Range(range.x, range.y); }

}  // namespace

// The reference is to the list itself, so enabling, disabling or destroying a system while looping
// over it can invalidate the loop.
const std::vector<ParticleSystem*>& ParticleSystem::Live() { return LiveList(); }

void ParticleSystem::OnEnable() {
    auto& live = LiveList();
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void ParticleSystem::OnDisable() {
    auto& live = LiveList();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// The renderer's list must never keep a destroyed system, whichever way it
// went (a world reset skips the hooks).
ParticleSystem::~ParticleSystem() { OnDisable(); }

void ParticleSystem::OnStart() {
    // The clock test keeps a system that has already run, for example through Simulate, from being
    // started again here.
    if (playOnAwake && !m_playing && m_time == 0) Play();
}

void ParticleSystem::OnUpdate() { Step(Time::deltaTime); }

// ---- control ----

void ParticleSystem::Play() {
    if (m_playing && !m_paused && !m_emissionDone) return;
    if (!m_playing || m_emissionDone) {
        // The emitting clock and the emitted count must be reset together, because Advance emits
        // the difference between what the clock calls for and that count.
        m_time = 0;
        m_emitClock = 0;
        m_emitted = 0;
        m_emissionDone = false;
    }
    m_playing = true;
    m_paused = false;
    m_particles.reserve(size_t(std::max(0, maxParticles)));
}

void ParticleSystem::Stop(bool clear) {
    // Only emission ends; without clear, the living particles go on moving in Advance until their
    // lifetime is over.
    m_emissionDone = true;
    m_paused = false;
    if (clear) Clear();
}

void ParticleSystem::Pause() {
    if (m_playing) m_paused = true;
}

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::Restart() {
    Clear();
    // Makes Play take its reset branch even in the middle of a run.
    m_playing = false;
    Play();
}

// Runs the effect ahead at once, ignoring simulationSpeed, which only Step applies. A paused
// system is advanced as well and is paused again afterwards, unless a restart or a first Play
// cleared the pause. A negative or non-finite time counts as zero.
void ParticleSystem::Simulate(float seconds, bool restart) {
    if (restart) Restart();
    if (!m_playing) Play();
    const bool wasPaused = m_paused;
    m_paused = false;
    float left = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    while (left > 0) {
        const float dt = std::min(left, kMaxStep);
        Advance(dt);
        left -= dt;
    }
    m_paused = wasPaused;
}

void ParticleSystem::Step(float seconds) {
    if (m_paused || !(std::isfinite(seconds) && seconds > 0)) return;
    // Speed is applied before slicing, so a fast effect takes more steps rather than longer ones:
    // 0.05 s at speed 2 becomes 0.1 s, about three slices.
    float left = seconds * std::max(0.0f, simulationSpeed);
    while (left > 0) {
        const float dt = std::min(left, kMaxStep);
        Advance(dt);
        left -= dt;
    }
}

// ---- simulation ----

void ParticleSystem::Emit(int count, float ageFrom, float ageTo, const Vec3& gravityStep) {
    const size_t cap = size_t(std::max(0, maxParticles));
    const SceneObject* obj = gameObject();
    const bool world = space == ParticleSpace::World && obj;
    const Vec3 axis = Normalized(direction) == Vec3(0) ? Vec3(0, 1, 0) : Normalized(direction);
    // A frame perpendicular to the axis for the cone and the disc.
    const Vec3 side = Normalized(std::fabs(axis.y) < 0.99f ? glm::cross(axis, Vec3(0, 1, 0))
                                                            : glm::cross(axis, Vec3(1, 0, 0)));
    const Vec3 up = glm::cross(side, axis);
    for (int i = 0; i < count && m_particles.size() < cap; ++i) {
        const float spin = Random::Range(0.0f, 360.0f) * kDegToRad;
        const float tilt = Random::Range(0.0f, coneAngle) * kDegToRad;
        const Vec3 ring = side * std::cos(spin) + up * std::sin(spin);
        Vec3 dir = axis * std::cos(tilt) + ring * std::sin(tilt);
        // The square root spreads births evenly over the disc: a quarter of them fall within half
        // the radius, where a plain random factor would put half. The ring is shared with the cone
        // tilt, so particles lean outward from where they are born.
        Vec3 pos = ring * (radius > 0 ? radius * std::sqrt(Random::Range(0.0f, 1.0f)) : 0.0f);
        Vec3 vel = dir * RandomIn(startSpeed);
        // World particles are converted once at birth and do not follow the object afterwards;
        // local ones are converted at draw time.
        if (world) {
            const Transform& t = obj->transform();
            pos = t.TransformPoint(pos);
            vel = t.TransformDirection(vel);
        }
        const float blendAB = Random::Range(0.0f, 1.0f);
        // The floor keeps life above zero, because BuildDrawData divides by it.
        const float life = std::max(1e-3f, RandomIn(startLifetime));
        // Born part-way through the step: already this old and this far on.
        const float age = count > 1 ? ageFrom + (ageTo - ageFrom) * (float(i) + 0.5f) / float(count) : ageFrom;
        if (age >= life) continue;
        // Gravity is added after the world conversion, velocity before position, just as Advance
        // does for older particles.
        vel += gravityStep * age;
        pos += vel * age;
        m_particles.push_back(Particle{pos, vel, age, life, RandomIn(startSize),
                                       glm::mix(startColorA, startColorB, blendAB)});
    }
}

void ParticleSystem::Advance(float dt) {
    const Vec3 g(0, -9.81f * gravity, 0);
    Vec3 gLocal = g;
    // Local particles turn with the object, so world gravity is rotated back into its frame;
    // otherwise a tilted effect would fall sideways.
    if (space == ParticleSpace::Local && gameObject() && gravity != 0)
        gLocal = glm::inverse(gameObject()->transform().rotation()) * g;
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle fills the gap, and i stays put so that it is updated in this step
            // too. Particle order is therefore not kept.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        p.velocity += gLocal * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!m_playing || m_emissionDone) return;

    const double before = m_time;
    m_time += dt;
    const double cycle = std::max(double(duration), 1e-3);
    const double t0 = before - startDelay;
    const double t1 = m_time - startDelay;
    if (t1 < 0) return;
    // Reached when a system already past its first cycle has loop switched off, for instance.
    if (!loop && t0 >= cycle) {
        m_emissionDone = true;
        return;
    }
    // Bursts whose time falls in (t0, t1] of any cycle; on the first step
    // after Play a burst at 0 counts too.
    const double lo = before == 0 ? -1.0 : t0;
    for (const ParticleBurst& burst : bursts) {
        const double bt = std::clamp(double(burst.time), 0.0, cycle);
        // Starts at the cycle holding t0 and walks on until past t1. With a looping duration of 1
        // and a burst at 0, a step from 0.99 to 1.02 skips time 0, fires at 1.0 with age 0.02 and
        // stops at 2.0.
        for (double c = std::floor(std::max(0.0, t0) / cycle);; c += 1.0) {
            if (!loop && c > 0) break;
            const double at = c * cycle + bt;
            if (at > t1) break;
            if (at > lo) Emit(burst.count, float(t1 - at), float(t1 - at), gLocal);
        }
    }
    if (rateOverTime > 0) {
        // Counted on the emitting clock, so float frame times never lose one.
        const double from = std::max(t0, 0.0);
        const double to = loop ? t1 : std::min(t1, cycle);
        if (to > from) {
            m_emitClock += to - from;
            // Works from the running total, not from each step alone: at rate 45 and 1/30 s steps
            // the totals are 1.5 and 3.0, so one particle is due, then two more. The small addend
            // keeps a total just under a whole number from losing one.
            const int64_t due = int64_t(std::floor(m_emitClock * rateOverTime + 1e-4));
            const int n = int(std::min<int64_t>(due - m_emitted, std::max(0, maxParticles)));
            // The full total is recorded even when the cap cut n, so particles that were held back
            // are not made up later.
            m_emitted = due;
            if (n > 0) Emit(n, float(t1 - to), float(t1 - from), gLocal);
        }
    }
    // Set after the bursts and the rate have run, so the last partial step still emits what falls
    // before the end.
    if (!loop && t1 >= cycle) m_emissionDone = true;
}

// Takes age as a fraction of life and needs keys in rising t, which Load provides. Outside the
// keys the nearest end value holds; between (0, 1) and (0.5, 3), t 0.25 gives 2. ColorAt works the
// same way.
float ParticleSystem::SizeAt(float t) const {
    if (sizeOverLife.empty()) return 1;
    if (t <= sizeOverLife.front().t) return sizeOverLife.front().size;
    for (size_t i = 1; i < sizeOverLife.size(); ++i) {
        const SizeKey& b = sizeOverLife[i];
        if (t <= b.t) {
            const SizeKey& a = sizeOverLife[i - 1];
            const float u = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1.0f;
            return a.size + (b.size - a.size) * u;
        }
    }
    return sizeOverLife.back().size;
}

Vec4 ParticleSystem::ColorAt(float t) const {
    if (colorOverLife.empty()) return Vec4(1);
    if (t <= colorOverLife.front().t) return colorOverLife.front().color;
    for (size_t i = 1; i < colorOverLife.size(); ++i) {
        const ColorKey& b = colorOverLife[i];
        if (t <= b.t) {
            const ColorKey& a = colorOverLife[i - 1];
            const float u = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1.0f;
            return glm::mix(a.color, b.color, u);
        }
    }
    return colorOverLife.back().color;
}

// Replaces the contents of out with parallel lists, where one index means one particle in all
// three. Object scale affects the size of local particles only, and just its x part is used.
void ParticleSystem::BuildDrawData(ParticleDrawData& out) const {
    out.Clear();
    const SceneObject* obj = gameObject();
    const bool local = space == ParticleSpace::Local && obj;
    const float scale = obj ? obj->transform().lossyScale().x : 1.0f;
    for (const Particle& p : m_particles) {
        const float life = p.age / p.life;
        out.positions.push_back(local ? obj->transform().TransformPoint(p.position) : p.position);
        out.sizes.push_back(p.size * SizeAt(life) * (local ? scale : 1.0f));
        out.colors.push_back(p.color * ColorAt(life));
    }
}

// ---- loading ----

namespace {

// Accepts a number, which sets both ends, or a pair of numbers; anything else gives the fallback.
Vec2 ReadRange(const nlohmann::json& props, const char* key, Vec2 fallback) {
    auto it = props.find(key);
    if (it == props.end()) return fallback;
    if (it->is_number()) return Vec2(it->get<float>());
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        return Vec2((*it)[0].get<float>(), (*it)[1].get<float>());
    return fallback;
}

}  // namespace

// Most settings fall back to their present value, but space and blend go back to local and
// additive, and the three lists are emptied, so loading again does not pile up keys.
void ParticleSystem::Load(const nlohmann::json& props, LoadContext& ctx) {
    duration = std::max(1e-3f, json::GetFloat(props, "duration", duration));
    loop = json::GetBool(props, "loop", loop);
    playOnAwake = json::GetBool(props, "playOnAwake", playOnAwake);
    startDelay = std::max(0.0f, json::GetFloat(props, "startDelay", startDelay));
    startLifetime = ReadRange(props, "startLifetime", startLifetime);
    startSpeed = ReadRange(props, "startSpeed", startSpeed);
    startSize = ReadRange(props, "startSize", startSize);
    // A single startColor sets both ends first, so startColorA or startColorB can still override
    // one of them.
    if (props.contains("startColor")) startColorA = startColorB = json::GetColor(props, "startColor");
    startColorA = json::GetColor(props, "startColorA", startColorA);
    startColorB = json::GetColor(props, "startColorB", startColorB);
    gravity = json::GetFloat(props, "gravity", gravity);
    const std::string spaceName = json::GetString(props, "space", "local");
    space = spaceName == "world" ? ParticleSpace::World : ParticleSpace::Local;
    simulationSpeed = std::max(0.0f, json::GetFloat(props, "simulationSpeed", simulationSpeed));
    // Clamped before the reserve below, where a negative count cast to size_t would become
    // enormous.
    maxParticles = std::clamp(json::GetInt(props, "maxParticles", maxParticles), 0, 100000);
    // Sized when the object is built (pools build theirs before play), so
    // a pooled effect's first play in a fight does not allocate.
    m_particles.reserve(size_t(maxParticles));
    RoomForBuilt();
    rateOverTime = std::max(0.0f, json::GetFloat(props, "rateOverTime", rateOverTime));
    direction = json::GetVec3(props, "direction", direction);
    coneAngle = std::clamp(json::GetFloat(props, "coneAngle", coneAngle), 0.0f, 180.0f);
    radius = std::max(0.0f, json::GetFloat(props, "radius", radius));
    lengthScale = json::GetFloat(props, "lengthScale", lengthScale);
    const std::string blendName = json::GetString(props, "blend", "additive");
    blend = blendName == "alpha" ? BlendMode::Alpha : BlendMode::Additive;
    texturePath = json::GetString(props, "texture", texturePath);

    bursts.clear();
    if (auto it = props.find("bursts"); it != props.end() && it->is_array()) {
        for (const auto& b : *it)
            if (b.is_object())
                bursts.push_back({json::GetFloat(b, "time", 0), std::max(0, json::GetInt(b, "count", 0))});
    }
    sizeOverLife.clear();
    if (auto it = props.find("sizeOverLife"); it != props.end() && it->is_array()) {
        for (const auto& k : *it)
            if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
                sizeOverLife.push_back({k[0].get<float>(), k[1].get<float>()});
    }
    colorOverLife.clear();
    if (auto it = props.find("colorOverLife"); it != props.end() && it->is_array()) {
        for (const auto& k : *it) {
            if (!k.is_object()) continue;
            colorOverLife.push_back({json::GetFloat(k, "t", 0), json::GetColor(k, "color", Vec4(1))});
        }
    }
    // The stable sort keeps keys with equal t in file order, which allows a jump: sizes 1 and 4
    // both at 0.5 give 1 up to 0.5 and start from 4 just after it.
    auto byT = [](const auto& a, const auto& b) { return a.t < b.t; };
    std::stable_sort(sizeOverLife.begin(), sizeOverLife.end(), byT);
    std::stable_sort(colorOverLife.begin(), colorOverLife.end(), byT);
    (void)ctx;
}

}  // namespace engine
