/*
 * Shows floating combat numbers from label rings that are filled once, and wires them to the
 * combat code. InstallHitText points the hit text hook at Ensure and ShowText; ShowText takes the
 * next slot of a ring, places it on the canvas and sets its age to 0, and OnUpdate ages the slots
 * and hides them when their time is up. The age is what marks a slot as busy, and a slot's index
 * in its ring never changes. Two small particle helpers, for death effects and animation events,
 * live here as well.
 */
#include "game/enemies/HitTextPanel.h"

#include <charconv>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/CombatHooks.h"
#include "game/combat/PlayerCtrl.h"
#include "game/framework/GameEnter.h"
#include "game/framework/PoolManager.h"

// A plain pointer without ownership: OnCreate sets it and OnDestroy clears it.
HitTextPanel* HitTextPanel::Instance = nullptr;

namespace {
constexpr float kRefWidth = 1920, kRefHeight = 1080;
}  // namespace

// The result comes through OnCreate, not from the new object: creating the panel component sets
// Instance. If the template is missing or brings no such component, the caller gets null.
HitTextPanel* HitTextPanel::Ensure() {
    if (Instance) return Instance;
    engine::Template* tpl = engine::Templates::Load("prefab/HitTextPanel");
    if (!tpl) return nullptr;
    engine::SceneObject* obj = engine::Templates::Instantiate(*tpl, GameEnter::gamebase);
    if (obj) obj->SetName("HitTextPanel");
    return Instance;
}

void HitTextPanel::OnCreate() {
    Instance = this;
    BuildRing(hitEffects, "effect");
    BuildRing(hitcrit, "effectcrit");
    BuildRing(describe, "describe");
    BuildRing(deadList, "deadtext");
    BuildRing(porList, "portext");
}

void HitTextPanel::OnDestroy() {
    // The test keeps an older panel that goes away late from clearing a newer one.
    if (Instance == this) Instance = nullptr;
}

// The label found in the template becomes slot 0 and is cloned for the rest. Without that label
// the ring stays empty, and ShowText then drops numbers of this kind.
void HitTextPanel::BuildRing(Ring& ring, const char* element) {
    ring.clear();
    engine::SceneObject* first = gameObject()->FindChild(std::string("base/") + element);
    if (!first) return;
    engine::SceneObject* base = first->parent();
    ring.reserve(kRing);
    auto add = [&ring](engine::SceneObject* o) {
        HitEffect e;
        e.gameObject = o->ref();
        e.transform = o;
        engine::SceneObject* label = o->FindChild("Text");
        // A label without a "Text" child is expected to carry the text component itself.
        e.text = (label ? label : o)->GetComponent<engine::Text>();
        // The template colour is kept because OnUpdate fades the live one; ShowText puts it back.
        if (e.text) e.color = e.text->color;
        o->SetActive(false);
        ring.push_back(e);
    };
    add(first);
    for (int i = 1; i < kRing; ++i)
        if (engine::SceneObject* copy = engine::Templates::Clone(*first, base)) add(copy);
}

// The critical flag counts just for kinds other than the three named ones. A kind that is not
// recognised lands in the plain or critical ring.
HitTextPanel::Ring& HitTextPanel::RingFor(std::string_view kind, bool critical, int*& cursor) {
    if (kind == "Miss") {
        cursor = &describeindex;
        return describe;
    }
    if (kind == "Dead") {
        cursor = &deadindex;
        return deadList;
    }
    if (kind == "Por") {
        cursor = &porindex;
        return porList;
    }
    cursor = critical ? &critindex : &hitindex;
    return critical ? hitcrit : hitEffects;
}

// Peeks without moving the cursor. The cast is there because RingFor hands out mutable references;
// nothing is written through them here.
const HitEffect* HitTextPanel::Next(std::string_view kind, bool critical) const {
    int* cursor = nullptr;
    const Ring& ring = const_cast<HitTextPanel*>(this)->RingFor(kind, critical, cursor);
    return ring.empty() ? nullptr : &ring[size_t(*cursor) % ring.size()];
}

// Falls back to the reference size when the panel has no rectangle or an empty one, so positions
// do not collapse into a single point.
engine::Vec2 HitTextPanel::CanvasSize() const {
    if (const engine::RectTransform* rt = engine::RectTransform::Of(gameObject())) {
        const engine::Vec2 s = rt->rect().size();
        if (s.x > 0 && s.y > 0) return s;
    }
    return {kRefWidth, kRefHeight};
}

