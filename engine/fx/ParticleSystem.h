// CPU particle effects: burst and rate emission from a cone, lifetime, start
// speed, size and colour, size and colour over life, gravity, local or world
// simulation. Owns its particle buffer (sized once to maxParticles, so a
// steady frame allocates nothing) and fills draw data for the renderer; it
// never touches the GPU itself.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleSpace : uint8_t { Local, World };

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 0;
};

struct SizeKey {
    float t = 0;  // 0..1 of the particle's life
    float size = 1;
};
struct ColorKey {
    float t = 0;
    Vec4 color{1};
};

// Positions in world space, sizes in world units, final colours.
struct ParticleDrawData {
    std::vector<Vec3> positions;
    std::vector<float> sizes;
    std::vector<Vec4> colors;
    void Clear() {
        positions.clear();
        sizes.clear();
        colors.clear();
    }
};

class ParticleSystem : public Component {
public:
    // Registers "ParticleSystem" for template files and the billboard pass
    // with the scene renderer.
    static void Register();

    // ---- settings (template properties of the same names) ----
    float duration = 1;  // one emission cycle
    bool loop = false;
    bool playOnAwake = true;
    float startDelay = 0;
    Vec2 startLifetime{1, 1};  // random between x and y
    Vec2 startSpeed{1, 1};
    Vec2 startSize{0.2f, 0.2f};
    Vec4 startColorA{1}, startColorB{1};  // random blend of the two
    float gravity = 0;                    // times (0, -9.81, 0)
    ParticleSpace space = ParticleSpace::Local;
    float simulationSpeed = 1;
    int maxParticles = 200;
    float rateOverTime = 0;  // particles per second
    std::vector<ParticleBurst> bursts;
    Vec3 direction{0, 1, 0};  // local cone axis
    float coneAngle = 25;     // degrees from the axis
    float radius = 0;         // emission disc radius around the origin
    std::vector<SizeKey> sizeOverLife;    // empty: constant 1
    std::vector<ColorKey> colorOverLife;  // empty: constant white
    float lengthScale = 1;                // stretches billboards along their height
    BlendMode blend = BlendMode::Additive;
    std::string texturePath;

    // ---- control ----
    void Play();
    // Stops emitting; live particles finish their lives (or go at once with
    // `clear`).
    void Stop(bool clear = false);
    void Pause();
    // Removes every live particle; emission state is kept.
    void Clear();
    // Runs `seconds` at once (paused or not); with `restart` from time 0.
    void Simulate(float seconds, bool restart = true);
    // Clear, back to time 0 and play.
    void Restart();

    bool isPlaying() const { return m_playing && !m_paused; }
    bool isEmitting() const { return m_playing && !m_emissionDone; }
    bool isPaused() const { return m_paused; }
    // Emitting or any particle alive.
    bool IsAlive() const { return isEmitting() || !m_particles.empty(); }
    int particleCount() const { return int(m_particles.size()); }
    float time() const { return float(m_time); }

    // Advances by `seconds` of game time (times simulationSpeed).
    void Step(float seconds);
    void BuildDrawData(ParticleDrawData& out) const;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;
    ~ParticleSystem() override;
    void OnStart() override;
    void OnUpdate() override;

    // Live systems, for the renderer's pass.
    static const std::vector<ParticleSystem*>& Live();

    // Kept by the billboard pass: this system's material, rebuilt when the
    // blend, the texture or the texture library changes.
    struct DrawCache {
        Material material;
        std::string texture;
        BlendMode blend = BlendMode::Opaque;
        uint64_t generation = ~0ull;
    } drawCache;

private:
    struct Particle {
        Vec3 position;  // in the simulation space
        Vec3 velocity;
        float age;
        float life;
        float size;
        Vec4 color;
    };

    void Emit(int count, float ageFrom, float ageTo, const Vec3& gravityStep);
    void Advance(float dt);
    float SizeAt(float t) const;
    Vec4 ColorAt(float t) const;

    std::vector<Particle> m_particles;
    double m_time = 0;       // since play, delay included
    double m_emitClock = 0;  // seconds of rate emission so far
    int64_t m_emitted = 0;   // particles the rate has asked for so far
    bool m_playing = false;
    bool m_paused = false;
    bool m_emissionDone = false;
};

}  // namespace engine
