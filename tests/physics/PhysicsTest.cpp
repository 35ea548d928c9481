// Scene-level collision queries: nearest hits, rays that start inside,
// line of sight past wall corners, overlaps with tags and layers, moving
// and vanishing colliders, template loading, and grid == brute force.
#include <cmath>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/Template.h"

using namespace physics_test;

using PhysicsQueries = PhysicsFixture;

TEST_F(PhysicsQueries, RayReportsOnlyTheNearestHit) {
    Box("far", "障碍", Vec3(0, 1, 9), Vec3(2));
    BoxCollider* nearWall = Box("near", "障碍", Vec3(0, 1, 5), Vec3(2));
    Box("beside", "障碍", Vec3(4, 1, 2), Vec3(2));
    RayHit hit;
    ASSERT_TRUE(Physics::RayCast(Vec3(0, 1, 0), Vec3(0, 0, 3), 100, hit));
    EXPECT_EQ(hit.collider, nearWall);
    EXPECT_EQ(hit.gameObject->tag(), "障碍");
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    EXPECT_NEAR(glm::length(hit.point - Vec3(0, 1, 4)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - Vec3(0, 0, -1)), 0, 1e-4f);
}

TEST_F(PhysicsQueries, RayFromInsideACharacterIgnoresItAndFindsTheNextOne) {
    // An enemy probing forward from its own feet must see the enemy ahead.
    Capsule("self", "enemy", Vec3(0, -0.2f, 0));
    CapsuleCollider* ahead = Capsule("ahead", "enemy", Vec3(0, -0.2f, 0.9f));
    RayHit hit;
    ASSERT_TRUE(Physics::RayCast(Vec3(0.01f, 0, 0), Vec3(0, 0, 1), 1, hit));
    EXPECT_EQ(hit.collider, ahead);
    // Its lower sphere (centre 0.3 up) is 0.4 wide at ground level.
    EXPECT_NEAR(hit.distance, 0.9f - std::sqrt(0.25f - 0.09f - 0.01f * 0.01f), 1e-3f);
    // Nothing ahead within reach: a ray that starts inside reports nothing.
    EXPECT_FALSE(Physics::RayCast(Vec3(0.01f, 0, 0), Vec3(0, 0, -1), 1, hit));
}

TEST_F(PhysicsQueries, UntaggedFirstHitStillStopsTheRay) {
    BoxCollider* crate = Box("crate", "", Vec3(0, 1, 3), Vec3(1));
    Box("wall", "障碍", Vec3(0, 1, 6), Vec3(4, 2, 1));
    RayHit hit;
    ASSERT_TRUE(Physics::RayCast(Vec3(0, 1, 0), Vec3(0, 0, 1), 100, hit));
    EXPECT_EQ(hit.collider, crate);
    EXPECT_EQ(hit.gameObject->tag(), "");
}

TEST_F(PhysicsQueries, MaxDistanceAndLineEndsBoundTheSearch) {
    Box("wall", "障碍", Vec3(0, 1, 5.5f), Vec3(4, 2, 1));  // near face at z = 5
    struct Case {
        float maxDistance;
        bool hits;
    } cases[] = {{4.9f, false}, {5.0f, true}, {5.1f, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDistance);
        RayHit hit;
        EXPECT_EQ(Physics::RayCast(Vec3(0, 1, 0), Vec3(0, 0, 1), c.maxDistance, hit), c.hits);
    }
    RayHit hit;
    EXPECT_FALSE(Physics::LineCast(Vec3(0, 1, 0), Vec3(0, 1, 4.9f), hit));
    EXPECT_TRUE(Physics::LineCast(Vec3(0, 1, 0), Vec3(0, 1, 5.2f), hit));
    EXPECT_FALSE(Physics::RayCast(Vec3(0, 1, 0), Vec3(0), 100, hit)) << "a zero direction hits nothing";
}

