// Building objects from templates as the game does it, once every cache is
// warm: the game boots into a running level (bench/common/HeldLevel.h), then
// one iteration builds one copy of every pooled kind's template (bullets,
// enemies, their attacks, effects, the boss: what the menu's pool warm-up
// builds ten at a time) under the game's root, and throws them away in an untimed frame.
// Reports objects built per second; compare two builds side by side, or count
// instructions under callgrind (the built set is fixed).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/framework/GameEnter.h"
#include "game/framework/PoolManager.h"
#include "bench/common/HeldLevel.h"

namespace {

// The templates of every pool, in the order the pools were made.
std::vector<engine::Template*> PoolTemplates() {
    std::vector<engine::Template*> out;
    auto add = [&out](engine::Template* t) {
        if (t) out.push_back(t);
    };
    for (auto* m : {&PoolManager::bulletpool, &PoolManager::enemypool, &PoolManager::skillstatuspool,
                    &PoolManager::enemybulletpool, &PoolManager::enemyBossbulletpool, &PoolManager::angryfxPool,
                    &PoolManager::enemyEfftcFxPool})
        for (auto& [key, pool] : *m) add(pool._temp);
    for (auto& [key, ring] : PoolManager::diefxpool) add(ring._temp);
    add(PoolManager::bloodpool._temp);
    add(PoolManager::enemyBoom._temp);
    add(PoolManager::enemyBoss._temp);
    return out;
}

[[gnu::noinline]] size_t BuildAll(const std::vector<engine::Template*>& templates,
                                  std::vector<engine::SceneObject*>& built) {
    size_t objects = 0;
    std::vector<engine::SceneObject*> subtree;
    for (engine::Template* t : templates) {
        engine::SceneObject* o = engine::Templates::Instantiate(*t, GameEnter::gamebase);
        if (!o) continue;
        built.push_back(o);
        subtree.clear();
        o->CollectSubtree(subtree);
        objects += subtree.size();
    }
    return objects;
}

void BM_BuildPoolTemplates(benchmark::State& state) {
    if (!heldlevel::Boot("bench_templates")) {
        state.SkipWithError("the game did not reach a running level");
        return;
    }
    const std::vector<engine::Template*> templates = PoolTemplates();
    std::vector<engine::SceneObject*> built;
    size_t objects = 0;
    for (auto _ : state) {
        objects += BuildAll(templates, built);
        state.PauseTiming();
        for (engine::SceneObject* o : built) engine::SceneObject::Destroy(o);
        built.clear();
        heldlevel::Frame();  // the world takes in the new parts and drops the old ones
        state.ResumeTiming();
    }
    state.counters["templates"] = double(templates.size());
    state.counters["objects/s"] = benchmark::Counter(double(objects), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BuildPoolTemplates)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
