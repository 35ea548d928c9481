#include "engine/anim/AnimController.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

using nlohmann::json;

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

struct Fault {
    std::string text;
};

const json* Member(const json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::string Text(const json& j, const char* key, const std::string& where, bool required) {
    const json* v = Member(j, key);
    if (!v) {
        if (required) throw Fault{where + ": needs \"" + key + "\""};
        return "";
    }
    if (!v->is_string()) throw Fault{where + ": \"" + key + "\" must be text"};
    return v->get<std::string>();
}

float Number(const json& j, const char* key, float fallback, const std::string& where) {
    const json* v = Member(j, key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>() ? 1.0f : 0.0f;
    if (!v->is_number() || !std::isfinite(v->get<float>()))
        throw Fault{where + ": \"" + key + "\" must be a number"};
    return v->get<float>();
}

const json& List(const json& j, const char* key, const std::string& where) {
    static const json kEmpty = json::array();
    const json* v = Member(j, key);
    if (!v) return kEmpty;
    if (!v->is_array()) throw Fault{where + ": \"" + key + "\" must be a list"};
    return *v;
}

AnimConditionOp ReadOp(const std::string& s, const std::string& where) {
    if (s == "==") return AnimConditionOp::Equals;
    if (s == "!=") return AnimConditionOp::NotEquals;
    if (s == ">") return AnimConditionOp::Greater;
    if (s == "<") return AnimConditionOp::Less;
    if (s == "true") return AnimConditionOp::IsTrue;
    if (s == "false") return AnimConditionOp::IsFalse;
    throw Fault{where + ": unknown op \"" + s + "\" (==, !=, >, <, true, false)"};
}

class Reader {
public:
    explicit Reader(AnimController& c) : m_c(c) {}

    void Read(const json& root) {
        if (!root.is_object()) throw Fault{"not a JSON object"};
        ReadParameters(root);
        if (const json* clips = Member(root, "clips")) {
            if (!clips->is_object()) throw Fault{"\"clips\" must be an object of named clips"};
            for (auto it = clips->begin(); it != clips->end(); ++it) AddClip(it.key(), it.value());
        }
        const json& layers = List(root, "layers", "controller");
        if (layers.empty()) throw Fault{"needs at least one layer"};
        for (size_t i = 0; i < layers.size(); ++i) ReadLayer(layers[i], i);
        BuildSlots();
    }

private:
    void ReadParameters(const json& root) {
        const json& params = List(root, "parameters", "controller");
        for (size_t i = 0; i < params.size(); ++i) {
            const std::string where = "parameter " + std::to_string(i);
            if (!params[i].is_object()) throw Fault{where + ": not an object"};
            AnimParam p;
            p.name = Text(params[i], "name", where, true);
            const std::string type = Text(params[i], "type", where, false);
            if (type.empty() || type == "int") p.type = AnimParamType::Int;
            else if (type == "bool") p.type = AnimParamType::Bool;
            else if (type == "float") p.type = AnimParamType::Float;
            else throw Fault{where + ": type must be int, bool or float"};
            p.defaultValue = Number(params[i], "default", 0, where);
            if (m_c.FindParam(p.name) >= 0) throw Fault{where + ": duplicate name '" + p.name + "'"};
            m_c.parameters.push_back(std::move(p));
        }
    }

    int AddClip(const std::string& name, const json& j) {
        AnimClip clip;
        std::string error;
        if (!AnimClip::FromJson(j, name, clip, error)) throw Fault{error};
        m_c.clips.push_back(std::move(clip));
        m_clipIndex[name] = int(m_c.clips.size() - 1);
        return int(m_c.clips.size() - 1);
    }

    // A clip named inline, or a clip resource path ("anim/clips/walk").
    int FindClip(const std::string& name, const std::string& where) {
        auto it = m_clipIndex.find(name);
        if (it != m_clipIndex.end()) return it->second;
        if (name.find('/') == std::string::npos) throw Fault{where + ": unknown clip '" + name + "'"};
        std::optional<std::string> text = Resources::LoadText(name);
        if (!text) throw Fault{where + ": clip resource '" + name + "' not found"};
        json j = json::parse(*text, nullptr, false);
        if (j.is_discarded()) throw Fault{name + ": clip is not valid JSON"};
        return AddClip(name, j);
    }

    void ReadLayer(const json& lj, size_t index) {
        std::string where = "layer " + std::to_string(index);
        if (!lj.is_object()) throw Fault{where + ": not an object"};
        AnimLayer layer;
        layer.name = Text(lj, "name", where, false);
        if (layer.name.empty()) layer.name = index == 0 ? "Base" : "Layer" + std::to_string(index);
        where = "layer '" + layer.name + "'";
        layer.weight = index == 0 ? 1.0f : Number(lj, "weight", 0, where);
        const json& states = List(lj, "states", where);
        if (states.empty()) throw Fault{where + ": needs at least one state"};
        for (size_t s = 0; s < states.size(); ++s) {
            const std::string swhere = where + " state " + std::to_string(s);
            if (!states[s].is_object()) throw Fault{swhere + ": not an object"};
            AnimState st;
            st.name = Text(states[s], "name", swhere, true);
            if (layer.FindState(st.name) >= 0) throw Fault{swhere + ": duplicate name '" + st.name + "'"};
            const std::string clip = Text(states[s], "clip", swhere, false);
            if (!clip.empty()) st.clip = FindClip(clip, swhere);
            st.speed = Number(states[s], "speed", 1, swhere);
            layer.states.push_back(std::move(st));
        }
        const std::string def = Text(lj, "default", where, false);
        layer.defaultState = def.empty() ? 0 : layer.FindState(def);
        if (layer.defaultState < 0) throw Fault{where + ": unknown default state '" + def + "'"};

        const json& transitions = List(lj, "transitions", where);
        std::vector<AnimTransition> fromAny, fromState;
        for (size_t t = 0; t < transitions.size(); ++t) {
            const std::string twhere = where + " transition " + std::to_string(t);
            const json& tj = transitions[t];
            if (!tj.is_object()) throw Fault{twhere + ": not an object"};
            AnimTransition tr;
            const std::string from = Text(tj, "from", twhere, true);
            const std::string to = Text(tj, "to", twhere, true);
            tr.from = (from == "*" || from == "any") ? -1 : layer.FindState(from);
            if (tr.from < 0 && from != "*" && from != "any")
                throw Fault{twhere + ": unknown state '" + from + "'"};
            tr.to = layer.FindState(to);
            if (tr.to < 0) throw Fault{twhere + ": unknown state '" + to + "'"};
            tr.duration = std::max(0.0f, Number(tj, "duration", 0, twhere));
            if (Member(tj, "exitTime")) tr.exitTime = std::max(0.0f, Number(tj, "exitTime", 0, twhere));
            if (const json* self = Member(tj, "toSelf")) tr.toSelf = self->is_boolean() && self->get<bool>();
            const json& conds = List(tj, "conditions", twhere);
            for (size_t c = 0; c < conds.size(); ++c) {
                const std::string cwhere = twhere + " condition " + std::to_string(c);
                if (!conds[c].is_object()) throw Fault{cwhere + ": not an object"};
                AnimCondition cond;
                const std::string param = Text(conds[c], "param", cwhere, true);
                cond.param = m_c.FindParam(param);
                if (cond.param < 0) throw Fault{cwhere + ": unknown parameter '" + param + "'"};
                const std::string op = Text(conds[c], "op", cwhere, false);
                cond.op = op.empty() ? (m_c.parameters[size_t(cond.param)].type == AnimParamType::Bool
                                            ? AnimConditionOp::IsTrue
                                            : AnimConditionOp::Equals)
                                     : ReadOp(op, cwhere);
                cond.value = Number(conds[c], "value", 0, cwhere);
                tr.conditions.push_back(cond);
            }
            if (tr.conditions.empty() && !tr.exitTime)
                throw Fault{twhere + ": needs conditions or an exit time, or it would fire every frame"};
            (tr.from < 0 ? fromAny : fromState).push_back(std::move(tr));
        }
        layer.transitions = std::move(fromAny);
        for (auto& tr : fromState) layer.transitions.push_back(std::move(tr));
        m_c.layers.push_back(std::move(layer));
    }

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
};

std::map<std::string, std::shared_ptr<const AnimController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimController>, std::less<>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const AnimController> AnimController::Parse(std::string_view text, const std::string& source) {
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        Log::Error(source + ": animation controller is not valid JSON");
        return nullptr;
    }
    auto controller = std::make_shared<AnimController>();
    try {
        Reader(*controller).Read(root);
    } catch (const Fault& f) {
        Log::Error(source + ": " + f.text);
        return nullptr;
    } catch (const json::exception& e) {
        Log::Error(source + ": " + e.what());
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
    if (controller) cache.emplace(std::string(path), controller);
    return controller;
}

void AnimController::ClearCache() { Cache().clear(); }

}  // namespace engine