TEST_F(PhysicsQueries, LineOfSightPastATurnedWallCorner) {
    // A 2x2 pillar turned 45 degrees at the origin: its corners reach 1.414
    // along x and z. The hero at (-5, 0, 0) looks at enemies behind it.
    Box("pillar", "障碍", Vec3(0, 1, 0), Vec3(2, 2, 2), 45);
    const Vec3 hero(-5, 0.5f, 0);
    struct Case {
        const char* name;
        Vec3 enemy;
        bool blocked;
    } cases[] = {
        {"straight behind", Vec3(5, 0.5f, 0), true},
        {"line clips the corner", Vec3(5, 0.5f, 1.3f), true},
        {"line passes the corner", Vec3(5, 0.5f, 2.9f), false},
        {"beside, in the open", Vec3(0, 0.5f, 3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RayHit hit;
        const bool blocked = Physics::LineCast(hero, c.enemy, hit) && hit.gameObject->CompareTag("障碍");
        EXPECT_EQ(blocked, c.blocked);
    }
}

TEST_F(PhysicsQueries, OverlapSphereListsTouchingCollidersWithTheirTags) {
    Box("wall", "障碍", Vec3(3, 1, 0), Vec3(2, 2, 2));        // face at x = 2
    Capsule("zombie", "enemy", Vec3(0, 0, 2.4f));             // side at z = 1.9
    Object("crate", "itembox", Vec3(-3, 0.5f, 0))->AddComponent<SphereCollider>()->radius = 0.4f;
    Capsule("far", "enemy", Vec3(0, 0, 6));
    std::vector<Collider*> out;
    ASSERT_EQ(Physics::OverlapSphere(Vec3(0, 1, 0), 2.05f, out), 2);
    EXPECT_EQ(out[0]->gameObject()->tag(), "障碍");
    EXPECT_EQ(out[1]->gameObject()->tag(), "enemy");
    // The crate sphere was placed after it joined: still found where it stands.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(-3, 0.5f, 0), 0.1f, out), 1);
    EXPECT_EQ(out[0]->gameObject()->tag(), "itembox");
}

TEST_F(PhysicsQueries, OverlapBoxFollowsItsRotation) {
    Capsule("post", "", Vec3(2, 0, 0), 0.2f);
    std::vector<Collider*> out;
    // A long thin box along x reaches the post; turned 90 degrees it does not.
    EXPECT_EQ(Physics::OverlapBox(Vec3(0, 1, 0), Vec3(2, 0.5f, 0.1f), Quat(1, 0, 0, 0), out), 1);
    EXPECT_EQ(Physics::OverlapBox(Vec3(0, 1, 0), Vec3(2, 0.5f, 0.1f), QuatFromEuler(Vec3(0, 90, 0)), out), 0);
}

TEST_F(PhysicsQueries, LayerMaskSkipsOtherLayersButNotTheirBlocking) {
    BoxCollider* front = Box("front", "", Vec3(0, 1, 3), Vec3(1));
    front->gameObject()->SetLayer(5);
    BoxCollider* back = Box("back", "障碍", Vec3(0, 1, 6), Vec3(1));
    RayHit hit;
    ASSERT_TRUE(Physics::RayCast(Vec3(0, 1, 0), Vec3(0, 0, 1), 100, hit, LayerBit(0)));
    EXPECT_EQ(hit.collider, back);
    ASSERT_TRUE(Physics::RayCast(Vec3(0, 1, 0), Vec3(0, 0, 1), 100, hit, LayerBit(5)));
    EXPECT_EQ(hit.collider, front);
    std::vector<Collider*> out;
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 1, 4.5f), 2, out, LayerBit(5)), 1);
}

TEST_F(PhysicsQueries, RayCastAllListsEveryEntryNearestFirst) {
    Box("c", "", Vec3(0, 1, 9), Vec3(1));
    Box("a", "", Vec3(0, 1, 3), Vec3(1));
    Box("b", "", Vec3(0, 1, 6), Vec3(1));
    std::vector<RayHit> hits;
    ASSERT_EQ(Physics::RayCastAll(Vec3(0, 1, 0), Vec3(0, 0, 1), 8, hits), 2);
    EXPECT_EQ(hits[0].gameObject->name(), "a");
    EXPECT_EQ(hits[1].gameObject->name(), "b");
}

