#include "game/framework/BOSSloopFx.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/framework/EffectControl.h"
#include "game/framework/GameEnter.h"

std::vector<engine::ObjectRef> BOSSloopFx::lists[4];

static engine::Template* RingTemplate(int id) {
    if (id < 0 || id > 3) return nullptr;
    return engine::Templates::Load("fx/BOSSloop" + std::to_string(id));
}

static engine::SceneObject* MakeStarted(engine::Template& tpl) {
    engine::SceneObject* fx = engine::Templates::Instantiate(tpl, GameEnter::gamebase);
    if (fx) EffectControl::Play(fx);
    return fx;
}

void BOSSloopFx::Init() {
    for (int i = 0; i < 4; ++i) {
        engine::Template* tpl = RingTemplate(i);
        if (!tpl) continue;
        // Made up front, they wait out of sight like a returned ring: twenty
        // glowing discs left at the map's origin add up to a white blaze.
        for (int n = 0; n < 5; ++n)
            if (engine::SceneObject* fx = MakeStarted(*tpl)) PushObj(i, fx);
        // Later rings start a little higher, so stacked rings don't flicker.
        auto& root = tpl->root();
        if (!root.contains("position") || !root["position"].is_array() || root["position"].size() < 3)
            root["position"] = nlohmann::json::array({0.0, 0.0, 0.0});
        root["position"][1] = root["position"][1].get<double>() + 0.1;
    }
}

engine::SceneObject* BOSSloopFx::GetObj(int id) {
    if (id < 0 || id > 3) return nullptr;
    auto& list = lists[id];
    // Rings destroyed with a scene are dropped here.
    while (!list.empty() && !list.front().IsAlive()) list.erase(list.begin());
    engine::SceneObject* fx = nullptr;
    if (list.empty()) {
        engine::Template* tpl = RingTemplate(id);
        if (!tpl) return nullptr;
        fx = MakeStarted(*tpl);
    } else {
        fx = list.front().Get();
        list.erase(list.begin());
    }
    if (fx) EffectControl::Play(fx);
    return fx;
}

void BOSSloopFx::PushObj(int id, engine::SceneObject* fx) {
    if (!fx || id < 0 || id > 3) return;
    EffectControl::Stop(fx);
    fx->transform().SetLocalPosition(engine::Vec3(10000, 10000, 10000));
    lists[id].push_back(fx->ref());
}

size_t BOSSloopFx::Parked(int id) { return (id >= 0 && id <= 3) ? lists[id].size() : 0; }

void BOSSloopFx::Clear() {
    for (auto& l : lists) l.clear();
}
