// Icon lookups happen whenever a panel redraws a list; these show what one
// costs against the real atlas, by hash in the atlas and by list walk in
// a scene's sprite set.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/sprite/SpriteAtlas.h"
#include "game/framework/SpriteCollection.h"

namespace {

std::vector<std::string> Names() {
    std::vector<std::string> n;
    for (const auto& s : engine::SpriteAtlas::Shared().sprites()) n.push_back(s.name);
    return n;
}

void AtlasFind(benchmark::State& state) {
    const auto& atlas = engine::SpriteAtlas::Shared();
    auto names = Names();
    if (names.empty()) {
        state.SkipWithError("game atlas not built");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(atlas.Find(names[i]));
        i = (i + 1) % names.size();
    }
}
BENCHMARK(AtlasFind);

void CollectionGetSpriteWholeAtlas(benchmark::State& state) {
    SpriteCollection set;
    set.LoadFrom(engine::SpriteAtlas::Shared(), nlohmann::json::object(), nullptr);
    auto names = Names();
    if (names.empty()) {
        state.SkipWithError("game atlas not built");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(set.GetSprite(names[i]));
        i = (i + 1) % names.size();
    }
}
BENCHMARK(CollectionGetSpriteWholeAtlas);

void AtlasLoadIndex(benchmark::State& state) {
    std::string dir = engine::SpriteAtlas::DefaultDir();
    for (auto _ : state) {
        engine::SpriteAtlas atlas;
        benchmark::DoNotOptimize(atlas.LoadFromDir(dir));
    }
}
BENCHMARK(AtlasLoadIndex);

}  // namespace