TEST_F(PhysicsQueries, MovingCollidersAreSeenWhereTheyStandNow) {
    CapsuleCollider* zombie = Capsule("zombie", "enemy", Vec3(0, 0, 5));
    RayHit hit;
    ASSERT_TRUE(Physics::RayCast(Vec3(0, 1, 0), Vec3(0, 0, 1), 100, hit));
    // Walks 40 units away, across many grid cells, between frames.
    zombie->transform().SetPosition(Vec3(40, 0, 5));
    NextFrame();
    EXPECT_FALSE(Physics::RayCast(Vec3(0, 1, 0), Vec3(0, 0, 1), 100, hit));
    ASSERT_TRUE(Physics::RayCast(Vec3(40, 1, 0), Vec3(0, 0, 1), 100, hit));
    EXPECT_EQ(hit.collider, zombie);
    // A teleport within the same frame is seen after an explicit sync.
    zombie->transform().SetPosition(Vec3(-20, 0, 5));
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::RayCast(Vec3(-20, 1, 0), Vec3(0, 0, 1), 100, hit));
}

TEST_F(PhysicsQueries, InactiveDisabledAndDestroyedCollidersLeaveTheIndex) {
    CapsuleCollider* zombie = Capsule("zombie", "enemy", Vec3(0, 0, 5));
    RayHit hit;
    zombie->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::RayCast(Vec3(0, 1, 0), Vec3(0, 0, 1), 100, hit));
    zombie->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::RayCast(Vec3(0, 1, 0), Vec3(0, 0, 1), 100, hit));
    zombie->SetEnabled(false);
    EXPECT_FALSE(Physics::RayCast(Vec3(0, 1, 0), Vec3(0, 0, 1), 100, hit));
    zombie->SetEnabled(true);
    SceneObject::Destroy(zombie->gameObject());
    EXPECT_FALSE(Physics::RayCast(Vec3(0, 1, 0), Vec3(0, 0, 1), 100, hit)) << "destroyed this frame";
    World::Get().RunEndOfFrame();
    EXPECT_FALSE(Physics::RayCast(Vec3(0, 1, 0), Vec3(0, 0, 1), 100, hit));
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 0u);
}

TEST_F(PhysicsQueries, BoxTurnsAndScalesWithItsParents) {
    SceneObject* parent = Object("block", "", Vec3(0, 0, 10), 90);
    parent->transform().SetLocalScale(Vec3(2, 1, 1));
    SceneObject* child = SceneObject::Create("wall", parent);
    child->AddComponent<BoxCollider>()->size = Vec3(1, 2, 4);  // 4 along local z
    NextFrame();
    // Turned 90 degrees, local z runs along world x; parent x scale 2 now
    // stretches world z, so the wall is 2 deep (z 9..11) and 4 wide.
    RayHit hit;
    ASSERT_TRUE(Physics::RayCast(Vec3(0, 0.5f, 0), Vec3(0, 0, 1), 100, hit));
    EXPECT_NEAR(hit.distance, 9, 1e-3f);
    EXPECT_TRUE(Physics::RayCast(Vec3(1.9f, 0.5f, 0), Vec3(0, 0, 1), 100, hit));
    EXPECT_FALSE(Physics::RayCast(Vec3(2.1f, 0.5f, 0), Vec3(0, 0, 1), 100, hit));
}

