/*
 * Checks the scene tree: finding objects, placing them through their parents, active state,
 * lifetime across scene changes and component lookup. Objects are created in the one shared World,
 * which the fixture empties around each test. Placements are cached, so moves and reparenting are
 * checked against results worked out by hand or from the root down.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

using namespace engine;

class Hierarchy : public ::testing::Test {
protected:
    // Reset on both sides, so objects left by other tests cannot be found here and none of these
    // leak out.
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override { World::Get().Reset(); }
};

TEST_F(Hierarchy, FindChildByPathIncludesInactive) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* bg = SceneObject::Create("bg", root);
    SceneObject* button = SceneObject::Create("Button", bg);
    bg->SetActive(false);
    EXPECT_EQ(root->FindChild("bg/Button"), button);
    EXPECT_EQ(root->FindChild("bg/Missing"), nullptr);
    EXPECT_EQ(root->FindChild(""), nullptr);
    // The button's own flag is still on; it is inactive only through its parent. The two states
    // are kept apart so that switching the parent back on restores the child.
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(Hierarchy, GlobalFindSkipsInactive) {
    // The inactive object is created first, so a search that merely took the first match would
    // return it and fail.
    SceneObject* a = SceneObject::Create("MainScene");
    a->SetActive(false);
    SceneObject* b = SceneObject::Create("MainScene");
    EXPECT_EQ(SceneObject::Find("MainScene"), b);
}

TEST_F(Hierarchy, WorldPlacementComposesThroughParents) {
    SceneObject* p = SceneObject::Create("p");
    p->transform().SetLocalPosition(Vec3(10, 0, 0));
    // A quarter turn about Y carries the child's local +Z onto world +X, so (0, 0, 1) becomes (1,
    // 0, 0), and with the parent at x = 10 the child lands at 11.
    p->transform().SetLocalEulerAngles(Vec3(0, 90, 0));
    SceneObject* c = SceneObject::Create("c", p);
    c->transform().SetLocalPosition(Vec3(0, 0, 1));
    const Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 11, 1e-5);
    EXPECT_NEAR(w.z, 0, 1e-5);
    // Moving the parent moves the cached child placement too.
    p->transform().SetLocalPosition(Vec3(0, 0, 0));
    EXPECT_NEAR(c->transform().position().x, 1, 1e-5);
}

namespace {
// A node's world placement worked out from the root down, with no cache.
Mat4 FreshWorld(const SceneObject* o) {
    // Scale applies first, then rotation, then translation, and the parent's matrix goes on the
    // left. The recursion ends at the object without a parent.
    const Transform& t = o->transform();
    const Mat4 local = glm::translate(Mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                       glm::scale(Mat4(1), t.localScale());
    return o->parent() ? FreshWorld(o->parent()) * local : local;
}
}  // namespace

TEST_F(Hierarchy, CachedPlacementsFollowEveryMixOfMovesAndReads) {
    // A rig: a root, a chain of bones and a few side bones. Nodes are moved,
    // hung elsewhere and read in random order, so some hold cached
    // placements while their parents move; every read must equal one worked
    // out afresh.
    std::vector<SceneObject*> nodes{SceneObject::Create("root")};
    // Nodes 1 to 5 each hang from the one before, forming the chain. Nodes 6, 7 and 8 hang from 2,
    // 3 and 4 as side bones.
    for (int i = 1; i < 9; ++i) nodes.push_back(SceneObject::Create("bone", nodes[size_t(i < 6 ? i - 1 : i - 4)]));
    // The fixed seed repeats the same sequence on each run, so a failing step number can be
    // reproduced.
    std::mt19937 rng(7);
    std::uniform_int_distribution<size_t> pick(0, nodes.size() - 1);
    std::uniform_real_distribution<float> v(-2, 2);
    for (int step = 0; step < 4000; ++step) {
        SceneObject* n = nodes[pick(rng)];
        // Four of the six outcomes change something and two read, so changes usually pile up
        // between reads.
        switch (rng() % 6) {
            case 0: n->transform().SetLocalPosition(Vec3(v(rng), v(rng), v(rng))); break;
            case 1: n->transform().SetLocalEulerAngles(Vec3(v(rng), v(rng), v(rng)) * 90.0f); break;
            // Gives a uniform scale between 0.5 and 1.5, never zero or negative.
            case 2: n->transform().SetLocalScale(Vec3(1.0f + v(rng) / 4)); break;
            case 3: n->SetParent(nodes[pick(rng)], false); break;  // refused where it would close a loop
            default: {
                const Mat4 cached = n->transform().localToWorld();
                const Mat4 expected = FreshWorld(n);
                // Compared bit for bit, with no tolerance. The cached path has to multiply in the
                // same order as FreshWorld, since an equivalent order could round differently and
                // fail.
                ASSERT_EQ(std::memcmp(&cached, &expected, sizeof(Mat4)), 0) << "step " << step;
            }
        }
    }
}

TEST_F(Hierarchy, ReparentKeepsOrResetsWorldPlacement) {
    SceneObject* a = SceneObject::Create("a");
    a->transform().SetPosition(Vec3(5, 0, 0));
    SceneObject* b = SceneObject::Create("b");
    b->transform().SetPosition(Vec3(1, 2, 3));
    // With true the world position is kept and the local one recalculated, so b does not move.
    b->SetParent(a, true);
    EXPECT_NEAR(glm::length(b->transform().position() - Vec3(1, 2, 3)), 0, 1e-5);
    SceneObject* c = SceneObject::Create("c");
    c->transform().SetPosition(Vec3(1, 2, 3));
    // With false the local (1, 2, 3) is kept and now counts from the parent at x = 5, which moves
    // c to (6, 2, 3).
    c->SetParent(a, false);
    EXPECT_NEAR(glm::length(c->transform().position() - Vec3(6, 2, 3)), 0, 1e-5);
}

TEST_F(Hierarchy, PersistentRootsSurviveSceneChange) {
    SceneObject* keep = SceneObject::Create("gamebase");
    keep->KeepAcrossSceneLoads();
    SceneObject* child = SceneObject::Create("pooled", keep);
    // Held as a reference, not a pointer, because it is queried after the object has been
    // destroyed.
    ObjectRef gone = SceneObject::Create("level")->ref();
    World::Get().DestroyNonPersistent();
    EXPECT_FALSE(gone.IsAlive());
    EXPECT_TRUE(keep->ref().IsAlive());
    // The child was never marked itself; it survives through its persistent root.
    EXPECT_TRUE(child->ref().IsAlive());
}

TEST_F(Hierarchy, ParentingUnderInactiveDeactivatesInHierarchy) {
    SceneObject* parked = SceneObject::Create("parked");
    parked->SetActive(false);
    SceneObject* o = SceneObject::Create("o");
    o->SetParent(parked);
    EXPECT_FALSE(o->activeInHierarchy());
    // The object's own flag was never changed, so leaving the inactive parent is enough to make it
    // active again.
    o->SetParent(nullptr);
    EXPECT_TRUE(o->activeInHierarchy());
}

TEST_F(Hierarchy, InstanceIdsAreNeverReused) {
    SceneObject* a = SceneObject::Create("a");
    // Copied before the reset, which destroys the object. Ids must keep counting across a reset,
    // or an old reference could match a new object.
    const ObjectId first = a->id();
    World::Get().Reset();
    EXPECT_NE(SceneObject::Create("b")->id(), first);
}

namespace {
struct Shape : Component {};
struct Round : Shape {};
struct Label : Component {};
struct Unused : Component {};
}  // namespace

// Several types looked up in one walk find what one lookup each would: the
// first live component of the type or of a class derived from it.
TEST_F(Hierarchy, OneWalkFindsWhatSeparateLookupsFind) {
    SceneObject* o = SceneObject::Create("o");
    auto* gone = o->AddComponent<Round>();
    auto* label = o->AddComponent<Label>();
    auto* round = o->AddComponent<Round>();
    o->AddComponent<Label>();
    // Destroyed before the lookup, so the earlier Round has to be passed over in favour of the
    // later one.
    SceneObject::Destroy(gone);

    Shape* shape;
    Label* firstLabel;
    // A non-null starting value that is never dereferenced. It shows that a type without a match
    // is written as null, not left as it was.
    Unused* unused = reinterpret_cast<Unused*>(o);  // must be cleared
    // The pointer types choose what to look for, and the results are written through the
    // references in one pass.
    o->GetComponents(shape, firstLabel, unused);
    EXPECT_EQ(shape, round) << "a destroyed component is skipped; a derived class counts";
    EXPECT_EQ(shape, o->GetComponent<Shape>());
    EXPECT_EQ(firstLabel, label);
    EXPECT_EQ(unused, nullptr);
}
