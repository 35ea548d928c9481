// Every level map's ground: closed by obstacles all round, spawn points on
// free ground, and a way for an enemy from every spawn point to the hero.
#include <algorithm>
#include <cmath>
#include <queue>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/maps/MapFixture.h"

using namespace engine;

namespace {

const char* kObstacle = "障碍";

class MapGround : public mapstest::ContentTest, public ::testing::WithParamInterface<int> {
protected:
    // The base set-up must come first, because it registers the components the scene uses and
    // empties the world. SyncTransforms follows the load so that the queries see the placed
    // colliders without a simulation step. A failed load is a fatal failure in SetUp, so the test
    // body does not run.
    void SetUp() override {
        ContentTest::SetUp();
        ASSERT_TRUE(scenekit::LoadScene(mapstest::MapName(GetParam()))) << "scene file missing";
        Physics::SyncTransforms();
        main = SceneObject::Find("MainScene");
    }
    // A missing root or spawn parent gives an empty list, which the minimum of 12 points in the
    // first test rejects.
    std::vector<Vec3> SpawnPoints() const {
        std::vector<Vec3> out;
        if (SceneObject* s = main ? main->FindChild("map_01_CountryTown/spwan") : nullptr)
            for (SceneObject* p : s->children()) out.push_back(p->transform().position());
        return out;
    }
    // True when an upright body of `radius` standing at (x, z) touches an obstacle.
    static bool Blocked(float x, float z, float radius) {
        // The sphere's centre is 0.9 above the ground, so a radius of 0.7 covers heights 0.2 to
        // 1.6. Only colliders with the obstacle tag count; overlapping anything else leaves the
        // spot free.
        std::vector<Collider*> hits;
        Physics::OverlapSphere(Vec3(x, 0.9f, z), radius, hits);
        for (Collider* c : hits)
            if (c->gameObject()->tag() == kObstacle) return true;
        return false;
    }
    SceneObject* main = nullptr;
};

TEST_P(MapGround, SpawnPointsSitOnFreeGroundInsideTheWallsAwayFromTheStart) {
    const std::vector<Vec3> pts = SpawnPoints();
    ASSERT_GE(pts.size(), 12u);
    EXPECT_LE(pts.size(), 20u);
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec3 p = pts[i];
        SCOPED_TRACE("spawn point " + std::to_string(i));
        EXPECT_NEAR(p.y, 0, 1e-4);
        EXPECT_GE(std::hypot(p.x, p.z), 15.f) << "too close to the hero's start to ever be used early";
        EXPECT_FALSE(Blocked(p.x, p.z, 0.7f)) << "inside an obstacle at " << p.x << ", " << p.z;
        // Enclosed: every way out along the ground ends at an obstacle.
        for (Vec3 d : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
            // The ray starts one unit above the spawn point, and it is the collider it reports
            // that must carry the tag, so an untagged object in the way fails the test even with a
            // wall behind it.
            RayHit hit;
            ASSERT_TRUE(Physics::RayCast(p + Vec3(0, 1, 0), d, 200, hit)) << "open to the outside";
            EXPECT_EQ(hit.gameObject->tag(), kObstacle);
        }
    }
}

TEST_P(MapGround, IsClosedAllRoundSoEnemiesFindTheirBearings) {
    const float bound = 45;
    // The 64 directions are 5.625 degrees apart, starting at +z; k = 16 points along +x.
    for (int k = 0; k < 64; ++k) {
        const float a = float(k) * 6.2831853f / 64.f;
        const Vec3 d(std::sin(a), 0, std::cos(a));
        RayHit hit;
        ASSERT_TRUE(Physics::RayCast(Vec3(0, 1, 0), d, 1000, hit)) << "direction " << k << " leaves the map";
        EXPECT_EQ(hit.gameObject->tag(), kObstacle) << "an untagged collider stops enemy probes";
        // 45 * 1.42 is 63.9, just over the 63.64 from the centre to the corner of a square
        // reaching 45 each way. Walls on such a square therefore pass in the diagonal directions
        // too.
        EXPECT_LT(hit.distance, bound * 1.42f);
    }
}

TEST_P(MapGround, EveryEnemyCanWalkFromItsSpawnPointToTheHero) {
    // Flood the walkable ground (room for a tank-sized enemy) from the start.
    const float cell = 0.5f, radius = 0.7f, half = 40;
    // 80 units at 0.5 per cell give 160 cells a side.
    const int n = int(2 * half / cell);
    std::vector<int8_t> state(size_t(n * n), -1);  // -1 unknown, 0 blocked, 1 reached
    auto idx = [&](int i, int j) { return size_t(j * n + i); };
    // coord gives a cell's centre and cellOf the cell holding a position: 0 falls in cell 80,
    // whose centre is 0.25. Positions off the grid are clamped to the edge cells, so the index
    // stays valid.
    auto coord = [&](int i) { return -half + (float(i) + 0.5f) * cell; };
    auto cellOf = [&](float v) { return std::clamp(int((v + half) / cell), 0, n - 1); };
    std::queue<std::pair<int, int>> open;
    const int si = cellOf(0), sj = cellOf(0);
    ASSERT_FALSE(Blocked(coord(si), coord(sj), radius)) << "the hero's start is blocked";
    state[idx(si, sj)] = 1;
    open.push({si, sj});
    while (!open.empty()) {
        auto [i, j] = open.front();
        open.pop();
        // Only the four side neighbours are tried, so the flood cannot slip diagonally between two
        // blocked cells that meet at a corner.
        const int di[] = {1, -1, 0, 0}, dj[] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
            const int a = i + di[k], b = j + dj[k];
            // The bounds are tested before the state is read. A cell is marked as soon as it is
            // probed, so it costs one overlap query and enters the queue at most once.
            if (a < 0 || b < 0 || a >= n || b >= n || state[idx(a, b)] != -1) continue;
            const bool free = !Blocked(coord(a), coord(b), radius);
            state[idx(a, b)] = free ? 1 : 0;
            if (free) open.push({a, b});
        }
    }
    // Counts reached cells whose centre lies more than 38 from the middle on either axis. With
    // centres at 37.75 and 38.25, that is the outermost four rows or columns on each side.
    int outside = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            if (state[idx(i, j)] == 1 && std::max(std::abs(coord(i)), std::abs(coord(j))) > 38) ++outside;
    EXPECT_EQ(outside, 0) << "the walkable ground reaches past the walls: they leak";
    const std::vector<Vec3> pts = SpawnPoints();
    for (size_t k = 0; k < pts.size(); ++k)
        EXPECT_EQ(state[idx(cellOf(pts[k].x), cellOf(pts[k].z))], 1)
            << "spawn point " << k << " at " << pts[k].x << ", " << pts[k].z << " has no way to the hero";
    // Only the last map is checked for the boss, with a wider body than the 0.7 used for the
    // flood.
    if (GetParam() == 6) {
        EXPECT_FALSE(Blocked(20, 20, 1.0f)) << "the final boss stands at (20, 0, 20)";
    }
}

// Range leaves out its end, so the parameters are 0 to 6, and the map name, such as Main_06,
// becomes the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(AllMaps, MapGround, ::testing::Range(0, 7),
                         [](const auto& info) { return mapstest::MapName(info.param); });

}  // namespace