TEST_F(PhysicsQueries, TemplatesBuildCollidersFromTheirProperties) {
    RegisterPhysicsComponents();
    auto doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(R"({
        "name": "street", "children": [
          {"name": "car", "tag": "障碍", "position": [0, 0, 6], "rotation": [0, 90, 0],
           "components": [{"type": "BoxCollider", "center": [0, 0.75, 0], "size": [2, 1.5, 4]}]},
          {"name": "hero", "components": [{"type": "CharacterController", "center": [0, 1, 0],
                                           "radius": 0.4, "height": 1.8, "slopeLimit": 30}]},
          {"name": "ball", "position": [0, 0, -5],
           "components": [{"type": "SphereCollider", "radius": 0.3}]},
          {"name": "zombie", "tag": "enemy", "position": [5, 0, 0],
           "components": [{"type": "CapsuleCollider", "center": [0, 0.8, 0], "radius": 0.35, "height": 2}]}
        ]})"));
    SceneObject* root = Templates::Build(doc, *doc, "street-test", nullptr);
    ASSERT_NE(root, nullptr);
    auto* hero = root->FindChild("hero")->GetComponent<CharacterController>();
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->radius, 0.4f);
    EXPECT_FLOAT_EQ(hero->height, 1.8f);
    EXPECT_FLOAT_EQ(hero->slopeLimit, 30);
    NextFrame();
    RayHit hit;
    // The car is turned: its 4-unit length now runs along x, 2 wide in z.
    ASSERT_TRUE(Physics::RayCast(Vec3(0, 1, 0), Vec3(0, 0, 1), 100, hit));
    EXPECT_EQ(hit.gameObject->tag(), "障碍");
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
    EXPECT_TRUE(Physics::RayCast(Vec3(1.9f, 1, 0), Vec3(0, 0, 1), 100, hit));
    ASSERT_TRUE(Physics::RayCast(Vec3(0, 0, -10), Vec3(0, 0, 1), 100, hit));
    EXPECT_NEAR(hit.distance, 4.7f, 1e-3f);
    // Along the ground from the hero's feet (its capsule starts 0.1 up): the
    // zombie's capsule dips below its feet, 0.316 wide at ground level.
    ASSERT_TRUE(Physics::RayCast(Vec3(0), Vec3(1, 0, 0), 100, hit));
    EXPECT_EQ(hit.gameObject->tag(), "enemy");
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(0.35f * 0.35f - 0.15f * 0.15f), 1e-3f);
}

// ---- grid against brute force ----

namespace {

void BuildRandomScene(std::mt19937& rng, int count) {
    std::uniform_real_distribution<float> pos(-40, 40), size(0.2f, 6), yaw(0, 360), h(0, 3), kind(0, 1);
    for (int i = 0; i < count; ++i) {
        SceneObject* o = SceneObject::Create("collider");
        o->transform().SetPosition(Vec3(pos(rng), h(rng) - 1, pos(rng)));
        o->transform().SetEulerAngles(Vec3(0, yaw(rng), 0));
        o->SetLayer(i % 3);
        const float k = kind(rng);
        if (k < 0.5f) {
            o->AddComponent<BoxCollider>()->size = Vec3(size(rng), size(rng), size(rng));
        } else if (k < 0.75f) {
            o->AddComponent<SphereCollider>()->radius = 0.25f * size(rng);
        } else {
            auto* c = o->AddComponent<CapsuleCollider>();
            c->radius = 0.2f + 0.1f * size(rng);
            c->height = 2 * size(rng);
        }
        if (i % 50 == 0) o->AddComponent<BoxCollider>()->size = Vec3(120, 0.5f, 3);  // too big for the grid
    }
}

}  // namespace

TEST_F(PhysicsQueries, GridAnswersExactlyAsBruteForceOnRandomScenes) {
    std::mt19937 rng(1234);
    BuildRandomScene(rng, 400);
    std::uniform_real_distribution<float> pos(-50, 50), unit(-1, 1), len(0, 1), y(-1, 3);
    PhysicsWorld& world = PhysicsWorld::Get();
    for (float cell : {1.0f, 4.0f, 13.0f}) {
        world.SetCellSize(cell);
        Physics::SyncTransforms();
        int hits = 0;
        for (int i = 0; i < 1500; ++i) {
            const Vec3 o(pos(rng), y(rng), pos(rng));
            Vec3 d(unit(rng), 0.3f * unit(rng), unit(rng));
            if (i % 7 == 0) d = Vec3(0, -1, 0);  // straight down: one column
            // Short projectile steps, enemy probes and the 1000-unit side rays.
            const float reach = i % 3 == 0 ? 1000 : 60 * len(rng) * len(rng);
            const uint32_t mask = i % 5 == 0 ? LayerBit(1) : kAllLayers;
            world.SetBroadphase(Broadphase::BruteForce);
            RayHit a, b;
            const bool ha = Physics::RayCast(o, d, reach, a, mask);
            std::vector<RayHit> allA, allB;
            Physics::RayCastAll(o, d, reach, allA, mask);
            world.SetBroadphase(Broadphase::Grid);
            const bool hb = Physics::RayCast(o, d, reach, b, mask);
            Physics::RayCastAll(o, d, reach, allB, mask);
            ASSERT_EQ(ha, hb) << "ray " << i << " cell " << cell;
            if (ha) {
                ++hits;
                ASSERT_EQ(a.collider, b.collider) << "ray " << i;
                ASSERT_EQ(a.distance, b.distance);
            }
            ASSERT_EQ(allA.size(), allB.size()) << "ray " << i;
            for (size_t k = 0; k < allA.size(); ++k) ASSERT_EQ(allA[k].collider, allB[k].collider);
        }
        EXPECT_GT(hits, 300) << "the scene should be busy enough to matter";
    }
}

