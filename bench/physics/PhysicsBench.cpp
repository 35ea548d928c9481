// Collision queries in a town-sized map: ~300 obstacles, a wall all round
// and 50 / 200 / 1,000 moving characters. One iteration is a frame's worth:
// 1,000 rays (enemy probes of 1 and 1000 units, projectile steps, line of
// sight) or 1,000 character moves, with the grid and with brute force.
// "allocs/frame" counts heap allocations per iteration (a steady frame has none).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "bench/common/FrameAllocations.h"

using namespace engine;

namespace {

// Parallel lists: heading[i] is the flat unit direction of walkers[i], so both must grow together.
// The controllers belong to their scene objects, so a Town is only good until the next World
// reset.
struct Town {
    std::vector<CharacterController*> walkers;
    std::vector<Vec3> heading;
};

// Rebuilt for each benchmark so every run sees the same map.
Town BuildTown(int movers) {
    World::Get().Reset();
    // The obstacles are drawn from the fixed seed before the movers, so runs with 50 and with
    // 1,000 movers get the same 300 boxes.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-38, 38), side(1, 5), unit(-1, 1);
    auto box = [](const Vec3& p, const Vec3& size, float yaw) {
        SceneObject* o = SceneObject::Create("obstacle");
        o->SetTag("障碍");
        o->transform().SetPosition(p);
        o->transform().SetEulerAngles(Vec3(0, yaw, 0));
        o->AddComponent<BoxCollider>()->size = size;
    };
    // Centred at y = 1 with height 2, each box stands on the ground. The yaw cycles through 0,
    // 22.5, 45 and 67.5 degrees, so the queries also meet boxes that are not axis-aligned.
    for (int i = 0; i < 300; ++i) box(Vec3(pos(rng), 1, pos(rng)), Vec3(side(rng), 2, side(rng)), (i % 4) * 22.5f);
    // The walls are 2 thick and centred 41 out, so their inner faces lie at 40, two units beyond
    // the farthest spawn point. A length of 84 reaches 42 each way and closes the corners.
    box(Vec3(0, 2, 41), Vec3(84, 4, 2), 0);
    box(Vec3(0, 2, -41), Vec3(84, 4, 2), 0);
    box(Vec3(41, 2, 0), Vec3(2, 4, 84), 0);
    box(Vec3(-41, 2, 0), Vec3(2, 4, 84), 0);
    Town town;
    for (int i = 0; i < movers; ++i) {
        SceneObject* o = SceneObject::Create("e1");
        o->SetTag("enemy");
        o->transform().SetPosition(Vec3(pos(rng), 0, pos(rng)));
        auto* c = o->AddComponent<CharacterController>();
        c->center = Vec3(0, 0.8f, 0);
        c->radius = 0.4f;
        town.walkers.push_back(c);
        town.heading.push_back(Normalized(Vec3(unit(rng), 0, unit(rng))));
    }
    // One sync after everything is placed, before the first query runs.
    Physics::SyncTransforms();
    return town;
}

// Everyone steps along its heading, as the enemies' walk does each frame.
void WalkEveryone(Town& town, float step) {
    for (size_t i = 0; i < town.walkers.size(); ++i) {
        Transform& t = town.walkers[i]->transform();
        Vec3 p = t.position() + town.heading[i] * step;
        // A step past 38 is refused: the walker stays put for this frame and leaves the other way
        // on the next. At x = 37.98 heading +x, a step of 0.05 would give 38.03, so it holds at
        // 37.98 and then goes to 37.93. Obstacles are not tested, as the position is set directly.
        if (std::abs(p.x) > 38 || std::abs(p.z) > 38) {
            town.heading[i] = -town.heading[i];
            p = t.position();
        }
        t.SetPosition(p);
    }
    Physics::SyncTransforms();
}

void Args(benchmark::internal::Benchmark* b) {
    // Six runs, the three grid ones first. The order inside the braces fixes what the benchmarks
    // read: range(0) is the grid flag, range(1) the mover count.
    for (int grid : {1, 0})
        for (int movers : {50, 200, 1000}) b->Args({grid, movers});
    b->ArgNames({"grid", "movers"});
}

void BM_FrameOfRays(benchmark::State& state) {
    Town town = BuildTown(int(state.range(1)));
    // The physics world is shared by all runs, so each one picks its own broadphase rather than
    // inheriting the last.
    PhysicsWorld::Get().SetBroadphase(state.range(0) ? Broadphase::Grid : Broadphase::BruteForce);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-38, 38), unit(-1, 1);
    const Vec3 hero(0, 0, 0);
    FrameAllocations allocs;
    long hits = 0;
    for (auto _ : state) {
        // Walking and syncing stay out of both the clock and the allocation count; only the rays
        // are measured.
        state.PauseTiming();
        WalkEveryone(town, 0.05f);
        state.ResumeTiming();
        allocs.Measure([&] {
            RayHit hit;
            for (int i = 0; i < 1000; ++i) {
                // The rays go round the walkers: with 50 movers each one serves 20 rays per frame,
                // with 1,000 just one.
                CharacterController* e = town.walkers[size_t(i) % town.walkers.size()];
                const Vec3 p = e->transform().position();
                const Vec3 fwd = town.heading[size_t(i) % town.heading.size()];
                // A quarter turn in the ground plane: forward (0, 0, 1) gives right (1, 0, 0).
                const Vec3 right(fwd.z, 0, -fwd.x);
                bool h = false;
                switch (i % 4) {
                case 0: h = Physics::RayCast(p + right * 0.01f, fwd, 1, hit); break;       // forward probe
                case 1: h = Physics::RayCast(p - fwd * 0.1f, right, 1000, hit); break;     // side probe
                case 2: h = Physics::RayCast(Vec3(pos(rng), 1, pos(rng)), Vec3(unit(rng), 0, 1), 0.4f, hit); break;
                case 3: h = Physics::LineCast(hero, p, hit); break;                         // line of sight
                }
                hits += h;
            }
        });
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    allocs.Report(state);
    state.counters["hit%"] = 100.0 * double(hits) / double(allocs.Frames() * 1000);
    World::Get().Reset();
}
BENCHMARK(BM_FrameOfRays)->Apply(Args)->Unit(benchmark::kMicrosecond);

void BM_FrameOfMoves(benchmark::State& state) {
    Town town = BuildTown(int(state.range(1)));
    PhysicsWorld::Get().SetBroadphase(state.range(0) ? Broadphase::Grid : Broadphase::BruteForce);
    FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Measure([&] {
            // A frame's worth of moves at 5 units/s (the hero at 20 would
            // take a few more sub-steps each).
            for (int i = 0; i < 1000; ++i) {
                const size_t k = size_t(i) % town.walkers.size();
                // 5 units/s at 60 frames is about 0.083 units a move. With 50 movers each walker
                // moves 20 times per iteration, about 1.67 units if nothing stops it.
                town.walkers[k]->Move(town.heading[k] * (5.0f / 60));
                // Turning round on a side hit keeps walkers travelling instead of pushing at the
                // same obstacle for the rest of the run.
                if (town.walkers[k]->collisionFlags() & CollidedSides) town.heading[k] = -town.heading[k];
            }
        });
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    allocs.Report(state);
    World::Get().Reset();
}
BENCHMARK(BM_FrameOfMoves)->Apply(Args)->Unit(benchmark::kMicrosecond);

void BM_SyncAfterEveryoneMoved(benchmark::State& state) {
    // Registered with a single argument, so the mover count is range(0) here, not range(1).
    Town town = BuildTown(int(state.range(0)));
    FrameAllocations allocs;
    for (auto _ : state) allocs.Measure([&] { WalkEveryone(town, 0.05f); });
    state.SetItemsProcessed(state.iterations() * int64_t(town.walkers.size()));
    allocs.Report(state);
    World::Get().Reset();
}
BENCHMARK(BM_SyncAfterEveryoneMoved)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
