// Damage numbers over the fight: plain, critical, poison and kill numbers
// and the dodge mark, each kind from its own ring of 50 labels so a burst of
// hits never allocates; the 51st number of a kind reuses the oldest. Lives
// on the root of "prefab/HitTextPanel"; owns its labels, never an enemy.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/framework/BaseObj.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

struct HitEffect {
    engine::ObjectRef gameObject;
    engine::SceneObject* transform = nullptr;  // the label's object, for placing it
    engine::Text* text = nullptr;
    float age = -1;  // seconds since shown; < 0 while idle
    engine::Vec2 from{0};
    engine::Vec4 color{1};
};

class HitTextPanel : public engine::Component {
public:
    static constexpr int kRing = 50;
    static constexpr float kLife = 0.8f;    // seconds a number floats
    static constexpr float kRise = 90.0f;   // canvas units it rises meanwhile

    static HitTextPanel* Instance;
    // The running panel, made from its template under "gamebase" when needed.
    static HitTextPanel* Ensure();

    // kind: "" plain or critical, "Miss" the dodge mark, "Dead", "Por".
    void ShowText(const engine::Vec3& position, int64_t value, bool critical, std::string_view kind);

    using Ring = std::vector<HitEffect>;
    Ring hitEffects, hitcrit, describe, deadList, porList;
    int hitindex = 0, critindex = 0, describeindex = 0, deadindex = 0, porindex = 0;

    // The ring element that the next number of this kind uses.
    const HitEffect* Next(std::string_view kind, bool critical) const;

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void BuildRing(Ring& ring, const char* element);
    Ring& RingFor(std::string_view kind, bool critical, int*& cursor);
    engine::Vec2 CanvasSize() const;
    std::array<char, 24> m_digits{};
};

// The death effect of the ring pools of kind 5: plays when taken.

class DieFx : public BaseObj {
public:
    void Bind() override;
    void Idle() override;
    engine::ComponentRef<engine::ParticleSystem> particleSystem;
};

// Starts a particle effect when an animation event asks for it.
class AniEvent : public engine::Component {
public:
    void OnCreate() override;
    void AniEventStart();
    void AniEventEnd() {}
    engine::ComponentRef<engine::ParticleSystem> particle;
};

// Registers the panel, the death effects and the animation events, and
// routes every hit text of the game to the panel.
void InstallHitText();