// A filtered ray answers what the first accepted entry of the full list
// would, on both broadphases, while a refused collider never stops it.
TEST_F(PhysicsQueries, FilteredRayGivesTheFirstAcceptedHitOfTheFullList) {
    std::mt19937 rng(77);
    BuildRandomScene(rng, 300);
    const auto boxesOnly = [](const Collider& c) { return dynamic_cast<const BoxCollider*>(&c) != nullptr; };
    std::uniform_real_distribution<float> pos(-50, 50), unit(-1, 1), len(0, 1), y(-1, 3);
    PhysicsWorld& world = PhysicsWorld::Get();
    int hits = 0, refusedFirst = 0;
    for (Broadphase broadphase : {Broadphase::Grid, Broadphase::BruteForce}) {
        world.SetBroadphase(broadphase);
        for (int i = 0; i < 1500; ++i) {
            const Vec3 o(pos(rng), y(rng), pos(rng));
            const Vec3 d(unit(rng), 0.3f * unit(rng), unit(rng));
            const float reach = i % 3 == 0 ? 1000 : 60 * len(rng);
            const uint32_t mask = i % 5 == 0 ? LayerBit(1) : kAllLayers;
            std::vector<RayHit> all;
            Physics::RayCastAll(o, d, reach, all, mask);
            const RayHit* want = nullptr;
            for (const RayHit& h : all)
                if (boxesOnly(*h.collider)) {
                    want = &h;
                    break;
                }
            RayHit got;
            ASSERT_EQ(Physics::RayCastWhere(o, d, reach, got, boxesOnly, mask), want != nullptr) << "ray " << i;
            if (!want) continue;
            ++hits;
            if (want != &all[0]) ++refusedFirst;
            ASSERT_EQ(got.collider, want->collider) << "ray " << i;
            ASSERT_EQ(got.distance, want->distance);
        }
    }
    EXPECT_GT(hits, 300);
    EXPECT_GT(refusedFirst, 50) << "rays should often pass a refused collider first";
}

TEST_F(PhysicsQueries, FilteredRayBreaksTiesByJoinOrder) {
    BoxCollider* first = Box("first", "", Vec3(0, 1, 5), Vec3(2));
    BoxCollider* second = Box("second", "", Vec3(0, 1, 5), Vec3(2));
    static const Collider* refused = nullptr;
    const auto notRefused = [](const Collider& c) { return &c != refused; };
    RayHit hit;
    refused = nullptr;
    ASSERT_TRUE(Physics::RayCastWhere(Vec3(0, 1, 0), Vec3(0, 0, 1), 20, hit, notRefused));
    EXPECT_EQ(hit.collider, first);
    refused = first;
    ASSERT_TRUE(Physics::RayCastWhere(Vec3(0, 1, 0), Vec3(0, 0, 1), 20, hit, notRefused));
    EXPECT_EQ(hit.collider, second);
}

