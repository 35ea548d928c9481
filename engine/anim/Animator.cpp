/*
 * Plays a shared controller on one object and its children. Each Step advances the layers one by
 * one: it moves the state times on, fires the events passed on the way, finishes or starts a
 * cross-fade, and at the end writes one blended pose to the transforms. Event handlers run in the
 * middle of this and may call Play or swap the controller, so each layer carries an epoch that
 * tells the step when its data has been replaced. Targets are looked up on the first Step after a
 * Reset, and the transforms found then serve as the rest pose. Parameters sit in a float array
 * parallel to the controller's list.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// One counter for all animators, raised whenever a layer is reset or enters a state. A layer
// rebuilt by Reset therefore gets a number different from the one it had, even at the same index.
uint32_t g_epochs = 0;
}

void Animator::Register() { ComponentRegistry::Register<Animator>("Animator"); }

// ---- set-up ----

void Animator::SetController(std::shared_ptr<const AnimController> controller) {
    m_controller = std::move(controller);
    Reset();
}

// Sizes the parameter and layer arrays to match the controller, which the index-based access
// elsewhere depends on, so it must follow each change of controller. Event handlers are kept.
// Clearing m_bound defers the search for targets to the next Step.
void Animator::Reset() {
    m_params.clear();
    m_layers.clear();
    m_bound = false;
    if (!m_controller) return;
    for (const AnimParam& p : m_controller->parameters) m_params.push_back(p.defaultValue);
    m_layers.resize(m_controller->layers.size());
    for (size_t i = 0; i < m_layers.size(); ++i) {
        LayerRun& run = m_layers[i];
        run.state = m_controller->layers[i].defaultState;
        run.weight = i == 0 ? 1.0f : m_controller->layers[i].weight;
        run.epoch = ++g_epochs;
    }
}

// Looks up the target of each slot and records its current transform as the rest value, used
// wherever no clip drives the slot. A missing child costs one warning and leaves an empty binding,
// so slot indices still line up with the controller.
void Animator::Rebind() {
    m_bound = false;
    if (!m_controller || !gameObject()) return;
    const auto& slots = m_controller->slots;
    m_bindings.assign(slots.size(), Binding{});
    for (size_t s = 0; s < slots.size(); ++s) {
        SceneObject* target = slots[s].path.empty() ? gameObject() : gameObject()->FindChild(slots[s].path);
        if (!target) {
            Log::Warning("Animator on '" + gameObject()->name() + "': no child '" + slots[s].path + "'");
            continue;
        }
        Binding& b = m_bindings[s];
        b.target = target->ref();
        const Transform& t = target->transform();
        b.rest = slots[s].property == AnimProperty::LocalScale ? t.localScale() : t.localPosition();
        b.restRotation = t.localRotation();
    }
    m_pose.assign(slots.size(), SlotValue{});
    // Both scratch poses get the full size now, so the copies made in each WritePose can reuse
    // their storage.
    m_layerA = m_pose;
    m_layerB = m_pose;
    m_bound = true;
}

void Animator::EnsureBound() {
    if (!m_bound) Rebind();
}

void Animator::Load(const nlohmann::json& props, LoadContext& ctx) {
    speed = json::GetFloat(props, "speed", 1);
    const std::string path = json::GetString(props, "controller");
    if (path.empty()) return;
    auto controller = AnimController::Load(path);
    if (!controller) ctx.Error("Animator: controller '" + path + "' could not be loaded");
    // Also reached with null after a failed load: Reset then leaves the animator empty and Step
    // returns at once.
    SetController(std::move(controller));
}

void Animator::OnUpdate() { Step(Time::deltaTime); }

// ---- parameters and queries ----

namespace {
int IndexOf(const AnimController* c, std::string_view name) { return c ? c->FindParam(name) : -1; }
}  // namespace

// The setters ignore unknown names and do not check the declared type. Ints are stored as floats,
// which hold whole numbers exactly up to 16777216.
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = IndexOf(m_controller.get(), name); i >= 0) m_params[size_t(i)] = float(value);
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = IndexOf(m_controller.get(), name); i >= 0) m_params[size_t(i)] = value ? 1.0f : 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
    // NaN and infinity are dropped and the old value stays, since a NaN would make every ordered
    // comparison in a condition fail.
    if (int i = IndexOf(m_controller.get(), name); i >= 0 && std::isfinite(value)) m_params[size_t(i)] = value;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = IndexOf(m_controller.get(), name);
    // Rounds instead of cutting off, so 2.6 reads as 3.
    return i >= 0 ? int(std::lround(m_params[size_t(i)])) : 0;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = IndexOf(m_controller.get(), name);
    return i >= 0 && m_params[size_t(i)] != 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = IndexOf(m_controller.get(), name);
    return i >= 0 ? m_params[size_t(i)] : 0.0f;
}
float Animator::ParamValue(int index) const { return m_params[size_t(index)]; }

int Animator::GetLayerIndex(std::string_view name) const {
    return m_controller ? m_controller->FindLayer(name) : -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is left alone because it always counts fully. Others are held between 0 and 1, the
    // range WritePose blends over.
    if (layer > 0 && size_t(layer) < m_layers.size() && std::isfinite(weight))
        m_layers[size_t(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || size_t(layer) >= m_layers.size()) return 0;
    return m_layers[size_t(layer)].weight;
}

const AnimState* Animator::StateOf(size_t layer, int state) const {
    if (!m_controller || layer >= m_controller->layers.size()) return nullptr;
    const auto& states = m_controller->layers[layer].states;
    return state >= 0 && size_t(state) < states.size() ? &states[size_t(state)] : nullptr;
}

float Animator::ClipLength(const AnimState& s) const {
    return s.clip >= 0 ? m_controller->clips[size_t(s.clip)].length : 0.0f;
}

bool Animator::HasState(int layer, std::string_view state) const {
    return m_controller && layer >= 0 && size_t(layer) < m_controller->layers.size() &&
           m_controller->layers[size_t(layer)].FindState(state) >= 0;
}

// Cuts to the state without a fade and drops a running one. The start is a fraction of the clip,
// so 0.5 of a 2 s clip begins at 1 s. The fresh mark makes the next Step fire events lying exactly
// on that start, and the new epoch ends an event pass in progress if a handler made this call.
bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!HasState(layer, state)) return false;
    LayerRun& run = m_layers[size_t(layer)];
    run.state = m_controller->layers[size_t(layer)].FindState(state);
    const float len = ClipLength(*StateOf(size_t(layer), run.state));
    run.time = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) * len : 0.0f;
    run.fresh = true;
    run.next = -1;
    run.epoch = ++g_epochs;
    return true;
}

// During a fade the queries here and below answer for the state being entered, not the one being
// left. The returned view points into the controller's own string and must not outlive it.
std::string_view Animator::CurrentStateName(int layer) const {
    if (layer < 0 || size_t(layer) >= m_layers.size()) return "";
    const LayerRun& run = m_layers[size_t(layer)];
    const AnimState* s = StateOf(size_t(layer), run.next >= 0 ? run.next : run.state);
    return s ? std::string_view(s->name) : std::string_view();
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && size_t(layer) < m_layers.size() && m_layers[size_t(layer)].next >= 0;
}

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || size_t(layer) >= m_layers.size()) return 0;
    const LayerRun& run = m_layers[size_t(layer)];
    const bool fading = run.next >= 0;
    const AnimState* s = StateOf(size_t(layer), fading ? run.next : run.state);
    if (!s) return 0;
    const float len = ClipLength(*s);
    // The value is not wrapped: 5 s into a 2 s clip gives 2.5, whether it loops or not. A state
    // without clip or length reports 1, as if finished.
    return len > 0 ? (fading ? run.nextTime : run.time) / len : 1.0f;
}

bool Animator::IsPlaying(int layer) const {
    if (layer < 0 || size_t(layer) >= m_layers.size()) return false;
    const LayerRun& run = m_layers[size_t(layer)];
    const AnimState* s = StateOf(size_t(layer), run.next >= 0 ? run.next : run.state);
    if (!s || s->clip < 0) return false;
    return m_controller->clips[size_t(s->clip)].loop || NormalizedTime(layer) < 1.0f;
}

// An empty handler removes the entry, so stored handlers can be called without a check.
void Animator::SetEventHandler(std::string function, EventHandler handler) {
    if (handler) m_handlers[std::move(function)] = std::move(handler);
    else m_handlers.erase(function);
}

// ---- stepping ----

bool Animator::ConditionsHold(const AnimTransition& t) const {
    // All conditions must hold, and an empty list holds too, which leaves the choice to the exit
    // time alone.
    for (const AnimCondition& c : t.conditions) {
        const float v = ParamValue(c.param);
        // Bools count as ints here. Equality rounds both sides for these types, so 2 equals a
        // stated 2.4, whereas greater and less compare the raw floats.
        const bool isInt = m_controller->parameters[size_t(c.param)].type != AnimParamType::Float;
        bool ok = false;
        switch (c.op) {
            case AnimConditionOp::Equals:
                ok = isInt ? std::lround(v) == std::lround(c.value) : v == c.value;
                break;
            case AnimConditionOp::NotEquals:
                ok = isInt ? std::lround(v) != std::lround(c.value) : v != c.value;
                break;
            case AnimConditionOp::Greater: ok = v > c.value; break;
            case AnimConditionOp::Less: ok = v < c.value; break;
            case AnimConditionOp::IsTrue: ok = v != 0.0f; break;
            case AnimConditionOp::IsFalse: ok = v == 0.0f; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Time is measured in clip lengths and runs on past the end, so an exit time of 1.5 on a 2 s clip
// that does not loop is reached at 3 s, after holding the last pose for 1 s.
bool Animator::ExitReached(const AnimState& s, float time, float exitTime) const {
    const float len = ClipLength(s);
    if (len <= 0) return true;
    const float norm = time / len;
    const bool loops = m_controller->clips[size_t(s.clip)].loop;
    // A looping clip with an exit below 1 may leave in any loop once past it.
    if (!loops || exitTime >= 1.0f) return norm >= exitTime;
    // With an exit at 0.75 and a 2 s loop, 3.6 s is 1.8 lengths, fraction 0.8, and may leave. 4.2
    // s is 2.1 lengths, fraction 0.1, and has to wait.
    return norm - std::floor(norm) >= exitTime;
}

// Without a fade the state is replaced at once. Otherwise the old state stays in place as the
// source, and the new one runs beside it as next until Step completes the fade.
void Animator::Enter(LayerRun& run, int state, float fadeSeconds) {
    run.epoch = ++g_epochs;
    if (fadeSeconds <= 0) {
        run.state = state;
        run.time = 0;
        run.fresh = true;
        run.next = -1;
        return;
    }
    run.next = state;
    run.nextTime = 0;
    run.nextFresh = true;
    run.fade = 0;
    run.fadeDuration = fadeSeconds;
}

// Takes the first transition that fits, so their order is their priority, and starts at most one
// per call. Step calls it only while no fade is running, so transitions do not interrupt each
// other.
void Animator::EvaluateTransitions(size_t layer) {
    LayerRun& run = m_layers[layer];
    const AnimState* current = StateOf(layer, run.state);
    if (!current) return;
    for (const AnimTransition& t : m_controller->layers[layer].transitions) {
        if (t.from >= 0 && t.from != run.state) continue;
        // Without this an any-state transition whose conditions stay true would restart its own
        // target again and again. Only toSelf allows that.
        if (t.from < 0 && t.to == run.state && !t.toSelf) continue;
        if (t.exitTime && !ExitReached(*current, run.time, *t.exitTime)) continue;
        if (!ConditionsHold(t)) continue;
        Enter(run, t.to, t.duration);
        return;
    }
}

// Fires events after from and up to and including to; inclusive adds those exactly at from, for a
// state that has just begun. Returns false if a handler replaced the controller or moved this
// layer to another state, and the caller must then drop its references and leave the layer alone.
bool Animator::FireEvents(size_t layer, int state, float from, float to, bool inclusive) {
    const AnimState* s = StateOf(layer, state);
    if (!s || s->clip < 0 || m_handlers.empty()) return true;
    const AnimClip& clip = m_controller->clips[size_t(s->clip)];
    if (clip.events.empty()) return true;
    const uint32_t epoch = m_layers[layer].epoch;
    const AnimController* controller = m_controller.get();

    auto range = [&](float a, float b, bool inc) {
        for (const AnimEvent& ev : clip.events) {
            if (ev.time > b) break;
            if (!(ev.time > a || (inc && ev.time >= a))) continue;
            auto it = m_handlers.find(ev.function);
            if (it == m_handlers.end()) continue;
            // A copy: the handler may replace itself or swap the controller.
            EventHandler handler = it->second;
            handler(ev);
            // Tested after each call and before the clip is touched again, because a swapped-out
            // controller may already be freed, and its clip with it.
            if (m_controller.get() != controller || layer >= m_layers.size() ||
                m_layers[layer].epoch != epoch)
                return false;
        }
        return true;
    };

    const float len = clip.length;
    if (!clip.loop || len <= 0) {
        // Clamping makes the end fire once: with a length of 1, a step from 0.9 to 1.1 covers
        // (0.9, 1], and the next one has both ends at 1 and returns.
        const float a = std::clamp(from, 0.0f, len);
        const float b = std::clamp(to, 0.0f, len);
        if (b < a || (b == a && !inclusive)) return true;
        return range(a, b, inclusive);
    }
    // Loop numbers, and the times inside those loops. With a length of 2, a step from 1.5 to 4.5
    // goes from loop 0 to loop 2, giving a = 1.5 and b = 0.5. It fires (1.5, 2], then one whole
    // loop, then [0, 0.5]. Doubles keep the remainder precise after many loops.
    const double la = std::floor(double(from) / len);
    const double lb = std::floor(double(to) / len);
    const float a = float(double(from) - la * len);
    const float b = float(double(to) - lb * len);
    if (la == lb) return range(a, b, inclusive);
    if (!range(a, len, inclusive)) return false;
    // Whole loops inside one long frame fire too, up to a few of them.
    const int whole = int(std::min(lb - la - 1.0, 8.0));
    for (int k = 0; k < whole; ++k)
        if (!range(0, len, true)) return false;
    // Includes 0, so a step that lands exactly on the loop point fires the events at 0 now. The
    // next step starts from there exclusively and does not repeat them.
    return range(0, b, true);
}

void Animator::Step(float seconds) {
    if (!m_controller || !gameObject()) return;
    EnsureBound();
    // Bad or negative input counts as no time. Such a step still fires the events at a fresh
    // start, checks transitions and writes the pose.
    const float dt = (std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f) * std::max(0.0f, speed);
    for (size_t i = 0; i < m_layers.size(); ++i) {
        // This reference dies if a handler makes Reset rebuild m_layers. After FireEvents the
        // layer is therefore fetched again by index, or skipped when the call returned false.
        LayerRun& run = m_layers[i];
        const AnimState* current = StateOf(i, run.state);
        if (!current) continue;
        const float from = run.time;
        run.time += dt * current->speed;
        if (run.next >= 0) {
            const AnimState* next = StateOf(i, run.next);
            const float nextFrom = run.nextTime;
            run.nextTime += dt * next->speed;
            // Both clips move on during a fade, but only the one being entered fires events.
            if (!FireEvents(i, run.next, nextFrom, run.nextTime, run.nextFresh)) continue;
            LayerRun& r = m_layers[i];  // a handler may have swapped the controller
            r.nextFresh = false;
            // The fade runs on the animator's time, without the speed of either state.
            r.fade += dt;
            if (r.fade >= r.fadeDuration) {
                // The target becomes the current state with the time it has reached. It is no
                // longer fresh, since its start events fired during the fade.
                r.state = r.next;
                r.time = r.nextTime;
                r.fresh = false;
                r.next = -1;
            }
        } else {
            if (!FireEvents(i, run.state, from, run.time, run.fresh)) continue;
            m_layers[i].fresh = false;
        }
        // Runs after the time has moved, so exit times see this step's value, and a fade that has
        // just ended can lead straight into the next transition.
        if (i < m_layers.size() && m_layers[i].next < 0) EvaluateTransitions(i);
    }
    // If a handler caused a Reset, the bindings and pose still have the size of the old slots.
    // Writing then waits until the next Step has bound again.
    if (m_bound) WritePose();
}

// ---- pose ----

void Animator::WritePose() {
    const AnimController& c = *m_controller;
    // Starting from rest in each frame returns slots that the current clips do not drive to their
    // rest value, and blends do not build up over frames.
    for (size_t s = 0; s < c.slots.size(); ++s) {
        m_pose[s].v = m_bindings[s].rest;
        m_pose[s].q = m_bindings[s].restRotation;
    }
    auto sample = [&](size_t layer, int state, float time, std::vector<SlotValue>& into) {
        const AnimState* st = StateOf(layer, state);
        if (!st || st->clip < 0) return;
        const AnimClip& clip = c.clips[size_t(st->clip)];
        const float t = clip.LocalTime(time);
        const std::vector<int>& slotOf = c.slotOfChannel[size_t(st->clip)];
        for (size_t ch = 0; ch < clip.channels.size(); ++ch) {
            const Vec3 v = clip.channels[ch].Sample(t);
            // Channels are written in order, so if two in a clip share a slot the later one
            // stands.
            SlotValue& out = into[size_t(slotOf[ch])];
            if (clip.channels[ch].property == AnimProperty::LocalEuler) out.q = QuatFromEuler(v);
            else out.v = v;
        }
    };
    auto mix = [](std::vector<SlotValue>& a, const std::vector<SlotValue>& b, float f) {
        for (size_t s = 0; s < a.size(); ++s) {
            a[s].v = glm::mix(a[s].v, b[s].v, f);
            a[s].q = glm::slerp(a[s].q, b[s].q, f);  // glm takes the short way
        }
    };
    for (size_t i = 0; i < m_layers.size(); ++i) {
        const LayerRun& run = m_layers[i];
        const float w = i == 0 ? 1.0f : run.weight;
        if (w <= 0 || run.state < 0) continue;
        // Starting from the pose of the layers below means that slots this layer's clip does not
        // touch pass through unchanged. The fade target starts from the same pose for that reason.
        m_layerA = m_pose;
        sample(i, run.state, run.time, m_layerA);
        if (run.next >= 0) {
            m_layerB = m_pose;
            sample(i, run.next, run.nextTime, m_layerB);
            // A fade 0.1 s into 0.4 s gives 0.25, a quarter of the way to the new state.
            const float f = run.fadeDuration > 0 ? std::clamp(run.fade / run.fadeDuration, 0.0f, 1.0f) : 1.0f;
            mix(m_layerA, m_layerB, f);
        }
        // At full weight the layer's result simply becomes the pose; the swap avoids a copy, and
        // the old content is overwritten by the next layer. At weight 0.25 a height of 1 below and
        // 3 in this layer gives 1.5.
        if (w >= 1) m_pose.swap(m_layerA);
        else mix(m_pose, m_layerA, w);
    }
    for (size_t s = 0; s < c.slots.size(); ++s) {
        // Fetched anew in each frame through the stored reference, and a null one is passed over,
        // so one lost child does not stop the rest.
        SceneObject* target = m_bindings[s].target.Get();
        if (!target) continue;
        Transform& t = target->transform();
        switch (c.slots[s].property) {
            case AnimProperty::LocalPosition: t.SetLocalPosition(m_pose[s].v); break;
            case AnimProperty::LocalEuler: t.SetLocalRotation(m_pose[s].q); break;
            case AnimProperty::LocalScale: t.SetLocalScale(m_pose[s].v); break;
        }
    }
}

}  // namespace engine
