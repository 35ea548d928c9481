/*
 * Builds a state machine from JSON text, replacing the names in it with indices so that playback
 * needs no lookups by name for states, clips or condition parameters. Load looks in a cache by
 * resource path and otherwise passes the text to Parse, which runs a Reader over a new controller.
 * The Reader works in a fixed order, since each part resolves names from the parts before it:
 * parameters, inline clips, layers, and last the slots that join channels of different clips. The
 * first fault ends the reading, gets logged once with its source, and yields null instead of a
 * partial controller.
 */
#include "engine/anim/AnimController.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

using Json = nlohmann::json;

// Linear search that returns the first match, or -1. The Reader also uses it to detect duplicate
// names and unknown states.
int AnimLayer::FindState(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return int(i);
    return -1;
}

int AnimController::FindParam(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return int(i);
    return -1;
}

int AnimController::FindLayer(std::string_view n) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == n) return int(i);
    return -1;
}

namespace {

// The pointer refers into the given object, so it is good only while that JSON value lives. A key
// that is present with a null value still returns a pointer, and the type checks of the callers
// then refuse it.
const Json* Member(const Json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// Reads a controller into m_c. Every step returns false at the first fault,
// with the reason in fault(); the web build has no exceptions to unwind.
class Reader {
public:
    explicit Reader(AnimController& c) : m_c(c) {}

    const std::string& fault() const { return m_fault; }

    // The order matters: conditions look up parameters and states look up clips, so both are read
    // before the layers. Slots come last because a state can pull in further clips from resources
    // while the layers are read.
    bool Read(const Json& root) {
        if (!root.is_object()) return Fail("not a JSON object");
        if (!ReadParameters(root)) return false;
        if (const Json* clips = Member(root, "clips")) {
            if (!clips->is_object()) return Fail("\"clips\" must be an object of named clips");
            for (auto it = clips->begin(); it != clips->end(); ++it)
                if (AddClip(it.key(), it.value()) < 0) return false;
        }
        const Json* layers = nullptr;
        if (!List(root, "layers", "controller", layers)) return false;
        // A missing list arrives here as an empty one, so this catches both cases.
        if (layers->empty()) return Fail("needs at least one layer");
        for (size_t i = 0; i < layers->size(); ++i)
            if (!ReadLayer((*layers)[i], i)) return false;
        BuildSlots();
        return true;
    }

private:
    // Returns false so that callers can report and leave in one expression, as in "return ok ||
    // Fail(...)".
    bool Fail(std::string why) {
        m_fault = std::move(why);
        return false;
    }

    // An optional text that is missing and one that is "" both come out empty, and callers take
    // empty to mean "use the default". The output is cleared first, so a reused string cannot
    // carry an old value over.
    bool Text(const Json& j, const char* key, const std::string& where, bool required, std::string& out) {
        out.clear();
        const Json* v = Member(j, key);
        if (!v) return !required || Fail(where + ": needs \"" + key + "\"");
        if (!v->is_string()) return Fail(where + ": \"" + key + "\" must be text");
        out = v->get<std::string>();
        return true;
    }

    bool Number(const Json& j, const char* key, float fallback, const std::string& where, float& out) {
        out = fallback;
        const Json* v = Member(j, key);
        if (!v) return true;
        // Booleans count as 1 and 0, so a bool parameter can have "default": true and a condition
        // can compare with true.
        if (v->is_boolean()) {
            out = v->get<bool>() ? 1.0f : 0.0f;
            return true;
        }
        if (!v->is_number() || !std::isfinite(v->get<float>()))
            return Fail(where + ": \"" + key + "\" must be a number");
        out = v->get<float>();
        return true;
    }

    // A missing list is replaced by a shared empty array, so callers can loop without a null
    // check. Those that need at least one entry test for that themselves.
    bool List(const Json& j, const char* key, const std::string& where, const Json*& out) {
        static const Json kEmpty = Json::array();
        out = Member(j, key);
        if (!out) out = &kEmpty;
        return out->is_array() || Fail(where + ": \"" + key + "\" must be a list");
    }

    bool ReadOp(const std::string& s, const std::string& where, AnimConditionOp& out) {
        if (s == "==") out = AnimConditionOp::Equals;
        else if (s == "!=") out = AnimConditionOp::NotEquals;
        else if (s == ">") out = AnimConditionOp::Greater;
        else if (s == "<") out = AnimConditionOp::Less;
        else if (s == "true") out = AnimConditionOp::IsTrue;
        else if (s == "false") out = AnimConditionOp::IsFalse;
        else return Fail(where + ": unknown op \"" + s + "\" (==, !=, >, <, true, false)");
        return true;
    }

    bool ReadParameters(const Json& root) {
        const Json* params = nullptr;
        if (!List(root, "parameters", "controller", params)) return false;
        for (size_t i = 0; i < params->size(); ++i) {
            const Json& pj = (*params)[i];
            const std::string where = "parameter " + std::to_string(i);
            if (!pj.is_object()) return Fail(where + ": not an object");
            AnimParam p;
            std::string type;
            if (!Text(pj, "name", where, true, p.name) || !Text(pj, "type", where, false, type)) return false;
            // Parameters without a type are ints, which affects how conditions on them compare
            // later.
            if (type.empty() || type == "int") p.type = AnimParamType::Int;
            else if (type == "bool") p.type = AnimParamType::Bool;
            else if (type == "float") p.type = AnimParamType::Float;
            else return Fail(where + ": type must be int, bool or float");
            if (!Number(pj, "default", 0, where, p.defaultValue)) return false;
            // Names must be unique because FindParam stops at the first match, and a second
            // parameter of that name could not be reached.
            if (m_c.FindParam(p.name) >= 0) return Fail(where + ": duplicate name '" + p.name + "'");
            m_c.parameters.push_back(std::move(p));
        }
        return true;
    }

    // The new clip's index, or -1 on a fault.
    int AddClip(const std::string& name, const Json& j) {
        AnimClip clip;
        std::string error;
        if (!AnimClip::FromJson(j, name, clip, error)) {
            Fail(error);
            return -1;
        }
        m_c.clips.push_back(std::move(clip));
        m_clipIndex[name] = int(m_c.clips.size() - 1);
        return int(m_c.clips.size() - 1);
    }

    // A clip named inline, or a clip resource path ("anim/clips/walk"); -1 on a fault.
    int FindClip(const std::string& name, const std::string& where) {
        auto it = m_clipIndex.find(name);
        if (it != m_clipIndex.end()) return it->second;
        // The comma expression records the fault, drops the false that Fail returns and gives -1
        // as the index.
        if (name.find('/') == std::string::npos) return Fail(where + ": unknown clip '" + name + "'"), -1;
        std::optional<std::string> text = Resources::LoadText(name);
        if (!text) return Fail(where + ": clip resource '" + name + "' not found"), -1;
        // With exceptions switched off, bad text gives a discarded value, which has to be tested
        // before use.
        Json j = Json::parse(*text, nullptr, false);
        if (j.is_discarded()) return Fail(name + ": clip is not valid JSON"), -1;
        return AddClip(name, j);
    }

    bool ReadState(const Json& sj, const std::string& where, AnimLayer& layer) {
        if (!sj.is_object()) return Fail(where + ": not an object");
        AnimState st;
        if (!Text(sj, "name", where, true, st.name)) return false;
        if (layer.FindState(st.name) >= 0) return Fail(where + ": duplicate name '" + st.name + "'");
        std::string clip;
        if (!Text(sj, "clip", where, false, clip)) return false;
        // A state may have no clip: it keeps index -1 and plays nothing. A clip that is named but
        // cannot be found is a fault.
        if (!clip.empty() && (st.clip = FindClip(clip, where)) < 0) return false;
        if (!Number(sj, "speed", 1, where, st.speed)) return false;
        layer.states.push_back(std::move(st));
        return true;
    }

    bool ReadCondition(const Json& cj, const std::string& where, AnimCondition& cond) {
        if (!cj.is_object()) return Fail(where + ": not an object");
        std::string param, op;
        if (!Text(cj, "param", where, true, param)) return false;
        cond.param = m_c.FindParam(param);
        if (cond.param < 0) return Fail(where + ": unknown parameter '" + param + "'");
        if (!Text(cj, "op", where, false, op)) return false;
        // Without an op, a bool parameter must be true and any other type must equal the value,
        // which is 0 when left out. So {"param": "grounded"} on a bool means "while grounded is
        // set".
        if (op.empty())
            cond.op = m_c.parameters[size_t(cond.param)].type == AnimParamType::Bool ? AnimConditionOp::IsTrue
                                                                                     : AnimConditionOp::Equals;
        else if (!ReadOp(op, where, cond.op))
            return false;
        return Number(cj, "value", 0, where, cond.value);
    }

    // Both ends are looked up in the layer's states, so all states must be read before the first
    // transition. Transitions cannot lead to another layer.
    bool ReadTransition(const Json& tj, const std::string& where, const AnimLayer& layer, AnimTransition& tr) {
        if (!tj.is_object()) return Fail(where + ": not an object");
        std::string from, to;
        if (!Text(tj, "from", where, true, from) || !Text(tj, "to", where, true, to)) return false;
        // "*" and "any" are reserved here, so a state with one of these names cannot be given as a
        // single source.
        tr.from = (from == "*" || from == "any") ? -1 : layer.FindState(from);
        if (tr.from < 0 && from != "*" && from != "any") return Fail(where + ": unknown state '" + from + "'");
        tr.to = layer.FindState(to);
        if (tr.to < 0) return Fail(where + ": unknown state '" + to + "'");
        if (!Number(tj, "duration", 0, where, tr.duration)) return false;
        tr.duration = std::max(0.0f, tr.duration);
        // Presence is tested apart from the value, because an exit time of 0 is a valid setting
        // and differs from having none. Negative values become 0.
        if (Member(tj, "exitTime")) {
            float exit = 0;
            if (!Number(tj, "exitTime", 0, where, exit)) return false;
            tr.exitTime = std::max(0.0f, exit);
        }
        if (const Json* self = Member(tj, "toSelf")) tr.toSelf = self->is_boolean() && self->get<bool>();
        const Json* conds = nullptr;
        if (!List(tj, "conditions", where, conds)) return false;
        for (size_t c = 0; c < conds->size(); ++c) {
            AnimCondition cond;
            if (!ReadCondition((*conds)[c], where + " condition " + std::to_string(c), cond)) return false;
            tr.conditions.push_back(cond);
        }
        if (tr.conditions.empty() && !tr.exitTime)
            return Fail(where + ": needs conditions or an exit time, or it would fire every frame");
        return true;
    }

    bool ReadLayer(const Json& lj, size_t index) {
        // Faults name the layer by its index until its name is known, and by name from then on.
        std::string where = "layer " + std::to_string(index);
        if (!lj.is_object()) return Fail(where + ": not an object");
        AnimLayer layer;
        if (!Text(lj, "name", where, false, layer.name)) return false;
        if (layer.name.empty()) layer.name = index == 0 ? "Base" : "Layer" + std::to_string(index);
        where = "layer '" + layer.name + "'";
        layer.weight = 1.0f;
        // The base layer stays at 1 and its "weight" is not even read. Other layers start at 0
        // when none is given, so they have no effect until something raises their weight.
        if (index != 0 && !Number(lj, "weight", 0, where, layer.weight)) return false;
        const Json* states = nullptr;
        if (!List(lj, "states", where, states)) return false;
        if (states->empty()) return Fail(where + ": needs at least one state");
        for (size_t s = 0; s < states->size(); ++s)
            if (!ReadState((*states)[s], where + " state " + std::to_string(s), layer)) return false;
        std::string def;
        if (!Text(lj, "default", where, false, def)) return false;
        // Without a stated default, the first state in the list is the starting one.
        layer.defaultState = def.empty() ? 0 : layer.FindState(def);
        if (layer.defaultState < 0) return Fail(where + ": unknown default state '" + def + "'");

        const Json* transitions = nullptr;
        if (!List(lj, "transitions", where, transitions)) return false;
        // Any-state transitions are gathered apart and put in front, because the animator takes
        // the first transition that fits. A file order of idle->walk, *->hit is stored as *->hit,
        // idle->walk, so hit wins when both could fire. Within each group the file order stays.
        std::vector<AnimTransition> fromAny, fromState;
        for (size_t t = 0; t < transitions->size(); ++t) {
            AnimTransition tr;
            if (!ReadTransition((*transitions)[t], where + " transition " + std::to_string(t), layer, tr))
                return false;
            (tr.from < 0 ? fromAny : fromState).push_back(std::move(tr));
        }
        layer.transitions = std::move(fromAny);
        for (auto& tr : fromState) layer.transitions.push_back(std::move(tr));
        m_c.layers.push_back(std::move(layer));
        return true;
    }

    // Gives each distinct pair of path and property one slot, so clips that move the same value
    // meet in the same place when blended. If walk animates the positions of "arm" and "leg" and
    // run only that of "arm", there are two slots and slotOfChannel is {{0, 1}, {0}}. The outer
    // index follows clips and the inner one follows the channels of that clip, so neither may be
    // reordered afterwards.
    void BuildSlots() {
        m_c.slotOfChannel.resize(m_c.clips.size());
        for (size_t c = 0; c < m_c.clips.size(); ++c) {
            for (const AnimChannel& ch : m_c.clips[c].channels) {
                int slot = -1;
                for (size_t s = 0; s < m_c.slots.size(); ++s)
                    if (m_c.slots[s].path == ch.path && m_c.slots[s].property == ch.property) slot = int(s);
                if (slot < 0) {
                    m_c.slots.push_back({ch.path, ch.property});
                    slot = int(m_c.slots.size() - 1);
                }
                m_c.slotOfChannel[c].push_back(slot);
            }
        }
    }

    AnimController& m_c;
    std::map<std::string, int> m_clipIndex;
    std::string m_fault;
};

// The transparent comparator lets find take a string_view without building a string. The map is
// created on first use.
std::map<std::string, std::shared_ptr<const AnimController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimController>, std::less<>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const AnimController> AnimController::Parse(std::string_view text, const std::string& source) {
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        Log::Error(source + ": animation controller is not valid JSON");
        return nullptr;
    }
    // Shared ownership drops the partly filled controller by itself when the reading fails below.
    auto controller = std::make_shared<AnimController>();
    Reader reader(*controller);
    if (!reader.Read(root)) {
        Log::Error(source + ": " + reader.fault());
        return nullptr;
    }
    return controller;
}

std::shared_ptr<const AnimController> AnimController::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error(std::string(path) + ": animation controller not found");
        return nullptr;
    }
    auto controller = Parse(*text, std::string(path));
    // Only successes are kept, so a missing or faulty controller is tried, and logged, again on
    // the next call.
    if (controller) cache.emplace(std::string(path), controller);
    return controller;
}

// Drops only the references of the cache. Animators that hold a controller keep it alive, and the
// next Load reads the resource afresh.
void AnimController::ClearCache() { Cache().clear(); }

}  // namespace engine