TEST_F(PhysicsQueries, GridOverlapsMatchBruteForceAfterCollidersMove) {
    std::mt19937 rng(99);
    BuildRandomScene(rng, 300);
    std::uniform_real_distribution<float> pos(-45, 45), r(0, 5);
    PhysicsWorld& world = PhysicsWorld::Get();
    std::vector<SceneObject*> objects(World::Get().roots().begin(), World::Get().roots().end());
    for (int round = 0; round < 5; ++round) {
        // Half the scene walks somewhere else between frames.
        for (size_t i = round % 2; i < objects.size(); i += 2)
            objects[i]->transform().SetPosition(Vec3(pos(rng), 0, pos(rng)));
        NextFrame();
        for (int i = 0; i < 300; ++i) {
            const Vec3 c(pos(rng), 1, pos(rng));
            const float radius = r(rng);
            const Vec3 half(r(rng), 1, r(rng));
            const Quat rot = QuatFromEuler(Vec3(0, 40.0f * i, 0));
            std::vector<Collider*> a, b, ba, bb;
            world.SetBroadphase(Broadphase::BruteForce);
            Physics::OverlapSphere(c, radius, a);
            Physics::OverlapBox(c, half, rot, ba);
            world.SetBroadphase(Broadphase::Grid);
            Physics::OverlapSphere(c, radius, b);
            Physics::OverlapBox(c, half, rot, bb);
            ASSERT_EQ(a, b) << "round " << round << " query " << i;
            ASSERT_EQ(ba, bb) << "round " << round << " query " << i;
        }
    }
}

namespace {

// The grid's nearest hit against the exact test of every shape.
void ExpectRayAsExactWalk(const Vec3& o, const Vec3& d, float reach, const char* what) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SetBroadphase(Broadphase::BruteForce);
    RayHit exact, grid;
    const bool he = Physics::RayCast(o, d, reach, exact);
    std::vector<RayHit> allExact, allGrid;
    Physics::RayCastAll(o, d, reach, allExact);
    world.SetBroadphase(Broadphase::Grid);
    const bool hg = Physics::RayCast(o, d, reach, grid);
    Physics::RayCastAll(o, d, reach, allGrid);
    ASSERT_EQ(he, hg) << what;
    if (he) {
        ASSERT_EQ(exact.collider, grid.collider) << what;
        ASSERT_EQ(exact.distance, grid.distance) << what;
    }
    ASSERT_EQ(allExact.size(), allGrid.size()) << what;
    for (size_t k = 0; k < allExact.size(); ++k) ASSERT_EQ(allExact[k].collider, allGrid[k].collider) << what;
}

}  // namespace

TEST_F(PhysicsQueries, EnemyProbesInADenseCrowdFindWhatTheExactWalkFinds) {
    // A crowd packed a dozen to a cell around the hero, every fifth enemy
    // doubled on the same spot (equal distances: the earlier one must win),
    // a few walls; each enemy casts its forward pair and its two long side
    // rays from inside itself, then half the crowd shuffles on.
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> spot(-12, 12), r(0.25f, 0.5f), yaw(0, 360), step(-0.6f, 0.6f);
    std::vector<CapsuleCollider*> crowd;
    for (int i = 0; i < 300; ++i) {
        const Vec3 feet(spot(rng), 0, spot(rng));
        crowd.push_back(Capsule("enemy", "enemy", feet, r(rng), 2));
        if (i % 5 == 0) crowd.push_back(Capsule("twin", "enemy", feet, crowd.back()->radius, 2));
    }
    for (int w = 0; w < 6; ++w) Box("wall", "障碍", Vec3(spot(rng), 1, spot(rng)), Vec3(6, 2, 0.5f), yaw(rng));
    for (float cell : {1.0f, 4.0f, 13.0f}) {
        PhysicsWorld::Get().SetCellSize(cell);
        for (int round = 0; round < 3; ++round) {
            for (size_t i = round % 2; i < crowd.size(); i += 2) {
                Transform& t = crowd[i]->transform();
                t.SetPosition(t.position() + Vec3(step(rng), 0, step(rng)));
            }
            NextFrame();
            for (CapsuleCollider* c : crowd) {
                const float a = yaw(rng) * kDegToRad;
                const Vec3 fwd(std::sin(a), 0, std::cos(a)), right(fwd.z, 0, -fwd.x);
                const Vec3 pos = c->transform().position() + Vec3(0, 0.5f, 0);
                ExpectRayAsExactWalk(pos + right * 0.01f, fwd, 1, "forward");
                ExpectRayAsExactWalk(pos - right * 0.01f, fwd, 1, "forward, other side");
                ExpectRayAsExactWalk(pos - fwd * 0.1f, right, 1000, "right");
                ExpectRayAsExactWalk(pos - fwd * 0.1f, -right, 1000, "left");
            }
        }
    }
}