void HitTextPanel::ShowText(const engine::Vec3& position, int64_t value, bool critical, std::string_view kind) {
    int* cursor = nullptr;
    Ring& ring = RingFor(kind, critical, cursor);
    if (ring.empty()) return;
    HitEffect& e = ring[size_t(*cursor) % ring.size()];
    *cursor = (*cursor + 1) % int(ring.size());

    // With no camera the number appears in the middle of the canvas.
    engine::Vec3 vp(0.5f, 0.5f, 1);
    if (engine::Camera* cam = PlayerCtrl::Rendercamera.Get()) vp = cam->WorldToViewportPoint(position);
    // On a 1920 by 1080 canvas, viewport (0.75, 0.5) becomes (480, 0), and the centre (0.5, 0.5)
    // becomes (0, 0).
    const engine::Vec2 size = CanvasSize();
    // The panel's rectangle is centred on its pivot; viewport (0,0) is its bottom-left.
    e.from = engine::Vec2((vp.x - 0.5f) * size.x, (vp.y - 0.5f) * size.y);
    // An age of 0 or more makes OnUpdate handle the slot; this also restarts a slot that is still
    // showing an older number.
    e.age = 0;
    if (e.text) {
        if (kind == "Miss") {
            e.text->SetText("m");
        } else {
            // to_chars writes no terminator, so the string is cut at end. An int64_t takes at most
            // 20 characters with its sign, which fits the 24 of the buffer.
            const auto [end, ec] = std::to_chars(m_digits.data(), m_digits.data() + m_digits.size(), value);
            e.text->SetText(ec == std::errc() ? std::string(m_digits.data(), end) : std::string("0"));
        }
        // Undoes the fade left by the slot's previous use.
        e.text->color = e.color;
    }
    if (engine::SceneObject* o = e.gameObject.Get()) {
        o->SetActive(true);
        if (auto* rt = engine::RectTransform::Of(o)) rt->SetAnchoredPosition(e.from);
        // Starting from time 0 makes a label that is reused halfway through play its animation
        // from the beginning.
        if (auto* anim = o->GetComponent<engine::Animator>()) anim->Play("fire", 0, 0);
    }
}

void HitTextPanel::OnUpdate() {
    const float dt = engine::Time::deltaTime;
    for (Ring* ring : {&hitEffects, &hitcrit, &describe, &deadList, &porList})
        for (HitEffect& e : *ring) {
            if (e.age < 0) continue;
            e.age += dt;
            engine::SceneObject* o = e.gameObject.Get();
            if (!o) continue;
            // Age -1 returns the slot to idle, so later frames skip it until ShowText picks it
            // again.
            if (e.age >= kLife) {
                e.age = -1;
                o->SetActive(false);
                continue;
            }
            // Without an animation of its own the number rises and fades.
            if (o->GetComponent<engine::Animator>()) continue;
            const float t = e.age / kLife;
            if (auto* rt = engine::RectTransform::Of(o)) rt->SetAnchoredPosition(e.from + engine::Vec2(0, kRise * t));
            // Full opacity up to t = 0.6, which is 0.48 s, then a straight fall to nothing: at t =
            // 0.8 the factor is 0.2 / 0.4 = 0.5.
            if (e.text) e.text->color.w = e.color.w * (t < 0.6f ? 1.0f : (1.0f - t) / 0.4f);
        }
}

// Prefers a particle system on the object itself and looks among the children, inactive ones
// included, when there is none.
void DieFx::Bind() {
    engine::ParticleSystem* p = gameObject->GetComponent<engine::ParticleSystem>();
    if (!p) p = gameObject->GetComponentInChildren<engine::ParticleSystem>(true);
    particleSystem = p;
}

void DieFx::Idle() {
    BaseObj::Idle();
    if (engine::ParticleSystem* p = particleSystem.Get()) {
        // The object is pooled, so particles from its last use are removed before the effect
        // starts again.
        p->Clear();
        p->Play();
    }
}

void AniEvent::OnCreate() {
    // A particle system assigned beforehand is kept.
    if (!particle) particle = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    if (auto* anim = gameObject()->GetComponentInChildren<engine::Animator>(true)) {
        // The handlers hold a bare pointer to this component, so it has to outlive the animator's
        // events.
        anim->SetEventHandler("AniEventStart", [this](const engine::AnimEvent&) { AniEventStart(); });
        anim->SetEventHandler("AniEventEnd", [this](const engine::AnimEvent&) { AniEventEnd(); });
    }
}

void AniEvent::AniEventStart() {
    if (engine::ParticleSystem* p = particle.Get()) p->Play();
}

void InstallHitText() {
    engine::ComponentRegistry::Register<HitTextPanel>("HitTextPanel");
    engine::ComponentRegistry::Register<AniEvent>("AniEvent");
    PoolManager::RegisterFactory(BaseObjType::diefx, [](int, int) { return std::make_unique<DieFx>(); });
    // When the panel cannot be made the number is dropped without a message, and combat goes on.
    CombatHooks::ShowHitText = [](const engine::Vec3& pos, int64_t value, bool crit, const std::string& kind) {
        if (HitTextPanel* p = HitTextPanel::Ensure()) p->ShowText(pos, value, crit, kind);
    };
}