TEST_F(PhysicsQueries, RaysGrazingEdgesAndEndingOnFacesStillHit) {
    // The cheap reject before the exact test must never drop a hit the exact
    // test makes: rays along a face, at its very edge, ending on it, straight
    // down, and ties between two shapes on one spot.
    BoxCollider* first = Box("first", "障碍", Vec3(5, 1, 0), Vec3(2));  // faces x = 4, z = +-1, y = 0..2
    Box("twin", "障碍", Vec3(5, 1, 0), Vec3(2));
    Box("far", "障碍", Vec3(5, 1, 30), Vec3(2));
    Capsule("pole", "enemy", Vec3(-3, 0, 7.5f), 0.5f, 2);
    struct Case {
        const char* what;
        Vec3 origin, dir;
        float reach;
        bool hits;
    } cases[] = {
        {"head on", {0, 1, 0}, {1, 0, 0}, 100, true},
        {"ending on the face", {0, 1, 0}, {1, 0, 0}, 4, true},
        {"ending a hair short", {0, 1, 0}, {1, 0, 0}, 3.99f, false},
        {"along the side face", {0, 1, 1}, {1, 0, 0}, 100, true},
        {"past the side face", {0, 1, 1.01f}, {1, 0, 0}, 100, false},
        {"a hair off the side face", {0, 1, 1.00005f}, {1, 0, 0}, 100, true},
        {"over the top edge", {0, 2, 0}, {1, 0, 0}, 100, true},
        {"straight down", {5, 10, 0.5f}, {0, -1, 0}, 100, true},
        {"straight down beside", {5, 10, 1.5f}, {0, -1, 0}, 100, false},
        {"diagonal onto the corner", {0, 1, -4}, {1, 0, 0.75f}, 100, true},
        {"along z onto the far box", {5, 1, 10}, {0, 0, 1}, 1000, true},
        {"grazing the pole", {-10, 1, 7}, {1, 0, 0}, 1000, true},
        {"long and slanted", {-500, 1, -300}, {0.8f, 0, 0.6f}, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRayAsExactWalk(c.origin, c.dir, c.reach, c.what);
        RayHit hit;
        EXPECT_EQ(Physics::RayCast(c.origin, c.dir, c.reach, hit), c.hits);
    }
    RayHit hit;
    ASSERT_TRUE(Physics::RayCast(Vec3(0, 1, 0), Vec3(1, 0, 0), 100, hit));
    EXPECT_EQ(hit.collider, first) << "a tie goes to the collider that joined first";
}

TEST_F(PhysicsQueries, NearQueriesOfADriftingMoverVisitAsAFreshWalkDoes) {
    // A mover's queries a hair apart reuse one walk; what they visit, and
    // in which order (the order pushes are applied in), must be what a
    // fresh walk of the grid gives, also while others move and vanish.
    std::mt19937 rng(5);
    BuildRandomScene(rng, 300);
    PhysicsWorld::Get().SyncTransforms();
    std::uniform_real_distribution<float> pos(-40, 40), drift(-0.08f, 0.08f), size(0.3f, 3), chance(0, 1);
    std::uniform_int_distribution<size_t> pick(0, 10000);
    PhysicsWorld& world = PhysicsWorld::Get();
    std::vector<SceneObject*> objects(World::Get().roots().begin(), World::Get().roots().end());
    auto visits = [&](const Aabb& box, uint32_t mask) {
        std::vector<Collider*> seen;
        world.ForEachNear(box, mask, [&](Collider* c, const WorldShape&) { seen.push_back(c); });
        return seen;
    };
    Vec3 at(0), half(0.5f, 1, 0.5f);
    int compared = 0;
    for (int i = 0; i < 3000; ++i) {
        const float roll = chance(rng);
        if (roll < 0.05f) at = Vec3(pos(rng), 0, pos(rng));  // another mover
        else at += Vec3(drift(rng), 0.3f * drift(rng), drift(rng));
        if (roll > 0.97f) half = Vec3(size(rng), 1, size(rng));
        if (roll > 0.9f && roll < 0.92f) {
            // Someone walks off a little between two of our queries.
            SceneObject* o = objects[pick(rng) % objects.size()];
            o->transform().SetPosition(at + Vec3(drift(rng), 0, drift(rng)));
            world.SyncTransforms();
        }
        if (roll > 0.5f && roll < 0.505f && objects.size() > 1) {
            objects.back()->SetActive(false);  // leaves the index
            objects.pop_back();
        }
        const Aabb box{at - half, at + half};
        const uint32_t mask = i % 7 == 0 ? LayerBit(1) : kAllLayers;
        const std::vector<Collider*> reused = visits(box, mask);
        world.SetBroadphase(Broadphase::Grid);  // forgets the last walk
        ASSERT_EQ(reused, visits(box, mask)) << "query " << i;
        compared += !reused.empty();
    }
    EXPECT_GT(compared, 1000) << "the queries should meet something";
}

TEST_F(PhysicsQueries, NearQueriesSeeWhatMovedOrGrewBetweenThem) {
    // Two queries on the same cells: the second box reaches past the first
    // one's walk, then a collider walks into the box between two queries.
    auto ball = [](const std::string& name, const Vec3& at) {
        auto* b = Object(name, "", at)->AddComponent<SphereCollider>();
        b->radius = 0.2f;
        b->SyncTransform();
        return b;
    };
    SphereCollider* beside = ball("beside", Vec3(3.2f, 1, 2));
    SphereCollider* walker = ball("walker", Vec3(30, 1, 30));
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncTransforms();
    auto visits = [&](const Vec3& half) {
        std::vector<Collider*> seen;
        const Aabb box{Vec3(2, 1, 2) - half, Vec3(2, 1, 2) + half};
        world.ForEachNear(box, kAllLayers, [&](Collider* c, const WorldShape&) { seen.push_back(c); });
        return seen;
    };
    EXPECT_TRUE(visits(Vec3(0.5f, 1, 0.5f)).empty());
    EXPECT_EQ(visits(Vec3(1.3f, 1, 0.5f)), std::vector<Collider*>{beside}) << "a wider box on the same cells";
    walker->transform().SetPosition(Vec3(2.6f, 1, 2));
    world.SyncTransforms();
    EXPECT_EQ(visits(Vec3(1.3f, 1, 0.5f)), (std::vector<Collider*>{beside, walker})) << "walked in since";
}

TEST_F(PhysicsQueries, SyncedHoldsOnlyWhileAQueryWouldReReadNothing) {
    // Callers leave out a query only while it holds, so it must fail in
    // every case where a query would first re-read the index.
    Capsule("zombie", "enemy", Vec3(0, 0, 5));
    RayHit hit;
    auto query = [&] { Physics::RayCast(Vec3(0, 1, 0), Vec3(0, 0, 1), 100, hit); };
    EXPECT_FALSE(Physics::Synced()) << "a collider joined since the last sync";
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Synced());
    query();
    EXPECT_TRUE(Physics::Synced()) << "a query of the same frame re-reads nothing";
    Capsule("newcomer", "enemy", Vec3(3, 0, 5));
    EXPECT_FALSE(Physics::Synced()) << "a collider joined mid-frame";
    query();
    EXPECT_FALSE(Physics::Synced()) << "every query re-reads it until the next sync";
    NextFrame();
    query();
    EXPECT_TRUE(Physics::Synced()) << "the first query of a frame syncs";
    NextFrame();
    EXPECT_FALSE(Physics::Synced()) << "a new frame";
    query();
    Time::time += 0.02;
    EXPECT_FALSE(Physics::Synced()) << "a physics step of the same frame";
    query();
    Time::inFixedStep = true;
    EXPECT_FALSE(Physics::Synced()) << "the steps begin";
    query();
    EXPECT_TRUE(Physics::Synced());
    Time::inFixedStep = false;
}
